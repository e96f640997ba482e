/*
 * Converts between numbers and little-endian bytes in memory. ByteWriter grows its own buffer and
 * hands it over at the end; ByteReader walks a buffer owned by someone else, which must outlive
 * it. Neither stores types or lengths, so a reader has to ask for the same items in the same order
 * as they were written.
 */
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace zorvel {

// Little-endian items appended to a byte vector, whatever the host's byte order.
class ByteWriter {
public:
    void U16(std::uint16_t v) {
        m_bytes.push_back(static_cast<std::uint8_t>(v & 0xFFU));
        m_bytes.push_back(static_cast<std::uint8_t>(v >> 8U));
    }
    void U32(std::uint32_t v) { Put<4>(v); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F64(double v) { Put<8>(std::bit_cast<std::uint64_t>(v)); }
    void Raw(std::span<const std::uint8_t> raw) {
        m_bytes.insert(m_bytes.end(), raw.begin(), raw.end());
    }
    // Writes the characters alone, with no length or terminator, so the reader must learn the size
    // some other way.
    void Text(std::string_view text) {
        for (char c : text) {
            m_bytes.push_back(static_cast<std::uint8_t>(c));
        }
    }
    void Reserve(std::size_t n) { m_bytes.reserve(n); }

    // Moves the buffer out instead of copying it, so call it last.
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    template <unsigned N>
    void Put(std::uint64_t v) {
        // The lowest byte goes first: U32(0x01020304) yields 04 03 02 01.
        std::uint8_t b[N];
        for (unsigned i = 0; i < N; ++i) {
            b[i] = static_cast<std::uint8_t>((v >> (8U * i)) & 0xFFU);
        }
        m_bytes.insert(m_bytes.end(), b, b + N);
    }

    std::vector<std::uint8_t> m_bytes;
};

// Reads little-endian items from a byte span; every read first checks that the bytes are
// there and throws EndOfData otherwise.
class ByteReader {
public:
    // Not derived from std::exception, so it has to be caught by its own type.
    struct EndOfData {};

    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t Remaining() const { return m_bytes.size() - m_pos; }

    std::uint16_t U16() {
        const auto* p = Take(2);
        return static_cast<std::uint16_t>(p[0] | (p[1] << 8U));
    }
    std::uint32_t U32() {
        const auto* p = Take(4);
        std::uint32_t v = 0;
        for (unsigned i = 0; i < 4; ++i) {
            // Widened before the shift, since a byte promoted to signed int could be shifted into
            // the sign bit.
            v |= static_cast<std::uint32_t>(p[i]) << (8U * i);
        }
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    double F64() {
        const auto* p = Take(8);
        std::uint64_t bits = 0;
        for (unsigned i = 0; i < 8; ++i) {
            bits |= static_cast<std::uint64_t>(p[i]) << (8U * i);
        }
        return std::bit_cast<double>(bits);
    }
    // A view into the source buffer, not a copy; it is valid only as long as that buffer.
    std::span<const std::uint8_t> Raw(std::size_t n) { return {Take(n), n}; }

private:
    const std::uint8_t* Take(std::size_t n) {
        // Comparing with what remains, rather than adding n to the position, cannot overflow for a
        // huge n. The throw comes before the position moves, so a failed read consumes nothing.
        if (n > Remaining()) {
            throw EndOfData{};
        }
        const std::uint8_t* p = m_bytes.data() + m_pos;
        m_pos += n;
        return p;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

}  // namespace zorvel
