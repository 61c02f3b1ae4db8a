// Main menu: the show event, the once-per-run load, and Play through the shared routine.
#include "screens/MyMainMenu.h"

#include <utility>

#include "analytics/GAManager.h"
#include "kit/LoadingScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Image.h"
#include "progress/GameManager.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/ProgressOnce.h"

void MainMenuElements::Reflect(Reflector& r) {
  r.Field("LoadingPanel", LoadingPanel);
  r.Field("fillbar", fillbar);
  r.Field("ExitDialogue", ExitDialogue);
}

void MyMainMenu::Start() {
  LogDesign("MainMenu:Show");
  LoadProgressOnce();
}

// Logs the click, then takes the same way out as the other buttons, so a change to loading belongs
// in OpenScene.
void MyMainMenu::Play(std::string str) {
  LogDesign("MainMenu:PlayClick");
  OpenScene(std::move(str));
}

// The panel goes up before the coroutine starts, because the bar that LoadingScene is given was
// made together with it. Without a panel the load still starts.
void MyMainMenu::OpenScene(std::string str) {
  if (uIElements.LoadingPanel) uIElements.LoadingPanel->SetActive(true);
  StartCoroutine(LoadingScene(str, uIElements.fillbar), "LoadingScene");
}

void MyMainMenu::Quit() { Runtime::RequestQuit(); }

// The layout's Wire calls name these methods by string, so a name changed here must change there
// too.
const OpTable* MyMainMenu::Ops() const {
  static const OpTable ops =
      OpTable().Add("Play", &MyMainMenu::Play).Add("OpenScene", &MyMainMenu::OpenScene).Add("Quit", &MyMainMenu::Quit);
  return &ops;
}
