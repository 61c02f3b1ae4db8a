// The sound controls of the main menu and the dressing screen: a speaker button that turns sound
// and music off together (or back on), and (on the menu) a settings panel with the two switches
// apart. Each change is saved at once; the
// audio layer reads the saved switches, so every screen obeys them without code of its own.
// Leans on SaveData and Kite_SaveLoad.
#pragma once
#include "platform/engine/Component.h"

class GameObject;
class Text;

class SoundSettings : public Component {
 public:
  Text* speakerLabel = nullptr;  // the speaker button's glyph: sounding, or struck through
  GameObject* panel = nullptr;   // the settings panel, hidden in the layout
  Text* soundLabel = nullptr;    // "Sound: On" / "Sound: Off"
  Text* musicLabel = nullptr;    // "Music: On" / "Music: Off"

  // The speaker: both off when either is on, else both on.
  void ToggleSpeaker();
  void ToggleSound();
  void ToggleMusic();
  void OpenSettings();
  void CloseSettings();

  std::string TypeName() const override { return "SoundSettings"; }
  void Reflect(Reflector& r) override;
  const OpTable* Ops() const override;

 protected:
  void Start() override;

 private:
  // Saves the record and shows the switches as they now are.
  void Apply();
  void Refresh();
};
