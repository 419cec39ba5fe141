#pragma once
// Generation-checked slots behind the platform's handles. A handle packs a 4-bit table tag, a
// 12-bit generation and a 16-bit slot index, so a handle that was freed, or that belongs to
// another table, fails the lookup instead of reaching whatever now lives in its slot. Freed
// slots are reused oldest first, which keeps a stale handle from aliasing a new object until its
// slot has gone round 4095 more generations. Every handle is at least 0x10000000, which leaves
// the small values free for conventions such as "system colour index + 1" in place of a brush.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace gdi {

template <class T> class HandleTable {
public:
    explicit HandleTable(uint32_t tag) : tag_(tag & 0xF) {}

    // The new object's handle, or 0 when all 65536 slots are taken.
    uint32_t add(std::shared_ptr<T> object) {
        if (!object) {
            return 0;
        }
        uint32_t index;
        if (!free_.empty()) {
            index = free_.front();
            free_.pop_front();
        } else if (slots_.size() < kSlots) {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({});
        } else {
            return 0;
        }
        Slot& slot = slots_[index];
        slot.generation = slot.generation % kGenerations + 1;
        slot.object = std::move(object);
        return (tag_ << 28) | (slot.generation << 16) | index;
    }

    std::shared_ptr<T> get(uint32_t handle) const {
        const Slot* slot = find(handle);
        return slot ? slot->object : nullptr;
    }

    T* peek(uint32_t handle) const {
        const Slot* slot = find(handle);
        return slot ? slot->object.get() : nullptr;
    }

    bool remove(uint32_t handle) {
        const Slot* slot = find(handle);
        if (!slot) {
            return false;
        }
        uint32_t index = handle & 0xFFFF;
        slots_[index].object.reset();
        free_.push_back(index);
        return true;
    }

    size_t size() const { return slots_.size() - free_.size(); }

private:
    static constexpr uint32_t kSlots = 0x10000;
    static constexpr uint32_t kGenerations = 0xFFF;

    struct Slot {
        std::shared_ptr<T> object;
        uint32_t generation = 0;
    };

    const Slot* find(uint32_t handle) const {
        uint32_t index = handle & 0xFFFF;
        if ((handle >> 28) != tag_ || index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[index];
        if (!slot.object || slot.generation != ((handle >> 16) & 0xFFF)) {
            return nullptr;
        }
        return &slot;
    }

    uint32_t tag_;
    std::vector<Slot> slots_;
    std::deque<uint32_t> free_;
};

} // namespace gdi
