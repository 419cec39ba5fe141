#include "parser/engine/RecordSplitter.h"

#include <cstring>

namespace parser {

bool RecordSplitter::split(std::string_view work, FieldList& fields) const {
    if (!fields.reset()) {
        return false;
    }
    size_t base = 0;
    while (base < work.size()) {
        while (base < work.size() && isBlank(work[base])) {
            ++base;
        }
        if (base == work.size()) {
            break;
        }
        Take t = take(work.substr(base));
        if (!fields.append({base, t.end})) {
            return false;
        }
        base += t.drop;
    }
    return true;
}

size_t RecordSplitter::findDelimiter(std::string_view w, size_t from) const {
    if (delim_.empty()) {
        return std::string_view::npos;
    }
    const char first = delim_.front();
    while (from < w.size()) {
        const void* hit = std::memchr(w.data() + from, first, w.size() - from);
        if (hit == nullptr) {
            break;
        }
        size_t pos = static_cast<size_t>(static_cast<const char*>(hit) - w.data());
        if (delimiterAt(w, pos)) {
            return pos;
        }
        from = pos + 1;
    }
    return std::string_view::npos;
}

RecordSplitter::Take RecordSplitter::plainField(std::string_view w, size_t from) const {
    size_t d = findDelimiter(w, from);
    if (d == std::string_view::npos) {
        return {w.size(), w.size()};
    }
    return {d, d + delim_.size()};
}

RecordSplitter::Take RecordSplitter::take(std::string_view w) const {
    const size_t n = w.size();
    // A delimiter that begins with a quote character loses to the quote at the same position,
    // so quotes are tested first.
    const int first = delim_.empty() ? -1 : static_cast<unsigned char>(delim_.front());
    size_t p = 0;
    bool atDelimiter = false;
    for (; p < n; ++p) {
        const char c = w[p];
        if (c == '"' || c == '\'') {
            break;
        }
        if (static_cast<unsigned char>(c) == first && delimiterAt(w, p)) {
            atDelimiter = true;
            break;
        }
    }
    if (p == n) {
        return {n, n}; // final field: no quote and no delimiter left
    }
    if (p > 0) {
        // No delimiter starts before p; when p holds a quote the delimiter may start there or
        // later.
        return atDelimiter ? Take{p, p + delim_.size()} : plainField(w, p);
    }
    if (atDelimiter) {
        return {0, delim_.size()}; // empty field
    }
    if (!pairQuotes_) {
        return plainField(w, 0);
    }
    const void* close = n > 1 ? std::memchr(w.data() + 1, w[0], n - 1) : nullptr;
    if (close == nullptr) {
        return plainField(w, 0);
    }
    size_t end = static_cast<size_t>(static_cast<const char*>(close) - w.data()) + 1;
    if (end == n) {
        return {end, end};
    }
    return {end, delimiterAt(w, end) ? end + delim_.size() : end};
}

} // namespace parser
