// Counts the global operator new calls of this thread while one is alive (engine_tests replaces
// operator new for it).
#pragma once

namespace testsupport {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    int Count() const;
};

}  // namespace testsupport
