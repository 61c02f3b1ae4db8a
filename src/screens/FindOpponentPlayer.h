// The matchmaking screen: shuffles flags, then avatars and five-digit identifiers for the player
// and a simulated opponent, announces the match with a sound, offers the start button and only
// then writes the run state. LetsGo loads the chosen mode's scene behind the bar.
// Leans on Random::Range, GameManager, LoadingScene and the ads façade.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Sprite.h"
#include "progress/GameManager.h"

class AudioSource;
class GameObject;
class Image;
class Text;

struct FindOpponentPlayerElements {
  GameObject* LoadingPanel = nullptr;
  Image* fillbar = nullptr;

  void Reflect(Reflector& r);
};

class FindOpponentPlayer : public Component {
 public:
  FindOpponentPlayerElements uIElements;
  GameObject* LetsStartBtn = nullptr;  // hidden in the layout; bound to LetsGo
  Image* playerBotInVsPanel = nullptr;
  Image* playerFlagInVsPanel = nullptr;
  Text* playerIdInVsPanel = nullptr;
  Image* oppoBotInVsPanel = nullptr;
  Image* oppoFlagInVsPanel = nullptr;
  Text* oppoIdInVsPanel = nullptr;
  Image* modeCard = nullptr;
  std::vector<SpritePtr> playerBotSprites, playerFlagSprites;
  std::vector<SpritePtr> oppoBotSprites, oppoFlagSprites;
  std::vector<SpritePtr> cardSprites;  // one per mode, in LoadLevel order
  AudioSource* ConnectedSound = nullptr;
  LoadLevel loadLevel = LoadLevel::TrendyDressUp;

  // The start button: event, loading panel, an interstitial, then the mode's scene.
  void LetsGo();
  // Shows an interstitial through the ads façade when it exists.
  void ShowInterstitial();

  std::string TypeName() const override { return "FindOpponentPlayer"; }
  void Reflect(Reflector& r) override;
  const OpTable* Ops() const override;

  // Passes the last shuffle ran (tests and the dump read them).
  int flagPasses() const { return flagPasses_; }
  int botPasses() const { return botPasses_; }

 protected:
  void Start() override;

 private:
  Coroutine FindOpponent();

  int playerBotIndex = 0, playerFlagIndex = 0, oppoBotIndex = 0, oppoFlagIndex = 0;
  int Scene = 0;
  int flagPasses_ = 0, botPasses_ = 0;
};
