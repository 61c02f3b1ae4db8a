/*
 * Fills the item strips of a dress-up mode and turns taps on them into worn items or unlock
 * requests. SetInitialValues must run first: it gathers the buttons, brings their locks in line
 * with the progress record and connects their clicks. SelectedCatagory then opens a strip, and a
 * tap runs through SelectItem and SelectItemAt to CheckSelectedItem, which dresses the character
 * or hands a locked item to the unlock stage. GetItemsInfo redraws the strip afterwards. The open
 * category, the buttons and the pictures are held by the mode, and the look by its visit.
 */
#include "dressup/DressingStage.h"

#include "dressup/ColourStage.h"
#include "dressup/DressUpMode.h"
#include "dressup/DressingTools.h"
#include "dressup/UnlockStage.h"
#include "kit/ItemInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Guard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Kite_SaveLoad.h"

const Component* DressingStage::guardSubject() const { return &m_; }

// ---------------------------------------------------------------- the catalogue

void DressingStage::SetInitialValues() {
  const DressUpVariant& v = m_.variant();
  for (int c = 0; c < v.Count(); ++c) {
    DressUpCategory& cat = m_.categories[c];
    auto found = m_.uIElements.Scrollers[c]->GetComponentsInChildren<ItemInfo>(false);
    // A button's place in this list is its item index, used for the lock list and the pictures
    // too. The buttons are appended, so a second run would list them twice.
    cat.List.insert(cat.List.end(), found.begin(), found.end());
    if (std::vector<bool>* locks = m_.visit().Locks(c))
      SetupItemData(*locks, cat.List);
    else
      Debug::LogError(v.name + ": the progress record has no lock list " + v.CategoryName(c));
    SetItemIcon(c);
  }
  // Saved after the loop, since SetupItemData may have lengthened the lock lists.
  Kite_SaveLoad::SaveProgress();
}

void DressingStage::SetupItemData(std::vector<bool>& unlockItems, std::vector<ItemInfo*>& items) {
  // Items the record does not know yet bring their own lock state; known entries stay. With
  // {false} saved and three items marked true, true, false, the list becomes {false, true, false}.
  for (size_t i = 0; i < items.size(); ++i)
    if (i >= unlockItems.size()) unlockItems.push_back(items[i]->isLocked);
  // From here the record overrules the button, so the first item of that example opens although it
  // was marked locked.
  for (size_t i = 0; i < items.size(); ++i) items[i]->isLocked = unlockItems[i];
  for (size_t i = 0; i < items.size(); ++i) {
    int index = static_cast<int>(i);
    // The index is captured by value, giving each button its own position. The mode is captured by
    // pointer and must outlive the buttons' listeners.
    items[i]->itemBtn->onClick.AddListener([mode = &m_, index] {
      mode->selectedIndex = index;
      mode->SelectItem(index);
    });
  }
}

void DressingStage::SetItemIcon(int category) {
  DressUpCategory& cat = m_.categories[category];
  // Stops at the shorter list, as buttons and pictures may differ in number.
  for (size_t i = 0; i < cat.List.size() && i < cat.Sprites.size(); ++i) {
    // The button shows the worn picture, in the colour it is worn in, cut to its visible part.
    if (cat.Sprites[i])
      cat.List[i]->itemIcon->sprite = Sprite::Trimmed(m_.colours().WornSprite(category, static_cast<int>(i)));
  }
}

void DressingStage::GetItemsInfo() {
  // No category may be open yet, and then there is no strip to redraw.
  if (!m_.variant().IsCategory(m_.selectedItem)) return;
  SetItemsInfo(m_.categories[m_.selectedItem].List, WornIndex(m_.selectedItem));
  m_.colours().Redraw(m_.selectedItem);
}

int DressingStage::WornIndex(int category) const {
  if (!m_.variant().IsCategory(category)) return -1;
  // A hidden layer counts as not worn. After a dress hides the top, the visit still remembers the
  // top's item, but its strip marks none.
  if (!m_.playerElements.Images[category]->gameObject()->activeSelf()) return -1;
  return m_.visit().look[category].worn;
}

// The selected background marks the worn item, so a strip never points at an item the character
// does not wear; selectedIndex still names the button tapped last.
void DressingStage::SetItemsInfo(std::vector<ItemInfo*>& items, int wornIndex) {
  for (size_t i = 0; i < items.size(); ++i) {
    ItemInfo& item = *items[i];
    // A wornIndex of -1 equals no position, so every button gets the default background.
    item.btnBG->sprite = static_cast<int>(i) == wornIndex ? m_.selectionSelectedSprite : m_.selectionDefaultSprite;
    if (!item.isLocked) {
      item.videoSlot->SetActive(false);
      // An item open for video and coins alike shows the video slot, the same precedence as in
      // CheckSelectedItem.
      item.coinSlot->SetActive(false);
    } else if (item.videoUnlock) {
      item.videoSlot->SetActive(true);
      item.coinSlot->SetActive(false);
    } else if (item.coinsUnlock) {
      item.videoSlot->SetActive(false);
      item.coinSlot->SetActive(true);
      item.unlockCoins->text = std::to_string(item.requiredCoins);
    }
  }
}

// ---------------------------------------------------------------- dressing

void DressingStage::DisableScrollers() {
  // Clears every category button and strip, so callers need not know which one was open. The
  // mode's selectedItem is left alone.
  for (Image* img : m_.CategoryImage) img->sprite = m_.CategoryDefaultBtnSprites;
  for (GameObject* s : m_.uIElements.Scrollers) s->SetActive(false);
}

void DressingStage::SelectedCatagory(int index) {
  const DressUpVariant& v = m_.variant();
  GUARD_FAIL_IF(!v.IsCategory(index), "there is no category " + std::to_string(index) + " (" + v.name + " has 0 to " +
                                          std::to_string(v.Count() - 1) + ")");
  DisableScrollers();
  m_.CategorySFX->Play();
  m_.CategoryImage[index]->sprite = m_.CategorySelectedBtnSprites;
  // Must be set before GetItemsInfo, which redraws whichever category this names.
  m_.selectedItem = index;
  m_.uIElements.Scrollers[index]->SetActive(true);
  m_.MoveCharacter(v.FramingFor(index), 0.5f);
  GetItemsInfo();
}

void DressingStage::ReverseCategoryScroller() {
  // Closes the strip only on screen; selectedItem still names the category opened last.
  DisableScrollers();
  m_.uIElements.CategoryScroller->SetActive(true);
  m_.uIElements.BackBtn->SetActive(false);
}

// The item buttons set selectedIndex to their position before calling; a caller naming another
// position (the driver) selects that one.
void DressingStage::SelectItem(int index) {
  const DressUpVariant& v = m_.variant();
  GUARD_FAIL_IF(!v.IsCategory(m_.selectedItem), "no category is open");
  // Counts buttons, not pictures, so a button without a picture is still a valid choice.
  const int size = static_cast<int>(m_.categories[m_.selectedItem].List.size());
  GUARD_FAIL_IF(index < 0 || index >= size, "there is no item " + std::to_string(index) + " in " +
                                                v.CategoryName(m_.selectedItem) + " (0 to " +
                                                std::to_string(size - 1) + ")");
  m_.selectedIndex = index;
  SelectItemAt(m_.selectedItem, index);
}

void DressingStage::SelectItemAt(int category, int index) {
  m_.itemSelectSFX->Play();
  if (m_.variant().IsCategory(category)) CheckSelectedItem(category, index);
  // Redrawn after the item is handled, so that the mark and lock slots show the outcome; the
  // balance and the tools follow for the same reason.
  GetItemsInfo();
  m_.ShowBalance();
  m_.tools().Refresh();
}

void DressingStage::ShowLayer(int category, bool on) {
  // Layer changes are passed in unfiltered, so a value that is no category is ignored here, as it
  // is in DressUpVisit::Wear.
  if (!m_.variant().IsCategory(category)) return;
  m_.playerElements.Images[category]->gameObject()->SetActive(on);
}

void DressingStage::CheckSelectedItem(int category, int index) {
  m_.rewardType = DressUpMode::RewardType::SelectionItem;
  DressUpCategory& cat = m_.categories[category];
  if (index < 0 || static_cast<size_t>(index) >= cat.List.size()) return;
  ItemInfo* item = cat.List[index];
  // Noted before the lock is tested, so these fields name the tapped item also when it is locked
  // and the unlock stage takes over.
  m_.tempItem = item;
  m_.tempCategory = category;
  m_.tempIndex = index;
  if (!item->isLocked) {
    Image* image = m_.playerElements.Images[category];
    // A strip may hold more buttons than its catalogue has pictures: such a button wears nothing.
    if (static_cast<size_t>(index) < cat.Sprites.size() && cat.Sprites[index]) {
      DressUpVisit& visit = m_.visit();
      // The visit changes first and the scene then repeats its layer changes, which keeps the two
      // in step. The strip size that the rank is worked out from is the number of buttons.
      for (auto [layer, on] : visit.PutOn(category, index, static_cast<int>(cat.List.size()))) ShowLayer(layer, on);
      // The visit must have the new item before it is asked whether the look is complete.
      if (m_.variant().showsPreview && visit.Complete()) m_.uIElements.Preview->SetActive(true);
      // Off and on again: a layer hidden in the layout appears, and what its activation starts restarts.
      image->gameObject()->SetActive(false);
      image->gameObject()->SetActive(true);
      image->sprite = m_.colours().WornSprite(category, index);
    }
    // Reached for every unlocked item, even one without a picture to wear.
    if (m_.variant().checksInterstitial) m_.CheckInterstitialAD();
  } else if (item->videoUnlock) {
    m_.unlocks().CheckVideoStatus();
  } else if (item->coinsUnlock) {
    m_.unlocks().UnlockCoinsItem(*item);
  }
}

void DressingStage::BGChange() {
  const int32_t i = m_.BGIndex;
  // An empty list also ends here, so the remainder below never divides by zero.
  if (i < 0 || static_cast<size_t>(i) >= m_.BGSprites.size() || !m_.BGSprites[i]) return;
  m_.SetBackground(m_.BGSprites[i]);
  // The index names the picture to show next: with three pictures and index 2, the third is shown
  // and the index returns to 0.
  m_.BGIndex = (i + 1) % static_cast<int32_t>(m_.BGSprites.size());
}
