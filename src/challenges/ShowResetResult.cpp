// The reset's outcome, in coins and open levels, each time its panel opens.
#include "challenges/ShowResetResult.h"

#include "platform/ui/Text.h"
#include "progress/SaveData.h"

void ShowResetResult::OnEnable() {
  if (!message) return;
  const SaveData& save = SaveData::Instance();
  message->text = "The save file was erased and written again from the game in play: " + std::to_string(save.Coins) +
                  (save.Coins == 1 ? " coin, " : " coins, ") + std::to_string(save.LevelsUnlocked) +
                  (save.LevelsUnlocked == 1 ? " level open." : " levels open.");
}
