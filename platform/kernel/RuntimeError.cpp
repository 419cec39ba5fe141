/*
 * Builds run-time errors and supplies the standard texts for platform numbers. The number-only
 * constructor looks its text up in a constant table and hands both to the full constructor, so
 * either way the description is also what what() returns.
 */
#include "platform/kernel/RuntimeError.h"

#include <array>
#include <utility>

namespace win {

namespace {

struct StandardText {
    int32_t number;
    std::string_view text;
};

// The array's size follows from its entries. Each text is a literal, so the views handed out stay
// valid for the whole run.
constexpr std::array kTexts{
    StandardText{err::InvalidArgument, "Invalid procedure call or argument"},
    StandardText{err::Overflow, "Overflow"},
    StandardText{err::OutOfMemory, "Out of memory"},
    StandardText{err::SubscriptOutOfRange, "Subscript out of range"},
    StandardText{err::TypeMismatch, "Type mismatch"},
    StandardText{err::BadFileName, "Bad file name or number"},
    StandardText{err::FileNotFound, "File not found"},
    StandardText{err::BadFileMode, "Bad file mode"},
    StandardText{err::DeviceIO, "Device I/O error"},
    StandardText{err::FileExists, "File already exists"},
    StandardText{err::DiskFull, "Disk full"},
    StandardText{err::InputPastEnd, "Input past end of file"},
    StandardText{err::PermissionDenied, "Permission denied"},
    StandardText{err::PathFileAccess, "Path/File access error"},
    StandardText{err::PathNotFound, "Path not found"},
    StandardText{err::ObjectNotSet, "Object variable or With block variable not set"},
    StandardText{err::InvalidPropertyValue, "Invalid property value"},
    StandardText{err::SetNotSupportedAtRuntime, "Set not supported at runtime"},
    StandardText{err::SetNotSupportedReadOnly, "Set not supported (read-only property)"},
    StandardText{err::SetNotPermitted, "Set not permitted"},
    StandardText{err::GetNotSupportedAtRuntime, "Get not supported at runtime"},
    StandardText{err::GetNotSupportedWriteOnly, "Get not supported (write-only property)"},
    StandardText{err::ObjectRequired, "Object required"},
    StandardText{err::MemberNotSupported, "Object doesn't support this property or method"},
    StandardText{err::ArgumentNotOptional, "Argument not optional"},
    StandardText{err::WrongArgumentCount,
                 "Wrong number of arguments or invalid property assignment"},
};

} // namespace

// Scans the table in order, so a new number needs a row there to get its own text: 76 gives "Path
// not found", while 1000 falls through to the general text.
std::string_view standardErrorText(int32_t number) {
    for (const auto& t : kTexts) {
        if (t.number == number) {
            return t.text;
        }
    }
    return "Application-defined or object-defined error";
}

// The base class is initialised before the members, so it copies description before the move
// empties it.
RuntimeError::RuntimeError(int32_t number, std::string description, std::string source)
    : std::runtime_error(description), number_(number), description_(std::move(description)),
      source_(std::move(source)) {}

// The source stays empty until setSource is called.
RuntimeError::RuntimeError(int32_t number)
    : RuntimeError(number, std::string(standardErrorText(number))) {}

} // namespace win
