// Dressing a character: body materials take the chosen texture; hair, faces and props keep theirs.
#include "challenges/Helper.h"

#include "challenges/MeshRenderer.h"
#include "platform/engine/GameObject.h"

namespace {
template <class R>
void Dress(GameObject* refObject, const SpritePtr& texture) {
  for (R* renderer : refObject->GetComponentsInChildren<R>(false))
    for (Material& m : renderer->materials)
      if (m.name.find("_Body") != std::string::npos) m.SetTexture("_MainTex", texture);
}
}  // namespace

void Helper::SetTextures(GameObject* refObject, SpritePtr refTextures) {
  if (!refObject) return;
  Dress<SkinnedMeshRenderer>(refObject, refTextures);
  Dress<MeshRenderer>(refObject, refTextures);
}
