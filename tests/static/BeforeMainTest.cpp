// The runtime's state is made when first used, so code that runs before main (a program's
// static set-up, the benchmarks' child mode) may already register, load and tick a scene. This
// program links the engine's archive statically, as the game and the benchmarks do: in the
// shared library of the other test programs, the engine is always set up before their code.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"

namespace {

struct BeforeMain {
  std::string loaded;
  long frames = 0;
  BeforeMain() {
    SceneManager::Register("BeforeMain", [] { GameObject::Create("Early"); });
    Runtime::Init({});
    SceneManager::LoadSceneNow("BeforeMain");
    Runtime::Tick();
    loaded = SceneManager::ActiveScene().FindRoot("Early") ? SceneManager::ActiveSceneName() : "";
    Runtime::Shutdown();
  }
} g_beforeMain;

TEST(BeforeMain, ASceneRegisteredLoadedAndTickedBeforeMainStaysRegistered) {
  EXPECT_EQ(g_beforeMain.loaded, "BeforeMain");
  EXPECT_TRUE(SceneManager::IsRegistered("BeforeMain"));
}

}  // namespace
