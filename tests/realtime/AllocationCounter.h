#pragma once

#include <atomic>

/** Counts heap allocations made by the current thread while a CountAllocations scope is open:
    the test program replaces the global allocation functions (operator new, malloc, calloc,
    realloc) with ones that count and then allocate as usual. */
namespace AllocationCounter
{
    long count() noexcept;

    struct CountAllocations
    {
        CountAllocations() noexcept;
        ~CountAllocations() noexcept;
        long allocations() const noexcept;

    private:
        long start;
    };
}
