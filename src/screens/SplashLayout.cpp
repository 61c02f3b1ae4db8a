// Layout of "SplashScreen": the logo that blinks once, the loading bar, the menu music that
// survives scene loads, and the cross-promotion icon slots revealed as icons arrive.
// Leans on ScreenKit, Kite_SplashScreen and IconAd.
#include "kit/ScreenKit.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneManager.h"
#include "promo/IconAd.h"
#include "screens/Kite_SplashScreen.h"
#include "screens/Layouts.h"

using namespace Layout;
using namespace ScreenKit;

// Builds the splash screen's objects and hands them to one Kite_SplashScreen component. The canvas
// parts come first, then the icon slots, which are collected in cpIcons, then the music source.
// The settings record is filled last because it points at the logo, the bar and the source made
// before it.
void BuildSplash() {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeBackground(canvas, Color::Hex(0xffd1e6), Color::Hex(0xff7eb6));
  Image* logo = Picture(canvas, "Logo", "art/ui/logo.svg", {0, 120}, {600, 360});
  MakeTitle(canvas, "Tagline", "Dress up. Face off. Win!", 40, {0, -120}, {640, 60});
  Image* fill = MakeBar(canvas, "LoadingBar", {0, 170}, {560, 56}, kBottom);
  Label(canvas, "LoadingLabel", "Loading...", 30, {0, 240}, {400, 44}, Color::White(), kBottom);

  auto* splash = GameObject::Create("SplashScreen")->AddComponent<Kite_SplashScreen>();
  GameObject* slots = Node(canvas, "CPIcons", {0, 300}, {640, 170}, kBottom);
  for (int i = 0; i < kPromoIconSlots; ++i) {
    // Centres the row on x = 0 with slots 190 apart: three slots would sit at -190, 0 and 190,
    // four at -285, -95, 95 and 285. Dividing by 2.0f keeps the half step that an even count
    // needs.
    float x = (i - (kPromoIconSlots - 1) / 2.0f) * 190;
    GameObject* slot = Node(slots, "Icon" + std::to_string(i), {x, 0}, {150, 150});
    Image* frame = Picture(slot, "Frame", "art/ui/item_slot.svg", {0, 0}, {150, 150});
    // The frame is wider than the button, 150 against 124, and must not take taps itself.
    frame->raycastTarget = false;
    Button* button = MakeButton(slot, "IconBtn", "", "", {0, 0}, {124, 124});
    Image* badge = Picture(slot, "AdBadge", "", {-6, -6}, {52, 30}, kTopRight, kDeepPink);
    Label(badge->gameObject(), "Text", "AD", 20, {0, 0}, {52, 30});
    auto* icon = slot->AddComponent<IconAd>();
    icon->iconIndex = i;
    icon->iconImage = button->targetGraphic;
    icon->iconBtn = button;
    icon->adIcon = badge->gameObject();
    Wire(button, icon, "OpenLink");
    // Slots start hidden, so the splash needs the pointers in cpIcons to reach them.
    slot->SetActive(false);
    splash->cpIcons.push_back(slot);
  }

  GameObject* music = GameObject::Create("BgMusic");
  auto* source = music->AddComponent<AudioSource>();
  source->clip = "music_menu";
  source->loop = true;
  source->volume = 0.6f;

  SplashProperties& p = splash->splashProps;
  p.splashImage = logo;
  p.fillBar = fill;
  p.canBlink = true;
  p.blinkType = SplashProperties::BlinkType::onlyOnce;
  p.blinkSpeed = 0;
  p.waitTime = 4;
  p.nextScene = Scenes::MyMainMenu;
  p.playBgMusic = true;
  p.bgMusic = source;
  p.sameBGMInNextScene = true;
}
