// Speaker button and sound settings panel.
#include "kit/SoundSettings.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/ProgressOnce.h"
#include "progress/SaveData.h"

namespace {
// Speaker glyphs of DejaVu Sans: a note while anything sounds, a crossed note when all is off.
constexpr const char* kSpeakerOn = "\u266B";
// U+0338 is a combining stroke drawn over the character before it, so it must follow the note.
constexpr const char* kSpeakerOff = "\u266B\u0338";
}  // namespace

void SoundSettings::Start() {
  // The switches shown are the saved ones, whichever screen of the run came first.
  LoadProgressOnce();
  // Comes after the load because the labels are filled from SaveData.
  Refresh();
}

void SoundSettings::ToggleSpeaker() {
  SaveData& save = SaveData::Instance();
  const bool anyOn = save.isSound || save.isMusic;
  // Both switches get the same value, so a mixed state is not remembered: with sound on and music
  // off, one press turns both off and the next turns both on.
  save.isSound = save.isMusic = !anyOn;
  Apply();
}

void SoundSettings::ToggleSound() {
  SaveData::Instance().isSound = !SaveData::Instance().isSound;
  Apply();
}

void SoundSettings::ToggleMusic() {
  SaveData::Instance().isMusic = !SaveData::Instance().isMusic;
  Apply();
}

void SoundSettings::OpenSettings() {
  // SaveData is shared, so the labels are brought up to date before the panel shows.
  Refresh();
  if (panel) panel->SetActive(true);
}

void SoundSettings::CloseSettings() {
  if (panel) panel->SetActive(false);
}

// Each toggle changes SaveData first and then calls this, so the save and the labels both see the
// new value.
void SoundSettings::Apply() {
  Kite_SaveLoad::SaveProgress();
  Refresh();
}

// Every label may be null, as on a screen with only the speaker button. The crossed note needs
// both switches off; music alone keeps the plain one.
void SoundSettings::Refresh() {
  const SaveData& save = SaveData::Instance();
  if (speakerLabel) speakerLabel->text = save.isSound || save.isMusic ? kSpeakerOn : kSpeakerOff;
  if (soundLabel) soundLabel->text = std::string("Sound: ") + (save.isSound ? "On" : "Off");
  if (musicLabel) musicLabel->text = std::string("Music: ") + (save.isMusic ? "On" : "Off");
}

void SoundSettings::Reflect(Reflector& r) {
  r.Field("speakerLabel", speakerLabel);
  r.Field("panel", panel);
  r.Field("soundLabel", soundLabel);
  r.Field("musicLabel", musicLabel);
}

const OpTable* SoundSettings::Ops() const {
  // The table holds member pointers and no object, so one static copy serves every instance and
  // the returned pointer stays valid.
  static const OpTable ops = OpTable()
                                 .Add("ToggleSpeaker", &SoundSettings::ToggleSpeaker)
                                 .Add("ToggleSound", &SoundSettings::ToggleSound)
                                 .Add("ToggleMusic", &SoundSettings::ToggleMusic)
                                 .Add("OpenSettings", &SoundSettings::OpenSettings)
                                 .Add("CloseSettings", &SoundSettings::CloseSettings);
  return &ops;
}
