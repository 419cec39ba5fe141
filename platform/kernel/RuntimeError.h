#pragma once
// The run-time error that reaches a host: a number, a description and the source that raised it.
// The platform's own failures (files, conversions, objects) use the standard numbers below;
// components raise their own numbers with their own texts.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace win {

namespace err {
inline constexpr int32_t InvalidArgument = 5; // invalid procedure call or argument
inline constexpr int32_t Overflow = 6;
inline constexpr int32_t OutOfMemory = 7;
inline constexpr int32_t SubscriptOutOfRange = 9;
inline constexpr int32_t TypeMismatch = 13;
inline constexpr int32_t BadFileName = 52;
inline constexpr int32_t FileNotFound = 53;
inline constexpr int32_t BadFileMode = 54;
inline constexpr int32_t DeviceIO = 57;
inline constexpr int32_t FileExists = 58;
inline constexpr int32_t DiskFull = 61;
inline constexpr int32_t InputPastEnd = 62;
inline constexpr int32_t PermissionDenied = 70;
inline constexpr int32_t PathFileAccess = 75;
inline constexpr int32_t PathNotFound = 76;
inline constexpr int32_t ObjectNotSet = 91;
inline constexpr int32_t InvalidPropertyValue = 380;
inline constexpr int32_t SetNotSupportedAtRuntime = 382;
inline constexpr int32_t SetNotSupportedReadOnly = 383;
inline constexpr int32_t SetNotPermitted = 387;
inline constexpr int32_t GetNotSupportedAtRuntime = 393;
inline constexpr int32_t GetNotSupportedWriteOnly = 394;
inline constexpr int32_t ObjectRequired = 424;
inline constexpr int32_t MemberNotSupported = 438;
inline constexpr int32_t ArgumentNotOptional = 449;
inline constexpr int32_t WrongArgumentCount = 450;
} // namespace err

// The standard text of a platform error number, or "Application-defined or object-defined
// error" for numbers the platform does not know.
std::string_view standardErrorText(int32_t number);

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int32_t number, std::string description, std::string source = {});
    // A platform error with its standard text.
    explicit RuntimeError(int32_t number);

    int32_t number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }
    const std::string& source() const noexcept { return source_; }
    void setSource(std::string source) { source_ = std::move(source); }

private:
    int32_t number_;
    std::string description_;
    std::string source_;
};

} // namespace win
