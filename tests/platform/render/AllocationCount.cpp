/*
 * Replaces the program's global new and delete operators with ones built on malloc and free, and
 * puts counting wrappers in front of SDL's allocator. Both routes pass through one function that
 * raises a per-thread counter and, when tracing is on, writes a backtrace to stderr. Frees are not
 * counted, so the counter only grows and a check compares two readings.
 */
#include "tests/platform/render/AllocationCount.h"

#include <SDL.h>
#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

namespace {

thread_local uint64_t allocations = 0;
thread_local bool tracing = false, inTrace = false;

void Counted() {
  ++allocations;
  if (!tracing || inTrace) return;
  inTrace = true;  // backtrace may allocate the first time
  void* frames[24];
  const int n = backtrace(frames, 24);
  const char line[] = "-- allocation\n";
  (void)!write(2, line, sizeof line - 1);
  // Writes straight to the descriptor; backtrace_symbols would return its text in malloc'd memory.
  backtrace_symbols_fd(frames, n, 2);
  inTrace = false;
}

SDL_malloc_func sdlMalloc = nullptr;
SDL_calloc_func sdlCalloc = nullptr;
SDL_realloc_func sdlRealloc = nullptr;
SDL_free_func sdlFree = nullptr;

void* CountedMalloc(size_t n) { Counted(); return sdlMalloc(n); }
void* CountedCalloc(size_t n, size_t size) { Counted(); return sdlCalloc(n, size); }
void* CountedRealloc(void* p, size_t n) { Counted(); return sdlRealloc(p, n); }

void* Allocate(std::size_t n) {
  Counted();
  // malloc(0) may return null, which would look like running out of memory, so at least one byte
  // is requested.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  Counted();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  Counted();
  return std::malloc(n ? n : 1);
}
// Each form of new here takes its memory from malloc, so each delete must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace tktest {

void AllocationCount::Watch() {
  // A second pass would fetch the wrappers as SDL's originals, and CountedMalloc would then call
  // itself without end.
  if (sdlMalloc) return;
  SDL_GetMemoryFunctions(&sdlMalloc, &sdlCalloc, &sdlRealloc, &sdlFree);
  SDL_SetMemoryFunctions(CountedMalloc, CountedCalloc, CountedRealloc, sdlFree);
}

uint64_t AllocationCount::Now() { return allocations; }

void AllocationCount::Trace(bool on) {
  // The environment is read once, at the first call; setting the variable later has no effect.
  static const bool wanted = std::getenv("TK_ALLOC_TRACE") != nullptr;
  tracing = on && wanted;
}

}  // namespace tktest
