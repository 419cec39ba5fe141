#pragma once
// The archive control's run-time errors: numbers raised as they stand, with fixed texts.

#include "archive/engine/FileEngine.h"
#include "archive/format/ArchiveWriter.h"

#include <cstdint>

namespace archive::errors {

inline constexpr int32_t kCompressionOff = 7100;
inline constexpr const char* kTextCompressionOff = "Cannot compress when 'Compression = False'";
// Decompress refuses in the same state as Compress, and says so.
inline constexpr int32_t kDecompressionOff = 7150;
inline constexpr const char* kTextDecompressionOff = "Cannot decompress when 'Compression = False'";
inline constexpr int32_t kWrongProgressMember = 7200;
inline constexpr const char* kTextWrongProgressMember =
    "You specified a class module to monitor progress while UsingClass = False or vice-versa";
inline constexpr int32_t kNoSourceFiles = 7250;
inline constexpr const char* kTextNoSourceFiles = "No files specified to compress";
inline constexpr int32_t kNoDestination = 7300;
inline constexpr const char* kTextNoDestination = "Destination not specified";
// Raised by Files for a foreign signature and by Compress for a file that is not an archive.
inline constexpr int32_t kNotCompatible = kErrNotCompatible;
inline constexpr const char* kTextNotCompatible = archive::kTextNotCompatible;
inline constexpr int32_t kNoArchive = 7400;
inline constexpr const char* kTextNoArchive = "No archive in property: SourceFile";
inline constexpr int32_t kIndexTooLarge = 7450;
inline constexpr const char* kTextIndexTooLarge = "Index is greater than Maxfiles";
inline constexpr int32_t kLevelRange = 7450;
inline constexpr const char* kTextLevelRange = "Compression level must be between 256 and 3065";
inline constexpr int32_t kNoOutputName = 7500;
inline constexpr const char* kTextNoOutputName = "No file specified for property: DecompressedFile";
inline constexpr int32_t kNoArchiveToDecompress = 7550;
inline constexpr const char* kTextNoArchiveToDecompress = "No Archive specified to Decompress";
inline constexpr int32_t kSourceIsOutput = 7600;
inline constexpr const char* kTextSourceIsOutput =
    "SourceFile cannot equal OutputFile or vice versa";
inline constexpr int32_t kBadPassword = 7600;
inline constexpr const char* kTextBadPassword =
    "Cannot decompress a protected archive without a valid password";
inline constexpr int32_t kStopped = kErrStopOperation;

} // namespace archive::errors
