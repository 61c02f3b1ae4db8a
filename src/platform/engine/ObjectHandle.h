// A reference to a screen object or a component that knows when it is gone: a routine that
// waits keeps one instead of a raw pointer, and asks it again after every wait. Leans on the
// lifetime token that GameObject and Component hand out; main thread only, like the tree.
#pragma once
#include <memory>

#include "platform/engine/GameObject.h"

template <class T>
class ObjectHandle {
 public:
  ObjectHandle() = default;
  // Null stays null.
  ObjectHandle(T* object) : object_(object), alive_(object ? object->Lifetime() : nullptr) {}

  // The object, or null once it was destroyed (from the moment Destroy took it, or for a
  // component its object, out of the tree's walks) or freed.
  T* get() const {
    if (!alive_ || !*alive_ || object_->destroyed()) return nullptr;
    if constexpr (requires { object_->gameObject(); })
      if (object_->gameObject() && object_->gameObject()->destroyed()) return nullptr;
    return object_;
  }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* object_ = nullptr;
  std::shared_ptr<const bool> alive_;
};
