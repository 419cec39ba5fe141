/*
 * Fits UTF-8 text to a pixel width by asking the caller's measuring function about candidate
 * strings. Both ellipsis routines and word wrapping find their cut with one binary search over
 * character boundaries, which in turn come from the character length routine. The ellipsis
 * routines record where the kept head ends and the kept tail starts, so byte offsets in the
 * original can later be mapped into the shortened text. Prefix stripping and tab expansion are
 * independent passes that build a new string.
 */
#include "platform/gdi/TextLayout.h"

#include <algorithm>

namespace gdi {

namespace {

constexpr std::string_view kDots = "...";

// The largest character boundary n <= limit such that fits(n) holds, or npos when even 0 fails.
// fits must be monotone: true up to some length, false after.
template <class F> size_t longestFitting(std::string_view text, size_t limit, F fits) {
    // Byte offsets of the candidate cuts, starting with the empty prefix, so the search can never
    // split a character.
    std::vector<size_t> bounds{0};
    for (size_t i = 0; i < limit;) {
        i += charLength(text, i);
        bounds.push_back(std::min(i, limit));
    }
    if (!fits(0)) {
        return std::string_view::npos;
    }
    size_t lo = 0, hi = bounds.size() - 1;
    while (lo < hi) {
        // Rounds up because lo = mid must make progress: with lo 0 and hi 1, rounding down would
        // give mid 0 and loop forever.
        size_t mid = (lo + hi + 1) / 2;
        if (fits(bounds[mid])) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return bounds[lo];
}

Elided unchanged(std::string_view text) {
    return {std::string(text), text.size(), text.size(), false};
}

} // namespace

size_t charLength(std::string_view text, size_t offset) {
    auto lead = static_cast<unsigned char>(text[offset]);
    // The lead byte only gives an upper bound. The loop below stops at the end of the text or at
    // the first byte that is not a continuation, so truncated input yields a shorter length, but
    // at least 1. The offset must lie inside the text.
    size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size_t end = offset + 1;
    while (end < text.size() && end < offset + n &&
           (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        ++end;
    }
    return end - offset;
}

PrefixedText stripPrefixes(std::string_view text) {
    PrefixedText out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '&') {
            size_t n = charLength(text, i);
            out.text.append(text.substr(i, n));
            i += n;
            continue;
        }
        if (i + 1 >= text.size()) {
            break; // a trailing "&" shows nothing
        }
        if (text[i + 1] == '&') {
            out.text.push_back('&');
            i += 2;
            continue;
        }
        size_t n = charLength(text, i + 1);
        // The mark is taken before the append, so it is an offset in the output, not the input:
        // "Sa&ve" gives "Save" with mark {2, 1}.
        out.underlines.push_back({out.text.size(), n});
        out.text.append(text.substr(i + 1, n));
        i += 1 + n;
    }
    return out;
}

size_t Elided::map(size_t offset) const {
    if (offset < headLength) {
        return offset;
    }
    // With head 2 and tail start 6, "C:\dir\file" becomes "C:...\file": offset 6 maps to 6 - 6 + 2
    // + 3 = 5, while offset 4 was cut out. The end offset of the original maps to the end of the
    // new text.
    if (offset >= tailStart) {
        return offset - tailStart + headLength + (shortened ? kDots.size() : 0);
    }
    return std::string::npos;
}

Elided endEllipsis(std::string_view text, int maxWidth, const MeasureFn& width) {
    if (width(text) <= maxWidth) {
        return unchanged(text);
    }
    auto fits = [&](size_t n) {
        return width(std::string(text.substr(0, n)) + std::string(kDots)) <= maxWidth;
    };
    size_t keep = longestFitting(text, text.size(), fits);
    // Not even the dots fit. They are returned alone, so the result can be wider than maxWidth.
    if (keep == std::string_view::npos) {
        keep = 0;
    }
    return {std::string(text.substr(0, keep)) + std::string(kDots), keep, text.size(), true};
}

Elided pathEllipsis(std::string_view text, int maxWidth, const MeasureFn& width) {
    size_t sep = text.find_last_of("\\/");
    if (sep == std::string_view::npos || width(text) <= maxWidth) {
        return unchanged(text);
    }
    // The tail includes the separator and is never shortened, so a long file name can still exceed
    // maxWidth.
    std::string tail(text.substr(sep));
    auto fits = [&](size_t n) {
        return width(std::string(text.substr(0, n)) + std::string(kDots) + tail) <= maxWidth;
    };
    size_t keep = longestFitting(text, sep, fits);
    if (keep == std::string_view::npos) {
        keep = 0;
    }
    return {std::string(text.substr(0, keep)) + std::string(kDots) + tail, keep, sep, true};
}

std::vector<std::string> breakLines(std::string_view text, bool wordBreak, int maxWidth,
                                    const MeasureFn& width) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        bool wrapped = false;
        while (wordBreak && !line.empty() && width(line) > maxWidth) {
            wrapped = true;
            size_t fit = longestFitting(line, line.size(), [&](size_t n) {
                // Accepting 0 outright means the search cannot return npos here.
                return n == 0 || width(line.substr(0, n)) <= maxWidth;
            });
            // Prefer the last space within the fitting part (or right after it).
            size_t space = line.substr(0, fit + 1).find_last_of(' ');
            // A space at index 0 is ignored, since cutting there would add an empty line. At 10
            // pixels a character and maxWidth 40, "ab cd" has fit 4 and its space at 2, giving
            // "ab" and then "cd".
            size_t cut = (space != std::string_view::npos && space > 0) ? space : fit;
            if (cut == 0) {
                cut = charLength(line, 0); // not even one character fits: show it anyway
            }
            lines.emplace_back(line.substr(0, cut));
            line.remove_prefix(cut);
            while (!line.empty() && line.front() == ' ') {
                line.remove_prefix(1);
            }
        }
        // A blank source line is kept, but a wrapped line whose remainder was only spaces adds no
        // empty line after it.
        if (!line.empty() || !wrapped) {
            lines.emplace_back(line);
        }
        if (nl == std::string_view::npos) {
            break;
        }
        start = nl + 1;
    }
    return lines;
}

std::string expandTabs(std::string_view text, int tabWidth, const MeasureFn& width) {
    if (text.find('\t') == std::string_view::npos || tabWidth <= 0) {
        return std::string(text);
    }
    std::string out;
    int spaceWidth = std::max(1, width(" "));
    for (char c : text) {
        if (c != '\t') {
            out.push_back(c);
            continue;
        }
        int x = width(out);
        // Text already on a stop moves to the following one: with tabWidth 40, x = 25 goes to 40
        // and x = 40 goes to 80.
        int next = (x / tabWidth + 1) * tabWidth;
        // A tab yields at least one space, then stops within half a space of the stop.
        do {
            out.push_back(' ');
        } while (width(out) + spaceWidth / 2 < next);
    }
    return out;
}

} // namespace gdi
