// The coroutine library under one name, tk::co, for every compiler the game is built with: the
// standard <coroutine> where the library has it, else the Coroutines TS's
// <experimental/coroutine> (the web build's emscripten), whose clang accepts it under -std=c++20.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
namespace tk::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace tk::co
#else
// The compiler finds the traits in std::experimental and warns that this is going away; the
// warning is the whole point of this header, so it is silenced here and in the build.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#include <experimental/coroutine>
namespace tk::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace tk::co
#endif
