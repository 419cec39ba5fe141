#pragma once
// A progress monitor the console can hand to a control ("Progress=@monitor"): an object whose
// default member "Value" prints each new value it is given.

#include "container/DispatchTable.h"

#include <cstdio>

namespace fwcall {

class Monitor : public container::DispatchObject<Monitor> {
public:
    static const container::DispatchTableBase& table() {
        static const auto t =
            container::DispatchTable<Monitor>("Monitor", "_Monitor", "Progress monitor")
                .property(
                    {"Value", container::DISPID_VALUE, container::VarType::Double,
                     "The last value reported"},
                    [](Monitor& m) { return container::Variant(m.value_); },
                    [](Monitor& m, const container::Variant& v) { m.report(v.toDouble()); });
        return t;
    }

private:
    void report(double value) {
        if (value != value_) {
            std::printf("progress %s\n", container::formatNumber(value).c_str());
        }
        value_ = value;
    }
    double value_ = -1;
};

} // namespace fwcall
