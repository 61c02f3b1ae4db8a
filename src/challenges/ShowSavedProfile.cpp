// The saved profile on the challenges menu's card, filled in once.
#include "challenges/ShowSavedProfile.h"

#include "challenges/Kite_MainMenu.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/SaveData.h"

void ShowSavedProfile::Update() {
  if (done_ || !menu) return;
  // Set before the checks below, so a profile without a usable avatar is not tried again every
  // frame.
  done_ = true;
  const SaveData& save = SaveData::Instance();
  if (save.ProfileCreated && menu->menu_UI.profileName) menu->menu_UI.profileName->text = save.ProfileName;
  // With eight pictures 0 to 7 pass; -1 or 8 leaves both images as laid out, the name being
  // already set.
  if (save.SelectedAvatar < 0 || static_cast<size_t>(save.SelectedAvatar) >= menu->playerAvatars.size()) return;
  for (Image* img : {menu->menu_UI.profileImg, menu->menu_UI.ReplaceableAvatar})
    if (img) img->sprite = menu->playerAvatars[save.SelectedAvatar];
}
