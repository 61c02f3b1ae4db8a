/*
 * Reports a dress-up mode's screen objects to a Reflector by name, in a sequence that partly
 * follows the mode's description, so variant must be set before Reflect runs.
 */
#include "dressup/DressUpElements.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

void DressUpElements::Reflect(Reflector& r) {
  r.Field("GamePanel", GamePanel);
  r.Field("WarningPanel", WarningPanel);
  r.Field("SubmitPanel", SubmitPanel);
  r.Field("ScorePanel", ScorePanel);
  r.Field("LevelCompletePanel", LevelCompletePanel);
  r.Field("CoinNotAvailablePanel", CoinNotAvailablePanel);
  r.Field("VideoNotAvailablePanel", VideoNotAvailablePanel);
  r.Field("WaitPanel", WaitPanel);
  r.Field("AdPanel", AdPanel);
  r.Field("ObjectOff", ObjectOff);
  r.Field("AllScroller", AllScroller);
  r.Field("CategoryScroller", CategoryScroller);
  r.Field("ItemsScroller", ItemsScroller);
  // RecordOrder decides only the sequence; c is still the category value, and the index is
  // unchecked, so Scrollers must already hold a slot for it.
  for (int c : variant->RecordOrder()) r.Object(variant->Names(c).Scroller.c_str(), Scrollers[c]);
  // Both branches report the same two fields; only their order differs.
  if (variant->previewBeforeAllButtons) {
    r.Field("Preview", Preview);
    r.Field("AllButtons", AllButtons);
  } else {
    r.Field("AllButtons", AllButtons);
    r.Field("Preview", Preview);
  }
  r.Field("BlueSlot", BlueSlot);
  r.Field("CoinSlot", CoinSlot);
  r.Field("VideoSlot", VideoSlot);
  r.Field("BackBtn", BackBtn);
  r.Field("Winner", Winner);
  r.Field("Loser", Loser);
  r.Field("BGImage", BGImage);
}
