// Dressing: opening a category (highlight, strip, framing tween), closing the item strip, putting
// an unlocked item on with its rank, the completeness flags and the dress/top/bottom layer rules,
// and the background button. Locked items lead to the unlock paths.
#include "dressup/DressUpMode.h"

#include "kit/ItemInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"

void DressUpMode::DisableScrollers() {
  for (Image* img : CategoryImage)
    if (img) img->sprite = CategoryDefaultBtnSprites;
  for (GameObject* s : uIElements.Scrollers)
    if (s) s->SetActive(false);
}

void DressUpMode::SelectedCatagory(int index) {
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

void DressUpMode::SelectItem(int) { SelectItemAt(selectedItem, selectedIndex); }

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
  if (category == v.dress) {
    IsDressTrue = true;
    if (v.twoPieceLayers) {
      ShowLayer(v.top, false);
      ShowLayer(v.dress, true);
      ShowLayer(v.bottom, false);
    }
  } else if (v.twoPieceLayers && (category == v.top || category == v.bottom)) {
    IsDressTrue = true;
    ShowLayer(v.top, true);
    ShowLayer(v.bottom, true);
    ShowLayer(v.dress, false);
  } else if (v.SetsDress(category)) {
    IsDressTrue = true;
  } else if (category == v.hair) {
    IsHairTrue = true;
  } else if (category == v.shoes) {
    IsShoesTrue = true;
  }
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
