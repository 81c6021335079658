// The replaced global operator new behind AllocationCounter. Kept apart from any code that allocates,
// so the compiler never pairs an inlined new with the free below.
#include "tests/engine/core/AllocationCounter.hpp"

#include <cstdlib>
#include <new>

namespace {
thread_local bool t_Counting = false;
thread_local int t_Allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (t_Counting) ++t_Allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace testsupport {

AllocationCounter::AllocationCounter() {
    t_Allocations = 0;
    t_Counting = true;
}
AllocationCounter::~AllocationCounter() { t_Counting = false; }
int AllocationCounter::Count() const { return t_Allocations; }

}  // namespace testsupport
