/*
 * Draws a percentage bar on stderr, fed through the dispatch property Value. A new value arrives
 * by invoke, either on its short path or through the table, and both end in setValue, which
 * decides whether to redraw. The destructor closes the line.
 */
#include "tools/kvarc/ProgressBar.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace kvarc {

using container::Variant;

ProgressBar::~ProgressBar() {
    // shown_ is 0 or more once a bar has been drawn; without one there is no line to end.
    if (draw_ && shown_ >= 0) {
        std::fputs("\n", stderr);
    }
}

const container::DispatchTableBase& ProgressBar::table() {
    static const auto t =
        container::DispatchTable<ProgressBar>("ProgressBar", "_ProgressBar")
            .property(
                {"Value", container::DISPID_VALUE, container::VarType::Double, "Percentage done"},
                [](ProgressBar& p) { return Variant(p.value()); },
                [](ProgressBar& p, const Variant& v) { p.setValue(v.toDouble()); });
    return t;
}

Variant ProgressBar::invoke(container::DispId id, container::InvokeKind kind,
                            std::span<Variant> args) {
    if (id == container::DISPID_VALUE) {
        if (kind == container::InvokeKind::PropertyGet && args.empty()) {
            return Variant(value_);
        }
        if (kind == container::InvokeKind::PropertyLet && args.size() == 1 &&
            args[0].type() == container::VarType::Double) {
            setValue(*args[0].get<double>());
            return {};
        }
    }
    return DispatchObject::invoke(id, kind, args);
}

// Redraws only when the whole percentage changes: the control reports after every chunk.
void ProgressBar::setValue(double percent) {
    value_ = percent;
    const int whole = std::clamp(static_cast<int>(percent), 0, 100);
    if (!draw_ || whole == shown_) {
        return;
    }
    shown_ = whole;
    constexpr int kWidth = 40;
    // 37.9 becomes whole 37 and 37 * 40 / 100 = 14 marks. Padding to a fixed width lets the next
    // bar, starting at \r, cover the old one completely.
    const int filled = whole * kWidth / 100;
    const std::string bar = std::string(static_cast<size_t>(filled), '#') +
                            std::string(static_cast<size_t>(kWidth - filled), ' ');
    std::fprintf(stderr, "\r[%s] %3d%%", bar.c_str(), whole);
    std::fflush(stderr);
}

} // namespace kvarc
