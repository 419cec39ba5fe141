/*
 * Turns a line of console or script text into a CallOp, and turns values back into such text.
 * parseCallOp picks the kind from the shape of the text and leaves what stands inside the
 * parentheses to parseArguments, which reads quoted texts itself and hands other arguments to
 * parseScalar. A failure travels up as nullopt with its message in error. The text after the = of
 * a write is kept raw, without parsing.
 */
#include "container/CallText.h"

#include <cctype>
#include <cstdlib>

namespace container {

namespace {

// The casts to unsigned char are needed: the cctype functions are undefined for negative values,
// which a plain char can hold.
bool isIdentifier(std::string_view s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) {
        return false;
    }
    for (char c : s) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
            return false;
        }
    }
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

// Tries the readings from narrow to wide: 7 becomes a 16-bit value, 40000 a 32-bit one, 3000000000
// and 1.5 a double. Names come last, so an object's name cannot hide True, False or a number.
std::optional<Variant> parseScalar(std::string_view token, std::string& error,
                                   const NameResolver& names) {
    token = trim(token);
    // An empty place is an omitted argument, not an error: 1,,3 gives three arguments with the
    // middle one missing.
    if (token.empty()) {
        return Variant::missing();
    }
    if (token == "True" || token == "true") {
        return Variant(true);
    }
    if (token == "False" || token == "false") {
        return Variant(false);
    }
    std::string buf(token);
    char* end = nullptr;
    long long asInt = std::strtoll(buf.c_str(), &end, 10);
    // The token is not empty here, so reaching the terminator means all of it was a number. Digits
    // too large for strtoll saturate, fail both range checks and go on to strtod.
    if (*end == '\0') {
        if (asInt >= -32768 && asInt <= 32767) {
            return Variant(static_cast<int16_t>(asInt));
        }
        if (asInt >= INT32_MIN && asInt <= INT32_MAX) {
            return Variant(static_cast<int32_t>(asInt));
        }
    }
    double asDouble = std::strtod(buf.c_str(), &end);
    if (*end == '\0') {
        return Variant(asDouble);
    }
    if (names && isIdentifier(token)) {
        if (auto named = names(token)) {
            return named;
        }
        error = "no object named " + buf;
        return std::nullopt;
    }
    error = "not a number, True, False or quoted text: " + buf;
    return std::nullopt;
}

} // namespace

std::optional<std::vector<Variant>> parseArguments(std::string_view text, std::string& error,
                                                   const NameResolver& names) {
    std::vector<Variant> args;
    // Blank text is an empty list; without this test the loop would make one missing argument of
    // it.
    if (trim(text).empty()) {
        return args;
    }
    size_t i = 0;
    while (true) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        if (i < text.size() && text[i] == '"') {
            std::string s;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                if (text[i] == '"') {
                    // The doubled quote has to be tested before the closing one: "a""b" yields
                    // a"b.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        s.push_back('"');
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                s.push_back(text[i++]);
            }
            if (!closed) {
                error = "unterminated text argument";
                return std::nullopt;
            }
            args.emplace_back(std::move(s));
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
                ++i;
            }
        } else {
            size_t comma = text.find(',', i);
            size_t end = comma == std::string_view::npos ? text.size() : comma;
            auto v = parseScalar(text.substr(i, end - i), error, names);
            if (!v) {
                return std::nullopt;
            }
            args.push_back(std::move(*v));
            i = end;
        }
        // The end is tested only after an argument was added, so a trailing comma counts: "1,"
        // gives two arguments, the second missing.
        if (i >= text.size()) {
            break;
        }
        if (text[i] != ',') {
            error = "expected a comma between arguments";
            return std::nullopt;
        }
        ++i;
    }
    return args;
}

std::optional<CallOp> parseCallOp(std::string_view text, std::string& error,
                                  const NameResolver& names) {
    CallOp op;
    if (!text.empty() && text[0] == '?') {
        op.kind = CallKind::Read;
        text.remove_prefix(1);
    } else if (auto eq = text.find('=');
               eq != std::string_view::npos && isIdentifier(trim(text.substr(0, eq)))) {
        // Only an identifier before the first = makes a write: Find("a=b") stays a call, while
        // Text=a=b writes a=b to Text.
        op.kind = CallKind::Write;
        op.name = std::string(trim(text.substr(0, eq)));
        op.valueText = std::string(text.substr(eq + 1));
        return op;
    } else {
        op.kind = CallKind::Call;
    }
    auto open = text.find('(');
    if (open == std::string_view::npos) {
        if (op.kind == CallKind::Call) {
            error = "a method call needs parentheses: " + std::string(text);
            return std::nullopt;
        }
        op.name = std::string(trim(text));
    } else {
        if (text.back() != ')') {
            error = "missing closing parenthesis: " + std::string(text);
            return std::nullopt;
        }
        op.name = std::string(trim(text.substr(0, open)));
        // The closing parenthesis stands after open, so this length cannot wrap below zero: Go()
        // gives 4 - 2 - 2 = 0.
        auto args = parseArguments(text.substr(open + 1, text.size() - open - 2), error, names);
        if (!args) {
            return std::nullopt;
        }
        op.args = std::move(*args);
    }
    if (!isIdentifier(op.name)) {
        error = "not a member name: " + op.name;
        return std::nullopt;
    }
    return op;
}

std::string formatValue(const Variant& value) {
    if (value.isObject()) {
        return value.toObject() ? "[object]" : "Nothing";
    }
    return value.toString();
}

// Doubles inner quotes so that parseArguments reads the same text back: a"b comes out as "a""b".
std::string formatArgument(const Variant& value) {
    if (value.type() == container::VarType::String) {
        std::string out = "\"";
        for (char c : *value.get<std::string>()) {
            out += c;
            if (c == '"') {
                out += '"';
            }
        }
        return out + "\"";
    }
    return formatValue(value);
}

} // namespace container
