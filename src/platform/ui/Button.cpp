// Button behaviour and operation wiring.
#include "platform/ui/Button.h"

#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

// Runs a button's listeners on a tap and ties them to named operations: Wire looks the operation
// up once and adds a listener, which Click later invokes. A refused tap changes nothing, while an
// accepted one starts 0.12 seconds of feedback that Update counts down.
bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  pressedFeedback = 0.12f;
  onClick.Invoke();
  return true;
}

void Button::Update() {
  if (pressedFeedback > 0) pressedFeedback -= Time::unscaledDeltaTime;
}

void Wire(Button* button, Component* target, const std::string& op, const std::string& arg) {
  if (!button || !target) {
    Debug::LogError("layout: cannot wire " + op + ": missing button or target");
    return;
  }
  const OpTable* ops = target->Ops();
  const OpTable::Fn* fn = ops ? ops->Find(op) : nullptr;
  if (!fn) {
    Debug::LogError("layout: " + target->TypeName() + " has no operation " + op);
    return;
  }
  OpTable::Fn call = *fn;
  // The target is held as a plain pointer, so it must outlive this listener.
  button->onClick.AddListener([call, target, arg, op] {
    try {
      call(*target, arg);
    } catch (const std::exception& e) {
      Debug::LogError(target->TypeName() + "." + op + ": " + e.what());
    }
  });
}
