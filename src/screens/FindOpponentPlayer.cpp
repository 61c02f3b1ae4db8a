// Matchmaking: the two shuffles with their freshly drawn bounds, the connected sound, the start
// button and the hand-over to the mode through the run state.
#include "screens/FindOpponentPlayer.h"

#include "ads/MyAdsManager.h"
#include "analytics/GAManager.h"
#include "kit/LoadingScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Plays a simulated search for an opponent and hands the result to the chosen mode. Start launches
// the FindOpponent coroutine, which shuffles flags, then avatars and identifiers, and keeps the
// last draw of each in the index fields. After the sound it shows the start button and copies
// those results into GameManager. LetsGo then loads the scene for the mode read when the search
// began.
void FindOpponentPlayerElements::Reflect(Reflector& r) {
  r.Field("LoadingPanel", LoadingPanel);
  r.Field("fillbar", fillbar);
}

namespace {
// Draws an index over `sprites` and shows that picture; an empty array draws 0 and shows nothing.
int ShowRandom(const std::vector<SpritePtr>& sprites, Image* target) {
  // The upper bound is exclusive, so three sprites draw 0, 1 or 2. The index is returned even when
  // there is no target image, so the run state gets a value either way.
  int index = Random::Range(0, static_cast<int>(sprites.size()));
  if (target && index >= 0 && static_cast<size_t>(index) < sprites.size()) target->sprite = sprites[index];
  return index;
}

// As ShowRandom, never `taken` (the other contestant's flag) while there is another to draw:
// one draw over the rest, so the shared random sequence advances as before.
int ShowRandomOtherThan(const std::vector<SpritePtr>& sprites, Image* target, int taken) {
  const int n = static_cast<int>(sprites.size());
  // With fewer than two sprites there is no other to pick, and a `taken` outside this list
  // excludes nothing, so both cases use the plain draw.
  if (n < 2 || taken < 0 || taken >= n) return ShowRandom(sprites, target);
  int index = Random::Range(0, n - 1);
  // Steps over the gap: with n = 5 and taken = 2 the draw is 0 to 3, where 0 and 1 stay and 2 and
  // 3 become 3 and 4.
  if (index >= taken) ++index;
  if (target) target->sprite = sprites[index];
  return index;
}
}  // namespace

void FindOpponentPlayer::Start() {
  LogDesign("FindOpponent:Show");
  StartCoroutine(FindOpponent(), "FindOpponent");
}

Coroutine FindOpponentPlayer::FindOpponent() {
  // Copied once here; LetsGo uses this copy, so the card and the loaded scene agree.
  Scene = GameManager::Instance().selectedLevel;
  if (modeCard && Scene >= 0 && static_cast<size_t>(Scene) < cardSprites.size()) modeCard->sprite = cardSprites[Scene];

  // The bound is drawn again before every pass: 10 passes always run, never more than 24.
  flagPasses_ = 0;
  for (int k = 0;; ++k) {
    // The draw is 10 to 24. At k = 10 only a bound of 10 stops the loop, and each further pass
    // makes stopping likelier, until k = 24 meets any bound.
    int bound = Random::Range(10, 25);
    if (k >= bound) break;
    playerFlagIndex = ShowRandom(playerFlagSprites, playerFlagInVsPanel);
    // Must follow the player's draw, whose index it avoids. The comparison is by position, so it
    // keeps the pictures apart when both flag lists have the same order.
    oppoFlagIndex = ShowRandomOtherThan(oppoFlagSprites, oppoFlagInVsPanel, playerFlagIndex);
    flagPasses_ = k + 1;
    co_await WaitForSeconds(0.1f);
  }
  co_await WaitForSeconds(0.5f);

  botPasses_ = 0;
  for (int k = 0;; ++k) {
    int bound = Random::Range(10, 25);
    if (k >= bound) break;
    playerBotIndex = ShowRandom(playerBotSprites, playerBotInVsPanel);
    // Unlike the flags, both contestants may get the same avatar position.
    oppoBotIndex = ShowRandom(oppoBotSprites, oppoBotInVsPanel);
    // Drawn before the widget is tested, so a missing text does not shift the random sequence.
    std::string playerId = std::to_string(Random::Range(10000, 99999));
    if (playerIdInVsPanel) playerIdInVsPanel->text = playerId;
    std::string oppoId = std::to_string(Random::Range(10000, 99999));
    if (oppoIdInVsPanel) oppoIdInVsPanel->text = oppoId;
    botPasses_ = k + 1;
    co_await WaitForSeconds(0.1f);
  }
  co_await WaitForSeconds(0.5f);

  if (ConnectedSound) ConnectedSound->Play();
  co_await WaitForSeconds(0.8f);

  // There is no wait between showing the button and the last assignment below, so the run state is
  // complete before the coroutine gives up control and a tap can be handled.
  if (LetsStartBtn) LetsStartBtn->SetActive(true);
  GameManager& run = GameManager::Instance();
  run.PlayerBotImage = playerBotIndex;
  run.PlayerFlagImage = playerFlagIndex;
  // The identifier is read back from the label, which still holds the last pass's text; without a
  // label it is empty.
  run.PlayerId = playerIdInVsPanel ? playerIdInVsPanel->text : std::string();
  run.OpponentBotImage = oppoBotIndex;
  run.OpponentFlagImage = oppoFlagIndex;
  run.OpponentId = oppoIdInVsPanel ? oppoIdInVsPanel->text : std::string();
}

void FindOpponentPlayer::LetsGo() {
  LogDesign("FindOpponent:Play");
  // The panel goes up before the advert is requested, so it already covers the screen when the
  // scene load starts.
  if (uIElements.LoadingPanel) uIElements.LoadingPanel->SetActive(true);
  ShowInterstitial();
  // LoadLevel values are used as mode numbers, so the order of the enum must match selectedLevel.
  loadLevel = static_cast<LoadLevel>(Scene);
  StartCoroutine(LoadingScene(LoadLevelName(loadLevel), uIElements.fillbar), "LoadingScene");
}

void FindOpponentPlayer::ShowInterstitial() {
  // Without an ads manager this does nothing, and LetsGo carries on to the scene load.
  if (MyAdsManager* ads = MyAdsManager::Instance()) ads->ShowInterstitialAds();
}

void FindOpponentPlayer::Reflect(Reflector& r) {
  r.Field("uIElements", uIElements);
  r.Field("LetsStartBtn", LetsStartBtn);
  r.Field("playerBotInVsPanel", playerBotInVsPanel);
  r.Field("playerFlagInVsPanel", playerFlagInVsPanel);
  r.Field("playerIdInVsPanel", playerIdInVsPanel);
  r.Field("oppoBotInVsPanel", oppoBotInVsPanel);
  r.Field("oppoFlagInVsPanel", oppoFlagInVsPanel);
  r.Field("oppoIdInVsPanel", oppoIdInVsPanel);
  r.Field("modeCard", modeCard);
  r.Field("ConnectedSound", ConnectedSound);
  r.Field("loadLevel", loadLevel);
  r.Field("playerBotIndex", playerBotIndex);
  r.Field("playerFlagIndex", playerFlagIndex);
  r.Field("oppoBotIndex", oppoBotIndex);
  r.Field("oppoFlagIndex", oppoFlagIndex);
  r.Field("Scene", Scene);
}

const OpTable* FindOpponentPlayer::Ops() const {
  static const OpTable ops = OpTable()
                                 .Add("LetsGo", &FindOpponentPlayer::LetsGo)
                                 .Add("ShowInterstitial", &FindOpponentPlayer::ShowInterstitial);
  return &ops;
}
