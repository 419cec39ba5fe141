#include "parser/engine/RecordSplitter.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace parser {

namespace {

struct BlockMasks {
    uint64_t delim = 0, dq = 0, sq = 0;
};

// Masks of one 64-byte block.
BlockMasks scanBlock(const char* p, char d) {
    BlockMasks m;
#if defined(__SSE2__)
    const __m128i vd = _mm_set1_epi8(d), vq = _mm_set1_epi8('"'), vs = _mm_set1_epi8('\'');
    for (int i = 0; i < 4; ++i) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const auto bits = [&](__m128i v) {
            return static_cast<uint64_t>(
                       static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, v))))
                   << (16 * i);
        };
        m.delim |= bits(vd);
        m.dq |= bits(vq);
        m.sq |= bits(vs);
    }
#else
    for (int i = 0; i < 64; ++i) {
        const uint64_t bit = uint64_t{1} << i;
        m.delim |= p[i] == d ? bit : 0;
        m.dq |= p[i] == '"' ? bit : 0;
        m.sq |= p[i] == '\'' ? bit : 0;
    }
#endif
    return m;
}

// First set bit at or after `from`, or `n` when there is none.
inline size_t nextBit(const std::vector<uint64_t>& mask, size_t from, size_t n) {
    size_t block = from >> 6;
    if (block >= mask.size()) {
        return n;
    }
    uint64_t bits = mask[block] & (~uint64_t{0} << (from & 63));
    while (bits == 0) {
        if (++block == mask.size()) {
            return n;
        }
        bits = mask[block];
    }
    return (block << 6) + static_cast<size_t>(std::countr_zero(bits));
}

} // namespace

void RecordSplitter::scan(std::string_view work, std::string_view delim) {
    const size_t n = work.size();
    const size_t blocks = (n + 63) / 64;
    masks_.delim.resize(blocks);
    masks_.dq.resize(blocks);
    masks_.sq.resize(blocks);
    const char d = delim.empty() ? '\0' : delim.front();
    for (size_t b = 0; b < blocks; ++b) {
        const size_t at = b * 64;
        BlockMasks m;
        if (at + 64 <= n) {
            m = scanBlock(work.data() + at, d);
        } else {
            char tail[64] = {};
            std::memcpy(tail, work.data() + at, n - at);
            m = scanBlock(tail, d);
            const uint64_t valid = (uint64_t{1} << (n - at)) - 1; // n - at is 1..63 here
            m.delim &= valid;
            m.dq &= valid;
            m.sq &= valid;
        }
        masks_.delim[b] = delim.empty() ? 0 : m.delim;
        masks_.dq[b] = m.dq;
        masks_.sq[b] = m.sq;
    }
}

bool RecordSplitter::split(std::string_view w, std::string_view delim, bool pairQuotes,
                           FieldList& fields) {
    if (!fields.reset()) {
        return false;
    }
    scan(w, delim);
    const size_t n = w.size();
    const size_t dlen = delim.size();
    // Where the whole delimiter starts at or after `from` (n when nowhere).
    const auto findDelimiter = [&](size_t from) {
        for (;; ++from) {
            from = nextBit(masks_.delim, from, n);
            if (from == n || dlen == 1 || w.compare(from, dlen, delim) == 0) {
                return from;
            }
        }
    };
    const auto delimiterAt = [&](size_t pos) {
        if (dlen == 1) {
            return pos < n && w[pos] == delim.front();
        }
        return dlen > 0 && pos < n && w.compare(pos, dlen, delim) == 0;
    };
    size_t start = 0;
    for (;;) {
        while (start < n && isBlank(w[start])) {
            ++start;
        }
        if (start == n) {
            return true;
        }
        const char first = w[start];
        size_t end = n, next = n;
        // A quote wins over a delimiter that begins at the same place; an unpaired quote makes a
        // plain field, like any other first character.
        size_t close = n;
        if (pairQuotes && (first == '"' || first == '\'')) {
            close = nextBit(first == '"' ? masks_.dq : masks_.sq, start + 1, n);
        }
        if (close < n) {
            end = close + 1;
            next = delimiterAt(end) ? end + dlen : end;
        } else if (size_t d = findDelimiter(start); d < n) {
            end = d;
            next = d + dlen;
        }
        if (!fields.append({start, end - start})) {
            return false;
        }
        start = next;
    }
}

} // namespace parser
