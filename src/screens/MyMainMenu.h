// The game's main menu: its one action starts play behind the loading panel and bar.
// Leans on LoadingScene, GameManager and Kite_SaveLoad.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class GameObject;
class Image;

struct MainMenuElements {
  GameObject* LoadingPanel = nullptr;  // shown while the next scene loads
  Image* fillbar = nullptr;            // filled progress bar, 0 in the layout
  GameObject* ExitDialogue = nullptr;  // asks before the game quits (the back key opens it)

  void Reflect(Reflector& r);
};

class MyMainMenu : public Component {
 public:
  MainMenuElements uIElements;

  // Loads the scene named `str` (bound in the layout: the mode selection) behind the bar.
  void Play(std::string str);
  // Loads the scene named `str` behind the same bar without the play event: for the menu's other
  // ways out (the challenges), so "MainMenu:PlayClick" counts only the one play action.
  void OpenScene(std::string str);
  // Ends the game (the quit dialog's QUIT); the page then shows its own goodbye screen.
  void Quit();

  std::string TypeName() const override { return "MyMainMenu"; }
  void Reflect(Reflector& r) override { r.Field("uIElements", uIElements); }
  const OpTable* Ops() const override;

 protected:
  void Start() override;
};
