// A reference to a screen object that knows when the object is gone, for code that keeps one
// across frames (a routine waiting to show a panel): get() is null from the moment the object is
// destroyed, instead of a pointer into freed memory.
#pragma once
#include <memory>

#include "platform/engine/GameObject.h"

class ObjectHandle {
 public:
  ObjectHandle() = default;
  explicit ObjectHandle(GameObject* object) {
    if (object) object_ = object->lifetime();
  }
  // The object, or null: none was given, or it was destroyed (its removal may wait for the end of
  // the frame; it counts as gone from the call to Destroy).
  GameObject* get() const {
    std::shared_ptr<GameObject* const> alive = object_.lock();
    if (!alive || (*alive)->destroyed()) return nullptr;
    return *alive;
  }
  explicit operator bool() const { return get() != nullptr; }

 private:
  std::weak_ptr<GameObject* const> object_;
};
