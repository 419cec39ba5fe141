/*
 * Gives a placed component one set of members made of two sources. The constructor puts the site's
 * own members first in the merged type information and then adds those of the component whose
 * names are still free. A call is routed by its id alone: the ids from kFirstExtenderId on are
 * answered from the site, the rest go to the component's object. Positions and sizes are kept by
 * the site in twips, so each read or write converts them through the scale of the canvas the
 * component sits on.
 */
#include "forms/runtime/ComponentExtender.h"

#include "forms/runtime/Canvas.h"
#include "forms/runtime/ComponentSite.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/IntrinsicControl.h"
#include "platform/kernel/RuntimeError.h"

#include <cmath>

namespace forms {

using container::InvokeKind;
using container::MemberInfo;
using container::Variant;
using container::VarType;

namespace {

// The order matters three times: a value is the row in kOwn, the offset from kFirstExtenderId and
// the case in invokeOwn. Count must stay last, as it sizes the table and ends the id range.
enum Own {
    Name,
    Index,
    Left,
    Top,
    Width,
    Height,
    Visible,
    Tag,
    Container,
    Parent,
    HWnd,
    TabIndex,
    TabStop,
    Count
};
// Only a component that takes the focus has a place in the Tab order.
constexpr bool focusOnly(int which) {
    return which == TabIndex || which == TabStop;
}

struct OwnDecl {
    const char* name;
    VarType type;
    bool writable;
};

// Rows follow the order of Own; "Top" is row 3 and so has the id 0x40000003. The type is only what
// the type information reports, since invokeOwn converts the values itself.
constexpr OwnDecl kOwn[Count] = {
    {"Name", VarType::String, false},      {"Index", VarType::Integer, false},
    {"Left", VarType::Single, true},       {"Top", VarType::Single, true},
    {"Width", VarType::Single, true},      {"Height", VarType::Single, true},
    {"Visible", VarType::Boolean, true},   {"Tag", VarType::String, true},
    {"Container", VarType::Object, false}, {"Parent", VarType::Object, false},
    {"hWnd", VarType::Long, false},        {"TabIndex", VarType::Integer, true},
    {"TabStop", VarType::Boolean, true},
};

// A container without a canvas does not pass its place on to an outer container: the form's scale
// applies at once.
const Canvas& scaleOf(const ComponentSite& site) {
    if (IntrinsicControl* c = site.containerControl(); c && c->canvas()) {
        return *c->canvas();
    }
    return site.form().canvasRef();
}

} // namespace

ComponentExtender::ComponentExtender(ComponentSite& site) : site_(site) {
    const container::TypeInfo& inner = site.object()->typeInfo();
    info_.className = inner.className;
    info_.interfaceName = inner.interfaceName;
    info_.help = inner.help;
    info_.events = inner.events;
    for (int i = 0; i < Count; ++i) {
        // Skipping a row does not shift the later ids, because they come from i and not from the
        // position in the list.
        if (focusOnly(i) && !site.takesFocus()) {
            continue;
        }
        MemberInfo m;
        m.name = kOwn[i].name;
        m.id = kFirstExtenderId + i;
        m.type = kOwn[i].type;
        m.canLet = kOwn[i].writable;
        m.help = "Set by the form";
        info_.members.push_back(m);
    }
    for (const MemberInfo& m : inner.members) {
        // The site's members are already in the list, so on a shared name the component's own
        // member is left out.
        if (info_.member(m.name) == nullptr) {
            info_.members.push_back(m);
        }
    }
}

Variant ComponentExtender::invoke(container::DispId id, InvokeKind kind, std::span<Variant> args) {
    if (id >= kFirstExtenderId && id < kFirstExtenderId + Count) {
        return invokeOwn(id, kind, args);
    }
    return site_.object()->invoke(id, kind, args);
}

Variant ComponentExtender::invokeOwn(container::DispId id, InvokeKind kind,
                                     std::span<Variant> args) {
    int which = id - kFirstExtenderId;
    // Asked again on each call, because the list was fixed at construction while the site can lose
    // its window, and with it the focus, later.
    if (focusOnly(which) && !site_.takesFocus()) {
        throw win::RuntimeError(win::err::MemberNotSupported);
    }
    bool put = kind == InvokeKind::PropertyLet || kind == InvokeKind::PropertySet;
    if (put && !kOwn[which].writable) {
        throw win::RuntimeError(win::err::SetNotSupportedReadOnly);
    }
    if (put && args.empty()) {
        throw win::RuntimeError(win::err::ArgumentNotOptional);
    }
    // A method call without arguments passes and reads the property like a get.
    if (kind == InvokeKind::Method && !args.empty()) {
        throw win::RuntimeError(win::err::MemberNotSupported);
    }
    const Canvas& s = scaleOf(site_);
    win::RECT b = site_.boundsTwips();
    double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    // Positions and extents need separate conversions, because the origin of a user scale shifts
    // Left and Top but not Width and Height. With a pixel scale starting at 0 and 15 twips per
    // pixel, Left = 10 becomes 10 * 15 = 150 twips.
    auto twipsX = [&](double v) { return int32_t(std::lround(s.toPixelX(v) * tx)); };
    auto twipsY = [&](double v) { return int32_t(std::lround(s.toPixelY(v) * ty)); };
    auto twipsW = [&](double v) { return int32_t(std::lround(s.widthToPixels(v) * tx)); };
    auto twipsH = [&](double v) { return int32_t(std::lround(s.heightToPixels(v) * ty)); };
    switch (which) {
    case Name:
        return Variant(site_.name());
    case Index:
        return site_.index() < 0 ? Variant() : Variant(int16_t(site_.index()));
    case Left:
        if (put) {
            site_.setBoundsTwips(twipsX(args.back().toDouble()), b.top, b.width(), b.height());
            return {};
        }
        // The division is in doubles, so parts of a pixel survive: 100 twips at 15 per pixel is
        // read as about 6.67 pixels and not 7.
        return Variant(float(s.fromPixelX(b.left / tx)));
    case Top:
        if (put) {
            site_.setBoundsTwips(b.left, twipsY(args.back().toDouble()), b.width(), b.height());
            return {};
        }
        return Variant(float(s.fromPixelY(b.top / ty)));
    case Width:
        if (put) {
            // A negative width is refused by setBoundsTwips, which raises the error before any
            // bound changes.
            site_.setBoundsTwips(b.left, b.top, twipsW(args.back().toDouble()), b.height());
            return {};
        }
        return Variant(float(s.widthFromPixels(b.width() / tx)));
    case Height:
        if (put) {
            site_.setBoundsTwips(b.left, b.top, b.width(), twipsH(args.back().toDouble()));
            return {};
        }
        return Variant(float(s.heightFromPixels(b.height() / ty)));
    case Visible:
        if (put) {
            site_.setVisible(args.back().toBool());
            return {};
        }
        return Variant(site_.visible());
    case Tag:
        if (put) {
            site_.setTag(args.back().toString());
            return {};
        }
        return Variant(site_.tag());
    case Container:
        if (IntrinsicControl* c = site_.containerControl()) {
            return Variant(c->shared_from_this());
        }
        return Variant(site_.form().shared_from_this());
    case Parent:
        return Variant(site_.form().shared_from_this());
    case TabIndex:
        if (put) {
            site_.setTabIndex(args.back().toInteger());
            return {};
        }
        return Variant(site_.tabIndex());
    case TabStop:
        if (put) {
            site_.setTabStop(args.back().toBool());
            return {};
        }
        return Variant(site_.tabStop());
    // Only HWnd gets here, since invoke has limited the id to the range of Own.
    default:
        return Variant(int32_t(site_.hwnd().value));
    }
}

} // namespace forms
