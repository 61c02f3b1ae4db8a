// The base of every behaviour on a screen object. The engine calls its callbacks in this order:
//   Awake      once, when the component exists on an object that is active in the hierarchy
//              (for scene objects: after the scene's layout has filled every field);
//   OnEnable   right after Awake, and each time the component or an ancestor becomes enabled/active;
//   Start      once, in the next frame's start phase, before the component's first Update;
//   Update     each frame while enabled and active;
//   OnDisable  when the component is disabled or its object leaves the active hierarchy, and
//              before OnDestroy;
//   OnDestroy  once, at the end of the frame in which the object (or component) was destroyed.
// Besides that order, OnApplicationPause(true) reaches every enabled component of an active
// object when the program may be stopped without another frame (the page hidden or closed, the
// window closed, SIGTERM or Ctrl-C, quitting), and OnApplicationPause(false) when it goes on:
// the place to save at once what would otherwise wait for a later frame.
// Timed routines and delayed calls belong to the component that started them.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Coroutine.h"
#include "platform/engine/OpTable.h"
#include "platform/engine/Reflector.h"

class GameObject;
struct RectTransform;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return gameObject_; }
  RectTransform& transform() const;

  bool enabled() const { return enabled_; }
  // Enabling or disabling runs OnEnable/OnDisable when the object is active in the hierarchy.
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  // Destroyed: OnDestroy ran or is due at the end of this frame.
  bool destroyed() const { return destroyed_; }
  // True while this component exists, false once it is freed (ObjectHandle holds it).
  std::shared_ptr<const bool> Lifetime() const;

  // The name the driver and the logs know this type by (`call TYPE.Op`); override in each type.
  virtual std::string TypeName() const { return "Component"; }
  // A second name the type also answers to (the dress-up modes answer to "DressUpMode").
  virtual std::string FamilyName() const { return {}; }
  // Fields reachable by `get`/`set`, under the names scripts use.
  virtual void Reflect(Reflector&) {}
  // Operations reachable by `call` and by the layouts' button wiring.
  virtual const OpTable* Ops() const { return nullptr; }
  // What `get` prints for a reference to this component (a label prints its text).
  virtual std::string Describe() const { return TypeName(); }

  // Starts a routine; it runs at once up to its first wait. On an inactive object it waits
  // until the object is active. Returns an id for StopCoroutine.
  long StartCoroutine(Coroutine routine, std::string name = {});
  void StopCoroutine(long id);
  void StopAllCoroutines();
  // Runs fn once on the main thread in the first frame at which `seconds` of game time passed.
  void Invoke(std::function<void()> fn, float seconds);
  void CancelInvoke();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base Update does nothing, and a component that reaches it is left out of the frame's walk
  // from then on: an override never calls it.
  virtual void Update() { updateless_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class GameObject;
  friend class Runtime;
  // Awake once, then OnEnable unless it already ran; nothing on an inactive object.
  void RunEnable();
  // OnDisable, if OnEnable ran.
  void RunDisable();
  // isActiveAndEnabled, inline for the frame loop, which asks it of every component each frame.
  bool ActiveAndEnabledNow() const;
  // Whether the frame's walk still has something to call: Start, or an Update of its own. Most
  // components (pictures, labels, buttons) have neither once started.
  bool InFrameWalk() const { return !started_ || !updateless_; }
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable yet
  bool destroyed_ = false;
  bool updateless_ = false;  // its Update is the base one
  mutable std::shared_ptr<bool> alive_;  // made when a handle first asks
};
