// Component callbacks as the engine calls them (Awake once, OnEnable/OnDisable in pairs), its
// enabled flag, and the routines and delayed calls it owns.
#include "platform/engine/Component.h"

#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

// Marks the records and leaves the frames alone, so a routine may stop itself, or its own
// component's routines, while it is running.
void EngineAccess::KillRoutinesOf(Component* c) {
  for (auto& r : S().routines)
    if (r->owner == c) r->killed = true;
}

void EngineAccess::CallEnable(Component* c) {
  GameObject* o = c->gameObject_;
  if (c->destroyed_ || !o->activeInHierarchy_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  // Everything is tested again because Awake may have disabled or destroyed the component or
  // deactivated its object. Awake itself runs even on a disabled component.
  if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && o->activeInHierarchy_) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
}

void EngineAccess::CallDisable(Component* c) {
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
}

RectTransform& Component::transform() const { return gameObject_->transform; }

bool Component::isActiveAndEnabled() const { return EngineAccess::ActiveAndEnabled(this); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  TreeChanged();
  // While awakes are held back, just the flag changes; the later activation reads it to decide on
  // OnEnable.
  if (!gameObject_ || S().deferAwake > 0) return;
  if (on)
    EngineAccess::CallEnable(this);
  else
    EngineAccess::CallDisable(this);
}

long Component::StartCoroutine(Coroutine routine, std::string name) {
  if (!routine.valid() || destroyed_) return 0;
  auto rec = std::make_unique<RoutineRecord>();
  rec->id = S().nextRoutineId++;
  rec->owner = this;
  rec->root = routine.Release();
  rec->leaf = rec->root;
  rec->name = name.empty() ? TypeName() + " routine" : TypeName() + "." + name;
  // The promise points into the record, which lives on the heap, so these addresses survive growth
  // of the routines vector.
  rec->root.promise().wait = &rec->wait;
  rec->root.promise().leaf = &rec->leaf;
  RoutineRecord* raw = rec.get();
  long id = raw->id;
  S().routines.push_back(std::move(rec));
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    raw->pending = true;
    raw->wait.frame = Time::frameCount;
    return id;
  }
  raw->wait.frame = Time::frameCount;
  // The first stretch, up to the first wait, runs inside this call, before the caller has the id.
  raw->leaf.resume();
  if (raw->root.done()) {
    raw->finished = true;
    if (raw->root.promise().error) EngineAccess::ReportRoutineError(*raw);
  }
  return id;
}

void Component::StopCoroutine(long id) {
  for (auto& r : S().routines)
    if (r->id == id && r->owner == this) r->killed = true;
}

void Component::StopAllCoroutines() { EngineAccess::KillRoutinesOf(this); }

void Component::Invoke(std::function<void()> fn, float seconds) {
  // The frame number keeps a call with zero seconds from running in the frame that requested it.
  S().delayed.push_back({this, Time::time + seconds, Time::frameCount, S().nextDelayedSeq++, std::move(fn)});
}

void Component::CancelInvoke() {
  for (auto& d : S().delayed)
    if (d.owner == this) d.cancelled = true;
}
