#pragma once
// Member calls written as text, as consoles and scripts take them: "Name=Value" (write),
// "?Name" or "?Name(args)" (read), "Method(args)" (call). Arguments are numbers, True or False,
// texts in double quotes (a doubled quote inside stands for one quote), and, where the caller
// knows objects by name, such a name.

#include "container/Variant.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace container {

enum class CallKind { Write, Read, Call };

struct CallOp {
    CallKind kind = CallKind::Read;
    std::string name;
    std::string valueText;     // Write: the text after "="
    std::vector<Variant> args; // Read and Call
};

// The value a bare name stands for (an object the caller holds), or nullopt for no such name.
using NameResolver = std::function<std::optional<Variant>(std::string_view name)>;

// Parses one operation; returns nullopt with `error` set when it is malformed.
std::optional<CallOp> parseCallOp(std::string_view text, std::string& error,
                                  const NameResolver& names = {});

// Parses an argument list "1, True, \"a,b\"" (without the parentheses).
std::optional<std::vector<Variant>> parseArguments(std::string_view text, std::string& error,
                                                   const NameResolver& names = {});

// How a console prints a value: Booleans as True or False, numbers and texts as they are.
std::string formatValue(const Variant& value);
// Inside an event's argument list texts are quoted, so "a,b" stays one argument.
std::string formatArgument(const Variant& value);

} // namespace container
