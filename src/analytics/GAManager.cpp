// The design-event façade's singleton rule and its one operation.
// Leans on the engine's object lifetime and the analytics SDK stand-in.
#include "analytics/GAManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/Analytics.h"

void GAManager::Awake() {
  if (Instance && Instance != this) {
    GameObject::Destroy(gameObject());
  } else {
    Instance = this;
    declined_ = false;  // a new run of the game: nothing has been answered yet
  }
  // The duplicate too asks the SDK for an initialisation before it goes; a second one is harmless.
  GameObject::DontDestroyOnLoad(gameObject());
  AnalyticsSdk::Initialize();
}

void GAManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GAManager::LogDesignEvent(const std::string& eventName) {
  if (declined_) return;  // the player said "Not now": nothing is recorded, nothing is sent
  AnalyticsSdk::NewDesignEvent(eventName);
}

void GAManager::SetEventsDeclined(bool declined) {
  if (declined != declined_)
    Debug::Log(declined ? "analytics: consent declined; no design event is recorded or sent in this run"
                        : "analytics: consent given; design events are recorded from now on");
  declined_ = declined;
}

const OpTable* GAManager::Ops() const {
  static const OpTable ops = [] {
    OpTable t;
    t.Add("LogDesignEvent", &GAManager::LogDesignEvent);
    return t;
  }();
  return &ops;
}

void LogDesign(const std::string& eventName) {
  if (GAManager::Instance) GAManager::Instance->LogDesignEvent(eventName);
}
