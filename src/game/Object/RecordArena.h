#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

// Static storage for the records of one play-object pool, handed out by the record class's
// own operator new. Made one after another on the heap, the records end up far apart, each
// between the display objects made with it; here they sit side by side in the order the pool
// is filled, so the frame's walks over them touch few cache lines. A record of another size
// (a derived class), or one asked for when every slot is taken, comes from the heap as usual.
template <typename Record, std::size_t Slots>
class RecordArena {
public:
    static void* allocate(std::size_t size) {
        if (size == sizeof(Record)) {
            for (std::size_t n = 0; n < Slots; ++n) {
                const std::size_t k = (s_Next + n) % Slots;
                if (s_Used[k]) continue;
                s_Used[k] = true;
                // Next-fit: refilling a pool frees each old record just after taking its
                // successor, and the new records still follow one another.
                s_Next = (k + 1) % Slots;
                return &s_Slots[k];
            }
        }
        return ::operator new(size);
    }

    static void release(void* p) noexcept {
        const auto address = reinterpret_cast<std::uintptr_t>(p);
        const auto first = reinterpret_cast<std::uintptr_t>(&s_Slots[0]);
        if (address < first || address >= first + sizeof(s_Slots)) {
            ::operator delete(p);
            return;
        }
        s_Used[(address - first) / sizeof(Slot)] = false;
    }

private:
    struct alignas(Record) Slot {
        unsigned char bytes[sizeof(Record)];
    };
    static inline Slot s_Slots[Slots];
    static inline bool s_Used[Slots] = {};
    static inline std::size_t s_Next = 0;
};
