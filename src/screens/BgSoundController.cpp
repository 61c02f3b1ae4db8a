// Background music that survives scene loads. Leans on DontDestroyOnLoad.
#include "screens/BgSoundController.h"

#include "platform/engine/GameObject.h"

void BgSoundController::Awake() {
  if (instance && instance != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
}

void BgSoundController::OnDestroy() {
  if (instance == this) instance = nullptr;
}
