#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Appends values to a byte buffer, little-endian whatever the machine, floats by their bits.
// With the buffer's capacity reserved beforehand nothing is allocated.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : m_Out(out) {}

    void u8(uint8_t v) { m_Out.push_back(v); }
    void u16(uint16_t v) { unsignedBytes(v, 2); }
    void u32(uint32_t v) { unsignedBytes(v, 4); }
    void u64(uint64_t v) { unsignedBytes(v, 8); }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void i64(int64_t v) { u64(static_cast<uint64_t>(v)); }
    void f32(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    void bytes(const void* data, size_t size) {
        if (size == 0) return;
        const size_t at = m_Out.size();
        m_Out.resize(at + size);
        std::memcpy(m_Out.data() + at, data, size);
    }
    // Seven bits a byte, the lowest first; small numbers take one byte.
    void varint(uint64_t v) {
        while (v >= 0x80) {
            u8(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        u8(static_cast<uint8_t>(v));
    }
    // Length (16 bits) and bytes.
    void text(const std::string& s) {
        u16(static_cast<uint16_t>(s.size()));
        bytes(s.data(), s.size());
    }

    // Archive-style: the same field lists serve writing and reading (see ByteReader).
    void value(const int32_t& v) { i32(v); }
    void value(const float& v) { f32(v); }

    size_t size() const { return m_Out.size(); }
    std::vector<uint8_t>& buffer() { return m_Out; }

private:
    void unsignedBytes(uint64_t v, int count) {
        uint8_t b[8];
        for (int i = 0; i < count; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
        bytes(b, static_cast<size_t>(count));
    }

    std::vector<uint8_t>& m_Out;
};
