#include "engine/core/idle_memory.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

namespace {

// Many small blocks freed between blocks that stay: the heap cannot shrink from its top, so the
// pages stay with the process until they are given back.
struct holed_heap {
    std::vector<std::unique_ptr<char[]>> kept, freed;
    explicit holed_heap(size_t megabytes) {
        // 32 KB each: under the size glibc maps on its own, and holding whole pages when freed.
        for (size_t i = 0; i < megabytes * 32; ++i) {
            freed.emplace_back(new char[32 * 1024]);
            for (size_t b = 0; b < 32 * 1024; b += 4096) freed.back()[b] = char(i);
            kept.emplace_back(new char[64]);
        }
        freed.clear();
    }
};

long resident_bytes() {
    std::ifstream f("/proc/self/statm");
    long size = 0, resident = 0;
    f >> size >> resident;
    return resident * 4096;
}

}  // namespace

TEST(idle_memory, checks_every_half_minute_and_gives_back_only_past_its_limit) {
    holed_heap heap(40);
    const size_t idle = engine::idle_memory::idle_bytes();
    // Sanitizer heaps (and the browser's) do not report their free blocks: nothing to trim there.
    if (idle < (size_t(30) << 20)) GTEST_SKIP() << "this heap does not report its idle bytes";

    engine::idle_memory high(idle * 2);
    EXPECT_FALSE(high.tick(engine::idle_memory::CHECK_SECONDS)) << "under the limit: nothing to do";
    EXPECT_EQ(high.trims(), 0);

    engine::idle_memory low(size_t(16) << 20);
    EXPECT_FALSE(low.tick(engine::idle_memory::CHECK_SECONDS / 2)) << "before the check is due";
    const long before = resident_bytes();
    EXPECT_TRUE(low.tick(engine::idle_memory::CHECK_SECONDS / 2));
    EXPECT_EQ(low.trims(), 1);
    EXPECT_LT(resident_bytes(), before - (long(16) << 20)) << "the idle pages went back to the system";
    EXPECT_FALSE(low.tick(1.0)) << "the next check waits another half minute";
}
