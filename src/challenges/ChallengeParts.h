// Building blocks of the challenge scenes: the three characters (their looks, statistics and
// textures), sound sources, a percentage label for loading panels, and pictures that fall back
// to a plain colour while their art is missing. Leans on ScreenKit and the challenge renderers.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "kit/ScreenKit.h"
#include "platform/audio/AudioSource.h"

namespace ChallengeParts {

struct CharacterLook {
  const char* name;
  const char* hair;                   // art path of the hair layer
  std::array<const char*, 3> outfits;  // the character's textures, drawn on the "_Body" material
  int health, damage, range;           // shown as Style, Glam and Charm
  bool locked;
  int price;                           // coins, for a locked character
};

// The characters, in picker order; index i also picks outfit i when playing.
const std::vector<CharacterLook>& Characters();

// A character picture (figure, outfit, shoes, face, hair) whose skinned renderer holds the
// materials "<name>_Skin", "<name>_Body", "<name>_Hair" and whose shoes child carries a mesh
// renderer with "<name>_Shoes". `outfit` is the texture shown at first.
GameObject* MakeCharacter(GameObject* parent, const CharacterLook& look, int outfit, Vector2 pos, Vector2 size,
                          Vector2 anchor = Layout::kCenter);

// An audio source on its own object under `parent`.
AudioSource* MakeSound(GameObject* parent, const std::string& name, const std::string& clip, bool loop = false,
                       bool playOnAwake = false);

// A percentage label under the loading panel's bar.
Text* AddPercentLabel(GameObject* loadingPanel);

// A picture; when its art is missing it is drawn as `fallback` instead of a white box.
Image* Art(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 pos, Vector2 size,
           Vector2 anchor, Color fallback);

// A round icon button with a caption under or inside it.
Button* RoundButton(GameObject* parent, const std::string& name, const std::string& icon, const std::string& caption,
                    Vector2 pos, float size, Vector2 anchor = Layout::kCenter);

}  // namespace ChallengeParts
