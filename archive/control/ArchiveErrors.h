#pragma once
// The archive control's run-time errors: numbers raised as they stand, with fixed texts.

#include "archive/engine/FileEngine.h"
#include "archive/format/ArchiveWriter.h"
#include "container/Errors.h"

namespace archive::errors {

using container::ErrorDecl;

inline constexpr ErrorDecl kCompressionOff{7100, "Cannot compress when 'Compression = False'"};
// Decompress refuses in the same state as Compress, and says so.
inline constexpr ErrorDecl kDecompressionOff{7150, "Cannot decompress when 'Compression = False'"};
inline constexpr ErrorDecl kWrongProgressMember{
    7200,
    "You specified a class module to monitor progress while UsingClass = False or vice-versa"};
inline constexpr ErrorDecl kNoSourceFiles{7250, "No files specified to compress"};
inline constexpr ErrorDecl kNoDestination{7300, "Destination not specified"};
// Raised by Files for a foreign signature and by Compress for a file that is not an archive.
inline constexpr ErrorDecl kNotCompatible{kErrNotCompatible, kTextNotCompatible};
inline constexpr ErrorDecl kNoArchive{7400, "No archive in property: SourceFile"};
inline constexpr ErrorDecl kIndexTooLarge{7450, "Index is greater than Maxfiles"};
inline constexpr ErrorDecl kLevelRange{7450, "Compression level must be between 256 and 3065"};
inline constexpr ErrorDecl kNoOutputName{7500, "No file specified for property: DecompressedFile"};
inline constexpr ErrorDecl kNoArchiveToDecompress{7550, "No Archive specified to Decompress"};
inline constexpr ErrorDecl kSourceIsOutput{7600,
                                           "SourceFile cannot equal OutputFile or vice versa"};
inline constexpr ErrorDecl kBadPassword{
    7600, "Cannot decompress a protected archive without a valid password"};
inline constexpr ErrorDecl kStopped{kErrStopOperation, kTextStopOperation};

} // namespace archive::errors
