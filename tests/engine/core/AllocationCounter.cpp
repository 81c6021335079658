// The replaced global operator new behind AllocationCounter. Kept apart from any code that allocates,
// so the compiler never pairs an inlined new with the free below.
#include "tests/engine/core/AllocationCounter.hpp"

#include <cstdlib>
#include <new>

namespace {
thread_local bool t_Counting = false;
thread_local int t_Allocations = 0;
}  // namespace

// Every plain form is replaced, so that no allocation of one kind is freed by another (a sanitizer
// checks that they match).
void* operator new(std::size_t size) {
    if (t_Counting) ++t_Allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (t_Counting) ++t_Allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace testsupport {

AllocationCounter::AllocationCounter() {
    t_Allocations = 0;
    t_Counting = true;
}
AllocationCounter::~AllocationCounter() { t_Counting = false; }
int AllocationCounter::Count() const { return t_Allocations; }

}  // namespace testsupport
