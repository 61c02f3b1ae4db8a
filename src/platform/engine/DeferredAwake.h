// Holding back the callbacks of a subtree built at run time, as a scene layout is held back.
// Leans on the engine's object tree only.
#pragma once

// Holds back Awake/OnEnable of objects created while it lives until it ends, so that code that
// builds a subtree at run time can fill fields first, as a scene layout does.
class DeferredAwake {
 public:
  DeferredAwake();
  ~DeferredAwake();
  DeferredAwake(const DeferredAwake&) = delete;
  DeferredAwake& operator=(const DeferredAwake&) = delete;
};
