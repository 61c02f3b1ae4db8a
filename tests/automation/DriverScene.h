// A small pair of scenes for the driver's own tests: a screen with a label, buttons in every
// state, a panel that opens after one second of game time, a controller with fields of each kind
// and operations, and a second scene that the play button leads to.
#pragma once
#include <stdexcept>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Layout.h"

namespace driver_test {

// Supplies two scenes that scripts can load by name once RegisterScenes has run. BuildFirst puts a
// TestScreen on the canvas, wires buttons to its operations by name, and then hands it pointers to
// the built objects through this record. Reflect exposes both classes' fields to `get` and `set`,
// while Ops exposes the methods that `call` and the buttons reach. Time enters through Start's
// coroutine, which opens the panel, and through Play's delayed load.
struct Elements {
  Text* scoreText = nullptr;
  GameObject* panel = nullptr;
  Image* badge = nullptr;
  Text* hint = nullptr;  // never filled
  int rank = 0;
  void Reflect(Reflector& r) {
    r.Field("scoreText", scoreText);
    r.Field("panel", panel);
    r.Field("badge", badge);
    r.Field("hint", hint);
    r.Field("rank", rank);
  }
};

class TestScreen : public Component {
 public:
  int coins = 100;
  int coinsSpent = 0;
  bool soundOn = true;
  float speed = 0.5f;
  std::string title = "Dress Duel";
  GameObject* missing = nullptr;
  Elements elements;

  std::string TypeName() const override { return "TestScreen"; }
  std::string FamilyName() const override { return "TestFamily"; }
  void Reflect(Reflector& r) override {
    r.Field("coins", coins);
    // Worked out afresh on each Reflect, 100 - 0 = 100 at the start; with no variable behind it, a
    // write is refused.
    r.Computed("coinsLeft", coins - coinsSpent);
    r.Field("soundOn", soundOn);
    r.Field("speed", speed);
    r.Field("title", title);
    r.Field("missing", missing);
    r.Field("elements", elements);
  }
  const OpTable* Ops() const override {
    // Built on the first call and then shared by every TestScreen; being static, it outlives the
    // returned pointer's users.
    static const OpTable ops = [] {
      OpTable t;
      t.Add("AddCoins", &TestScreen::AddCoins);
      t.Add("Play", &TestScreen::Play);
      t.Add("RollScore", &TestScreen::RollScore);
      t.Add("Explode", &TestScreen::Explode);
      return t;
    }();
    return &ops;
  }

  // Also rewrites the score label, so 5 added to 100 shows "105"; writing the coins field directly
  // leaves the label as it was.
  void AddCoins(int n) {
    coins += n;
    if (elements.scoreText) elements.scoreText->text = std::to_string(coins);
  }
  // Leaves for the second scene half a second of game time later.
  void Play() {
    Invoke([] { SceneManager::LoadScene("DriverSecond"); }, 0.5f);
  }
  void RollScore() {
    if (elements.scoreText) elements.scoreText->text = std::to_string(Random::Range(0, 1000000));
  }
  // Sets a flag and returns, so the exception comes out of a later frame's Update and not out of
  // the call itself.
  void Explode() { explodeNextFrame = true; }

 protected:
  void Start() override { StartCoroutine(OpenPanel(), "OpenPanel"); }
  void Update() override {
    if (explodeNextFrame) {
      // Cleared before the throw, or each following frame would throw again.
      explodeNextFrame = false;
      throw std::runtime_error("the test screen exploded");
    }
  }

 private:
  Coroutine OpenPanel() {
    co_await WaitForSeconds(1.0f);
    if (elements.panel) elements.panel->SetActive(true);
  }
  bool explodeNextFrame = false;
};

inline void BuildFirst() {
  GameObject* canvas = GameObject::Create("Canvas");
  auto* screen = canvas->AddComponent<TestScreen>();
  screen->elements.scoreText = Layout::Label(canvas, "Score", "100", 40, {0, 500}, {400, 60});
  Button* play = Layout::MakeButton(canvas, "PlayButton", "", "Play", {0, 0}, {300, 120});
  Wire(play, screen, "Play");
  Button* locked = Layout::MakeButton(canvas, "LockedButton", "", "Locked", {0, -200}, {300, 120});
  locked->interactable = false;
  Button* off = Layout::MakeButton(canvas, "DisabledButton", "", "Off", {0, -400}, {300, 120});
  off->SetEnabled(false);
  GameObject* panel = Layout::Node(canvas, "Panel", {0, 300}, {500, 300});
  // The argument is given as text and becomes AddCoins's int, so one tap on Close takes 100 coins
  // to 105.
  Wire(Layout::MakeButton(panel, "Close", "", "Close", {0, 0}, {200, 80}), screen, "AddCoins", "5");
  panel->SetActive(false);
  screen->elements.panel = panel;
  screen->elements.badge = Layout::Picture(canvas, "Badge", "", {0, -600}, {50, 50});
  Layout::Node(canvas, "Plain", {0, 0}, {10, 10});
}

inline void BuildSecond() {
  GameObject* root = GameObject::Create("Root");
  Layout::Label(root, "Heading", "Second", 40, {0, 0}, {400, 60});
}

inline void RegisterScenes() {
  SceneManager::Register("DriverFirst", &BuildFirst);
  SceneManager::Register("DriverSecond", &BuildSecond);
}

}  // namespace driver_test
