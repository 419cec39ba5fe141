#pragma once
// One engine run from file to file, with the checks that come before it: the control's
// CompressFile and ExpandFile.

#include "archive/engine/EngineHost.h"
#include "platform/kernel/Files.h"

#include <cstdint>
#include <string>

namespace archive {

// How a file-level run ended, with the finished target's length (0 unless Done).
struct FileRun {
    enum class Status {
        Done,
        NotRun,    // a name was empty or the source is missing; no file was touched
        Refused,   // Web is set and the name is one of the protected system files
        Abandoned, // StopOperation was set while it ran; the target is gone
    };
    Status status = Status::NotRun;
    int64_t length = 0;
};

// Compresses the platform file `source` into `target`, which is created empty or truncated.
// Raises 7650 when StopOperation is already set.
FileRun compressFile(EngineHost& host, const std::string& source, const std::string& target);

// Expands the stream in `source` into the platform file `target`. The output is first written
// to a fresh file beside the target and takes the target's name only when the run completes,
// so an existing file of that name is replaced only by a finished extraction. Web judges the
// target's name.
FileRun expandFile(EngineHost& host, const std::string& source, const std::string& target);
// The same for a stream of `length` bytes that starts at the open file's position (an archive
// entry's data, read in place).
FileRun expandStream(EngineHost& host, win::File& source, int64_t length,
                     const std::string& target);

inline constexpr int32_t kErrStopOperation = 7650;
inline constexpr const char* kTextStopOperation =
    "Cannot compress/decompress when property: StopOperation = True";

} // namespace archive
