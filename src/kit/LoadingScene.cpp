// Shared scene-loading routine (bar as a 3-second game-time timer).
#include "kit/LoadingScene.h"

#include <algorithm>

#include "platform/engine/ObjectHandle.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

Coroutine LoadingScene(std::string str, Image* fillBar) {
  auto op = SceneManager::LoadSceneAsync(str);
  op->allowSceneActivation = false;
  // The bar's object may go during the load (its panel destroyed): the count then goes on alone.
  ObjectHandle bar(fillBar ? fillBar->gameObject() : nullptr);
  float fill = fillBar ? fillBar->fillAmount : 0;
  for (;;) {
    // The bar's own value, which another writer may have moved.
    if (bar) fill = fillBar->fillAmount;
    if (fill < 1) {
      fill = std::min(1.0f, fill + Time::deltaTime / 3);
      if (bar) fillBar->fillAmount = fill;
      co_await NextFrame();
    } else {
      op->allowSceneActivation = true;
      co_return;
    }
  }
}
