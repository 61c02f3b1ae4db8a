// Selection, the dressing stage of a visit. The catalogue: item buttons gathered from the strips,
// joined with the saved lock lists (which only grow), wired to the item selection, given their
// pictures, and redrawn with the selected background and the video or coin badge of each locked
// item. Dressing: opening a category (highlight, strip, framing tween), closing the item strip,
// putting an unlocked item on with its rank, the completeness flags and the dress/top/bottom layer
// rules, and the background button. Locked items lead to the unlock paths (DressUpUnlocks.cpp).
#include "dressup/DressUpMode.h"

#include "dressup/ContestRules.h"
#include "kit/ItemInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Guard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/SaveData.h"

// ---------------------------------------------------------------- the catalogue

std::vector<bool>* DressUpMode::LockList(int category) {
  if (!variant_->IsCategory(category)) return nullptr;
  return variant_->lockList(SaveData::Instance(), variant_->CategoryName(category));
}

void DressUpMode::SetInitialValues() {
  for (int c = 0; c < variant_->Count(); ++c) {
    DressUpCategory& cat = categories[c];
    if (GameObject* scroller = uIElements.Scrollers[c]) {
      auto found = scroller->GetComponentsInChildren<ItemInfo>(false);
      cat.List.insert(cat.List.end(), found.begin(), found.end());
    }
    if (std::vector<bool>* locks = LockList(c))
      SetupItemData(*locks, cat.List);
    else
      Debug::LogError(variant_->name + ": the progress record has no lock list " + variant_->CategoryName(c));
    SetItemIcon(cat.List, cat.Sprites);
  }
  Kite_SaveLoad::SaveProgress();
}

void DressUpMode::SetupItemData(std::vector<bool>& unlockItems, std::vector<ItemInfo*>& _ItemsInfo) {
  if (_ItemsInfo.empty()) return;
  for (size_t i = 0; i < _ItemsInfo.size(); ++i)
    if (i >= unlockItems.size()) unlockItems.push_back(_ItemsInfo[i] ? _ItemsInfo[i]->isLocked : true);
  for (size_t i = 0; i < _ItemsInfo.size(); ++i)
    if (_ItemsInfo[i]) _ItemsInfo[i]->isLocked = unlockItems[i];
  for (size_t i = 0; i < _ItemsInfo.size(); ++i) {
    if (!_ItemsInfo[i] || !_ItemsInfo[i]->itemBtn) continue;
    int index = static_cast<int>(i);
    _ItemsInfo[i]->itemBtn->onClick.AddListener([this, index] {
      selectedIndex = index;
      SelectItem(index);
    });
  }
}

void DressUpMode::SetItemIcon(std::vector<ItemInfo*>& refList, const std::vector<SpritePtr>& btnIcons) {
  for (size_t i = 0; i < refList.size(); ++i) {
    if (i >= btnIcons.size() || !btnIcons[i] || !refList[i] || !refList[i]->itemIcon) continue;
    // The button shows the worn picture cut to its visible part.
    refList[i]->itemIcon->sprite = Sprite::Trimmed(btnIcons[i]);
  }
}

void DressUpMode::GetItemsInfo() {
  if (!variant_->IsCategory(selectedItem)) return;
  SetItemsInfo(categories[selectedItem].List, WornIndex(selectedItem));
}

int32_t DressUpMode::WornIndex(int category) const {
  if (!variant_->IsCategory(category)) return -1;
  const Image* layer = playerElements.Images[category];
  if (!layer || !layer->gameObject()->activeSelf()) return -1;
  return categories[category].worn;
}

// The selected background marks the worn item, so a strip never points at an item the character
// does not wear; selectedIndex still names the button tapped last.
void DressUpMode::SetItemsInfo(std::vector<ItemInfo*>& _ItemInfo, int32_t wornIndex) {
  for (size_t i = 0; i < _ItemInfo.size(); ++i) {
    ItemInfo* item = _ItemInfo[i];
    if (!item) continue;
    if (item->btnBG)
      item->btnBG->sprite = static_cast<int32_t>(i) == wornIndex ? selectionSelectedSprite : selectionDefaultSprite;
    if (!item->isLocked) {
      if (item->videoSlot) item->videoSlot->SetActive(false);
      if (item->coinSlot) item->coinSlot->SetActive(false);
    } else if (item->videoUnlock) {
      if (item->videoSlot) item->videoSlot->SetActive(true);
      if (item->coinSlot) item->coinSlot->SetActive(false);
    } else if (item->coinsUnlock) {
      if (item->videoSlot) item->videoSlot->SetActive(false);
      if (item->coinSlot) {
        item->coinSlot->SetActive(true);
        if (item->unlockCoins) item->unlockCoins->text = std::to_string(item->requiredCoins);
      }
    }
  }
}

// ---------------------------------------------------------------- dressing

void DressUpMode::DisableScrollers() {
  for (Image* img : CategoryImage)
    if (img) img->sprite = CategoryDefaultBtnSprites;
  for (GameObject* s : uIElements.Scrollers)
    if (s) s->SetActive(false);
}

void DressUpMode::SelectedCatagory(int index) {
  GUARD_FAIL_IF(!variant_->IsCategory(index), "there is no category " + std::to_string(index) + " (" +
                                                  variant_->name + " has 0 to " +
                                                  std::to_string(variant_->Count() - 1) + ")");
  DisableScrollers();
  if (CategorySFX) CategorySFX->Play();
  if (index >= 0 && static_cast<size_t>(index) < CategoryImage.size() && CategoryImage[index])
    CategoryImage[index]->sprite = CategorySelectedBtnSprites;
  if (variant_->IsCategory(index)) {
    selectedItem = index;
    if (GameObject* s = uIElements.Scrollers[index]) s->SetActive(true);
    MoveCharacter(variant_->FramingFor(index), 0.5f);
  }
  GetItemsInfo();
}

void DressUpMode::ReverseCategoryScroller() {
  DisableScrollers();
  if (uIElements.CategoryScroller) uIElements.CategoryScroller->SetActive(true);
  if (uIElements.BackBtn) uIElements.BackBtn->SetActive(false);
}

// The item buttons set selectedIndex to their position before calling; a caller naming another
// position (the driver) selects that one.
void DressUpMode::SelectItem(int index) {
  GUARD_FAIL_IF(!variant_->IsCategory(selectedItem), "no category is open");
  const int size = static_cast<int>(categories[selectedItem].List.size());
  GUARD_FAIL_IF(index < 0 || index >= size, "there is no item " + std::to_string(index) + " in " +
                                                variant_->CategoryName(selectedItem) + " (0 to " +
                                                std::to_string(size - 1) + ")");
  selectedIndex = index;
  SelectItemAt(selectedItem, index);
}

void DressUpMode::SelectItemAt(int category, int index) {
  if (itemSelectSFX) itemSelectSFX->Play();
  if (variant_->IsCategory(category)) CheckSelectedItem(category, index);
  GetItemsInfo();
  ShowBalance();
}

void DressUpMode::ShowLayer(int category, bool on) {
  if (!variant_->IsCategory(category)) return;
  if (Image* img = playerElements.Images[category]) img->gameObject()->SetActive(on);
}

void DressUpMode::ApplyCategoryStep(int category) {
  const DressUpVariant& v = *variant_;
  const bool twoPiece = v.twoPieceLayers && (category == v.top || category == v.bottom);
  if (category == v.dress || twoPiece || v.SetsDress(category)) {
    IsDressTrue = true;
  } else if (category == v.hair) {
    IsHairTrue = true;
  } else if (category == v.shoes) {
    IsShoesTrue = true;
  }
  for (auto [layer, on] : ContestRules::LayerChanges(v, category)) ShowLayer(layer, on);
}

void DressUpMode::CheckSelectedItem(int category, int index) {
  rewardType = RewardType::SelectionItem;
  DressUpCategory& cat = categories[category];
  if (index < 0 || static_cast<size_t>(index) >= cat.List.size()) return;
  ItemInfo* item = cat.List[index];
  tempItem = item;
  tempCategory = category;
  tempIndex = index;
  if (!item) return;
  if (!item->isLocked) {
    Image* image = playerElements.Images[category];
    bool havePicture = static_cast<size_t>(index) < cat.Sprites.size() && cat.Sprites[index];
    if (havePicture && image) {
      ApplyCategoryStep(category);
      cat.Rank = GetRank(index, static_cast<int32_t>(cat.List.size()));
      if (variant_->showsPreview && IsDressTrue && IsHairTrue && IsShoesTrue && uIElements.Preview)
        uIElements.Preview->SetActive(true);
      // Off and on again: a layer hidden in the layout appears, and what its activation starts restarts.
      image->gameObject()->SetActive(false);
      image->gameObject()->SetActive(true);
      image->sprite = cat.Sprites[index];
      cat.worn = index;
    }
    if (variant_->checksInterstitial) CheckInterstitialAD();
  } else if (item->videoUnlock) {
    CheckVideoStatus();
  } else if (item->coinsUnlock) {
    UnlockCoinsItem(*item);
  }
}

void DressUpMode::BGChange() {
  if (BGIndex < 0 || static_cast<size_t>(BGIndex) >= BGSprites.size() || !BGSprites[BGIndex]) return;
  SetBackground(BGSprites[BGIndex]);
  BGIndex = (BGIndex + 1) % static_cast<int32_t>(BGSprites.size());
}
