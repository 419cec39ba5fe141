#pragma once
// The control as the engines see it: Level, StopOperation and Web from its properties, its
// Busy and Finished flags, the host's message loop through the control's site, and progress
// reports to the host's progress object.

#include "archive/control/TresselPro.h"
#include "archive/engine/EngineHost.h"

namespace archive {

class ControlEngineHost : public EngineHost {
public:
    explicit ControlEngineHost(TresselPro& control) : control_(control) {}

    int level() override { return control_.level(); }
    bool stopRequested() override { return control_.stopOperation(); }
    void yield() override { control_.doEvents(); }
    void compressProgress(double percent) override { control_.reportCompressProgress(percent); }
    void expandProgress(double percent) override { control_.reportExpandProgress(percent); }
    bool webRestricted() override { return control_.web(); }
    void setBusy(bool busy) override { control_.setBusy(busy); }
    void setFinished() override { control_.setFinished(); }

private:
    TresselPro& control_;
};

} // namespace archive
