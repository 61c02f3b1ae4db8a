// Handles that know when their object is gone, each way an object goes, and the loading routine
// that keeps one to its progress bar across its waits.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kit/LoadingScene.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectHandle.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"

namespace {

// Checks ObjectHandle against a small live scene, then against a coroutine that outlives the
// object it refers to. The fixture registers two scenes and loads the first, a Root with a Leaf
// that carries a Holder, the component whose handles are watched. Each way of ending the objects
// is applied through a callback, and the handles are read both before and after the next Tick,
// because some ways take effect only then.
class Holder : public Component {
 public:
  std::string TypeName() const override { return "Holder"; }
};

class ObjectHandleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    Runtime::Init({});
    SceneManager::Register("HandleFirst", [] {
      GameObject* root = GameObject::Create("Root");
      GameObject::Create("Leaf", root)->AddComponent<Holder>();
    });
    SceneManager::Register("HandleNext", [] { GameObject::Create("Other"); });
    ASSERT_TRUE(SceneManager::LoadSceneNow("HandleFirst"));
  }
  void TearDown() override { Runtime::Shutdown(); }
};

TEST_F(ObjectHandleTest, AHandleIsNullOnceItsObjectIsGoneEachWayAndOnlyThen) {
  struct Case {
    const char* way;
    std::function<void(GameObject* root, GameObject* leaf, Holder* holder)> end;
    bool goneAtOnce;  // before the frame's end, when Destroy already took it out of the walks
  };
  // Destroying an object empties the handles to its whole subtree at once. Destroying only the
  // component, or requesting a scene with LoadScene, leaves them filled until the next Tick.
  const Case cases[] = {
      {"the component is destroyed", [](GameObject*, GameObject*, Holder* h) { GameObject::Destroy(h); }, false},
      {"its object is destroyed", [](GameObject*, GameObject* leaf, Holder*) { GameObject::Destroy(leaf); }, true},
      {"an ancestor is destroyed", [](GameObject* root, GameObject*, Holder*) { GameObject::Destroy(root); }, true},
      {"the scene is left", [](GameObject*, GameObject*, Holder*) { SceneManager::LoadScene("HandleNext"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    // Each case destroys the objects or leaves the scene, so the next one needs a fresh Root and
    // Leaf.
    ASSERT_TRUE(SceneManager::LoadSceneNow("HandleFirst"));
    GameObject* root = SceneManager::ActiveScene().FindRoot("Root");
    GameObject* leaf = root->Find("Leaf");
    Holder* holder = leaf->GetComponent<Holder>();
    ObjectHandle<GameObject> leafHandle(leaf);
    ObjectHandle<Holder> holderHandle(holder);
    ObjectHandle<Holder> copy = holderHandle;
    // Inactive is not gone.
    root->SetActive(false);
    Runtime::Tick();
    EXPECT_EQ(holderHandle.get(), holder);
    EXPECT_EQ(leafHandle.get(), leaf);
    root->SetActive(true);

    c.end(root, leaf, holder);
    EXPECT_EQ(holderHandle.get() == nullptr, c.goneAtOnce);
    Runtime::Tick();
    EXPECT_EQ(holderHandle.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(holderHandle);
    // Destroying the Holder alone leaves Leaf alive, so its handle is expected to be empty only in
    // the other three cases.
    if (std::string(c.way) != "the component is destroyed") {
      EXPECT_EQ(leafHandle.get(), nullptr);
    }
  }
  EXPECT_EQ(ObjectHandle<Holder>().get(), nullptr);
  EXPECT_EQ(ObjectHandle<Holder>(nullptr).get(), nullptr);
}

TEST_F(ObjectHandleTest, ALoadingRoutineWhoseBarIsDestroyedWhileItWaitsStillLoadsTheSceneOnTime) {
  GameObject* root = SceneManager::ActiveScene().FindRoot("Root");
  // The routine runs on Root's component, not on the bar's object, so destroying the bar does not
  // stop the routine itself.
  Holder* runner = root->AddComponent<Holder>();
  GameObject* barObject = GameObject::Create("Bar", root);
  Image* bar = barObject->AddComponent<Image>();
  bar->fillAmount = 0;
  runner->StartCoroutine(LoadingScene("HandleNext", bar), "LoadingScene");
  Runtime::RunFor(1.0);
  EXPECT_GT(bar->fillAmount, 0.3f);
  GameObject::Destroy(barObject);
  Runtime::RunFor(1.5);  // the bar's object is freed by now; the routine counts on by itself
  // After 1.0 + 1.5 = 2.5 seconds the first scene must still be active; the switch has to come
  // within the following second.
  EXPECT_EQ(SceneManager::ActiveSceneName(), "HandleFirst");
  EXPECT_TRUE(Runtime::RunUntil([] { return SceneManager::ActiveSceneName() == "HandleNext"; }, 1.0));
  EXPECT_EQ(Runtime::routineErrors(), 0);
}

}  // namespace
