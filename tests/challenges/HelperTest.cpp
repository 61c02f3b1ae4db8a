// Helper::SetTextures on a hand-built character: body materials of both renderer kinds on the
// object and its active descendants take the texture; everything else keeps its own.
#include "challenges/Helper.h"
#include "challenges/MeshRenderer.h"
#include "challenges/ChallengesFixture.h"

namespace {

class HelperTest : public ChallengesTest {};

// Each call makes a new sprite, so comparing against dress checks that it is the very same object,
// while the untouched pictures are recognised by name.
SpritePtr Tex(const std::string& name) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  return s;
}

TEST_F(HelperTest, SetTexturesDressesBodyMaterialsOnActiveRenderersOnly) {
  SceneManager::Register("HelperScene", [] {});
  Open("HelperScene");
  GameObject* root = GameObject::Create("Model");
  Image* skin = root->AddComponent<Image>();
  Image* body = GameObject::Create("Body", root)->AddComponent<Image>();
  Image* hair = GameObject::Create("Hair", root)->AddComponent<Image>();
  auto* skinned = root->AddComponent<SkinnedMeshRenderer>();
  // The order of adding fixes the indexes checked below: Mia_Body is materials[1]. Its Image goes
  // in with it, which is how body->sprite can follow the texture.
  skinned->AddMaterial("Mia_Skin", skin, Tex("skin"));
  skinned->AddMaterial("Mia_Body", body, Tex("old"));
  skinned->AddMaterial("Mia_Hair", hair, Tex("hair"));
  GameObject* sleeve = GameObject::Create("Sleeve", root);
  auto* mesh = sleeve->AddComponent<MeshRenderer>();
  // The word Body stands in the middle of this name, so a match on the end of the name alone would
  // miss it. There is no Image here, so the null must be tolerated.
  mesh->AddMaterial("Sleeve_Body_Left", nullptr, Tex("old"));
  GameObject* hidden = GameObject::Create("Spare", root);
  hidden->SetActive(false);
  auto* spare = hidden->AddComponent<MeshRenderer>();
  // This name would match too, so only the inactive object can explain why it keeps "old".
  spare->AddMaterial("Spare_Body", nullptr, Tex("old"));

  SpritePtr dress = Tex("dress");
  Helper::SetTextures(root, dress);
  EXPECT_EQ(skinned->materials[1].GetTexture("_MainTex"), dress);
  EXPECT_EQ(body->sprite, dress) << "the body's picture shows the new texture";
  EXPECT_EQ(mesh->materials[0].GetTexture("_MainTex"), dress);
  EXPECT_EQ(skin->sprite->name, "skin");
  EXPECT_EQ(hair->sprite->name, "hair");
  EXPECT_EQ(spare->materials[0].GetTexture("_MainTex")->name, "old") << "inactive descendants are left";
}

}  // namespace
