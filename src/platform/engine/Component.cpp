// Component callbacks as the engine calls them (Awake once, OnEnable/OnDisable in pairs), its
// enabled flag, and the routines and delayed calls it owns (kept by the Runtime).
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

// Every caller may repeat this call freely, since the flags decide what still has to run. awoken_
// is set before Awake, so a call that comes back in from Awake does not start it again. A disabled
// component on an active object still gets its Awake, only not its OnEnable.
void Component::RunEnable() {
  GameObject* o = gameObject_;
  if (destroyed_ || !o->activeInHierarchy_) return;
  if (!awoken_) {
    awoken_ = true;
    Awake();
  }
  // Awake may have disabled, deactivated or destroyed the component, or already brought OnEnable
  // about through SetEnabled, so every condition is asked again.
  if (enabled_ && !enabledCalled_ && !destroyed_ && o->activeInHierarchy_) {
    enabledCalled_ = true;
    OnEnable();
  }
}

void Component::RunDisable() {
  if (enabledCalled_) {
    // Cleared before the call, so an OnDisable that leads back here does not run twice.
    enabledCalled_ = false;
    OnDisable();
  }
}

Component::~Component() {
  // Holders of the shared flag outlive the component and read false from here on.
  if (alive_) *alive_ = false;
}

std::shared_ptr<const bool> Component::Lifetime() const {
  if (!alive_) alive_ = std::make_shared<bool>(true);
  return alive_;
}

RectTransform& Component::transform() const { return gameObject_->transform; }

bool Component::isActiveAndEnabled() const { return ActiveAndEnabledNow(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Runtime::TreeChanged();
  if (!gameObject_ || Runtime::CallbacksHeld()) return;
  if (on)
    RunEnable();
  else
    RunDisable();
}

long Component::StartCoroutine(Coroutine routine, std::string name) {
  if (!routine.valid() || destroyed_) return 0;
  // With TypeName "Door", the name "Open" gives "Door.Open" and an empty one "Door routine".
  return Runtime::StartRoutine(this, std::move(routine),
                               name.empty() ? TypeName() + " routine" : TypeName() + "." + name);
}

void Component::StopCoroutine(long id) { Runtime::StopRoutine(this, id); }

void Component::StopAllCoroutines() { Runtime::KillRoutinesOf(this); }

void Component::Invoke(std::function<void()> fn, float seconds) { Runtime::AddDelayedCall(this, std::move(fn), seconds); }

void Component::CancelInvoke() { Runtime::CancelDelayedCallsOf(this); }
