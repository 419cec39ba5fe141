#pragma once
// Splits one record's work text into fields.
//
// Each take removes leading white space, then looks for the earliest double quote, single quote
// or delimiter; that first mark decides the field's kind, ties going to the double quote, then
// the single quote, then the delimiter. A field that starts with a quote runs to the next quote of
// the same kind when quotes pair, and keeps both quotes; any other field runs to the first
// delimiter (an empty field when the delimiter comes first). A quote that is not the field's
// first character is ordinary text, so a take looks at its first character and then needs one
// position: the closing quote's or the delimiter's.
//
// The delimiter is a string. A delimiter of several characters is matched as a whole wherever it
// is looked for, and consumed as a whole after a plain field, after an empty field and after a
// closing quote, so "a<>b" with the delimiter "<>" gives "a" and "b". An empty delimiter never
// matches: every record is then a single field, apart from paired quotes, which still end a field
// ("'a'b" gives "'a'" and "b").
//
// Speed: the record is scanned once, 64 bytes at a time, into bit masks of its double quotes,
// single quotes and delimiter (first) characters; each take then finds its end with a
// count-trailing-zeros instead of a byte loop, so field lengths cost no branch mispredictions.
// With a one-character delimiter and paired quotes (the usual settings) the field's kind only
// picks which mask to search, so mixed quoted and plain fields do not cost mispredictions either.

#include "parser/engine/FieldList.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace parser {

class RecordSplitter {
public:
    // Splits `work` into `fields` (offsets into `work`). False when the field list could not be
    // sized or grown; the fields taken until then stay counted. The splitter keeps only scratch
    // masks between calls.
    // Bytes after a record that a padded split may read.
    static constexpr size_t kPadding = 64;
    // `padded`: the kPadding bytes after the end of `work` may be read, so the scan reads whole
    // 64-byte blocks.
    bool split(std::string_view work, std::string_view delim, bool pairQuotes, FieldList& fields,
               bool padded = false);

    static bool isBlank(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }

    // The marks of 64 positions: bit i of a block's word k marks position 64 * block + i.
    enum MaskKind { kDoubleQuote = 0, kSingleQuote = 1, kDelimiter = 2 };
    struct Block {
        uint64_t mask[3];
    };

private:
    void scan(std::string_view work, std::string_view delim);
    // The record's end counts as a delimiter mark, so that the last field ends inside its block
    // like the others (every field search stops at the end anyway).
    void markEnd(size_t n) { blocks_[n >> 6].mask[kDelimiter] |= uint64_t{1} << (n & 63); }
    void scanPadded(std::string_view work, std::string_view delim);
    bool splitSimple(std::string_view work, FieldList& fields);

    std::vector<Block> blocks_; // grows to the longest record; only the first blocks are used
    size_t used_ = 0;
};

} // namespace parser
