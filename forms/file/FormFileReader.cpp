/*
 * Turns form text into a tree of FormNode in one forward pass without backtracking. A Reader holds
 * the text, a position and a line count; nextLine moves them on, and the other methods work on the
 * trimmed line it hands out. After the header check, readBody takes each line as a closing brace,
 * the opening of a child (a recursive call) or a property, whose value goes through parseValue. A
 * fault leaves through fail, which throws with the current line number, so no partial tree reaches
 * the caller.
 */
#include "forms/file/FormFile.h"
#include "platform/kernel/QuotedText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace forms {

namespace {

using container::Variant;

bool isIdentStart(char c) {
    // The cast matters: passing a negative char to the std::isalpha family is undefined, and bytes
    // above 0x7F are negative where char is signed.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    // Carriage returns are dropped at the end only, which lets files with CRLF line ends read like
    // those with LF.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Reads one line at a time and reports faults with the line's number.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    FormFile read() {
        FormFile file;
        std::string_view first;
        // The header must be the very first line: nextLine is used here, not nextContent, which
        // would skip it as a comment. The prefix is 16 characters long, hence the substr(16)
        // below.
        if (!nextLine(first) || first.rfind("# Formwork form ", 0) != 0) {
            fail("not a form file (the first line must be \"# Formwork form 1\")");
        }
        file.version = parseInt(first.substr(16), "format version");
        if (file.version != kFormFileVersion) {
            fail("unsupported form file version " + std::to_string(file.version));
        }
        std::string_view line;
        if (!nextContent(line)) {
            fail("the file holds no form");
        }
        if (!readOpening(line, file.form) || !file.form.isForm()) {
            fail("expected \"form NAME {\"");
        }
        readBody(file.form, 1);
        // Blank lines and comments may still follow the closing brace; other text is refused.
        if (nextContent(line)) {
            fail("text after the end of the form");
        }
        return file;
    }

private:
    [[noreturn]] void fail(const std::string& message) const {
        throw FormFileError(lineNo_, message);
    }

    bool nextLine(std::string_view& line) {
        // The test is >= because pos_ ends one past the size when the last line has no newline.
        // For "a\nb" (size 3) pos_ goes 0, 2, 4, giving two lines; a final newline adds no empty
        // line.
        if (pos_ >= text_.size()) {
            return false;
        }
        size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) {
            end = text_.size();
        }
        line = trim(text_.substr(pos_, end - pos_));
        pos_ = end + 1;
        ++lineNo_;
        return true;
    }

    // The next line that is neither blank nor a comment.
    bool nextContent(std::string_view& line) {
        while (nextLine(line)) {
            if (!line.empty() && line.front() != '#') {
                return true;
            }
        }
        return false;
    }

    int32_t parseInt(std::string_view s, const char* what) const {
        s = trim(s);
        int32_t v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // Both tests are needed: ec catches empty or overflowing digits, and the pointer catches
        // leftovers, as in "12x", where from_chars stops at the x without an error.
        if (ec != std::errc() || p != s.data() + s.size()) {
            fail(std::string("bad ") + what + ": " + std::string(s));
        }
        return v;
    }

    // Cuts an identifier off the front of s and leaves the rest in s for the next call. When s
    // does not start with a letter or underscore, the word is empty and nothing but outer blanks
    // is consumed, so callers test for empty. With dotted set, "KVPro.TresselPro" is one word.
    std::string_view takeWord(std::string_view& s, bool dotted) const {
        s = trim(s);
        size_t n = 0;
        if (n < s.size() && isIdentStart(s[n])) {
            ++n;
            while (n < s.size() && (isIdentChar(s[n]) || (dotted && s[n] == '.'))) {
                ++n;
            }
        }
        std::string_view word = s.substr(0, n);
        s.remove_prefix(n);
        return word;
    }

    // "form NAME {", "menu NAME {", "control CLASS NAME[(INDEX)] {".
    bool readOpening(std::string_view line, FormNode& node) {
        // False means "not an opening", and readBody then tries the line as a property. Once the
        // keyword is recognised, faults throw instead, because the line can no longer be anything
        // else.
        if (line.empty() || line.back() != '{') {
            return false;
        }
        line.remove_suffix(1);
        std::string_view keyword = takeWord(line, false);
        if (keyword == "control") {
            node.kind = std::string(takeWord(line, true));
            // The names form and menu are kept out as control classes because FormNode tells its
            // three sorts apart by kind alone.
            if (node.kind.empty() || node.kind == "form" || node.kind == "menu") {
                fail("a control needs its class");
            }
        } else if (keyword == "form" || keyword == "menu") {
            node.kind = std::string(keyword);
        } else {
            return false;
        }
        node.name = std::string(takeWord(line, false));
        if (node.name.empty()) {
            fail("a " + std::string(keyword) + " needs a name");
        }
        line = trim(line);
        if (!line.empty()) {
            if (line.front() != '(' || line.back() != ')') {
                fail("unexpected text after the name " + node.name);
            }
            // For "(3)" the substring is "3". A lone bracket cannot reach this point, since one
            // character cannot be both "(" and ")".
            node.index = parseInt(line.substr(1, line.size() - 2), "control array index");
            if (node.index < 0 || node.index > 32767) {
                fail("control array index out of range");
            }
        }
        return true;
    }

    void readBody(FormNode& node, int depth) {
        // The form's own body is depth 1, so bodies down to depth 64 are read and the 65th is
        // refused. This bounds the recursion, whose depth the input decides.
        if (depth > kFormFileMaxDepth) {
            fail("forms nest too deeply");
        }
        std::string_view line;
        while (nextContent(line)) {
            if (line == "}") {
                return;
            }
            FormNode child;
            if (readOpening(line, child)) {
                // Nesting is checked before the child's body is read, so the fault carries the
                // line of the child's opening. The child joins its parent only once it is
                // complete.
                checkNesting(node, child);
                readBody(child, depth + 1);
                node.children.push_back(std::move(child));
                continue;
            }
            readProperty(line, node);
        }
        fail("missing \"}\" for " + node.name);
    }

    void checkNesting(const FormNode& parent, const FormNode& child) const {
        if (child.isForm()) {
            fail("a form cannot hold another form");
        }
        // Only the "menu" keyword makes a menu here; a control of class VB.Menu counts as a
        // control and follows the control rules.
        if (child.isMenu() && !parent.isForm() && !parent.isMenu()) {
            fail("menu " + child.name + " must belong to a form or a menu");
        }
        if (!child.isMenu() && parent.isMenu()) {
            fail("a menu cannot hold control " + child.name);
        }
    }

    void readProperty(std::string_view line, FormNode& node) {
        std::string_view rest = line;
        std::string_view name = takeWord(rest, false);
        rest = trim(rest);
        if (name.empty() || rest.empty() || rest.front() != '=') {
            fail("expected \"Name = value\"");
        }
        // Only the first "=" is taken off, so a text value may contain more of them.
        rest.remove_prefix(1);
        if (node.properties.contains(name)) {
            fail("property " + std::string(name) + " given twice");
        }
        node.properties.put(name, parseValue(trim(rest)));
    }

    // Picks the type from the shape of the value: opening quote, fixed words and "@" forms first,
    // then the last character as a type suffix. The empty check must come first, because front()
    // and back() need at least one character.
    Variant parseValue(std::string_view v) const {
        if (v.empty()) {
            fail("missing value");
        }
        if (v.front() == '"') {
            return Variant(parseString(v));
        }
        if (v == "True") {
            return Variant(true);
        }
        if (v == "False") {
            return Variant(false);
        }
        if (v == "Empty") {
            return Variant();
        }
        if (v.rfind("@date(", 0) == 0 && v.back() == ')') {
            // Six characters of "@date(" and the closing bracket are cut: "@date(36526.5)" has 14
            // characters, so substr(6, 7) gives "36526.5".
            return Variant(container::DateValue{parseReal(v.substr(6, v.size() - 7))});
        }
        if (v.rfind("@bool(", 0) == 0 && v.back() == ')') {
            int32_t b = parseInt(v.substr(6, v.size() - 7), "Boolean");
            if (b < -32768 || b > 32767) {
                fail("Boolean out of range");
            }
            // Keeps the stored 16-bit number, so a Boolean of 5 stays 5 instead of becoming True.
            return Variant(container::Boolean{static_cast<int16_t>(b)});
        }
        char suffix = v.back();
        std::string_view digits = v.substr(0, v.size() - 1);
        switch (suffix) {
        case '%': {
            int32_t i = parseInt(digits, "Integer");
            // parseInt works in 32 bits, so 70000% parses and must be stopped here before the cast
            // narrows it.
            if (i < -32768 || i > 32767) {
                fail("Integer out of range: " + std::string(digits));
            }
            return Variant(static_cast<int16_t>(i));
        }
        case '&':
            return Variant(parseInt(digits, "Long"));
        case '!': {
            double d = parseReal(digits);
            // Checked before the cast, since converting a double beyond the range of float is
            // undefined.
            if (std::fabs(d) > std::numeric_limits<float>::max()) {
                fail("Single out of range");
            }
            return Variant(static_cast<float>(d));
        }
        case '#':
            return Variant(parseReal(digits));
        default:
            fail("a number needs its type suffix (% & ! #): " + std::string(v));
        }
    }

    double parseReal(std::string_view s) const {
        // strtod needs a terminated string, which a view does not promise, hence the copy. It also
        // accepts "inf" and "nan" and returns infinity for 1e999; isfinite refuses these.
        std::string buf(trim(s));
        char* end = nullptr;
        double d = std::strtod(buf.c_str(), &end);
        if (buf.empty() || *end != '\0' || !std::isfinite(d)) {
            fail("bad number: " + buf);
        }
        return d;
    }

    std::string parseString(std::string_view v) const {
        using win::kernel::UnquoteError;
        win::kernel::Unquoted quoted = win::kernel::unquoteText(v);
        switch (quoted.error) {
        case UnquoteError::None:
            break;
        case UnquoteError::BadHexEscape:
            fail("bad \\x escape in text");
        case UnquoteError::UnknownEscape:
            fail(std::string("unknown escape \\") + v[quoted.errorAt + 1] + " in text");
        case UnquoteError::NotQuoted:
        case UnquoteError::Unterminated:
            fail("text must end with a closing quote");
        }
        // The length counts the input used up to the closing quote, so for "x" trailing it is 3,
        // less than the whole value, and the extra text is refused.
        if (quoted.length != v.size()) {
            fail("text must end with a closing quote");
        }
        return std::move(quoted.text);
    }

    // A view, not a copy: the caller's text must outlive the Reader.
    std::string_view text_;
    size_t pos_ = 0;
    int lineNo_ = 0;
};

} // namespace

FormFile parseFormFile(std::string_view text) {
    return Reader(text).read();
}

} // namespace forms
