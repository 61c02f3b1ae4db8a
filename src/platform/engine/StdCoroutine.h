// The standard coroutine types, from <coroutine> where the standard library has it, else from
// <experimental/coroutine> (libc++ 13, the web toolchain's), brought into std under the same
// names. The compiler side is the same C++20 coroutine support either way.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
