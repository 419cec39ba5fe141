/*
 * Parses INI text into a list of lines, answers lookups from it and edits it in place. Each line
 * keeps its raw text beside the parsed name and value, so comments, blank lines and spacing that
 * no edit touched come back unchanged from text(). Lookups find the first matching section header,
 * then scan up to the next header; there is no index to keep in step. Edits build their lines
 * through the same parser as loading, so raw text and parsed fields agree.
 */
#include "platform/kernel/IniDocument.h"

#include "platform/kernel/CaseFold.h"

#include <initializer_list>
#include <unordered_set>

namespace win::kernel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A stray carriage return counts as a blank, so a file with mixed line ends reads the same
// before and after it is rewritten with one kind.
std::string_view trim(std::string_view s) {
    constexpr std::string_view kBlanks = " \t\r";
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

// Appends in place: GCC 12 at -O3 misreads chains of string operator+ as overlapping copies.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const auto part : parts) {
        out.append(part);
    }
    return out;
}

// Takes off one matching outer pair only. A lone quote or a mixed pair such as "abc' stays as it
// is.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

} // namespace

IniDocument::IniDocument(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        // The mark has to go before parsing, or a header on the first line would not begin with
        // "["; the flag lets text() put it back.
        byteOrderMark_ = true;
        text.remove_prefix(kByteOrderMark.size());
    }
    // The first line break decides for the whole document: "a\r\nb\nc" is written back with "\r\n"
    // throughout.
    const auto firstBreak = text.find('\n');
    if (firstBreak != std::string_view::npos && firstBreak > 0 && text[firstBreak - 1] == '\r') {
        newline_ = "\r\n";
    }
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        lines_.push_back(parseLine(raw));
        // The last line may lack a break, and npos + 1 would wrap to 0, removing nothing and
        // looping forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

// The first "=" splits, so "Path = C:\A=B" gives the name "Path" and the value "C:\A=B". Only ";"
// at the start of a line makes a comment; after a value it belongs to the value. A line of no
// known form keeps its raw text and is still written out.
IniDocument::Line IniDocument::parseLine(std::string_view raw) {
    Line line;
    line.raw = std::string(raw);
    const auto t = trim(raw);
    if (t.empty()) {
        line.kind = Kind::Blank;
    } else if (t.front() == ';') {
        line.kind = Kind::Comment;
    } else if (t.front() == '[') {
        line.kind = Kind::Section;
        // For "[Main] x" the bracket is at 5, so 4 characters from index 1 give "Main". Without a
        // closing bracket the count is huge and substr stops at the end of the line, so "[Main"
        // names the same section.
        line.name = std::string(trim(t.substr(1, t.find(']') - 1)));
    } else if (const auto eq = t.find('='); eq != std::string_view::npos) {
        line.kind = Kind::Key;
        line.name = std::string(trim(t.substr(0, eq)));
        line.value = std::string(trim(t.substr(eq + 1)));
    }
    return line;
}

// Each line gets a line break, the last one too, even if the loaded text did not end with one.
std::string IniDocument::text() const {
    std::string out = byteOrderMark_ ? std::string(kByteOrderMark) : std::string();
    for (const auto& line : lines_) {
        out += line.raw;
        out += newline_;
    }
    return out;
}

std::optional<size_t> IniDocument::findSection(std::string_view name) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section && equalsNoCase(lines_[i].name, trim(name))) {
            return i;
        }
    }
    return std::nullopt;
}

// One past the section's last line: the index of the next header, or the line count for the last
// section.
size_t IniDocument::sectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section) {
        ++i;
    }
    return i;
}

std::optional<size_t> IniDocument::findKey(size_t header, std::string_view key) const {
    const size_t end = sectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::Key && equalsNoCase(lines_[i].name, trim(key))) {
            return i;
        }
    }
    return std::nullopt;
}

// A key with nothing after "=" gives an empty string, while a missing key or section gives no
// value. Quotes are removed only here; the stored line keeps them.
std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    const auto header = findSection(section);
    if (!header) {
        return std::nullopt;
    }
    const auto at = findKey(*header, key);
    if (!at) {
        return std::nullopt;
    }
    return std::string(unquote(lines_[*at].value));
}

std::vector<std::string> IniDocument::sectionNames() const {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const auto& line : lines_) {
        // Folded names serve only to spot repeats; the result has the spelling and position of the
        // first occurrence.
        if (line.kind == Kind::Section && seen.insert(foldCase(line.name)).second) {
            names.push_back(line.name);
        }
    }
    return names;
}

std::vector<std::string> IniDocument::keyNames(std::string_view section) const {
    std::vector<std::string> names;
    const auto header = findSection(section);
    if (!header) {
        return names;
    }
    std::unordered_set<std::string> seen;
    const size_t end = sectionEnd(*header);
    for (size_t i = *header + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::Key && seen.insert(foldCase(lines_[i].name)).second) {
            names.push_back(lines_[i].name);
        }
    }
    return names;
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const auto header = findSection(section);
    if (!header) {
        // Parts the new section from the text above, unless a blank line is already there or the
        // document is empty.
        if (!lines_.empty() && lines_.back().kind != Kind::Blank) {
            lines_.push_back(parseLine(""));
        }
        lines_.push_back(parseLine(joined({"[", trim(section), "]"})));
        lines_.push_back(parseLine(joined({trim(key), "=", value})));
        return;
    }
    if (const auto at = findKey(*header, key)) {
        // The key keeps the spelling it already had in the file.
        lines_[*at] = parseLine(joined({lines_[*at].name, "=", value}));
        return;
    }
    // A new key goes after the section's last entry, before the blank lines that part it from
    // the next section.
    size_t insertAt = sectionEnd(*header);
    // With the header at 4, the next one at 8 and blanks at 6 and 7, the key goes in at 6. The
    // lower bound keeps it below the header when the section holds nothing but blanks.
    while (insertAt > *header + 1 && lines_[insertAt - 1].kind == Kind::Blank) {
        --insertAt;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt),
                  parseLine(joined({trim(key), "=", value})));
}

bool IniDocument::deleteKey(std::string_view section, std::string_view key) {
    const auto header = findSection(section);
    const auto at = header ? findKey(*header, key) : std::nullopt;
    if (!at) {
        return false;
    }
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*at));
    return true;
}

// Removes every section of that name, each with its comments and blank lines up to the next
// header. The search starts afresh each round because erasing shifts the indexes.
bool IniDocument::deleteSection(std::string_view section) {
    bool deleted = false;
    while (const auto header = findSection(section)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd(*header)));
        deleted = true;
    }
    return deleted;
}

} // namespace win::kernel
