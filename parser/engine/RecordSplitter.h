#pragma once
// Splits one record's work text into fields.
//
// Each take removes leading white space, then looks for the earliest double quote, single quote
// or delimiter; that first mark decides the field's kind (final, plain, quoted, empty), ties going
// to the double quote, then the single quote, then the delimiter. A field that starts with a quote
// runs to the next quote of the same kind when quotes pair, and keeps both quotes.
//
// The delimiter is a string. A delimiter of several characters is matched as a whole wherever it
// is looked for, and consumed as a whole after a plain field, after an empty field and after a
// closing quote, so "a<>b" with the delimiter "<>" gives "a" and "b". An empty delimiter never
// matches: every record is then a single field, apart from paired quotes, which still end a field
// ("'a'b" gives "'a'" and "b").
//
// The work text is scanned once per field for the first mark; quote ends and the delimiter after
// a field are found with memchr.

#include "parser/engine/FieldList.h"

#include <string_view>

namespace parser {

class RecordSplitter {
public:
    // `delimiter` must outlive the splitter.
    RecordSplitter(std::string_view delimiter, bool pairQuotes)
        : delim_(delimiter), pairQuotes_(pairQuotes) {}

    // Splits `work` into `fields` (offsets into `work`). False when the field list could not be
    // sized or grown; the fields taken until then stay counted.
    bool split(std::string_view work, FieldList& fields) const;

    static bool isBlank(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }

private:
    struct Take {
        size_t end = 0;  // the field is w[0, end)
        size_t drop = 0; // characters removed from the front of w
    };

    // One take from non-empty, blank-free `w`.
    Take take(std::string_view w) const;
    // A field that ends at the first delimiter at or after `from`, or at the end of `w`.
    Take plainField(std::string_view w, size_t from) const;
    size_t findDelimiter(std::string_view w, size_t from) const;
    bool delimiterAt(std::string_view w, size_t pos) const {
        return !delim_.empty() && w.substr(pos, delim_.size()) == delim_;
    }

    std::string_view delim_;
    bool pairQuotes_;
};

} // namespace parser
