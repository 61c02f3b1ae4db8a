// The design-event façade's singleton rule and its one operation.
// Leans on the engine's object lifetime and the analytics SDK stand-in.
#include "analytics/GAManager.h"

#include "platform/engine/GameObject.h"
#include "platform/sdk/Analytics.h"

void GAManager::Awake() {
  if (Instance && Instance != this) {
    GameObject::Destroy(gameObject());
  } else {
    Instance = this;
  }
  // The duplicate too asks the SDK for an initialisation before it goes; a second one is harmless.
  GameObject::DontDestroyOnLoad(gameObject());
  AnalyticsSdk::Initialize();
}

void GAManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GAManager::LogDesignEvent(const std::string& eventName) { AnalyticsSdk::NewDesignEvent(eventName); }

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
