#pragma once
// What an engine run needs from its owner. The engines read Level and StopOperation while they
// work, hand control to the host's message loop at fixed points and report progress there. The
// archive control answers from its properties; tests, fuzz targets and benchmarks from plain
// values.

namespace archive {

class EngineHost {
public:
    virtual ~EngineHost() = default;

    // The window size, chunk size and block size in force (256 to 3065).
    virtual int level() = 0;
    // True once the host asked the running operation to stop.
    virtual bool stopRequested() = 0;
    // Lets the host's message loop run; its handlers may change Level or StopOperation.
    virtual void yield() = 0;
    // Percentage done (a whole number from 0 to 100) after each input chunk of a compression.
    virtual void compressProgress(double percent) = 0;
    // Percentage done after each output block of an extraction.
    virtual void expandProgress(double percent) = 0;

    // The file-level runs also ask whether system files are refused and keep the owner's Busy
    // and Finished flags.
    virtual bool webRestricted() { return false; }
    virtual void setBusy(bool busy) { (void)busy; }
    virtual void setFinished() {}
};

// How a run ended when it did not raise an error.
enum class RunOutcome { Completed, Abandoned };

} // namespace archive
