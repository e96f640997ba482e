/*
 * Builds expected bytes by chained calls and compares them with a stretch of real file bytes.
 * Numbers are appended as they lie in memory, so U16(0x0102) adds 02 01, and this is why the byte
 * order is checked at compile time. The collected vector is then passed to the comparison together
 * with the offset where it should begin.
 */
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace zorvel::testing {

static_assert(std::endian::native == std::endian::little, "the tests spell bytes out for x86");

// Hand-built expected bytes of a file, item by item.
class Expected {
public:
    Expected& U16(std::uint16_t v) { return Put(&v, 2); }
    Expected& U32(std::uint32_t v) { return Put(&v, 4); }
    Expected& I32(std::int32_t v) { return Put(&v, 4); }
    Expected& F64(double v) { return Put(&v, 8); }
    Expected& Text(std::string_view s) { return Put(s.data(), s.size()); }
    Expected& Bytes(const std::vector<std::uint8_t>& b) { return Put(b.data(), b.size()); }
    // A three-letter name gives FF FF, 01 00, 03 00 and the letters, with no terminator. The
    // length has 16 bits, so the name must be shorter than 65536.
    Expected& NewClass(std::string_view name) {
        return U16(0xFFFF).U16(1).U16(static_cast<std::uint16_t>(name.size())).Text(name);
    }

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    std::size_t size() const { return m_bytes.size(); }

private:
    Expected& Put(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
        return *this;
    }
    std::vector<std::uint8_t> m_bytes;
};

// The bytes at `offset` are `expected`; on a mismatch names the first differing offset.
inline ::testing::AssertionResult BytesAt(const std::vector<std::uint8_t>& bytes,
                                          std::size_t offset,
                                          const std::vector<std::uint8_t>& expected) {
    // An empty expectation passes at any offset, and bytes beyond the expected stretch are
    // ignored.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Tested before the read, so a short file gives a message and not an access past the end.
        if (offset + i >= bytes.size()) {
            return ::testing::AssertionFailure() << "file ends at " << bytes.size() << ", expected "
                                                 << expected.size() << " bytes from " << offset;
        }
        if (bytes[offset + i] != expected[i]) {
            return ::testing::AssertionFailure()
                   << "byte " << offset + i << " is " << int{bytes[offset + i]} << ", expected "
                   << int{expected[i]};
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace zorvel::testing
