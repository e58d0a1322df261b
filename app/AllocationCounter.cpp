/*
 * Sends operator new through malloc or aligned_alloc and counts each request before it is tried,
 * so one that fails is counted too. Every operator delete here ends in free, which accepts blocks
 * from both sources, so a block's size and alignment are not needed to release it. The two
 * counters exist in every build; only the replacements are left out under AddressSanitizer.
 */
#include "app/AllocationCounter.h"

#include <cstdlib>
#include <new>

std::atomic<uint64_t> g_allocations{0};
thread_local uint64_t t_threadAllocations = 0;

#if !defined(__SANITIZE_ADDRESS__)

namespace {

void Count() {
    // Relaxed is enough: the total has to be exact, but no other data is ordered by it.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_threadAllocations;
}

void* Allocate(std::size_t size) {
    Count();
    // malloc(0) may return null, which would look like a failure here; asking for one byte avoids
    // that.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Count();
    // Size 40 with alignment 32 gives (40 + 31) / 32 * 32 = 64; size 0 is taken as 1 and becomes
    // 32.
    const std::size_t a = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = ((size ? size : 1) + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

#endif
