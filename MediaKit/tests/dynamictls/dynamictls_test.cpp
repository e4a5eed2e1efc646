#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/mman.h>
#include <thread>

namespace {

// GCC 12's thread-sanitizer runtime takes the 16 bytes before a dynamic TLS block that starts 16
// bytes past a page for a {size, start} header, which glibc has not written since 2.25, and clears
// the shadow of the range they name. They are a heap neighbour's data: a size of -4 GiB there ends
// the program with "failed to allocate 0xfffffffbfffff000 bytes". The run's options must leave the
// neighbour unread.
TEST(DynamicTls, ABlockSixteenBytesPastAPageLeavesItsHeapNeighbourUnread)
{
    void *library = dlopen(ORVA_DYNAMIC_TLS_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto block = reinterpret_cast<char *(*)()>(dlsym(library, "orva_dynamic_tls_block"));
    ASSERT_NE(block, nullptr);
    const size_t regionSize = size_t(64) << 20;
    void *region = mmap(nullptr, regionSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(region, MAP_FAILED);

    char *target = nullptr;
    char *landed = nullptr;
    // A new thread: its TLS vector already spans the library, and its allocator cache is its own.
    std::thread([&] {
        const size_t chunkSize = 208; // the allocator's size class of 200 bytes
        std::set<char *> chunks;
        for (int i = 0; i < 4096 && !target; ++i) {
            auto *p = static_cast<char *>(std::malloc(200));
            chunks.insert(p);
            if (reinterpret_cast<uintptr_t>(p) % 4096 == 16
                && chunks.count(reinterpret_cast<char *>(reinterpret_cast<uintptr_t>(p) - chunkSize)))
                target = p;
        }
        if (!target)
            return;
        // Written through a plain address: a store into the chunk's own object is dead to the
        // compiler once the chunk is freed.
        auto *before = reinterpret_cast<volatile uint64_t *>(reinterpret_cast<uintptr_t>(target) - 16);
        before[0] = uint64_t(-(int64_t(1) << 32));
        before[1] = reinterpret_cast<uintptr_t>(region) + regionSize / 2;
        chunks.erase(target);
        std::free(target);
        // The chunk freed last is the next one of its class this thread allocates: the block's.
        landed = block();
        for (char *p : chunks)
            std::free(p);
    }).join();

    ASSERT_NE(target, nullptr) << "no chunk 16 bytes past a page after one of ours";
    EXPECT_EQ(landed, target) << "the block landed elsewhere: the case was not made";
    munmap(region, regionSize);
    dlclose(library);
}

} // namespace
