#pragma once
// The fields of the record last split, as spans of the text they were taken from. The list is
// sized to 20 entries for every record and grown by 20 entries whenever the field count reaches a
// multiple of 20; a failure to size or grow it is reported, never thrown, so the parser can turn
// it into its out-of-memory error.

#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

namespace parser {

struct FieldSpan {
    size_t offset = 0;
    size_t length = 0;
    // Two characters at least, the first a quote and the last the same quote: the outer quotes
    // Fld leaves off when quotes are trimmed. The splitter knows it as it takes the field.
    bool paired = false;
};

class FieldList {
public:
    static constexpr size_t STEP = 20;

    // Field count := 0, then the list is sized to STEP entries. False when memory is short.
    bool reset();
    // Stores a field at index count() and counts it; false when the list then had to grow and
    // could not (the field stays counted).
    bool append(FieldSpan field) {
        entries_[count_] = field;
        ++count_;
        return count_ % STEP != 0 || sizeTo(count_ + STEP);
    }
    // Forgets the fields without touching the storage.
    void clear() { count_ = 0; }

    // For a splitter that stores fields through a cursor of its own, so that its stores cannot
    // be taken to change the list's bookkeeping: slots() has slotCount() entries, of which the
    // first count() are fields. setCount() counts the fields written; grow() adds STEP slots
    // (false when it cannot), as append() does when the count reaches the slot count.
    FieldSpan* slots() { return entries_.data(); }
    size_t slotCount() const { return entries_.size(); }
    void setCount(size_t count) { count_ = count; }
    bool grow() { return sizeTo(count_ + STEP); }

    size_t count() const { return count_; }
    const FieldSpan& operator[](size_t index) const { return entries_[index]; }
    std::string_view text(std::string_view source, size_t index) const {
        // Spans are taken from the source they are read against; no range check needed.
        FieldSpan f = entries_[index];
        return {source.data() + f.offset, f.length};
    }

    // The most entries the list may ever hold; sizing beyond it counts as an allocation failure.
    // A host may lower it to bound the memory one hostile record can claim.
    void setEntryLimit(size_t limit) { limit_ = limit; }
    size_t entryLimit() const { return limit_; }

private:
    bool sizeTo(size_t entries);

    std::vector<FieldSpan> entries_;
    size_t count_ = 0;
    size_t limit_ = std::numeric_limits<size_t>::max();
};

} // namespace parser
