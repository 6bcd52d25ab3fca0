/*
 * Turns a byte buffer back into numbers and strings with a cursor that only moves forward. Each
 * read asks has() before the cursor moves, and the first shortfall sticks: later reads fail too,
 * even where enough bytes are left. The buffer is borrowed, so it must outlive the reader and the
 * pointers take() hands out.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Reads what ByteWriter wrote. Reading past the end gives zeros and sets failed(), so a
// damaged file is found by one check at the end instead of one at every field.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    uint8_t u8() { return static_cast<uint8_t>(unsignedBytes(1)); }
    uint16_t u16() { return static_cast<uint16_t>(unsignedBytes(2)); }
    uint32_t u32() { return static_cast<uint32_t>(unsignedBytes(4)); }
    uint64_t u64() { return unsignedBytes(8); }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    int64_t i64() { return static_cast<int64_t>(u64()); }
    float f32() {
        const uint32_t bits = u32();
        float v = 0.0f;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    uint64_t varint() {
        uint64_t v = 0;
        // Ten bytes at most, with shifts 0 to 63. The bytes AC 02 give 0x2C + (2 << 7) = 300; a
        // tenth byte with its top bit still set is a failure.
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = u8();
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) return v;
        }
        m_Failed = true;
        return 0;
    }
    std::string text() {
        const size_t n = u16();
        if (!has(n)) return {};
        std::string s(reinterpret_cast<const char*>(m_Data + m_Position), n);
        m_Position += n;
        return s;
    }
    // The next `n` bytes, or null (and failed) when fewer are left.
    const uint8_t* take(size_t n) {
        if (!has(n)) return nullptr;
        const uint8_t* p = m_Data + m_Position;
        m_Position += n;
        return p;
    }

    void value(int32_t& v) { v = i32(); }
    void value(float& v) { v = f32(); }

    bool failed() const { return m_Failed; }
    size_t position() const { return m_Position; }
    size_t remaining() const { return m_Size - m_Position; }

private:
    bool has(size_t n) {
        // Subtracting instead of adding n to the position cannot overflow, as m_Position never
        // passes m_Size.
        if (m_Failed || m_Size - m_Position < n) {
            m_Failed = true;
            return false;
        }
        return true;
    }
    uint64_t unsignedBytes(int count) {
        if (!has(static_cast<size_t>(count))) return 0;
        uint64_t v = 0;
        // The lowest byte comes first: 2C 01 gives 0x2C + 0x100 = 300.
        for (int i = 0; i < count; ++i) v |= static_cast<uint64_t>(m_Data[m_Position + i]) << (8 * i);
        m_Position += static_cast<size_t>(count);
        return v;
    }

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
    bool m_Failed = false;
};
