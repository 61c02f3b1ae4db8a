// The main camera is the first enabled camera that a walk of the loaded scenes finds: disabled,
// inactive, destroyed and not-yet-loaded cameras do not count, and with several the scene order
// decides. Leans on the headless runtime of the render fixture.
#include "platform/ui/Camera.h"
#include "render/RenderFixture.h"

namespace {

class CameraMainTest : public RenderTest {
 protected:
  static Camera* MakeCamera(const std::string& name, GameObject* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<Camera>();
  }
};

TEST_F(CameraMainTest, NoCameraGivesNone) { EXPECT_EQ(Camera::main(), nullptr); }

TEST_F(CameraMainTest, OnlyAnEnabledCameraOnAnActiveObjectCounts) {
  GameObject* holder = GameObject::Create("Holder");
  Camera* cam = MakeCamera("Camera", holder);
  EXPECT_EQ(Camera::main(), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr) << "disabled";
  cam->SetEnabled(true);
  holder->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr) << "under an inactive parent";
  holder->SetActive(true);
  GameObject::Destroy(holder);
  EXPECT_EQ(Camera::main(), nullptr) << "destroyed, before the end of the frame";
  Runtime::Tick();
  EXPECT_EQ(Camera::main(), nullptr) << "gone";
}

TEST_F(CameraMainTest, WithSeveralTheFirstInTheScenesOrderWins) {
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  Camera* late = MakeCamera("Late", second);
  Camera* early = MakeCamera("Early", first);  // created later, but earlier in the scene
  EXPECT_EQ(Camera::main(), early);
  early->SetEnabled(false);
  EXPECT_EQ(Camera::main(), late);
  early->SetEnabled(true);
  early->gameObject()->SetParent(second);  // now after the other one
  EXPECT_EQ(Camera::main(), late);
}

TEST_F(CameraMainTest, TheActiveSceneComesBeforeTheSurvivingOneAndALoadReplacesItsCamera) {
  Camera* kept = MakeCamera("Kept");
  GameObject::DontDestroyOnLoad(kept->gameObject());
  SceneManager::Register("CameraMainTestScene", [] { MakeCamera("SceneCamera"); });
  ASSERT_TRUE(SceneManager::LoadSceneNow("CameraMainTestScene"));
  Camera* sceneCamera = Camera::main();
  ASSERT_NE(sceneCamera, nullptr);
  EXPECT_EQ(sceneCamera->gameObject()->name, "SceneCamera");
  sceneCamera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), kept);
  ASSERT_TRUE(SceneManager::LoadSceneNow("CameraMainTestScene"));
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->gameObject()->name, "SceneCamera") << "the new scene's camera";
}

TEST_F(CameraMainTest, ACameraOfASceneStillLoadingIsNotTheMainOne) {
  Camera* current = MakeCamera("Current");
  SceneManager::Register("CameraMainTestPending", [] { MakeCamera("Pending"); });
  auto load = SceneManager::LoadSceneAsync("CameraMainTestPending");
  load->allowSceneActivation = false;
  Runtime::RunFor(1.0);
  EXPECT_EQ(Camera::main(), current);
  load->allowSceneActivation = true;
  Runtime::RunFor(0.5);
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->gameObject()->name, "Pending");
}

}  // namespace
