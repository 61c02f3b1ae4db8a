// The dressing stage of a visit. The catalogue: item buttons gathered from the strips, joined with
// the saved lock lists (which only grow), wired to the item selection, given their pictures, and
// redrawn with the selected background and the video or coin badge of each locked item.
// Dressing: opening a category (highlight, strip, framing tween), closing the item strip, putting
// an unlocked item on (the visit's look records it), the layer rules, and the background button.
// Locked items lead to the unlock paths (UnlockStage).
#pragma once
#include <vector>

class Component;
class DressUpMode;
class ItemInfo;

class DressingStage {
 public:
  explicit DressingStage(DressUpMode& mode) : m_(mode) {}

  // The visit's first frame: gathers the item buttons, joins them with the lock lists (saved at
  // once, so new positions are kept) and gives them their pictures.
  void SetInitialValues();
  // Redraws the open category's buttons.
  void GetItemsInfo();

  void SelectedCatagory(int index);
  void ReverseCategoryScroller();
  void SelectItem(int index);
  // The category and position are explicit so the video reward can name its item.
  void SelectItemAt(int category, int index);
  void BGChange();
  void ShowLayer(int category, bool on);
  // Refusals name the controller.
  const Component* guardSubject() const;

 private:
  void SetupItemData(std::vector<bool>& unlockItems, std::vector<ItemInfo*>& items);
  void SetItemIcon(int category);
  // The item of `category` that the player's character shows now, or -1: nothing worn there, or
  // its layer hidden (a dress hides the top and bottom, and the reverse).
  int WornIndex(int category) const;
  void SetItemsInfo(std::vector<ItemInfo*>& items, int wornIndex);
  void CheckSelectedItem(int category, int index);
  void DisableScrollers();

  DressUpMode& m_;
};
