// Hostile counts must be refused before anything is allocated for them. This test program
// replaces the global allocator to see the largest single request made while reading.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/document.h"
#include "core/document_file.h"
#include "core/sample_documents.h"

namespace {
std::atomic<std::size_t> largestRequest{0};
// Reached through pointers so the compiler does not pair the replaced operators with malloc.
void* (*volatile allocateBytes)(std::size_t) = std::malloc;
void (*volatile releaseBytes)(void*) = std::free;
}  // namespace

void* operator new(std::size_t size) {
    std::size_t seen = largestRequest.load();
    while (size > seen && !largestRequest.compare_exchange_weak(seen, size)) {
    }
    if (void* p = allocateBytes(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    releaseBytes(p);
}
void operator delete(void* p, std::size_t) noexcept {
    releaseBytes(p);
}

namespace zorvel {
namespace {

std::vector<std::uint8_t> HugeCountFile(std::uint32_t count, std::size_t listIndex) {
    auto bytes = SerializeDocument(Document(DefaultPreferences()));
    bytes.resize(528 + 2 * listIndex);  // the lists before it are empty
    bytes.insert(bytes.end(), {0xFF, 0xFF});
    for (unsigned shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>(count >> shift));
    }
    bytes.resize(600, 0xFF);
    return bytes;
}

TEST(ZvHostileInputTest, HugeListCountIsRefusedWithoutAllocatingForIt) {
    for (std::size_t list = 0; list < 5; ++list) {
        for (std::uint32_t count : {4000000000U, 0xFFFFFFFFU, 100000U, 65535U}) {
            SCOPED_TRACE(count);
            const auto file = HugeCountFile(count, list);
            ASSERT_EQ(file.size(), 600U);
            Document doc(DefaultPreferences());
            largestRequest = 0;
            EXPECT_EQ(ParseDocument(file, doc),
                      std::optional<std::string>("Unexpected file format."));
            EXPECT_LT(largestRequest.load(), 64U * 1024U) << "list " << list;
        }
    }
}

}  // namespace
}  // namespace zorvel
