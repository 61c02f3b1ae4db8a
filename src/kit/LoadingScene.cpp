// Shared scene-loading routine (bar as a 3-second game-time timer).
#include "kit/LoadingScene.h"

#include <algorithm>

#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

// Holds a background scene load back until a fill value reaches 1, counting in the bar itself or
// in a local when there is no bar.
Coroutine LoadingScene(std::string str, Image* fillBar) {
  auto op = SceneManager::LoadSceneAsync(str);
  op->allowSceneActivation = false;
  float ownFill = fillBar ? fillBar->fillAmount : 0;
  for (;;) {
    float& fill = fillBar ? fillBar->fillAmount : ownFill;
    if (fill < 1) {
      // A bar that starts at 0.5 needs only 1.5 s.
      fill = std::min(1.0f, fill + Time::deltaTime / 3);
      co_await NextFrame();
    } else {
      op->allowSceneActivation = true;
      co_return;
    }
  }
}
