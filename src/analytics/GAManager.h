// The design-event façade: one screen-object singleton of the first scene that survives scene
// loads; LogDesignEvent hands the name to the analytics SDK stand-in (platform/sdk) and
// returns at once, unless the player declined the consent panel in this run.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class GAManager : public Component {
 public:
  // The façade, set by the first GAManager to wake; cleared when that one is destroyed.
  static inline GAManager* Instance = nullptr;

  // Sends one design event with this name, unchanged; never waits. Nothing is recorded or sent
  // while events are declined.
  void LogDesignEvent(const std::string& eventName);

  // The player's answer on the consent panel for the rest of this run: declined stops every
  // design event from here on; accepted (also later) lets them through again. Nothing is
  // stored: a new run starts with events allowed until the panel is answered.
  static void SetEventsDeclined(bool declined);
  static bool eventsDeclined() { return declined_; }

  std::string TypeName() const override { return "GAManager"; }
  const OpTable* Ops() const override;

 protected:
  // A second façade destroys its own object; both survive loads and ask the SDK to initialise.
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline bool declined_ = false;
};

// Sends through GAManager::Instance when it exists; screens built alone in tests may have none.
void LogDesign(const std::string& eventName);
