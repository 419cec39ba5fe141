#pragma once
// Every position of the window at which a 4-byte group starts, chained per hash of the group
// from the oldest to the newest. Walking a chain from its head therefore meets the occurrences
// of a group in window order, so the first one that matches is the leftmost, as the stream's
// definition demands. Positions join at the newest end when their fourth byte enters the window
// and leave from the oldest end when the window slides past them, so every chain holds exactly
// the live positions of its groups.
//
// Live positions lie within one ring of 4096 slots behind the window's end, so a position is
// stored as its slot and recovered from the end, which keeps the tables small.
// Positions may be counted from any multiple of the ring's size.

#include <array>
#include <cstddef>
#include <cstdint>

namespace archive {

class MatchIndex {
public:
    static constexpr int64_t kNone = -1;
    // More than the largest window (3065) plus a group, so live positions never share a slot.
    static constexpr int64_t kSlots = 4096;

    MatchIndex() { reset(); }
    void reset();

    // The oldest live position whose group hashes like `group`, or kNone; `end` is the window's
    // end.
    int64_t head(uint32_t group, int64_t end) const { return widen(heads_[bucketOf(group)], end); }
    // The next newer position of the same chain, or kNone.
    int64_t next(int64_t position, int64_t end) const {
        return widen(next_[slotOf(position)], end);
    }

    // The same walk by slots, for long walks: each step is then a single load, and the position
    // is worked out beside it rather than in the chain of dependent steps.
    static constexpr uint16_t kNoSlot = 0xFFFF; // the empty link (kEmpty)
    static uint16_t slotOfPosition(int64_t position) { return slotOf(position); }
    uint16_t nextSlot(uint16_t slot) const { return next_[slot]; }
    static int64_t positionOfSlot(uint16_t slot, int64_t end) {
        return end - ((end - slot) & (kSlots - 1));
    }

    void insert(int64_t position, uint32_t group) {
        insertInto(static_cast<uint16_t>(bucketOf(group)), position);
    }

    // `position` is the oldest entry of its chain: positions leave in the order they joined.
    // When it is also the newest, its next is empty and so the chain becomes empty; a chain's
    // tail is read only while its head is set.
    void evict(int64_t position) {
        const uint16_t slot = slotOf(position);
        heads_[slotBucket_[slot]] = next_[slot];
    }

private:
    void insertInto(uint16_t b, int64_t position) {
        const uint16_t slot = slotOf(position);
        next_[slot] = kEmpty;
        slotBucket_[slot] = b;
        if (heads_[b] == kEmpty) {
            heads_[b] = slot;
        } else {
            next_[tails_[b]] = slot;
        }
        tails_[b] = slot;
    }

    // Measured: more buckets than window positions pay for themselves in shorter walks over
    // groups that only share a hash.
    static constexpr int kHashBits = 14;
    static constexpr uint16_t kEmpty = 0xFFFF;

    static uint32_t bucketOf(uint32_t group) { return (group * 2654435761u) >> (32 - kHashBits); }
    static uint16_t slotOf(int64_t position) {
        return static_cast<uint16_t>(position & (kSlots - 1));
    }
    // The position of a slot: the one within the ring that ends at `end`.
    static int64_t widen(uint16_t slot, int64_t end) {
        return slot == kEmpty ? kNone : end - ((end - slot) & (kSlots - 1));
    }

    // Heads and tails apart: a lookup, made at every position, touches only the heads, half
    // the memory of both (measured about a third faster on text, source and binary data).
    std::array<uint16_t, size_t{1} << kHashBits> heads_;
    std::array<uint16_t, size_t{1} << kHashBits> tails_;
    std::array<uint16_t, kSlots> next_;
    std::array<uint16_t, kSlots> slotBucket_;
};

static_assert(MatchIndex::kNoSlot == 0xFFFF && MatchIndex::kSlots < MatchIndex::kNoSlot);

} // namespace archive
