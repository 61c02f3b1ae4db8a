// The design-event façade: one screen-object singleton of the first scene that survives scene
// loads; LogDesignEvent hands the name to the analytics SDK stand-in (platform/sdk) and
// returns at once. Holds no state beyond Instance.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class GAManager : public Component {
 public:
  // The façade, set by the first GAManager to wake; cleared when that one is destroyed.
  static inline GAManager* Instance = nullptr;

  // Sends one design event with this name, unchanged; never waits.
  void LogDesignEvent(const std::string& eventName);

  std::string TypeName() const override { return "GAManager"; }
  const OpTable* Ops() const override;

 protected:
  // A second façade destroys its own object; both survive loads and ask the SDK to initialise.
  void Awake() override;
  void OnDestroy() override;
};

// Sends through GAManager::Instance when it exists; screens built alone in tests may have none.
void LogDesign(const std::string& eventName);
