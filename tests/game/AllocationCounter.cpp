#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_Counting{false};
std::atomic<long> g_Allocations{0};

void* allocate(std::size_t size) noexcept {
    if (g_Counting) ++g_Allocations;
    return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

void AllocationCounter::start() {
    g_Allocations = 0;
    g_Counting = true;
}

long AllocationCounter::stop() {
    g_Counting = false;
    return g_Allocations.load();
}

// Every form of new and delete, so that all of them pair malloc with free; the library's
// temporary buffers use the nothrow forms. The pairing is ours on purpose, so the compiler's
// mismatch warning does not apply.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
