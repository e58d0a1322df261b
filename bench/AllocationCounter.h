#pragma once
// Counts heap allocations made by the whole benchmark binary: AllocationCounter.cpp replaces the global
// operator new (all forms) and bumps g_allocations on each call. Only one file may replace them, so every
// benchmark that counts allocations reads this counter.

#include <atomic>
#include <cstdint>

extern std::atomic<uint64_t> g_allocations;
