// Callback order, routines and clocks of the runtime, ticked by hand on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace {
// Drives the runtime frame by frame and checks what it calls, in which order and when. Recorder
// components append "tag:Callback" to this shared log, which tests clear between steps so that
// each comparison covers one step; Timer keeps its own marks for routines. The fixture starts the
// runtime before each test and shuts it down afterwards. Tests build objects either inside a
// registered scene or directly, then advance with Tick, RunFrames or RunFor, so nothing depends on
// real waiting.
std::vector<std::string> g_log;

class Recorder : public Component {
 public:
  std::string tag;
  std::string TypeName() const override { return "Recorder"; }
  void Awake() override { g_log.push_back(tag + ":Awake"); }
  void OnEnable() override { g_log.push_back(tag + ":OnEnable"); }
  void Start() override { g_log.push_back(tag + ":Start"); }
  void Update() override { g_log.push_back(tag + ":Update"); }
  void OnDisable() override { g_log.push_back(tag + ":OnDisable"); }
  void OnDestroy() override { g_log.push_back(tag + ":OnDestroy"); }
  void OnApplicationPause(bool paused) override {
    g_log.push_back(tag + (paused ? ":Pause" : ":Resume"));
    // Disabling another component from inside the pause callback shows whether the walk checks
    // each component just before calling it, or works from a list fixed at the start.
    if (disableOnPause) disableOnPause->SetEnabled(false);
  }
  Component* disableOnPause = nullptr;
};

class Timer : public Component {
 public:
  std::vector<std::string> marks;
  Coroutine GameWait() {
    co_await WaitForSeconds(1.0f);
    marks.push_back("game");
  }
  Coroutine RealWait() {
    co_await WaitForSecondsRealtime(1.0f);
    marks.push_back("real");
  }
  Coroutine Sub() {
    co_await NextFrame();
    marks.push_back("sub");
  }
  Coroutine Outer() {
    // Outer resumes only when Sub has finished, so "sub" must come before "outer".
    co_await Sub();
    marks.push_back("outer");
  }
  // Never returns by itself; only something outside, such as deactivating its object, can end it.
  Coroutine Forever() {
    for (;;) {
      co_await NextFrame();
      marks.push_back("tick");
    }
  }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    Runtime::Init({});
    // The log is global and outlives each test, and shutting down the previous runtime may have
    // written to it.
    g_log.clear();
  }
  void TearDown() override { Runtime::Shutdown(); }
};

TEST_F(EngineTest, CallbacksRunInTheOrderComponentStates) {
  SceneManager::Register("A", [] {
    auto* root = GameObject::Create("Root");
    // The tag is set after AddComponent returns, yet the log shows "root:Awake", so during a scene
    // load Awake must wait until the builder has finished.
    root->AddComponent<Recorder>()->tag = "root";
    GameObject::Create("Child", root)->AddComponent<Recorder>()->tag = "child";
    auto* hidden = GameObject::Create("Hidden", root);
    hidden->SetActive(false);
    // Added to an inactive object, this component gets neither Awake nor OnEnable until the object
    // is activated.
    hidden->AddComponent<Recorder>()->tag = "hidden";
  });
  SceneManager::LoadSceneNow("A");
  EXPECT_EQ(g_log, (std::vector<std::string>{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
  g_log.clear();
  Runtime::Tick();
  // Start waits for the first frame, and all Starts come before the first Update, parent before
  // child.
  EXPECT_EQ(g_log, (std::vector<std::string>{"root:Start", "child:Start", "root:Update", "child:Update"}));
  g_log.clear();
  GameObject* root = SceneManager::ActiveScene().FindRoot("Root");
  root->Find("Hidden")->SetActive(true);
  // Activation runs Awake and OnEnable inside the SetActive call itself. Start would follow in the
  // next frame, but the object is destroyed first.
  EXPECT_EQ(g_log, (std::vector<std::string>{"hidden:Awake", "hidden:OnEnable"}));
  g_log.clear();
  GameObject::Destroy(root);
  EXPECT_TRUE(g_log.empty());  // destruction waits for the end of the frame
  Runtime::Tick();
  // Destroy flags the subtree at once, so this frame's walks already skip it.
  std::vector<std::string> expected{"root:OnDisable", "child:OnDisable", "hidden:OnDisable", "hidden:OnDestroy", "child:OnDestroy",
              "root:OnDestroy"};
  // OnDisable goes from parent to child, then OnDestroy runs in reverse, so a child is destroyed
  // before its parent. No Update or Start appears.
  EXPECT_EQ(g_log, expected);
  EXPECT_EQ(SceneManager::ActiveScene().FindRoot("Root"), nullptr);
}

// Pausing reaches enabled components of active objects (persistent ones too), in the frame
// walk's order, once per change; one disabled by an earlier callback is skipped; quitting pauses.
TEST_F(EngineTest, ApplicationPauseReachesEveryActiveComponentOnce) {
  SceneManager::Register("A", [] {
    auto* root = GameObject::Create("Root");
    auto* first = root->AddComponent<Recorder>();
    first->tag = "root";
    auto* child = GameObject::Create("Child", root)->AddComponent<Recorder>();
    child->tag = "child";
    // Root's pause callback comes before child's in the walk, so child is already disabled when
    // its turn comes: the log gets "child:OnDisable" and no "child:Pause".
    first->disableOnPause = child;
    auto* hidden = GameObject::Create("Hidden", root);
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>()->tag = "hidden";
    auto* kept = GameObject::Create("Kept");
    kept->AddComponent<Recorder>()->tag = "kept";
    GameObject::DontDestroyOnLoad(kept);
  });
  SceneManager::LoadSceneNow("A");
  Runtime::Tick();
  g_log.clear();
  Runtime::NotifyApplicationPause(true);
  // The second call repeats the current state and must add nothing to the log.
  Runtime::NotifyApplicationPause(true);
  // The frame walk's order: the objects that survive scene loads first.
  EXPECT_EQ(g_log, (std::vector<std::string>{"kept:Pause", "root:Pause", "child:OnDisable"}));
  EXPECT_TRUE(Runtime::applicationPaused());
  g_log.clear();
  Runtime::NotifyApplicationPause(false);
  // Child is still disabled from the pause, so it gets no Resume.
  EXPECT_EQ(g_log, (std::vector<std::string>{"kept:Resume", "root:Resume"}));
  g_log.clear();
  Runtime::Shutdown();
  // Only the first two entries are checked, because ending the scenes can log more after them.
  ASSERT_GE(g_log.size(), 2u);
  EXPECT_EQ(g_log[0], "kept:Pause") << "quitting pauses before the scenes end";
  EXPECT_EQ(g_log[1], "root:Pause");
}

TEST_F(EngineTest, GameWaitsFreezeAtTimeScaleZeroWhileRealWaitsRun) {
  auto* t = GameObject::Create("T")->AddComponent<Timer>();
  // RunFor still advances real time at scale zero, so 1.5 seconds complete the realtime wait while
  // the game wait makes no progress.
  Time::timeScale = 0;
  t->StartCoroutine(t->GameWait());
  t->StartCoroutine(t->RealWait());
  Runtime::RunFor(1.5);
  EXPECT_EQ(t->marks, std::vector<std::string>{"real"});
  Time::timeScale = 1;
  // The game wait still needs its full second, as none of the frozen time counted; 1.1 seconds
  // covers it.
  Runtime::RunFor(1.1);
  EXPECT_EQ(t->marks, (std::vector<std::string>{"real", "game"}));
}

TEST_F(EngineTest, SubRoutineIsAwaitedAndRoutineStopsWithItsObject) {
  auto* obj = GameObject::Create("T");
  auto* t = obj->AddComponent<Timer>();
  t->StartCoroutine(t->Outer());
  t->StartCoroutine(t->Forever());
  Runtime::RunFrames(3);
  // Outer started first, so it runs first in frame one, and it continues in the same frame that
  // Sub ends. Taking a frame longer would put a "tick" between "sub" and "outer".
  EXPECT_EQ(t->marks, (std::vector<std::string>{"sub", "outer", "tick", "tick", "tick"}));
  obj->SetActive(false);
  Runtime::RunFrames(3);
  obj->SetActive(true);
  Runtime::RunFrames(3);
  // Five is the earlier total of two marks plus three ticks. Reactivating the object does not
  // restart the routine.
  EXPECT_EQ(t->marks.size(), 5u);  // deactivation ended the endless routine
}

TEST_F(EngineTest, HeldBackActivationWaitsUntilAllowed) {
  SceneManager::Register("Next", [] { GameObject::Create("N"); });
  auto op = SceneManager::LoadSceneAsync("Next");
  op->allowSceneActivation = false;
  Runtime::RunFor(1.0);
  // With activation held back, progress stops at 0.9 and isDone stays false however long the wait;
  // once allowed, a single Tick finishes the load.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_NE(SceneManager::ActiveSceneName(), "Next");
  op->allowSceneActivation = true;
  Runtime::Tick();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
}

TEST_F(EngineTest, DelayedCallRunsOnceAfterGameTime) {
  auto* t = GameObject::Create("T")->AddComponent<Timer>();
  int calls = 0;
  t->Invoke([&] { ++calls; }, 0.5f);
  Runtime::RunFor(0.45);
  EXPECT_EQ(calls, 0);
  // 0.45 + 0.2 = 0.65 seconds passes the 0.5 delay; the extra second afterwards shows that the
  // call does not repeat.
  Runtime::RunFor(0.2);
  EXPECT_EQ(calls, 1);
  Runtime::RunFor(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(EngineTest, DontDestroyOnLoadSurvivesSceneSwitch) {
  SceneManager::Register("A", [] {
    auto* keep = GameObject::Create("Keep");
    GameObject::DontDestroyOnLoad(keep);
    GameObject::Create("Drop");
  });
  SceneManager::Register("B", [] {});
  SceneManager::LoadSceneNow("A");
  SceneManager::LoadSceneNow("B");
  // The kept object is looked up in the persistent scene, since marking it takes it out of the
  // scene being left.
  EXPECT_NE(SceneManager::PersistentScene().FindRoot("Keep"), nullptr);
  EXPECT_EQ(SceneManager::ActiveScene().FindRoot("Drop"), nullptr);
}
TEST_F(EngineTest, AMoveThatWouldMakeACycleIsRefusedAndLogged) {
  std::vector<std::string> warnings;
  // The sink captures the local list by reference, so it has to be removed before the test
  // returns.
  int sink = Debug::AddSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root);
  GameObject* grandchild = GameObject::Create("Grandchild", child);
  struct Case {
    GameObject* moved;
    GameObject* under;
  };
  // The three refused moves are under a descendant two levels down, under itself and under a
  // direct child.
  for (Case c : {Case{root, grandchild}, Case{child, child}, Case{child, grandchild}}) {
    warnings.clear();
    c.moved->SetParent(c.under);
    ASSERT_EQ(warnings.size(), 1u) << c.moved->name << " under " << c.under->name;
    // Paths are read after the refused move, and still match because the tree is unchanged: for
    // the first case, "Root" cannot go under "Root/Child/Grandchild".
    EXPECT_NE(warnings[0].find("\"" + c.moved->Path() + "\" cannot go under \"" + c.under->Path() + "\""),
              std::string::npos)
        << warnings[0];
  }
  // Nothing moved.
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(child->parent(), root);
  EXPECT_EQ(grandchild->parent(), child);
  EXPECT_EQ(grandchild->Path(), "Root/Child/Grandchild");
  // A move that makes no cycle is not logged.
  warnings.clear();
  grandchild->SetParent(root);
  EXPECT_EQ(grandchild->parent(), root);
  EXPECT_TRUE(warnings.empty());
  Debug::RemoveSink(sink);
}

}  // namespace

namespace {
// Only a Start: after it, the frame's walk has nothing to call on it.
class StartOnly : public Component {
 public:
  std::string tag;
  void Start() override { g_log.push_back(tag + ":Start"); }
};
// Shape and Round form a two-level hierarchy, so a search for the base type has to find an object
// of the derived one.
class Shape : public Component {};
class Round : public Shape {};
}  // namespace

TEST_F(EngineTest, ComponentsWithoutAnUpdateLeaveTheWalkAndTheOthersKeepTheirOrder) {
  auto* root = GameObject::Create("Root");
  root->AddComponent<StartOnly>()->tag = "s1";
  root->AddComponent<Recorder>()->tag = "a";
  auto* child = GameObject::Create("Child", root);
  child->AddComponent<StartOnly>()->tag = "s2";
  child->AddComponent<Recorder>()->tag = "b";
  // Drops what adding the components logged, so the next comparison holds only the frame's own
  // calls.
  g_log.clear();
  Runtime::Tick();
  EXPECT_EQ(g_log, (std::vector<std::string>{"s1:Start", "a:Start", "s2:Start", "b:Start", "a:Update", "b:Update"}));
  for (int frame = 0; frame < 3; ++frame) {
    g_log.clear();
    Runtime::Tick();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:Update", "b:Update"})) << "frame " << frame;
  }
  // A change of the tree rebuilds the walk: the started components stay out, new ones start.
  child->SetActive(false);
  // Switching child off and on changes the tree without adding anything to it, so s2 and b must
  // not start again.
  child->SetActive(true);
  auto* late = GameObject::Create("Late", root);
  late->AddComponent<StartOnly>()->tag = "s3";
  late->AddComponent<Recorder>()->tag = "c";
  g_log.clear();
  Runtime::Tick();
  // Late was added after child, so its components come last in both the Start pass and the Update
  // pass.
  EXPECT_EQ(g_log, (std::vector<std::string>{"s3:Start", "c:Start", "a:Update", "b:Update", "c:Update"}));
  g_log.clear();
  Runtime::Tick();
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:Update", "b:Update", "c:Update"}));
}

TEST_F(EngineTest, ComponentSearchesFindSubclassesAndNothingElseEveryTime) {
  auto* o = GameObject::Create("O");
  Round* round = o->AddComponent<Round>();
  auto* other = GameObject::Create("Other", o);
  Recorder* recorder = other->AddComponent<Recorder>();
  for (int i = 0; i < 3; ++i) {  // the answers are kept after the first search: ask again
    EXPECT_EQ(o->GetComponent<Shape>(), round);
    EXPECT_EQ(o->GetComponent<Round>(), round);
    // Asking for a type that is absent is repeated too, so a remembered miss must stay a miss.
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(o->GetComponentInChildren<Recorder>(), recorder);
    EXPECT_EQ(other->GetComponent<Shape>(), nullptr);
    // Every component matches the base type: Round on the object itself and Recorder on its child
    // make two.
    EXPECT_EQ(o->GetComponentsInChildren<Component>().size(), 2u);
  }
}
