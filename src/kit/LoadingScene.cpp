// Shared scene-loading routine (bar as a 3-second game-time timer), safe when the bar goes first.
#include "kit/LoadingScene.h"

#include <algorithm>

#include "platform/engine/ObjectHandle.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

Coroutine LoadingScene(std::string str, Image* fillBar) {
  auto op = SceneManager::LoadSceneAsync(str);
  op->allowSceneActivation = false;
  // The bar may be destroyed while the routine waits (its panel closed, its object replaced):
  // the routine then goes on with its own count from where the bar stood.
  ObjectHandle<Image> bar(fillBar);
  float ownFill = fillBar ? fillBar->fillAmount : 0;
  for (;;) {
    Image* shown = bar.get();
    if (shown) ownFill = shown->fillAmount;
    if (ownFill < 1) {
      ownFill = std::min(1.0f, ownFill + Time::deltaTime / 3);
      if (shown) shown->fillAmount = ownFill;
      co_await NextFrame();
    } else {
      op->allowSceneActivation = true;
      co_return;
    }
  }
}
