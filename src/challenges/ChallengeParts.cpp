// Shared pieces of the challenge scenes.
#include "challenges/ChallengeParts.h"

#include "challenges/MeshRenderer.h"
#include "platform/ui/Button.h"

namespace ChallengeParts {

// Built at the first call and kept for the program's life, so callers may hold references into it.
// Each entry follows the field order of CharacterLook: after the outfits come health, damage,
// range, locked and price.
const std::vector<CharacterLook>& Characters() {
  static const std::vector<CharacterLook> looks = {
      {"Mia", "art/items/SummerFashion/Hair/00.svg",
       {"art/items/SummerFashion/Dress/00.svg", "art/items/TrendyDressUp/Dress/02.svg",
        "art/items/StyleAndFashionDressUp/Dress/04.svg"},
       80, 55, 70, false, 0},
      {"Zoe", "art/items/SummerFashion/Hair/08.svg",
       {"art/items/SummerFashion/Dress/02.svg", "art/items/SummerFashion/Dress/06.svg",
        "art/items/TrendyDressUp/Dress/08.svg"},
       70, 75, 60, true, 800},
      {"Lila", "art/items/TrendyDressUp/Hair/06.svg",
       {"art/items/TrendyDressUp/Dress/02.svg", "art/items/StyleAndFashionDressUp/Dress/04.svg",
        "art/items/TrendyDressUp/Dress/05.svg"},
       90, 85, 80, true, 1500},
  };
  return looks;
}

// `outfit` must be 0 to 2, since it indexes the look's three outfits directly. All layers share
// one centre and size, which keeps the separate drawings aligned, and they are created from back
// to front.
GameObject* MakeCharacter(GameObject* parent, const CharacterLook& look, int outfit, Vector2 pos, Vector2 size,
                          Vector2 anchor) {
  using namespace Layout;
  GameObject* root = Node(parent, look.name, pos, size, anchor);
  auto layer = [&](const std::string& name, const std::string& art) {
    Image* img = Picture(root, name, art, {0, 0}, size);
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
  };
  const std::string n = look.name;
  Image* figure = layer("Figure", "art/figure/body.svg");
  // Shoes under the outfit: a long dress covers the sandal straps, a short one leaves them seen.
  Image* shoes = layer("Shoes", "");
  // Created without a picture; its texture comes with the "_Body" material below.
  Image* dress = layer("Outfit", "");
  layer("Lips", "art/items/SummerFashion/Lips/01.svg");
  layer("Eyebrows", "art/items/SummerFashion/Eyebrow/00.svg");
  Image* hair = layer("Hair", "");
  auto* skinned = root->AddComponent<SkinnedMeshRenderer>();
  skinned->AddMaterial(n + "_Skin", figure, figure->sprite);
  // Helper::SetTextures finds the material to change by "_Body" in its name. The other suffixes
  // must not contain it, or skin, hair or shoes would take the outfit's texture too.
  skinned->AddMaterial(n + "_Body", dress, Sprite::Load(look.outfits[outfit]));
  skinned->AddMaterial(n + "_Hair", hair, Sprite::Load(look.hair));
  shoes->gameObject()->AddComponent<MeshRenderer>()->AddMaterial(n + "_Shoes", shoes,
                                                                 Sprite::Load("art/items/SummerFashion/Shoes/02.svg"));
  return root;
}

AudioSource* MakeSound(GameObject* parent, const std::string& name, const std::string& clip, bool loop,
                       bool playOnAwake) {
  auto* s = GameObject::Create(name, parent)->AddComponent<AudioSource>();
  s->clip = clip;
  s->loop = loop;
  s->playOnAwake = playOnAwake;
  return s;
}

// Starts with the text ChallengeText::Percent gives for a progress of 0, so the label needs no
// set-up before a load writes to it.
Text* AddPercentLabel(GameObject* loadingPanel) {
  Text* t = Layout::Label(loadingPanel, "Percent", "0%", 34, {0, -120}, {300, 50});
  t->bold = true;
  return t;
}

Image* Art(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 pos, Vector2 size,
           Vector2 anchor, Color fallback) {
  Image* img = Layout::Picture(parent, name, sprite, pos, size, anchor);
  // The colour is set only when no sprite was loaded, so that real art is not tinted.
  if (!img->sprite) img->color = fallback;
  return img;
}

Button* RoundButton(GameObject* parent, const std::string& name, const std::string& icon, const std::string& caption,
                    Vector2 pos, float size, Vector2 anchor) {
  // The button's own label stays empty, because the caption is a separate label placed outside the
  // circle.
  Button* b = Layout::MakeButton(parent, name, icon, "", pos, {size, size}, anchor);
  if (!b->targetGraphic->sprite) b->targetGraphic->color = ScreenKit::kPlum;
  if (!caption.empty()) {
    // For a size of 100 the caption is centred 68 below the button's centre, 18 past its edge, and
    // is 180 wide, so it may be broader than the button.
    Text* t = Layout::Label(b->gameObject(), "Caption", caption, 24, {0, -size / 2 - 18}, {size + 80, 32},
                            ScreenKit::kInk);
    t->bold = true;
  }
  return b;
}

}  // namespace ChallengeParts
