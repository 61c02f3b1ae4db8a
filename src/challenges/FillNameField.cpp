// The saved name in the profile panel's field, each time the panel opens.
#include "challenges/FillNameField.h"

#include "platform/ui/Text.h"
#include "progress/SaveData.h"

void FillNameField::OnEnable() {
  const SaveData& save = SaveData::Instance();
  if (field && save.ProfileCreated) field->text = save.ProfileName.substr(0, kMaxNameLength);
}
