/*
 * Replaces malloc, calloc, realloc, free and the global operator new and delete with versions that
 * pass straight to the C library's own entry points. Each allocation on the calling thread is
 * counted while that thread's flag is set. CountAllocations sets the flag when built, clears it
 * when destroyed, and reports the allocations made since its start.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

extern "C"
{
    // The C library's underlying allocators, called directly so the replacements below never reach
    // their own malloc and recurse.
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void __libc_free (void*);
}

namespace
{
    // Per thread, so allocations on other threads never reach a scope opened on this one.
    thread_local bool counting = false;
    thread_local long allocationsSoFar = 0;

    void note() noexcept
    {
        if (counting)
            ++allocationsSoFar;
    }
}

extern "C"
{
    void* malloc (size_t size)                { note(); return __libc_malloc (size); }
    void* calloc (size_t n, size_t size)      { note(); return __libc_calloc (n, size); }
    void* realloc (void* p, size_t size)      { note(); return __libc_realloc (p, size); }
    void free (void* p)                       { __libc_free (p); }
}

void* operator new (std::size_t size)
{
    note();

    // Zero bytes become one, so new still returns a distinct pointer.
    if (void* p = __libc_malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)                           { return operator new (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { note(); return __libc_malloc (size == 0 ? 1 : size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { note(); return __libc_malloc (size == 0 ? 1 : size); }
void operator delete (void* p) noexcept                           { __libc_free (p); }
void operator delete[] (void* p) noexcept                         { __libc_free (p); }
void operator delete (void* p, std::size_t) noexcept              { __libc_free (p); }
void operator delete[] (void* p, std::size_t) noexcept            { __libc_free (p); }

namespace AllocationCounter
{
    long count() noexcept   { return allocationsSoFar; }

    CountAllocations::CountAllocations() noexcept : start (allocationsSoFar)   { counting = true; }
    CountAllocations::~CountAllocations() noexcept                        { counting = false; }
    long CountAllocations::allocations() const noexcept                   { return count() - start; }
}
