#include "parser/engine/RecordSplitter.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace parser {

namespace {

using Block = RecordSplitter::Block;

struct Marks16 {
    uint32_t dq = 0, sq = 0, delim = 0;
};

// Marks of the 16 bytes at `p` in the low 16 bits.
inline Marks16 marks16(const char* p, char d) {
    Marks16 m;
#if defined(__SSE2__)
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto bits = [&](char c) {
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(c))));
    };
    m.dq = bits('"');
    m.sq = bits('\'');
    m.delim = bits(d);
#else
    for (int i = 0; i < 16; ++i) {
        m.dq |= static_cast<uint32_t>(p[i] == '"') << i;
        m.sq |= static_cast<uint32_t>(p[i] == '\'') << i;
        m.delim |= static_cast<uint32_t>(p[i] == d) << i;
    }
#endif
    return m;
}

// Marks of the last 1 to 15 bytes of `w`, from `at` on, without reading past its end: a record
// of 16 bytes or more is read again from 16 bytes before its end and the marks shifted down.
inline Marks16 tailMarks(std::string_view w, size_t at, char d) {
    const size_t rest = w.size() - at;
    if (w.size() >= 16) {
        Marks16 m = marks16(w.data() + w.size() - 16, d);
        const unsigned shift = static_cast<unsigned>(16 - rest);
        return {m.dq >> shift, m.sq >> shift, m.delim >> shift};
    }
    char tail[16] = {};
    std::memcpy(tail, w.data() + at, rest);
    Marks16 m = marks16(tail, d);
    const uint32_t valid = (uint32_t{1} << rest) - 1;
    return {m.dq & valid, m.sq & valid, m.delim & valid};
}

inline void addMarks(Block& block, const Marks16& m, unsigned unit) {
    block.mask[RecordSplitter::kDoubleQuote] |= uint64_t{m.dq} << (16 * unit);
    block.mask[RecordSplitter::kSingleQuote] |= uint64_t{m.sq} << (16 * unit);
    block.mask[RecordSplitter::kDelimiter] |= uint64_t{m.delim} << (16 * unit);
}

// First marked position of a kind at or after `from`, or `n` when there is none.
inline size_t nextBit(const Block* blocks, size_t used, size_t kind, size_t from, size_t n) {
    size_t block = from >> 6;
    if (block >= used) {
        return n;
    }
    uint64_t bits = blocks[block].mask[kind] & (~uint64_t{0} << (from & 63));
    while (bits == 0) {
        if (++block == used) {
            return n;
        }
        bits = blocks[block].mask[kind];
    }
    return (block << 6) + static_cast<size_t>(std::countr_zero(bits));
}

} // namespace

// Records whose 64 bytes after the end may be read: every block is read whole, and the marks
// past the end are cleared afterwards.
void scanPaddedSse2(const char* p, char d, Block* blocks, size_t used) {
    for (size_t b = 0; b < used; ++b, p += 64) {
        Block& block = blocks[b];
        block = Block{};
        for (unsigned u = 0; u < 4; ++u) {
            addMarks(block, marks16(p + 16 * u, d), u);
        }
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define FORMWORK_SCAN_AVX2 1
// Bit i set where byte i of the 64 bytes in `lo` and `hi` equals the byte in `c`.
__attribute__((target("avx2"))) inline uint64_t equalBits(__m256i lo, __m256i hi, __m256i c) {
    const auto l = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, c)));
    const auto h = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, c)));
    return uint64_t{l} | (uint64_t{h} << 32);
}

__attribute__((target("avx2"))) void scanPaddedAvx2(const char* p, char d, Block* blocks,
                                                    size_t used) {
    const __m256i dq = _mm256_set1_epi8('"');
    const __m256i sq = _mm256_set1_epi8('\'');
    const __m256i dl = _mm256_set1_epi8(d);
    for (size_t b = 0; b < used; ++b, p += 64) {
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        blocks[b].mask[RecordSplitter::kDoubleQuote] = equalBits(lo, hi, dq);
        blocks[b].mask[RecordSplitter::kSingleQuote] = equalBits(lo, hi, sq);
        blocks[b].mask[RecordSplitter::kDelimiter] = equalBits(lo, hi, dl);
    }
}
#endif

void RecordSplitter::scanPadded(std::string_view work, std::string_view delim) {
#if defined(FORMWORK_SCAN_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
#else
    static const bool avx2 = false;
#endif
    const size_t n = work.size();
    used_ = n / 64 + 1; // the block of the end's own mark too
    if (blocks_.size() < used_) {
        blocks_.resize(used_);
    }
    const char d = delim.empty() ? '\0' : delim.front();
#if defined(FORMWORK_SCAN_AVX2)
    if (avx2) {
        scanPaddedAvx2(work.data(), d, blocks_.data(), used_);
    } else {
        scanPaddedSse2(work.data(), d, blocks_.data(), used_);
    }
#else
    scanPaddedSse2(work.data(), d, blocks_.data(), used_);
#endif
    const uint64_t keep = (uint64_t{1} << (n & 63)) - 1;
    for (uint64_t& m : blocks_[used_ - 1].mask) {
        m &= keep;
    }
    if (delim.empty()) {
        for (size_t b = 0; b < used_; ++b) {
            blocks_[b].mask[kDelimiter] = 0;
        }
    }
    markEnd(n);
}

void RecordSplitter::scan(std::string_view work, std::string_view delim) {
    const size_t n = work.size();
    used_ = n / 64 + 1; // the block of the end's own mark too
    if (blocks_.size() < used_) {
        blocks_.resize(used_);
    }
    const char d = delim.empty() ? '\0' : delim.front();
    for (size_t b = 0; b < used_; ++b) {
        Block& block = blocks_[b];
        block = Block{};
        const size_t at = b * 64;
        if (at + 64 <= n) {
            for (unsigned u = 0; u < 4; ++u) {
                addMarks(block, marks16(work.data() + at + 16 * u, d), u);
            }
        } else {
            for (unsigned u = 0; at + 16 * u < n; ++u) {
                const size_t from = at + 16 * u;
                addMarks(block,
                         from + 16 <= n ? marks16(work.data() + from, d) : tailMarks(work, from, d),
                         u);
            }
        }
        if (delim.empty()) {
            block.mask[kDelimiter] = 0;
        }
    }
    markEnd(n);
}

// A one-character delimiter with paired quotes. The field's kind comes from the quote masks, not
// from the text, and picks the mask its end is looked for in: the same quote from the next
// position, or the delimiter from the field's start. Within the start's 64-byte block that is
// a few operations on the block's words, which stay in registers until a field starts in another
// block; only a field that runs past its block, or an unpaired quote (no closing one), takes the
// longer way. Fields are stored through a local cursor, and counted once at the end.
bool RecordSplitter::splitSimple(std::string_view w, FieldList& fields) {
    const size_t n = w.size();
    if (n == 0) {
        return true;
    }
    const char* text = w.data();
    const Block* blocks = blocks_.data();
    const size_t used = used_;
    FieldSpan* out = fields.slots();
    size_t count = fields.count();
    size_t room = fields.slotCount();
    size_t b = 0;
    uint64_t dq = blocks[0].mask[kDoubleQuote];
    uint64_t sq = blocks[0].mask[kSingleQuote];
    uint64_t dl = blocks[0].mask[kDelimiter];
    size_t start = 0;
    while (start < n) {
        if (isBlank(text[start])) {
            ++start;
            continue;
        }
        if ((start >> 6) != b) [[unlikely]] {
            b = start >> 6;
            dq = blocks[b].mask[kDoubleQuote];
            sq = blocks[b].mask[kSingleQuote];
            dl = blocks[b].mask[kDelimiter];
        }
        const unsigned bit = start & 63;
        const uint64_t isDq = (dq >> bit) & 1;
        const uint64_t isSq = (sq >> bit) & 1;
        uint64_t quoted = isDq | isSq;
        // The marks the field ends on; a quote's search begins after the quote itself.
        const uint64_t marks = (dq & (0 - isDq)) | (sq & (0 - isSq)) | (dl & (quoted - 1));
        const uint64_t ahead = (marks >> bit) >> quoted;
        size_t end = 0;
        if (ahead != 0) [[likely]] {
            end = start + quoted + static_cast<size_t>(std::countr_zero(ahead));
        } else {
            const size_t kind = kDelimiter - 2 * isDq - isSq;
            end = nextBit(blocks, used, kind, (b + 1) << 6, n);
            if (end == n && quoted != 0) {
                quoted = 0;
                end = nextBit(blocks, used, kDelimiter, start, n);
            }
        }
        end += quoted;
        // The delimiter right after a field (a plain field ends on it) is consumed with it.
        // Marks past the record's end are clear, and the end itself is marked.
        uint64_t atDelimiter = 0;
        if ((end >> 6) == b) [[likely]] {
            atDelimiter = (dl >> (end & 63)) & 1;
        } else if (end < n) {
            atDelimiter = (blocks[end >> 6].mask[kDelimiter] >> (end & 63)) & 1;
        }
        out[count] = {start, end - start, quoted != 0};
        if (++count == room) [[unlikely]] {
            fields.setCount(count);
            if (!fields.grow()) {
                return false;
            }
            out = fields.slots();
            room = fields.slotCount();
        }
        start = end + atDelimiter;
    }
    fields.setCount(count);
    return true;
}

bool RecordSplitter::split(std::string_view w, std::string_view delim, bool pairQuotes,
                           FieldList& fields, bool padded) {
    if (!fields.reset()) {
        return false;
    }
    if (padded) {
        scanPadded(w, delim);
    } else {
        scan(w, delim);
    }
    if (delim.size() == 1 && pairQuotes) {
        return splitSimple(w, fields);
    }
    const Block* blocks = blocks_.data();
    const size_t n = w.size();
    const size_t dlen = delim.size();
    // Where the whole delimiter starts at or after `from` (n when nowhere).
    const auto findDelimiter = [&](size_t from) {
        for (;; ++from) {
            from = nextBit(blocks, used_, kDelimiter, from, n);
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
            close =
                nextBit(blocks, used_, first == '"' ? kDoubleQuote : kSingleQuote, start + 1, n);
        }
        if (close < n) {
            end = close + 1;
            next = delimiterAt(end) ? end + dlen : end;
        } else if (size_t d = findDelimiter(start); d < n) {
            end = d;
            next = d + dlen;
        }
        const bool paired =
            end - start >= 2 && (first == '"' || first == '\'') && w[end - 1] == first;
        if (!fields.append({start, end - start, paired})) {
            return false;
        }
        start = next;
    }
}

} // namespace parser
