#pragma once
// The lines of a profile (INI) file, edited in place so that comments, blank lines and the order
// of everything a write does not touch survive it. Sections and keys are found without regard to
// case; when a name appears twice, the first one counts. The text comes from outside, so any line
// is accepted: one that is neither a section header nor key=value is kept and otherwise ignored.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win::kernel {

class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::string_view text);

    std::string text() const;

    // The key's value with surrounding blanks and one pair of matching quotes removed.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::vector<std::string> sectionNames() const;
    // Empty when the section is missing.
    std::vector<std::string> keyNames(std::string_view section) const;

    void setValue(std::string_view section, std::string_view key, std::string_view value);
    // Each returns whether anything was there to delete.
    bool deleteKey(std::string_view section, std::string_view key);
    bool deleteSection(std::string_view section);

private:
    enum class Kind { Blank, Comment, Section, Key, Other };
    struct Line {
        std::string raw;
        Kind kind = Kind::Other;
        std::string name;  // section or key name
        std::string value; // key value, as written
    };

    static Line parseLine(std::string_view raw);
    std::optional<size_t> findSection(std::string_view name) const;
    size_t sectionEnd(size_t header) const;
    std::optional<size_t> findKey(size_t header, std::string_view key) const;

    std::vector<Line> lines_;
    std::string newline_ = "\n";
    bool byteOrderMark_ = false;
};

} // namespace win::kernel
