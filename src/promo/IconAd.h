// An icon widget showing one promoted app of the catalogue; a tap sends the analytics event and
// opens the app's store page. It reads the catalogue only when enabled (it does not watch it).
// Leans on GamesInfo, GAManager and PromoLinks::OpenAddress.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class GameObject;
class Image;
class Button;

class IconAd : public Component {
 public:
  GameObject* adIcon = nullptr;  // decoration shown with the icon (an advert badge); optional
  Image* iconImage = nullptr;    // shows the promoted app's icon; optional
  Button* iconBtn = nullptr;     // taps open the promoted app; optional
  int iconIndex = 0;             // which gamesData entry this widget shows
  std::string appLink;           // copied from the entry when the icon is shown

  // Sends "CrossPromotionIconClick:<iconIndex>", then opens appLink (http and https only).
  void OpenLink();

  std::string TypeName() const override { return "IconAd"; }
  void Reflect(Reflector& r) override;
  const OpTable* Ops() const override;

 protected:
  void OnEnable() override;

 private:
  void SetShown(bool shown);
};
