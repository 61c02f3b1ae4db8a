// Refusals that say what they refuse. An operation that cannot use its argument (or cannot run in
// the state it finds) logs one warning naming the object, the operation and the reason, and
// returns having changed nothing:
//
//   void Strip::Open(int index) {
//     GUARD_FAIL_IF(index < 0 || index >= count(), "no strip " + std::to_string(index));
//     ...
//
// A refusal during the driver's `call` makes that call fail with the reason (Guard::Listener).
// Required references are checked once, when a scene is built (Guard::NullReferences), so code
// past that point uses them without testing each one.
#pragma once
#include <string>
#include <type_traits>
#include <vector>

class Component;

namespace Guard {

// The object a refusal names: a component's type and its object's path. A helper that works for
// a component names it with `const Component* guardSubject() const`; anything else names nobody.
std::string WhoComponent(const Component* component);
template <class T>
std::string Who(const T* self) {
  if constexpr (requires { self->guardSubject(); })
    return WhoComponent(self->guardSubject());
  else if constexpr (std::is_base_of_v<Component, T>)
    return WhoComponent(self);
  else
    return {};
}

// Logs "<who>.<operation> refused: <reason>" as a warning and hands the reason to a listener.
void Refuse(const std::string& who, const char* operation, const std::string& reason);

// While one lives on this thread, refusals are also collected in it (the innermost one).
class Listener {
 public:
  Listener();
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  // "<operation> refused: <reason>", in the order they came.
  const std::vector<std::string>& refusals() const { return refusals_; }

 private:
  friend void Refuse(const std::string&, const char*, const std::string&);
  std::vector<std::string> refusals_;
  Listener* outer_;
};

// The dotted names ("uIElements.ScorePanel", "WinnerSFX") of the screen objects and components
// that `component` registers for the driver and that are null, in registration order.
std::vector<std::string> NullReferences(Component& component);

}  // namespace Guard

#define GUARD_FAIL_IF(cond, reason)                          \
  do {                                                       \
    if (cond) {                                              \
      ::Guard::Refuse(::Guard::Who(this), __func__, reason); \
      return;                                                \
    }                                                        \
  } while (0)

#define GUARD_FAIL_IF_V(cond, value, reason)                 \
  do {                                                       \
    if (cond) {                                              \
      ::Guard::Refuse(::Guard::Who(this), __func__, reason); \
      return value;                                          \
    }                                                        \
  } while (0)
