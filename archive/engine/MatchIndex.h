#pragma once
// Every position of the window at which a 4-byte group starts, chained per hash of the group
// from the oldest to the newest. Walking a chain from its head therefore meets the occurrences
// of a group in window order, so the first one that matches is the leftmost, as the stream's
// definition demands. Positions join at the newest end when their fourth byte enters the window
// and leave from the oldest end when the window slides past them, so every chain holds exactly
// the live positions of its groups.

#include <array>
#include <cstddef>
#include <cstdint>

namespace archive {

class MatchIndex {
public:
    static constexpr int64_t kNone = -1;

    MatchIndex() { reset(); }
    void reset();

    // The oldest live position whose group hashes like `group`, or kNone.
    int64_t head(uint32_t group) const { return buckets_[bucketOf(group)].head; }
    // The next newer position of the same chain, or kNone.
    int64_t next(int64_t position) const { return next_[slotOf(position)]; }

    void insert(int64_t position, uint32_t group) {
        Bucket& b = buckets_[bucketOf(group)];
        next_[slotOf(position)] = kNone;
        if (b.tail == kNone) {
            b.head = position;
        } else {
            next_[slotOf(b.tail)] = position;
        }
        b.tail = position;
    }

    // `position` is the oldest entry of its chain: positions leave in the order they joined.
    void evict(int64_t position, uint32_t group) {
        Bucket& b = buckets_[bucketOf(group)];
        if (b.tail == position) {
            b.head = kNone;
            b.tail = kNone;
        } else {
            b.head = next_[slotOf(position)];
        }
    }

private:
    static constexpr int kHashBits = 13;
    // Larger than the largest window (3065) plus a group, so live positions never share a slot.
    static constexpr int64_t kSlots = 4096;

    struct Bucket {
        int64_t head;
        int64_t tail;
    };

    static uint32_t bucketOf(uint32_t group) { return (group * 2654435761u) >> (32 - kHashBits); }
    static size_t slotOf(int64_t position) { return static_cast<size_t>(position & (kSlots - 1)); }

    std::array<Bucket, size_t{1} << kHashBits> buckets_;
    std::array<int64_t, kSlots> next_;
};

} // namespace archive
