#pragma once
// One engine run from file to file, with the checks that come before it: the control's
// CompressFile and ExpandFile.

#include "archive/engine/EngineHost.h"

#include <cstdint>
#include <string>

namespace archive {

// Compresses the platform file `source` into `target`, which is created empty or truncated.
// Raises 7650 when StopOperation is already set. Returns the target's length; 0 when the source
// is missing, a name is empty, Web refuses the source, or the run was abandoned (the target is
// then deleted).
int64_t compressFile(EngineHost& host, const std::string& source, const std::string& target);

// Expands the stream in `source` into the platform file `target`. The output is first written
// to a fresh file beside the target and takes the target's name only when the run completes,
// so an existing file of that name is replaced only by a finished extraction. Returns the
// target's length, or 0 as compressFile does (Web judges the target's name).
int64_t expandFile(EngineHost& host, const std::string& source, const std::string& target);

inline constexpr int32_t kErrStopOperation = 7650;
inline constexpr const char* kTextStopOperation =
    "Cannot compress/decompress when property: StopOperation = True";

} // namespace archive
