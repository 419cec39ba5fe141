#pragma once
// Appending an entry to an archive.
//
// An existing non-empty file is changed only when it walks as an archive, so that a file that
// is not one keeps every byte (7350). The entry goes after the last byte first and the count at
// offset 0 is updated last; when writing fails part way, the file is cut back to its old length
// (a file that did not exist before is removed), so the count never disagrees with the entries.
//
// Programs append to one archive at the same time: the whole append, from reading the count to
// writing it back, holds an exclusive lock on the archive (readers take a shared one), waiting
// for the lock while another program holds it and calling whileWaiting between tries.

#include "archive/engine/ByteStreams.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace archive {

inline constexpr int32_t kErrNotCompatible = 7350;
inline constexpr const char* kTextNotCompatible = "Fatal error, archive not compatible";
inline constexpr int kMaxEntries = 32767;

// Appends an entry whose data are the whole content of the platform file `dataPath`.
void appendEntry(const std::string& archivePath, const std::string& dataPath,
                 std::string_view header, const std::function<void()>& whileWaiting = {});

// Appends an entry whose data are the next `dataLength` bytes of `data`. Raises 7350 for a
// file that is not an archive, Overflow (6) when the archive already holds 32767 entries or a
// length does not fit its field, and the platform's file errors.
void appendEntry(const std::string& archivePath, std::string_view header, ByteSource& data,
                 int64_t dataLength, const std::function<void()>& whileWaiting = {});

} // namespace archive
