// The simulator's global operator new and delete: plain malloc and free, counted while the
// soak asks for it. Only brickstorm-sim links this file; the game itself never replaces the
// allocator.
#include <cstdlib>
#include <new>

#include "Soak.h"

namespace {
// Null means counting is off. The long belongs to the caller and must stay alive while it is set,
// because each operator new writes through this pointer.
long* g_Counter = nullptr;

// Counts the request before malloc is tried, so a failed one counts too. Nothing is subtracted on
// delete: the figure is requests made, not blocks alive.
void* allocate(std::size_t size) {
    if (g_Counter != nullptr) ++*g_Counter;
    // malloc(0) may return null, which the throwing forms would take for a failure; asking for one
    // byte gives an empty request a real address.
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    if (g_Counter != nullptr) ++*g_Counter;
    std::size_t a = static_cast<std::size_t>(alignment);
    // posix_memalign refuses an alignment below the pointer size, so with 8-byte pointers a
    // request for 4 is raised to 8.
    if (a < sizeof(void*)) a = sizeof(void*);
    void* p = nullptr;
    return posix_memalign(&p, a, size == 0 ? 1 : size) == 0 ? p : nullptr;
}
}  // namespace

void soak::countAllocationsInto(long* counter) { g_Counter = counter; }

// Every pointer handed out here comes from malloc or posix_memalign, so free is right for all.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    // The helper reports failure as null. A throwing form must not return null, so it throws
    // bad_alloc instead, while the nothrow forms pass the null on.
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = allocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    if (void* p = allocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateAligned(size, alignment);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The size and alignment given to these forms are not needed: free finds the block from the
// pointer alone, and does nothing for null.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
