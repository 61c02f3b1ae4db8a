// The design-event façade: one screen-object singleton of the first scene that survives scene
// loads; LogDesignEvent hands the name to the analytics SDK stand-in and returns at once.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class GAManager : public Component {
 public:
  static inline GAManager* Instance = nullptr;

  void LogDesignEvent(const std::string& eventName);

  std::string TypeName() const override { return "GAManager"; }
  const OpTable* Ops() const override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// Sends through GAManager::Instance when it exists; screens built alone in tests may have none.
void LogDesign(const std::string& eventName);
