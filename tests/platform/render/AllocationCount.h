// Counts the heap allocations made on the calling thread: C++ `new` (every form that reaches the
// replaced global operators in this test program) and SDL's own (SDL_malloc, SDL_calloc,
// SDL_realloc, once Watch has wrapped SDL's allocator). For checks that a frame allocates nothing.
#pragma once
#include <cstdint>

namespace tktest {

class AllocationCount {
 public:
  // Wraps SDL's allocator so that its allocations are counted too (idempotent; the wrappers
  // forward to the allocator SDL had, so memory taken before stays valid to free).
  static void Watch();
  // Allocations made on this thread since it started.
  static uint64_t Now();
  // While on (and TK_ALLOC_TRACE is set in the environment), each allocation on this thread
  // prints a backtrace to stderr: where a check that expects none finds some.
  static void Trace(bool on);
};

}  // namespace tktest
