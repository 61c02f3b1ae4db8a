// The advert overlay: banner strips and the full-screen advert with its count-down and Close.
// Leans on the Layout helpers and widgets; the count-down runs on real time, like the networks.
#include "platform/sdk/AdOverlay.h"

#include <cmath>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/BackAction.h"
#include "platform/sdk/AdSimulator.h"
#include "platform/ui/Layout.h"

namespace {
// Made-up games the adverts promote.
struct Creative {
  const char* title;
  const char* tagline;
  Color color;
};
const Creative kCreatives[] = {
    {"Glitter Garden Salon", "Style the fairies of the garden!", Color::Hex(0xd65a9f)},
    {"Puddle Jumper Pets", "Splash, groom and dress 40 puppies", Color::Hex(0x3f8fd1)},
    {"Teacup Kingdom", "Build a tiny castle, one cup at a time", Color::Hex(0x7a5bc4)},
};
// Counted from the array, so adding a creative needs no other change to the rotation.
constexpr int kCreativeCount = static_cast<int>(sizeof(kCreatives) / sizeof(kCreatives[0]));

const char* KindName(FullScreenAdvert::Kind kind) {
  switch (kind) {
    case FullScreenAdvert::Kind::Interstitial: return "interstitial";
    case FullScreenAdvert::Kind::Rewarded: return "rewarded";
    case FullScreenAdvert::Kind::AppOpen: return "app-open";
  }
  return "interstitial";
}

Color Opaque(Color c) {
  c.a = c.a > 1 ? 1 : (c.a < 0 ? 0 : c.a);
  return c;
}
}  // namespace

const OpTable* AdOverlay::Ops() const {
  static const OpTable table = OpTable()
                                   .Add("CloseFullScreen", &AdOverlay::CloseFullScreen)
                                   .Add("ClickAdvert", &AdOverlay::ClickAdvert);
  return &table;
}

// Makes one strip, hidden and without an owner, stretched across the parent's width. The position
// and height set here are provisional, as ShowBanner sets them again for each banner.
AdOverlay::Slot AdOverlay::BuildStrip(GameObject* parent, const std::string& name) {
  Slot s;
  s.strip = Layout::Node(parent, name, {0, 0}, {0, 110}, Layout::kTop);
  s.strip->transform.anchorMin = {0, 1};
  s.strip->transform.anchorMax = {1, 1};
  s.image = s.strip->AddComponent<Image>();
  Button* b = s.strip->AddComponent<Button>();
  b->targetGraphic = s.image;
  // The listener looks its slot up by name at the time of the tap. A pointer to the local s would
  // dangle once this function returns, and a copy of onClicked would miss the callback that
  // ShowBanner assigns later.
  b->onClick.AddListener([this, name] {
    if (Slot* slot = FindSlot(name); slot && slot->onClicked) slot->onClicked();
  });
  s.caption = Layout::Label(s.strip, "Caption", "", 30, {0, 0}, {680, 100});
  s.strip->SetActive(false);
  return s;
}

void AdOverlay::Awake() { EnsureBuilt(); }

void AdOverlay::EnsureBuilt() {
  // backdrop_ doubles as the "already built" mark, so Awake and the show methods can all call this
  // without making a second set of widgets.
  if (backdrop_) return;
  GameObject* root = gameObject();
  GameObject* banners = Layout::Fill(root, "Banners");
  mediationBanner_ = BuildStrip(banners, kMediationBanner);
  directBanner_ = BuildStrip(banners, kDirectBanner);

  backdrop_ = Layout::Panel(root, "Backdrop", Color(0.05f, 0.03f, 0.08f, 1))->gameObject();
  cardImage_ = Layout::Picture(root, "Card", "", {0, -20}, {600, 820});
  card_ = cardImage_->gameObject();
  Button* cardButton = card_->AddComponent<Button>();
  cardButton->targetGraphic = cardImage_;
  cardButton->onClick.AddListener([this] { ClickAdvert(); });
  title_ = Layout::Label(card_, "Title", "", 52, {0, 240}, {560, 140});
  title_->bold = true;
  tagline_ = Layout::Label(card_, "Tagline", "", 32, {0, 80}, {540, 120});
  Button* install = Layout::MakeButton(card_, "Install", "", "Play free", {0, -280}, {360, 110});
  install->targetGraphic->color = Color::Hex(0x2fb36b);
  install->onClick.AddListener([this] { ClickAdvert(); });
  badge_ = Layout::Label(root, "Badge", "Ad", 26, {24, -24}, {420, 50}, Color::White(), Layout::kTopLeft);
  badge_->alignment = Text::Align::Left;
  countdown_ = Layout::Label(root, "Countdown", "", 30, {0, -90}, {600, 60}, Color::White(), Layout::kTop);
  // 88 units tall: 44 CSS px or more on a phone 390 px wide, a finger's width.
  Button* close = Layout::MakeButton(root, "Close", "", "Close", {-24, -24}, {170, 88}, Layout::kTopRight, 32);
  close->targetGraphic->color = Color(0.15f, 0.15f, 0.15f, 0.9f);
  close->onClick.AddListener([this] { CloseFullScreen(); });
  // The phone's back key closes an advert once it may be closed.
  close->gameObject()->AddComponent<BackAction>();
  close_ = close->gameObject();
  closeLabel_ = close_->Find("Label")->GetComponent<Text>();
  // The new full-screen widgets start hidden; ShowFullScreen turns them on.
  SetFullScreenVisible(false);
}

// Lets the simulator drop its pointer to this overlay and reset the networks, whose timers ran on
// this overlay's Update.
void AdOverlay::OnDestroy() { AdSimulator::OverlayEnded(this); }

void AdOverlay::SetFullScreenVisible(bool on) {
  for (GameObject* o : {backdrop_, card_, badge_->gameObject(), countdown_->gameObject()}) o->SetActive(on);
  // Close is only ever hidden here, not shown, because when it appears depends on the kind of
  // advert: ShowFullScreen or FinishCountdown turns it on.
  if (!on) close_->SetActive(false);
}

bool AdOverlay::ShowFullScreen(FullScreenAdvert advert) {
  EnsureBuilt();
  // Refusing before advert_ is touched keeps the callbacks and end time of the advert already up.
  if (up_) return false;
  advert_ = std::move(advert);
  up_ = true;
  finished_ = false;
  const AdNetworkSettings& s = AdSimulator::settings();
  double seconds = advert_.kind == FullScreenAdvert::Kind::Rewarded  ? s.rewardedSeconds
                   : advert_.kind == FullScreenAdvert::Kind::AppOpen ? s.appOpenSeconds
                                                                     : s.interstitialSeconds;
  // Stored as a moment rather than a remaining time, so slow or skipped frames do not stretch the
  // count-down.
  endsAt_ = Time::realtimeSinceStartup + seconds;
  // The creatives take turns over all kinds of advert: with three of them, the fourth advert shows
  // the first again.
  const Creative& c = kCreatives[shownCount_++ % kCreativeCount];
  cardImage_->color = c.color;
  title_->text = c.title;
  tagline_->text = c.tagline;
  badge_->text = "Ad · " + advert_.network;
  // An interstitial can be closed only after its count-down; the others at any time (a rewarded
  // advert closed early grants nothing).
  closeLabel_->text = advert_.kind == FullScreenAdvert::Kind::AppOpen ? "Continue" : "Close";
  SetFullScreenVisible(true);
  // Must follow SetFullScreenVisible(true), which leaves Close as it was.
  close_->SetActive(advert_.kind != FullScreenAdvert::Kind::Interstitial);
  RefreshCountdown();
  Debug::Log(std::string("advert shown: ") + KindName(advert_.kind) + " (" + advert_.network + ")");
  // Runs last, when the state and widgets are complete, so the callback already finds the advert
  // up.
  if (advert_.onShown) advert_.onShown();
  return true;
}

double AdOverlay::SecondsLeft() const {
  if (!up_ || finished_) return 0;
  return std::max(0.0, endsAt_ - Time::realtimeSinceStartup);
}

void AdOverlay::RefreshCountdown() {
  // Rounds up, so 4.2 seconds left reads 5 and 0 is not shown while time remains. The small
  // subtraction stops a rounding error from turning an exact 4 into 5.
  const int left = static_cast<int>(std::ceil(SecondsLeft() - 1e-9));
  switch (advert_.kind) {
    case FullScreenAdvert::Kind::Interstitial:
      countdown_->text = finished_ ? "" : "Close in " + std::to_string(left);
      break;
    case FullScreenAdvert::Kind::Rewarded:
      countdown_->text = finished_ ? "Reward earned" : "Reward in " + std::to_string(left);
      break;
    case FullScreenAdvert::Kind::AppOpen:
      countdown_->text = finished_ ? "" : std::to_string(left);
      break;
  }
}

// Runs once per advert, since Update tests finished_ first. The reward is reported before any
// self-closing, because CloseFullScreen clears advert_ and the callbacks in it; a listener
// therefore hears of the reward before the close.
void AdOverlay::FinishCountdown() {
  finished_ = true;
  close_->SetActive(true);
  RefreshCountdown();
  if (advert_.kind == FullScreenAdvert::Kind::Rewarded && advert_.onReward) advert_.onReward();
  if (AdSimulator::settings().AutoClose()) CloseFullScreen();
}

void AdOverlay::CloseFullScreen() {
  // A second close, say a tap after the advert closed itself, ends here, so onClosed is not called
  // twice.
  if (!up_) return;
  up_ = false;
  SetFullScreenVisible(false);
  // Reads the kind while advert_ still holds it. Rewarded adverts pass false and leave the gap
  // between capped adverts unchanged. The time is recorded before onClosed runs, so a listener
  // that asks about the cap gets the new answer.
  AdSimulator::FullScreenClosed(advert_.kind != FullScreenAdvert::Kind::Rewarded);
  // The callback is moved out and advert_ cleared before the call, so an onClosed that shows
  // another advert does not have its new advert wiped afterwards.
  auto closed = std::move(advert_.onClosed);
  advert_ = FullScreenAdvert{};
  if (closed) closed();
}

void AdOverlay::ClickAdvert() {
  // No store is opened: the advert is made up.
  if (up_ && advert_.onClicked) advert_.onClicked();
}

void AdOverlay::Update() {
  // The networks' timers need this call in every frame, so it comes before the test for an advert
  // on screen.
  AdSimulator::Pump();
  if (!up_) return;
  // Uses the same small tolerance as the timers in Pump, so a count-down and a timer due at the
  // same moment end in the same frame.
  if (!finished_ && Time::realtimeSinceStartup >= endsAt_ - 1e-9) {
    FinishCountdown();
    return;
  }
  RefreshCountdown();
}

AdOverlay::Slot* AdOverlay::FindSlot(const std::string& slot) {
  if (slot == kMediationBanner) return &mediationBanner_;
  if (slot == kDirectBanner) return &directBanner_;
  return nullptr;
}

const AdOverlay::Slot* AdOverlay::FindSlot(const std::string& slot) const {
  // Shares the lookup with the other overload; the cast is harmless because FindSlot changes
  // nothing and the result is const again.
  return const_cast<AdOverlay*>(this)->FindSlot(slot);
}

void AdOverlay::ShowBanner(const std::string& slot, const void* owner, const BannerLook& look) {
  EnsureBuilt();
  Slot* s = FindSlot(slot);
  if (!s) return;
  // The latest caller takes the slot over without asking the previous owner, whose later
  // HideBanner then no longer matches.
  s->owner = owner;
  s->onClicked = look.onClicked;
  RectTransform& t = s->strip->transform;
  // One number serves as anchor and pivot, which keeps the strip inside its edge: at the top, 1
  // pins its upper side to the parent's upper side. The zero width below means exactly the
  // parent's width.
  const float y = look.placement == BannerPlacement::Top ? 1.0f : look.placement == BannerPlacement::Bottom ? 0.0f : 0.5f;
  t.anchorMin = {0, y};
  t.anchorMax = {1, y};
  t.pivot = {0.5f, y};
  t.sizeDelta = {0, look.height};
  s->image->color = Opaque(look.background);
  const Creative& c = kCreatives[(slot == kDirectBanner ? 1 : 0) % kCreativeCount];
  s->caption->text = std::string("Ad · ") + c.title + " · tap to play";
  s->strip->SetActive(true);
}

void AdOverlay::HideBanner(const std::string& slot, const void* owner) {
  Slot* s = FindSlot(slot);
  // The strip is null until EnsureBuilt has run, so hiding before any banner was shown does
  // nothing.
  if (!s || !s->strip || s->owner != owner) return;
  s->strip->SetActive(false);
  // Clearing the owner makes a repeated hide by the same owner a no-op, and dropping the callback
  // releases what it captured.
  s->owner = nullptr;
  s->onClicked = nullptr;
}

bool AdOverlay::IsBannerVisible(const std::string& slot) const {
  const Slot* s = FindSlot(slot);
  return s && s->strip && s->strip->activeSelf();
}
