#pragma once
// Contact pair keys to their place in the world's pair list: open addressing over a table whose
// size is a power of two and which keeps its storage when cleared, so that a new touching pair
// allocates nothing once the table has grown to the most pairs seen at once. Private to the
// physics module.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class PairIndex {
public:
    static constexpr size_t kNone = std::numeric_limits<size_t>::max();

    // The place stored for `key`, or kNone.
    size_t Find(uint64_t key) const {
        if (m_slots.empty()) return kNone;
        for (size_t i = Home(key);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot& s = m_slots[i];
            if (s.key == key) return s.index;
            if (s.key == kEmpty) return kNone;
        }
    }
    // `key` (never 0) must not be stored yet.
    void Insert(uint64_t key, size_t index) {
        if (2 * (m_count + 1) > m_slots.size()) Grow();
        Place(key, index);
        ++m_count;
    }
    // Forgets every key; the table keeps its size.
    void Clear() {
        for (Slot& s : m_slots) s.key = kEmpty;
        m_count = 0;
    }
    size_t Size() const { return m_count; }
    // Room for `count` keys without growing.
    void Reserve(size_t count) {
        while (m_slots.size() < 2 * count) Grow();
    }

private:
    static constexpr uint64_t kEmpty = 0;
    struct Slot {
        uint64_t key = kEmpty;
        size_t index = 0;
    };

    size_t Home(uint64_t key) const {
        // Fibonacci hashing: the two instance ids in the key spread over the whole table.
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (m_slots.size() - 1);
    }
    void Place(uint64_t key, size_t index) {
        size_t i = Home(key);
        while (m_slots[i].key != kEmpty) i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = {key, index};
    }
    void Grow() {
        std::vector<Slot> old(std::max<size_t>(64, 2 * m_slots.size()));
        old.swap(m_slots);
        for (const Slot& s : old)
            if (s.key != kEmpty) Place(s.key, s.index);
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

}  // namespace engine
