#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

// 64-bit FNV-1a over raw bytes: a float that differs in its last bit, or a negative zero,
// gives another value. Checksums of saved state and the play-state hash use it.
class Fnv1a {
public:
    void addBytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        uint64_t h = m_Hash;
        for (size_t i = 0; i < size; ++i) {
            h ^= bytes[i];
            h *= 0x100000001b3ull;
        }
        m_Hash = h;
    }
    template <typename T>
    void add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        addBytes(bytes, sizeof(T));
    }
    uint64_t value() const { return m_Hash; }

private:
    uint64_t m_Hash = 0xcbf29ce484222325ull;
};

}  // namespace engine
