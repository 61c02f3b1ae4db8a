// Background music that survives scene loads. Leans on DontDestroyOnLoad and the scene manager.
#include "kit/BgSoundController.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

void BgSoundController::Awake() {
  if (instance && instance != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
}

void BgSoundController::GiveWayInThisScene() {
  if (!instance) return;
  AudioSource* music = instance->gameObject()->GetComponent<AudioSource>();
  if (instance->heldIn_.empty()) instance->resume_ = music && music->isPlaying();
  instance->heldIn_ = SceneManager::ActiveSceneName();
  if (music) music->Stop();
}

void BgSoundController::Update() {
  // A later scene's screens start before anything updates, so a screen that gives way again is
  // heard first: the music never restarts for a frame between two such scenes.
  if (heldIn_.empty() || SceneManager::ActiveSceneName() == heldIn_) return;
  heldIn_.clear();
  AudioSource* music = gameObject()->GetComponent<AudioSource>();
  if (resume_ && music) music->Play();
  resume_ = false;
}

void BgSoundController::OnDestroy() {
  if (instance == this) instance = nullptr;
}
