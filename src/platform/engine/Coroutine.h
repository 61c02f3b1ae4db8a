// Timed routines as C++20 coroutines. A routine is a member function returning `Coroutine`,
// started with Component::StartCoroutine; it waits with
//   co_await WaitForSeconds(0.1f);          // scaled game time
//   co_await WaitForSecondsRealtime(1);     // real (unscaled) time
//   co_await NextFrame();  co_await EndOfFrame();
//   co_await WaitUntil([&] { return op->isDone; });
//   co_await OtherRoutine();                // a sub-routine, awaited directly
// A routine stops when its component's object is deactivated or destroyed. A wait ends at the
// first frame at which it has elapsed, never in the frame it began.
#pragma once
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/engine/StdCoroutine.h"

struct WaitState {
  enum Kind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until };
  Kind kind = None;
  double until = 0;
  long frame = 0;
  std::function<bool()> pred;
};

class Coroutine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    // Shared with the root routine: where the current wait is written and which frame runs.
    WaitState* wait = nullptr;
    std::coroutine_handle<>* leaf = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        auto& p = h.promise();
        if (p.continuation) {
          if (p.leaf) *p.leaf = p.continuation;
          return p.continuation;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Coroutine() = default;
  explicit Coroutine(Handle h) : h_(h) {}
  Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() {
    if (h_) h_.destroy();
  }

  // Hands the frame to the scheduler.
  Handle Release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it as a sub-routine of the caller.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    auto& p = h_.promise();
    p.continuation = parent;
    p.wait = parent.promise().wait;
    p.leaf = parent.promise().leaf;
    if (p.leaf) *p.leaf = h_;
    return h_;
  }
  void await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

 private:
  Handle h_;
};

namespace routine_detail {
// Implemented in Runtime.cpp: the clocks as the scheduler sees them.
double GameTime();
double RealTime();
long FrameCount();
}  // namespace routine_detail

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const {
    auto* w = h.promise().wait;
    w->kind = WaitState::GameTime;
    w->until = routine_detail::GameTime() + seconds;
    w->frame = routine_detail::FrameCount();
  }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const {
    auto* w = h.promise().wait;
    w->kind = WaitState::RealTime;
    w->until = routine_detail::RealTime() + seconds;
    w->frame = routine_detail::FrameCount();
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const {
    auto* w = h.promise().wait;
    w->kind = WaitState::NextFrame;
    w->frame = routine_detail::FrameCount();
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const {
    auto* w = h.promise().wait;
    w->kind = WaitState::EndOfFrame;
    w->frame = routine_detail::FrameCount();
  }
  void await_resume() const noexcept {}
};

// The predicate must be trivially destructible: capture by reference, `this` or plain values
// (raw pointers included). g++ 12 destroys temporaries inside a co_await expression twice, so
// a lambda owning a shared_ptr or a string would be freed twice; keep owners in the routine's
// own locals and capture a pointer to them.
template <class F>
struct WaitUntil {
  static_assert(std::is_trivially_destructible_v<F>,
                "WaitUntil: capture by reference, this or raw pointers, not owning objects (g++ 12 "
                "destroys co_await temporaries twice); keep the owner in a local of the routine");
  F pred;
  explicit WaitUntil(F p) : pred(p) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) {
    auto* w = h.promise().wait;
    w->kind = WaitState::Until;
    w->pred = pred;
    w->frame = routine_detail::FrameCount();
  }
  void await_resume() const noexcept {}
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;
