#pragma once
// Counts heap allocations: AllocationCounter.cpp replaces the global operator new (all forms) and bumps
// g_allocations (the whole process) and t_threadAllocations (the calling thread, so a test can ignore a driver's
// worker threads) on each call. Only one file may replace them: the game (for `--stats`), the benchmarks and the backend
// tests link this one. Under AddressSanitizer the sanitizer owns operator new: nothing is replaced and
// AllocationCountingActive() is false.

#include <atomic>
#include <cstdint>

extern std::atomic<uint64_t> g_allocations;
extern thread_local uint64_t t_threadAllocations;

constexpr bool AllocationCountingActive() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return true;
#endif
}
