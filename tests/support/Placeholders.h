// What a player must never see: a picture drawn as a plain white box because its sprite is not
// there yet (an image without a sprite draws its colour, white by default). Lists the paths of
// such images on the screen now, in every loaded scene; call it after a frame, which is what
// was drawn.
#pragma once
#include <string>
#include <vector>

#include "platform/automation/SceneQuery.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenRect.h"
#include "platform/ui/Image.h"

inline std::vector<std::string> PlaceholderPictures() {
  std::vector<std::string> out;
  for (GameObject* o : SceneQuery::AllObjects(true)) {
    Image* img = o->GetComponent<Image>();
    if (!img || !img->enabled() || img->sprite) continue;
    const Color& c = img->color;
    // A panel meant as plain colour is tinted or translucent; the default opaque white is what an
    // image shows while its picture is missing.
    if (c.a < 0.99f || c.r < 0.99f || c.g < 0.99f || c.b < 0.99f) continue;
    ScreenRectF r = ScreenRectOf(o);
    if (r.w < 1 || r.h < 1 || r.x >= Screen::width() || r.y >= Screen::height() || r.x + r.w <= 0 || r.y + r.h <= 0)
      continue;
    out.push_back(o->Path());
  }
  return out;
}
