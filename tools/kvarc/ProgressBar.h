#pragma once
// kvarc's progress object: the control assigns the percentage done to its "Value" property (also
// its default member); a bar is drawn on standard error when that is a terminal.

#include "container/DispatchTable.h"

namespace kvarc {

class ProgressBar : public container::DispatchObject<ProgressBar> {
public:
    explicit ProgressBar(bool draw) : draw_(draw) {}
    ~ProgressBar() override;
    static const container::DispatchTableBase& table();
    // The control reads and assigns Value after every output block: those two calls are answered
    // here, everything else by the table.
    container::Variant invoke(container::DispId id, container::InvokeKind kind,
                              std::span<container::Variant> args) override;

    double value() const { return value_; }
    void setValue(double percent);

private:
    bool draw_;
    double value_ = 0;
    int shown_ = -1;
};

} // namespace kvarc
