// Layout of "KiteMainMenu", the level-based challenges' own menu (reached from the game's main
// menu): balance, profile card, play, settings toggles, control side, help, reset, quit and home.
// Leans on Kite_MainMenu, ScreenKit and ChallengeParts.
#include <memory>
#include "challenges/ChallengeParts.h"
#include "challenges/FillNameField.h"
#include "challenges/Kite_MainMenu.h"
#include "challenges/Layouts.h"
#include "challenges/MarkChosenAvatar.h"
#include "challenges/ShowResetResult.h"
#include "challenges/ShowSavedProfile.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "progress/SaveData.h"

namespace {
using namespace Layout;
using namespace ScreenKit;
using namespace ChallengeParts;

// The avatar loop loads art/avatars/avatar_00.svg to avatar_07.svg and places them four to a row.
// A higher count needs pictures with the next numbers and more room: a third row would land at y
// -396, on the chosen face and the name field.
constexpr int kAvatars = 8;
// Shared with FillNameField so that both go by one limit. The letter and space keys check it
// before they append, so typing simply stops there.
constexpr size_t kMaxNameLength = FillNameField::kMaxNameLength;

// A settings toggle: a caption and two indicators, "On" and "Off", of which one shows; the
// toggle's own (transparent) button takes the tap.
Button* MakeToggle(GameObject* parent, const std::string& name, const std::string& caption, Vector2 pos,
                   GameObject** on, GameObject** off) {
  // Has no art and zero alpha: it is only there to give the button its 180 by 120 area and to
  // parent the caption and both indicators.
  Image* bg = Picture(parent, name, "", pos, {180, 120}, kCenter, Color(1, 1, 1, 0));
  Button* b = bg->gameObject()->AddComponent<Button>();
  Label(bg->gameObject(), "Caption", caption, 26, {0, -4}, {180, 36}, kInk, kTop)->bold = true;
  auto indicator = [&](const std::string& n, const std::string& art, const std::string& text, Color tint) {
    Image* pic = Picture(bg->gameObject(), n, art, {0, 8}, {160, 64}, kBottom, tint);
    // The indicators lie over the toggle's area, so they are kept out of hit testing and leave the
    // tap to the button on the background.
    pic->raycastTarget = false;
    Text* t = Label(pic->gameObject(), "Label", text, 28, {0, 0}, {160, 64});
    t->bold = true;
    t->outline = 2;
    t->outlineColor = Color(0, 0, 0, 0.35f);
    return pic->gameObject();
  };
  *on = indicator("On", "art/ui/button_green.svg", "ON", Color::White());
  *off = indicator("Off", "art/ui/button_pink.svg", "OFF", Color(0.7f, 0.65f, 0.75f));
  // Both indicators are still active at this point. The caller gets them through on and off, and
  // the menu decides from the saved settings which of the two shows.
  return b;
}




// Builds the panel and hands the menu its avatar pictures, chosen face, name label and panel
// pointer. The menu component must exist already; its menuPanel is read only when the close button
// is tapped.
void BuildProfilePanel(GameObject* canvas, Kite_MainMenu* menu) {
  Image* dim = Panel(canvas, "ProfilePanel", kDim);
  GameObject* panel = dim->gameObject();
  // Tall enough for finger-sized keys: 82 logical px is 44 CSS px on a 390 CSS px wide phone.
  const Vector2 cardSize{660, 1180};
  Image* card = Picture(panel, "Card", "art/ui/panel.svg", {0, 0}, cardSize, kCenter, kCream);
  GameObject* c = card->gameObject();
  MakeRibbonTitle(c, "Title", "YOUR PROFILE", 50, cardSize);

  // Avatar choices, two rows of four; the ring behind marks the chosen one.
  Image* ring = Picture(c, "ChosenAvatar", "art/ui/category_button_selected.svg", {0, 0}, {122, 122}, kTop);
  // The ring sits at an avatar's place, so it must not catch the tap meant for that avatar.
  ring->raycastTarget = false;
  auto* mark = c->AddComponent<MarkChosenAvatar>();
  mark->ring = ring->gameObject();
  // The index i ties four things together: the file number, the position in playerAvatars, the
  // argument of SelectAvatar and the position in mark->avatars. Adding or reordering entries in
  // one of them alone would mark or save the wrong face.
  for (int i = 0; i < kAvatars; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, "art/avatars/avatar_%02d.svg", i);
    menu->playerAvatars.push_back(Sprite::Load(path));
    // Column is i % 4 and row is i / 4. Avatar 5 is column 1 of row 1, so it lands at x -210 + 140
    // = -70 and y -176 - 110 = -286.
    Vector2 pos{-210.0f + 140 * (i % 4), -176.0f - 110 * (i / 4)};
    Button* b = MakeButton(c, "Avatar" + std::to_string(i), path, "", pos, {100, 100}, kTop);
    // The handler is named by a string and its argument travels as text, so the compiler will not
    // notice when SelectAvatar is renamed.
    Wire(b, menu, "SelectAvatar", std::to_string(i));
    mark->avatars.push_back(b->gameObject());
  }

  // The chosen face beside the name field and an on-screen keyboard (the phone's own keyboard in a
  // real build): seven keys a row, the last row with shift and delete, then a wide space bar.
  menu->menu_UI.profileImg = Picture(c, "ProfileImg", "art/avatars/avatar_00.svg", {-236, -400}, {100, 100}, kTop);
  Image* field = Picture(c, "NameField", "art/ui/item_slot.svg", {64, -408}, {440, 84}, kTop, Color::White());
  field->raycastTarget = false;
  // This label is the whole state of the input: there is no separate buffer. The keys edit its
  // text directly, and the menu and FillNameField hold the same pointer.
  Text* input = Label(field->gameObject(), "InputName", "", 36, {0, 0}, {410, 60}, kInk);
  input->bold = true;
  menu->menu_UI.inputName = input;
  Label(field->gameObject(), "Hint", "Type a name", 22, {0, -6}, {410, 26}, Color(0.4f, 0.3f, 0.5f), kBottom)
      ->gameObject()->transform.localPosition = {0, -34, 0};
  constexpr float kKey = 82, kPitch = 86, kKeysTop = -540;
  // Slots count from 0, seven to a row: letters take 0 to 25, shift 26 and delete 27, which fills
  // four rows. Slot 9 is column 2 of row 1, at x -258 + 172 = -86 and y -540 - 88 = -628.
  auto keyAt = [&](int slot) { return Vector2{-258.0f + kPitch * (slot % 7), kKeysTop - (kKey + 6) * (slot / 7)}; };
  // Needs a button with a child named "Label" that carries a Text, since the result of both
  // lookups is used directly.
  auto inkLabel = [](Button* b) {
    Text* t = b->gameObject()->Find("Label")->GetComponent<Text>();
    t->color = kInk;
    return t;
  };
  // The key handlers run long after this function has returned, so the flag lives on the heap and
  // each handler holds a share of it. A captured reference to a local would dangle. False means
  // the keys type capitals.
  auto lowerCase = std::make_shared<bool>(false);
  auto labels = std::make_shared<std::vector<Text*>>();
  const std::string keys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (size_t i = 0; i < keys.size(); ++i) {
    const char upper = keys[i];
    Button* key = MakeButton(c, std::string("Key") + upper, "art/ui/category_button.svg", std::string(1, upper),
                             keyAt(static_cast<int>(i)), {kKey, kKey}, kTop, 32);
    // Labels are added in the order of keys, which lets the shift handler pair (*labels)[i] with
    // keys[i].
    labels->push_back(inkLabel(key));
    key->onClick.AddListener([input, upper, lowerCase] {
      // The case is read at the time of the tap, not when the key is built. With lower case on,
      // 'C' becomes 'C' - 'A' + 'a' = 'c'.
      const char letter = *lowerCase ? static_cast<char>(upper - 'A' + 'a') : upper;
      if (input->text.size() < kMaxNameLength) input->text += letter;
    });
  }
  Button* shift = MakeButton(c, "KeyShift", "art/ui/category_button.svg", "abc", keyAt(26), {kKey, kKey}, kTop, 24);
  Text* shiftLabel = inkLabel(shift);
  // The string keys is captured by value because the local one is gone by the time shift is
  // tapped.
  shift->onClick.AddListener([lowerCase, labels, shiftLabel, keys] {
    *lowerCase = !*lowerCase;
    for (size_t i = 0; i < labels->size(); ++i)
      (*labels)[i]->text = std::string(1, *lowerCase ? static_cast<char>(keys[i] - 'A' + 'a') : keys[i]);
    // Shift shows what the next tap will switch to, not the present state: "abc" while capitals
    // are on, "ABC" while small letters are on.
    shiftLabel->text = *lowerCase ? "ABC" : "abc";
  });
  Button* erase = MakeButton(c, "KeyErase", "art/ui/category_button.svg", "DEL", keyAt(27), {kKey, kKey}, kTop, 24);
  inkLabel(erase);
  erase->onClick.AddListener([input] {
    // Calling pop_back on an empty string is undefined behaviour, so delete does nothing once the
    // name is empty.
    if (!input->text.empty()) input->text.pop_back();
  });
  // Sits in a fifth row, below the 28 slots of keyAt: y is -540 - 4 * 88 = -892, and the width of
  // four pitches is 344.
  Button* space = MakeButton(c, "KeySpace", "art/ui/category_button.svg", "SPACE", {0, kKeysTop - 4 * (kKey + 6)},
                             {4 * kPitch, kKey}, kTop, 24);
  inkLabel(space);
  space->onClick.AddListener([input] {
    // A name cannot begin with a space, so spaces alone never make a name that looks empty but is
    // not.
    if (!input->text.empty() && input->text.size() < kMaxNameLength) input->text += " ";
  });
  Wire(MakeButton(c, "CreateBtn", "art/ui/button_green.svg", "SAVE PROFILE", {40, 30}, {380, 96}, kBottom, 36), menu,
       "CreateProfile");
  // Closing leaves the profile as it was saved: the menu comes back, nothing is written. It sits
  // beside Save, clear of the title ribbon.
  Button* close = OnBackKey(MakeButton(c, "CloseBtn", "art/ui/back.svg", "", {36, 36}, {86, 86}, kBottomLeft));
  close->onClick.AddListener([menu, panel] {
    if (menu->defaultBtn_SFX) menu->defaultBtn_SFX->Play();
    panel->SetActive(false);
    if (menu->menu_UI.menuPanel) menu->menu_UI.menuPanel->SetActive(true);
  });
  menu->menu_UI.profilePanel = panel;
  panel->AddComponent<FillNameField>()->field = input;
  panel->SetActive(false);
}

}  // namespace

// Creates the menu component first and then fills its pointers while the screen is built around
// it. A widget that the menu drives has to be stored in menu_UI or settingsProps here, or it stays
// null there.
void BuildKiteMainMenu() {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeBackground(canvas, Color::Hex(0xffd6e8), Color::Hex(0x9f7bff));
  auto* menu = GameObject::Create("KiteMainMenu")->AddComponent<Kite_MainMenu>();
  // These three assignments repeat the defaults of the class, so changing only the header does not
  // change this screen.
  menu->NextScene = Scenes::MyPlayerSelection;
  menu->SequenceID = 0;
  menu->loadTime = 4;

  GameObject* sounds = GameObject::Create("Sounds");
  menu->bgMusic = MakeSound(sounds, "BgMusic", "music_menu", true, true);
  menu->defaultBtn_SFX = MakeSound(sounds, "DefaultBtnSFX", "click");
  menu->playBtn_SFX = MakeSound(sounds, "PlayBtnSFX", "purchase");

  GameObject* m = Fill(canvas, "MenuPanel");
  menu->menu_UI.menuPanel = m;
  menu->menu_UI.totalCoins = MakeCoinBadge(m, "CoinBadge", "000");
  MakeTitle(m, "Title", "STYLE CHALLENGES", 56, {0, -128}, {660, 90}, kTop);

  // Profile card.
  Image* profile =
      Picture(m, "ProfileCard", "art/ui/panel_plain.svg", {0, -238}, {600, 170}, kTop, Color(1, 1, 1, 0.9f));
  menu->menu_UI.ReplaceableAvatar =
      Picture(profile->gameObject(), "Avatar", "art/avatars/avatar_00.svg", {24, 0}, {136, 136}, kLeft);
  Text* name = Label(profile->gameObject(), "ProfileName", "", 34, {190, 24}, {300, 50}, kInk, kLeft);
  name->bold = true;
  name->alignment = Text::Align::Left;
  // With the pivot on the left edge, the name starts at the same x whatever its length.
  name->transform().pivot = {0, 0.5f};
  menu->menu_UI.profileName = name;
  Wire(MakeButton(profile->gameObject(), "ProfileBtn", "art/ui/button_blue.svg", "EDIT PROFILE", {-24, -34},
                  {250, 70}, kRight, 26),
       menu, "ShowProfile");

  Wire(MakeButton(m, "PlayBtn", "art/ui/button_pink.svg", "PLAY", {0, 80}, {440, 130}, kCenter, 60), menu, "PlayBtn");

  // Settings card.
  Image* settings = Picture(m, "Settings", "art/ui/panel.svg", {0, 200}, {640, 400}, kBottom, Color(1, 1, 1, 0.9f));
  GameObject* s = settings->gameObject();
  MakeRibbonTitle(s, "Title", "SETTINGS", 34, {640, 400});
  // Must be a reference: MakeToggle writes the indicator pointers through it, and a copy would
  // leave the menu's own fields null.
  Settings_Props& sp = menu->settingsProps;
  Wire(MakeToggle(s, "SoundBtn", "Sound", {-200, 60}, &sp.soundOn, &sp.soundOff), menu, "AdjustSound");
  Wire(MakeToggle(s, "MusicBtn", "Music", {0, 60}, &sp.musicOn, &sp.musicOff), menu, "AdjustMusic");
  Wire(MakeToggle(s, "VibrationBtn", "Vibration", {200, 60}, &sp.vibrationOn, &sp.vibrationOff), menu,
       "AdjustVibration");
  // Left and right hand are two separate toggles, each with its own indicator pair and handler.
  // The layout does not link them; which one is on is up to the menu.
  Wire(MakeToggle(s, "LeftBtn", "Left hand", {-110, -100}, &sp.leftControlOn, &sp.leftControlOff), menu,
       "LeftControls");
  Wire(MakeToggle(s, "RightBtn", "Right hand", {110, -100}, &sp.rightControlOn, &sp.rightControlOff), menu,
       "RightControls");

  // Bottom row: home, help, reset, quit.
  Button* home = RoundButton(m, "HomeBtn", "art/ui/home.svg", "Home", {-240, 90}, 96, kBottom);
  // Goes straight to the scene loader instead of through a method of the menu, so leaving this way
  // shows no loading bar.
  home->onClick.AddListener([menu] {
    if (menu->defaultBtn_SFX) menu->defaultBtn_SFX->Play();
    SceneManager::LoadScene(SceneName(Scenes::MyMainMenu));
  });
  GameObject* help = MakeModal(canvas, "HelpScreen", "HOW TO PLAY",
                               "Pick a model, pick a level, then tap the falling accessories in the colour "
                               "the level asks for. Pop mud before it ruins the show!");
  menu->menu_UI.HelpScreen = help;
  RoundButton(m, "HelpBtn", "art/ui/star.svg", "Help", {-80, 90}, 96, kBottom)->onClick.AddListener([help] {
    help->SetActive(true);
  });
  // Reset asks first, then tells what it did.
  GameObject* resetAsk = MakeModal(canvas, "ResetDialogue", "RESET PROGRESS?",
                                   "This erases the save file on this phone.", "CANCEL");
  GameObject* resetDone = MakeModal(canvas, "ResetResult", "SAVE FILE RESET", "");
  // The modal is built with an empty message, and ShowResetResult is given the label to fill in.
  // The lookup depends on the child names "Card" and "Message" that MakeModal uses.
  resetDone->AddComponent<ShowResetResult>()->message = resetDone->Find("Card/Message")->GetComponent<Text>();
  GameObject* askCard = resetAsk->Find("Card");
  // Moves the dialogue's own button, here CANCEL, left of centre so that RESET can stand beside it
  // at x 140. The exit dialogue does the same for STAY and QUIT.
  askCard->Find("CloseBtn")->transform.localPosition = {-140, 40, 0};
  Button* erase = MakeButton(askCard, "ResetBtn", "art/ui/button_green.svg", "RESET", {140, 40}, {260, 88}, kBottom, 36);
  // Keep this ahead of the listener below: the reset has to be wired before the step that opens
  // the panel telling its result.
  Wire(erase, menu, "ResetSaveData");
  erase->onClick.AddListener([resetAsk, resetDone] {
    resetAsk->SetActive(false);
    resetDone->SetActive(true);
  });
  // Only opens the question. Nothing is erased until RESET is tapped in the dialogue.
  RoundButton(m, "ResetBtn", "art/ui/settings.svg", "Reset", {80, 90}, 96, kBottom)->onClick.AddListener([menu, resetAsk] {
    if (menu->defaultBtn_SFX) menu->defaultBtn_SFX->Play();
    resetAsk->SetActive(true);
  });
  GameObject* exit = MakeModal(canvas, "ExitDialogue", "LEAVING?", "Close the game now?", "STAY");
  menu->menu_UI.ExitDialogue = exit;
  GameObject* card = exit->Find("Card");
  card->Find("CloseBtn")->transform.localPosition = {-140, 40, 0};
  Wire(MakeButton(card, "QuitBtn", "art/ui/button_green.svg", "QUIT", {140, 40}, {260, 88}, kBottom, 36), menu, "Exit");
  Button* quit = OnBackKey(RoundButton(m, "ExitBtn", "art/ui/back.svg", "Quit", {240, 90}, 96, kBottom));
  quit->onClick.AddListener([exit] { exit->SetActive(true); });

  BuildProfilePanel(canvas, menu);
  // Added after BuildProfilePanel, so the avatar list and the labels it can reach through the menu
  // are already filled.
  profile->gameObject()->AddComponent<ShowSavedProfile>()->menu = menu;
  // The panel is the return value, while the bar comes back through the second argument straight
  // into the menu's fillBar.
  GameObject* loading = MakeLoadingPanel(canvas, &menu->menu_UI.fillBar);
  menu->menu_UI.loadingPanel = loading;
  menu->menu_UI.loadProgressText = AddPercentLabel(loading);
}
