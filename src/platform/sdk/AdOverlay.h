// What a person sees of the simulated ad networks: one root "AdOverlay" in the persistent scene,
// drawn above the game (Canvas 100), holding the banner strips and the full-screen advert (a
// made-up advert for another game, a count-down, "AdOverlay/Close"). Built from our widgets.
#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Button;
class GameObject;
class Text;
class Image;

// A full-screen advert as a network hands it to the overlay; the callbacks run on the main
// thread from the overlay, and the networks turn them into queued notifications.
struct FullScreenAdvert {
  enum class Kind { Interstitial, Rewarded, AppOpen };
  Kind kind = Kind::Interstitial;
  std::string network;  // printed on the "Ad" badge
  std::function<void()> onShown;
  std::function<void()> onReward;  // rewarded only: the count-down ran to its end
  std::function<void()> onClicked;
  std::function<void()> onClosed;
};

enum class BannerPlacement { Top, Bottom, Center };

struct BannerLook {
  BannerPlacement placement = BannerPlacement::Top;
  float height = 110;
  Color background = Color(0, 0, 0, 1);  // alpha above 1 draws as 1
  std::function<void()> onClicked;
};

class AdOverlay : public Component {
 public:
  // Banner slots, one per network.
  static constexpr const char* kMediationBanner = "MediationBanner";
  static constexpr const char* kDirectBanner = "DirectBanner";

  // Puts the advert on screen; false (and nothing shown) when one is already up.
  bool ShowFullScreen(FullScreenAdvert advert);
  bool IsFullScreenUp() const { return up_; }
  FullScreenAdvert::Kind fullScreenKind() const { return advert_.kind; }
  // The Close control: ends the advert; a rewarded one closed before its end grants nothing.
  void CloseFullScreen();
  // A tap on the advert itself.
  void ClickAdvert();
  // Seconds of real time left of the count-down (0 once it has ended).
  double SecondsLeft() const;

  // Shows a banner strip in `slot` for `owner`; HideBanner only hides it for the same owner,
  // so a replaced banner cannot hide its successor.
  void ShowBanner(const std::string& slot, const void* owner, const BannerLook& look);
  void HideBanner(const std::string& slot, const void* owner);
  bool IsBannerVisible(const std::string& slot) const;

  std::string TypeName() const override { return "AdOverlay"; }
  const OpTable* Ops() const override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Slot {
    GameObject* strip = nullptr;
    Image* image = nullptr;
    Text* caption = nullptr;
    const void* owner = nullptr;
    std::function<void()> onClicked;
  };
  // Builds the widgets once (Awake, or the first call if Awake was held back).
  void EnsureBuilt();
  Slot* FindSlot(const std::string& slot);
  const Slot* FindSlot(const std::string& slot) const;
  Slot BuildStrip(GameObject* parent, const std::string& name);
  void SetFullScreenVisible(bool on);
  void RefreshCountdown();
  void FinishCountdown();

  Slot mediationBanner_;
  Slot directBanner_;
  GameObject* backdrop_ = nullptr;
  GameObject* card_ = nullptr;
  Image* cardImage_ = nullptr;
  Text* title_ = nullptr;
  Text* tagline_ = nullptr;
  Text* badge_ = nullptr;
  Text* countdown_ = nullptr;
  GameObject* close_ = nullptr;
  Text* closeLabel_ = nullptr;

  FullScreenAdvert advert_;
  bool up_ = false;
  bool finished_ = false;
  double endsAt_ = 0;
  int shownCount_ = 0;  // picks the made-up advert
};
