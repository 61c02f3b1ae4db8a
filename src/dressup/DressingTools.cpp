// The dressing tools: taps handed to the visit's history, the look it gives back shown.
#include "dressup/DressingTools.h"

#include "dressup/DressUpMode.h"
#include "dressup/DressingStage.h"
#include "kit/ItemInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ColourVariants.h"
#include "progress/SaveData.h"

namespace {
// A disabled tool shows its icon and caption faded along with its button.
void ShowEnabled(Button* button, bool on) {
  // Only the pictures and captions beneath the button are faded by hand; the loop below leaves out
  // the button's own target graphic, whose alpha stays as it was.
  button->interactable = on;
  const float alpha = on ? 1.f : 0.45f;
  for (Image* image : button->gameObject()->GetComponentsInChildren<Image>(true))
    if (image != button->targetGraphic) image->color.a = alpha;
  for (Text* text : button->gameObject()->GetComponentsInChildren<Text>(true)) text->color.a = alpha;
}
}  // namespace

const Component* DressingTools::guardSubject() const { return &m_; }

// Records what the layers show before the player touches them. The visit receives only which
// layers are on; their pictures stay here in startSprites_, which ShowLook indexes without a
// check, so Begin has to run before any tool is used.
void DressingTools::Begin() {
  const DressUpVariant& v = m_.variant();
  std::vector<bool> shown(static_cast<size_t>(v.Count()), false);
  startSprites_.assign(static_cast<size_t>(v.Count()), nullptr);
  for (int c = 0; c < v.Count(); ++c) {
    Image* layer = m_.playerElements.Images[c];
    shown[c] = layer->gameObject()->activeSelf();
    startSprites_[c] = layer->sprite;
  }
  m_.visit().Begin(shown);
  // Each contest gets its own surprises, and the same seed repeats them.
  const uint64_t contest = static_cast<uint64_t>(SaveData::Instance().LevelIndex);
  // The +1 keeps the first contest from multiplying to zero: LevelIndex 0 mixes in the constant
  // itself, LevelIndex 1 twice it, wrapping at 64 bits. The mode index then flips low bits, so two
  // modes at the same contest start from different seeds.
  m_.visit().SeedSurprise(Runtime::options().seed ^ (0x9e3779b97f4a7c15ull * (contest + 1)) ^
                          static_cast<uint64_t>(v.modeIndex));
  Refresh();
}

bool DressingTools::LookLocked() const { return m_.Submitting() || m_.visit().result(); }

void DressingTools::Undo() {
  GUARD_FAIL_IF(LookLocked(), "the look is handed in");
  GUARD_FAIL_IF(m_.visit().UndoSteps() == 0, "there is nothing to undo");
  m_.visit().Undo();
  m_.itemSelectSFX->Play();
  ShowLook();
}

void DressingTools::ResetLook() {
  GUARD_FAIL_IF(LookLocked(), "the look is handed in");
  GUARD_FAIL_IF(m_.visit().AtStart(), "the look is the one this visit began with");
  m_.ResetDialog->SetActive(true);
}

// The dialog closes before the check, so it goes away even when the reset is refused. The lock is
// tested again because the look may have been handed in since ResetLook opened the dialog.
void DressingTools::ConfirmReset() {
  m_.ResetDialog->SetActive(false);
  GUARD_FAIL_IF(LookLocked(), "the look is handed in");
  if (!m_.visit().Reset()) return;
  m_.itemSelectSFX->Play();
  ShowLook();
}

void DressingTools::CancelReset() { m_.ResetDialog->SetActive(false); }

void DressingTools::SurpriseMe() {
  GUARD_FAIL_IF(LookLocked(), "the look is handed in");
  const DressUpVariant& v = m_.variant();
  std::vector<std::vector<int>> wearable(static_cast<size_t>(v.Count()));
  std::vector<int> sizes(static_cast<size_t>(v.Count()), 0);
  for (int c = 0; c < v.Count(); ++c) {
    const DressUpCategory& cat = m_.categories[c];
    // The size counts the whole list, locked items included, while wearable holds only positions
    // that are unlocked and have a picture. Five items with 0 and 2 usable give size 5 and
    // wearable {0, 2}.
    sizes[c] = static_cast<int>(cat.List.size());
    for (size_t i = 0; i < cat.List.size(); ++i)
      if (!cat.List[i]->isLocked && i < cat.Sprites.size() && cat.Sprites[i])
        wearable[c].push_back(static_cast<int>(i));
  }
  GUARD_FAIL_IF(!m_.visit().Surprise(wearable, sizes), "a category the look needs has no owned item");
  m_.itemSelectSFX->Play();
  ShowLook();
}

void DressingTools::ShowLook() {
  const DressUpVariant& v = m_.variant();
  const DressUpVisit& visit = m_.visit();
  for (int c = 0; c < v.Count(); ++c) {
    const DressUpVisit::Slot& slot = visit.look[c];
    const std::vector<SpritePtr>& sprites = m_.categories[c].Sprites;
    // A slot of -1, a position past the pictures or an empty picture falls back to the layer's
    // starting picture. With four pictures, worn 3 is used and worn 4 is not.
    const bool worn = slot.worn >= 0 && static_cast<size_t>(slot.worn) < sprites.size() && sprites[slot.worn];
    SpritePtr picture = worn ? sprites[slot.worn] : startSprites_[c];
    if (worn) {
      // The worn item in the colour the visit gives back.
      const int32_t colour = visit.ColourOf(c);
      // Colour 0 keeps the item's plain picture. With three colours listed, 1 and 2 recolour it,
      // and 3 is out of range and also leaves it plain.
      const auto& colours = ColourVariants::ColoursOf(v.sceneName, v.CategoryName(c), slot.worn);
      if (colour > 0 && static_cast<size_t>(colour) < colours.size())
        picture = Sprite::Recoloured(picture, colours[colour].swaps);
    }
    Image* layer = m_.playerElements.Images[c];
    if (layer->sprite != picture) layer->sprite = picture;
    // Visibility comes from the slot, apart from whether an item is worn. The picture is set
    // first, so a layer switched on here already has the right one.
    if (layer->gameObject()->activeSelf() != slot.shown) layer->gameObject()->SetActive(slot.shown);
  }
  if (v.showsPreview) m_.uIElements.Preview->SetActive(visit.Complete());
  m_.dressing().GetItemsInfo();
  Refresh();
}

// These conditions mirror the guards in Undo, ResetLook and SurpriseMe; change them together, or a
// button will invite a tap that is then refused.
void DressingTools::Refresh() {
  const bool open = !LookLocked();
  ShowEnabled(m_.UndoButton, open && m_.visit().UndoSteps() > 0);
  ShowEnabled(m_.ResetButton, open && !m_.visit().AtStart());
  ShowEnabled(m_.SurpriseButton, open);
}
