// A handle to a screen object knows when the object is gone: from the call to Destroy, through
// its removal at the end of the frame, with its parent, and with its scene.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectHandle.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"

namespace {

class Handles : public ::testing::Test {
 protected:
  void SetUp() override { Runtime::Init({.headless = true, .fps = 60, .seed = 1}); }
  void TearDown() override { Runtime::Shutdown(); }
};

TEST_F(Handles, AHandleIsNullOnceItsObjectIsGoneEachWay) {
  struct Case {
    const char* way;
    void (*end)(GameObject* parent, GameObject* child);
    bool parentGone;
  };
  const Case cases[] = {
      {"the object destroyed", [](GameObject*, GameObject* c) { GameObject::Destroy(c); }, false},
      {"its parent destroyed", [](GameObject* p, GameObject*) { GameObject::Destroy(p); }, true},
      {"the scene unloaded", [](GameObject*, GameObject*) { SceneManager::UnloadAll(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    ObjectHandle p(parent), h(child), none;
    EXPECT_EQ(h.get(), child);
    EXPECT_EQ(none.get(), nullptr);
    c.end(parent, child);
    EXPECT_EQ(h.get(), nullptr) << "gone from the call on";
    Runtime::Tick();  // removed at the frame's end
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_FALSE(h);
    EXPECT_EQ(p.get() == nullptr, c.parentGone);
    if (!c.parentGone) GameObject::Destroy(parent);
    Runtime::Tick();
  }
}

}  // namespace
