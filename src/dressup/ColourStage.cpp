// Colour dots, the colour offer and its unlock, and the opponent's colours; the colours and
// their ownership are ColourVariants', this file only shows and asks.
#include "dressup/ColourStage.h"

#include <random>

#include "dressup/DressUpMode.h"
#include "dressup/DressingStage.h"
#include "dressup/DressingTools.h"
#include "kit/CoinCount.h"
#include "kit/ItemInfo.h"
#include "kit/UnlockBurst.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Collections.h"
#include "progress/ColourVariants.h"
#include "progress/SaveData.h"

namespace {

// Gives null for an item or colour outside the catalogue, including items that have no colour
// list. The pointer leads into cat.Colours, so it holds only while that list is unchanged.
const ColourVariants::Colour* ColourOf(const DressUpCategory& cat, int index, int colour) {
  if (index < 0 || static_cast<size_t>(index) >= cat.Colours.size()) return nullptr;
  const auto& colours = cat.Colours[static_cast<size_t>(index)];
  if (colour < 0 || static_cast<size_t>(colour) >= colours.size()) return nullptr;
  return &colours[static_cast<size_t>(colour)];
}

}  // namespace

// Reads the save each time and keeps no copy here, so a change made by ColourVariants::Wear shows
// at the next call. Outside the categories the answer is 0, the item's own colour.
int ColourStage::WornColour(int category, int index) const {
  if (!m_.variant().IsCategory(category)) return 0;
  return ColourVariants::Worn(SaveData::Instance(), m_.variant().sceneName, m_.variant().CategoryName(category), index);
}

// Null means there is no such item or picture. An unknown colour, or one without swaps, falls back
// to the base picture, so a caller cannot tell these from colour 0 by the sprite.
SpritePtr ColourStage::ColourSprite(int category, int index, int colour) const {
  if (!m_.variant().IsCategory(category)) return nullptr;
  const DressUpCategory& cat = m_.categories[category];
  if (index < 0 || static_cast<size_t>(index) >= cat.Sprites.size()) return nullptr;
  const SpritePtr& base = cat.Sprites[static_cast<size_t>(index)];
  const ColourVariants::Colour* c = ColourOf(cat, index, colour);
  if (!base || !c || c->swaps.empty()) return base;
  SpritePtr recoloured = Sprite::Recoloured(base, c->swaps);
  // `get` and `dump` name the colour beside the picture ("05 (Rose)").
  recoloured->name = base->name + " (" + c->name + ")";
  return recoloured;
}

SpritePtr ColourStage::WornSprite(int category, int index) const {
  return ColourSprite(category, index, WornColour(category, index));
}

// Brings one strip's icons, dots, locks and rings into line with the save; call it after ownership
// or the worn colour has changed.
void ColourStage::Redraw(int category) {
  shortfallPrice_ = 0;  // the not-enough-coins panel speaks of the latest tap
  if (!m_.variant().IsCategory(category)) return;
  DressUpCategory& cat = m_.categories[category];
  const SaveData& save = SaveData::Instance();
  const std::string& mode = m_.variant().sceneName;
  const std::string& name = m_.variant().CategoryName(category);
  // Rows and item buttons are paired by index, and the shorter list sets the end.
  for (size_t i = 0; i < cat.Dots.size() && i < cat.List.size(); ++i) {
    ColourDotsRow& row = cat.Dots[i];
    if (!row.row) continue;
    const int item = static_cast<int>(i);
    const bool owned = !cat.List[i]->isLocked;
    row.row->SetActive(owned);
    // The button shows the item in the colour it is worn in.
    const int worn = WornColour(category, item);
    // The palettes are compared first, so a new trimmed sprite is set only when the colour really
    // differs. This comes before the ownership test, so a locked item's icon is kept up to date as
    // well.
    if (SpritePtr picture = WornSprite(category, item); picture && cat.List[i]->itemIcon->sprite &&
                                                       cat.List[i]->itemIcon->sprite->palette != picture->palette)
      cat.List[i]->itemIcon->sprite = Sprite::Trimmed(picture);
    if (!owned) continue;
    // Dots, locks and rings run in parallel: the loop is bounded by dots alone, so the other two
    // need at least as many entries.
    for (size_t v = 0; v < row.dots.size(); ++v) {
      const int colour = static_cast<int>(v);
      row.locks[v]->SetActive(!ColourVariants::Owned(save, mode, name, item, colour));
      row.rings[v]->SetActive(colour == worn);
    }
  }
  // An open sheet follows the save too (an undo, a colour bought).
  if (category == offerCategory && m_.VariantOffer && m_.VariantOffer->activeSelf()) DrawSheet();
}

// Handles a tapped colour of the selected item in one of two ways: an owned colour is worn and the
// item put on, any other opens the sheet with its price. The guards come first, so a refused call
// leaves the worn colour and the offer as they were.
void ColourStage::SelectVariant(int variant) {
  const DressUpVariant& v = m_.variant();
  GUARD_FAIL_IF(!v.IsCategory(m_.selectedItem), "no category is open");
  const int category = m_.selectedItem;
  DressUpCategory& cat = m_.categories[category];
  const int item = m_.selectedIndex;
  GUARD_FAIL_IF(item < 0 || static_cast<size_t>(item) >= cat.List.size(),
                "there is no item " + std::to_string(item) + " in " + v.CategoryName(category));
  // An item without a colour list counts 0, yet the check below still admits colour 0, its own.
  // With four colours 0 to 3 pass and 4 is refused with the range "0 to 3".
  const size_t count = static_cast<size_t>(item) < cat.Colours.size() ? cat.Colours[item].size() : 0;
  const std::string range = count ? "0 to " + std::to_string(count - 1) : "only its own";
  GUARD_FAIL_IF(variant < 0 || static_cast<size_t>(variant) >= std::max<size_t>(count, 1),
                v.CategoryName(category) + " item " + std::to_string(item) + " has no colour " +
                    std::to_string(variant) + " (" + range + ")");
  GUARD_FAIL_IF(cat.List[item]->isLocked, v.CategoryName(category) + " item " + std::to_string(item) +
                                              " is not owned yet; its colours come after it");
  const std::string& mode = v.sceneName;
  const std::string& name = v.CategoryName(category);
  if (ColourVariants::Owned(SaveData::Instance(), mode, name, item, variant)) {
    if (m_.VariantOffer->activeSelf()) CloseVariantOffer();
    // The colour and the put-on are one step for Undo.
    m_.visit().BeginStep();
    // Wear precedes the put-on, so a picture asked of WornSprite from then on is already in the
    // new colour.
    ColourVariants::Wear(mode, name, item, variant);
    m_.dressing().SelectItemAt(category, item);
    m_.visit().EndStep();
    m_.tools().Refresh();
    return;
  }
  // A colour still to unlock: the sheet with its offer and price, as a locked item shows its own.
  offerCategory = category;
  offerItem = item;
  offerVariant = variant;
  m_.CategorySFX->Play();
  m_.VariantOffer->SetActive(true);
  // Drawn last, because DrawSheet takes what it shows from the three offer fields.
  DrawSheet();
}

// Opens the sheet for an item of the open strip, with or without a colour on offer. Unlike
// SelectVariant it does not refuse a colour out of range; it then shows the sheet with no offer.
void ColourStage::OpenColours(int item, int colour) {
  const DressUpVariant& v = m_.variant();
  GUARD_FAIL_IF(!v.IsCategory(m_.selectedItem), "no category is open");
  const int category = m_.selectedItem;
  const DressUpCategory& cat = m_.categories[category];
  GUARD_FAIL_IF(item < 0 || static_cast<size_t>(item) >= cat.List.size(),
                "there is no item " + std::to_string(item) + " in " + v.CategoryName(category));
  const size_t count = static_cast<size_t>(item) < cat.Colours.size() ? cat.Colours[item].size() : 0;
  GUARD_FAIL_IF(count < 2, v.CategoryName(category) + " item " + std::to_string(item) + " comes in one colour only");
  GUARD_FAIL_IF(cat.List[item]->isLocked, v.CategoryName(category) + " item " + std::to_string(item) +
                                              " is not owned yet; its colours come after it");
  m_.selectedIndex = item;
  const bool locked = colour >= 0 && static_cast<size_t>(colour) < count &&
                      !ColourVariants::Owned(SaveData::Instance(), v.sceneName, v.CategoryName(category), item, colour);
  offerCategory = category;
  offerItem = item;
  // With four colours of which 2 is still locked, asking for 2 offers it, while -1, 7 or an owned
  // colour gives -1, and the sheet then shows the worn colour without a price.
  offerVariant = locked ? colour : -1;
  m_.CategorySFX->Play();
  m_.VariantOffer->SetActive(true);
  DrawSheet();
}

// Passes a choice on the sheet to SelectVariant, which works on the mode's selected strip and item
// and not on the offer fields. Hence the check that the strip is still the sheet's own, and the
// reset of selectedIndex, which may have moved since the sheet opened.
void ColourStage::PickColour(int colour) {
  GUARD_FAIL_IF(offerItem < 0 || !m_.VariantOffer->activeSelf(), "the colour sheet is not open");
  GUARD_FAIL_IF(offerCategory != m_.selectedItem, "the colour sheet belongs to a strip that is closed");
  m_.selectedIndex = offerItem;
  SelectVariant(colour);
}

// Rebuilds the whole sheet from the save and the offer fields, so it can be called again at any
// time. It has two forms: an offer with price tag and buy button, or a plain choice of colours.
void ColourStage::DrawSheet() {
  if (offerItem < 0 || !m_.variant().IsCategory(offerCategory)) return;
  const int category = offerCategory, item = offerItem;
  const SaveData& save = SaveData::Instance();
  const auto list = ColourVariants::List(save, m_.variant().sceneName, m_.variant().CategoryName(category), item);
  const int worn = WornColour(category, item);
  for (size_t k = 0; k < swatches.size(); ++k) {
    const Swatch& s = swatches[k];
    // Swatch k stands for colour k; with three colours and four swatches the last one is hidden.
    const bool shown = k < list.size();
    s.button->gameObject()->SetActive(shown);
    if (!shown) continue;
    const int colour = static_cast<int>(k);
    s.picture->sprite = Sprite::Trimmed(ColourSprite(category, item, colour));
    s.ring->SetActive(colour == worn);
    s.lock->SetActive(!list[k].owned);
    s.price->text = std::to_string(list[k].price);
  }
  // Four swatches in a row; more than that is a catalogue the sheet was not laid out for.
  if (list.size() > swatches.size())
    Debug::LogWarning(m_.variant().CategoryName(category) + " item " + std::to_string(item) + " has " +
                      std::to_string(list.size()) + " colours; the sheet shows the first " +
                      std::to_string(swatches.size()));
  // The test for -1 comes before the cast, which would turn it into a huge index.
  const bool offering = offerVariant >= 0 && static_cast<size_t>(offerVariant) < list.size();
  const int named = offering ? offerVariant : worn;
  m_.VariantOfferIcon->sprite = Sprite::Trimmed(ColourSprite(category, item, named));
  // The bounds test also covers an empty list, where even colour 0 has no entry and the name stays
  // blank.
  m_.VariantOfferName->text = static_cast<size_t>(named) < list.size() ? list[static_cast<size_t>(named)].name : "";
  m_.VariantOfferPrice->text = offering ? std::to_string(list[static_cast<size_t>(offerVariant)].price) : "";
  GameObject* card = m_.VariantOffer->Find("Card");
  if (GameObject* tag = card->Find("PriceTag")) tag->SetActive(offering);
  if (GameObject* buy = card->Find("BuyBtn")) buy->SetActive(offering);
  // Alone, the close button sits in the middle.
  if (GameObject* close = card->Find("CloseBtn")) close->transform.localPosition.x = offering ? -140.f : 0.f;
  if (GameObject* title = card->Find("Title"))
    if (Text* t = title->GetComponent<Text>()) t->text = offering ? "New colour" : "Colours";
}

void ColourStage::BuyVariant() {
  GUARD_FAIL_IF(offerVariant < 0 || !m_.variant().IsCategory(offerCategory), "no colour is on offer");
  // Copied out first, because CloseVariantOffer sets all three fields to -1.
  const int category = offerCategory, item = offerItem, variant = offerVariant;
  CloseVariantOffer();
  const std::string& mode = m_.variant().sceneName;
  const std::string& name = m_.variant().CategoryName(category);
  // Balance before the purchase, the starting number for the coin count further down.
  const int32_t before = SaveData::Instance().Coins;
  const auto list = ColourVariants::List(SaveData::Instance(), mode, name, item);
  switch (ColourVariants::Buy(mode, name, item, variant)) {
    case ColourVariants::BuyResult::Bought:
    // Takes the same path as a purchase: the colour is worn and the item put on.
    case ColourVariants::BuyResult::AlreadyOwned:
      break;
    case ColourVariants::BuyResult::NotEnoughCoins:
      // Kept for the panel that opens next; Redraw sets it back to 0.
      shortfallPrice_ = list[static_cast<size_t>(variant)].price;
      m_.uIElements.CoinNotAvailablePanel->SetActive(true);
      return;
    case ColourVariants::BuyResult::ItemNotOwned:
    case ColourVariants::BuyResult::NoSuchVariant:
      Debug::LogWarning(m_.variant().name + ": colour " + std::to_string(variant) + " of " + name + " item " +
                        std::to_string(item) + " cannot be unlocked now");
      return;
  }
  m_.purchaseSFX->Play();
  // The step opens after Buy has finished, so it spans the wearing and the put-on but not the
  // purchase.
  m_.visit().BeginStep();
  ColourVariants::Wear(mode, name, item, variant);
  m_.dressing().SelectItemAt(category, item);
  m_.visit().EndStep();
  m_.tools().Refresh();
  // The count ends at the balance before any collection prize is paid; ShowBalance at the end then
  // brings in the prize.
  CoinCount::Show(m_.TotalCoins, before, SaveData::Instance().Coins);
  const DressUpCategory& cat = m_.categories[category];
  if (static_cast<size_t>(item) < cat.Dots.size() && static_cast<size_t>(variant) < cat.Dots[item].dots.size())
    UnlockBurst::At(cat.Dots[item].dots[variant]->gameObject());
  // A colour may complete a set's colour tier; its prize is paid (and saved) at once.
  Collections::PayCompleted();
  m_.ShowBalance();
}

// The -1 values also shut the other methods: DrawSheet returns at once, and PickColour and
// BuyVariant refuse until a new sheet or offer is opened.
void ColourStage::CloseVariantOffer() {
  offerCategory = offerItem = offerVariant = -1;
  m_.VariantOffer->SetActive(false);
}

// Recolours the pictures of the opponent's picks and nothing else: ownership is not asked and no
// choice is written to the save.
void ColourStage::ColourOpponent(const std::vector<ContestRules::OpponentPick>& picks) {
  // The run's seed and the contest's number start the stream, so a seed repeats its colours.
  std::mt19937_64 stream(Random::Seed() * 0x9E3779B97F4A7C15ull +
                         static_cast<uint64_t>(SaveData::Instance().LevelIndex));
  for (const ContestRules::OpponentPick& pick : picks) {
    if (!m_.variant().IsCategory(pick.category)) continue;
    const DressUpCategory& cat = m_.categories[pick.category];
    const int i = pick.position;
    // Picks without colours are skipped before a number is drawn, so they do not shift the colours
    // of later picks. It also keeps the remainder below from dividing by zero.
    if (i < 0 || static_cast<size_t>(i) >= cat.Colours.size() || cat.Colours[i].empty()) continue;
    // The remainder keeps the colour inside the list: with four colours a draw of 10 gives colour
    // 2.
    const int colour = static_cast<int>(stream() % cat.Colours[i].size());
    if (SpritePtr picture = ColourSprite(pick.category, i, colour))
      m_.oppoElements.Images[pick.category]->sprite = picture;
  }
}
