#pragma once
// The operations of the late-binding console: "Name=Value" (write), "?Name" or "?Name(args)"
// (read), "Method(args)" (call). Arguments are numbers, True or False, or texts in double quotes
// (a doubled quote inside stands for one quote).

#include "container/Variant.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fwcall {

enum class OpKind { Write, Read, Call };

struct Op {
    OpKind kind = OpKind::Read;
    std::string name;
    std::string valueText;                // Write: the text after "="
    std::vector<container::Variant> args; // Read and Call
};

// Parses one operation; returns nullopt with `error` set when it is malformed.
std::optional<Op> parseOp(std::string_view text, std::string& error);

// Parses an argument list "1, True, \"a,b\"" (without the parentheses).
std::optional<std::vector<container::Variant>> parseArgs(std::string_view text, std::string& error);

// How the console prints a value: Booleans as True or False, numbers and texts as they are.
std::string formatValue(const container::Variant& value);
// Inside an event's argument list texts are quoted, so "a,b" stays one argument.
std::string formatArgument(const container::Variant& value);

} // namespace fwcall
