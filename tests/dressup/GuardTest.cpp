// Operations that refuse a bad argument say so: one warning naming the object, the operation and
// the reason, nothing else changed, and the driver's `call` fails with the reason.
#include <string_view>

#include "DressUpFixture.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Guard.h"
#include "platform/engine/ObjectHandle.h"

using namespace dressup_test;

namespace {

// Collects the warning and error lines logged during each test and compares them with what a
// script run or a guard listener reports for the same refusal. The first tests drive a real mode
// scene, with good and bad arguments and with references taken out by hand. The next ones put the
// small Probe component on a bare object, so that reflection and refusals can be checked without a
// scene. The last fixture collects no log lines: it destroys a panel during a wait and checks that
// the handle and the waiting routine cope.
class Guards : public DressUpTest {
 protected:
  void SetUp() override {
    DressUpTest::SetUp();
    // The sink is added after the base set-up, so lines logged while the fixture starts are not
    // collected. Each line arrives as a view and is stored as a string of its own, since it is
    // read long after the call.
    sink_ = Debug::AddSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Warning) warnings_.emplace_back(line);
      if (level == LogLevel::Error) errors_.emplace_back(line);
    });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture, so it has to go before the fixture does; removing
    // it first also keeps the base tear-down's lines out of the lists.
    Debug::RemoveSink(sink_);
    DressUpTest::TearDown();
  }
  int sink_ = 0;
  std::vector<std::string> warnings_, errors_;
};

TEST_F(Guards, ADrivenCallWithABadArgumentFailsWithTheReasonAndChangesNothing) {
  struct Case {
    const char* line;
    const char* reason;
  };
  const Case cases[] = {
      {"call SummerFashion.SelectItem 99", "SelectItem refused: there is no item 99 in Dress (0 to 11)"},
      {"call SummerFashion.SelectItem -1", "SelectItem refused: there is no item -1 in Dress (0 to 11)"},
      {"call SummerFashion.SelectedCatagory 42",
       "SelectedCatagory refused: there is no category 42 (SummerFashion has 0 to 11)"},
      {"call SummerFashion.SelectedCatagory -1",
       "SelectedCatagory refused: there is no category -1 (SummerFashion has 0 to 11)"},
  };
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  ClickCategory("Dress");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Warnings and sound history carry over between cases; without clearing both, the count of one
    // and the empty history below would also judge the earlier cases.
    warnings_.clear();
    AudioSource::ClearHistory();
    const int rank = m->Look("Dress").Rank;
    ScriptRunner runner;
    ScriptResult r = runner.RunText(c.line);
    // Fatal on purpose: the next line reads the first failure, which must exist.
    ASSERT_EQ(r.failures.size(), 1u);
    // Cuts the target out of the script line: it starts after "call " at position 5 and ends at
    // the next space. For "call SummerFashion.SelectItem 99" that space is at 29, so 24 characters
    // remain, "SummerFashion.SelectItem".
    EXPECT_EQ(r.failures[0].message, std::string(c.line).substr(5, std::string(c.line).find(' ', 5) - 5) +
                                         " failed: " + c.reason);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_[0], "SummerFashion on DressUpMode: " + std::string(c.reason)) << "the object and the reason";
    EXPECT_TRUE(AudioSource::History().empty()) << "a refused call plays nothing";
    EXPECT_TRUE(Active(m->uIElements.Scroller("Dress"))) << "the open strip stays open";
    EXPECT_EQ(m->selectedItem, Cat("Dress"));
    EXPECT_EQ(m->Look("Dress").Rank, rank);
  }
}

TEST_F(Guards, AGoodArgumentIsTheItemThatIsSelected) {
  DressUpMode* m = EnterDressing("TrendyDressUp", 0);
  ScriptRunner runner;
  // The category has to be opened first, because SelectItem takes only an item number and applies
  // it to the open category; here category 1 is Hair, so item 4 lands there.
  ScriptResult r = runner.RunText("call TrendyDressUp.SelectedCatagory 1\ncall TrendyDressUp.SelectItem 4\n");
  ASSERT_TRUE(r.ok()) << r.Report();
  EXPECT_EQ(m->selectedIndex, 4);
  EXPECT_EQ(m->Look("Hair").worn, 4);
  EXPECT_EQ(m->Look("Hair").Rank, DressUpMode::GetRank(4, kStripItems));
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(Guards, EveryModeSceneFillsTheReferencesItsStagesUse) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.scene);
    StartApp();
    // Cleared after the restart and before the scene is entered, so the list holds just what
    // entering this scene logs.
    errors_.clear();
    DressUpMode* m = Enter(c);
    EXPECT_EQ(errors_, std::vector<std::string>{}) << "the build's check of the controller and its small parts";
    EXPECT_EQ(m->MissingReferences(), std::vector<std::string>{});
    // What the check would name had the layout forgotten them.
    GameObject* panel = m->uIElements.ScorePanel;
    AudioSource* sound = m->WinnerSFX;
    m->uIElements.ScorePanel = nullptr;
    m->WinnerSFX = nullptr;
    // The order matters too: the member nested in uIElements comes first with its dotted path,
    // then the controller's own field.
    EXPECT_EQ(m->MissingReferences(), (std::vector<std::string>{"uIElements.ScorePanel", "WinnerSFX"}));
    // Both pointers go back before the next pass restarts the app, so the controller does not run
    // on with the gaps made here.
    m->uIElements.ScorePanel = panel;
    m->WinnerSFX = sound;
  }
}

struct Probe : Component {
  GameObject* panel = nullptr;
  Text* label = nullptr;
  struct Record {
    GameObject* inner = nullptr;
    void Reflect(Reflector& r) { r.Field("inner", inner); }
  } record;
  int number = 0;
  std::string TypeName() const override { return "Probe"; }
  // The order of these calls differs from the declarations, label coming last, and the expected
  // lists follow this order. The number is zero at first yet is never listed, as it is not a
  // reference.
  void Reflect(Reflector& r) override {
    r.Field("panel", panel);
    r.Field("number", number);
    r.Field("record", record);
    r.Field("label", label);
  }
  // The guard stands before the assignment, so a refused number is not stored: 5 is over 1 and is
  // refused, while 1 passes.
  void Refuse(int n) { GUARD_FAIL_IF(n > 1, "too many: " + std::to_string(n)); number = n; }
};

TEST_F(Guards, NullReferencesNamesEveryMissingReferenceByItsDottedName) {
  GameObject* o = GameObject::Create("Holder");
  Probe* p = o->AddComponent<Probe>();
  EXPECT_EQ(Guard::NullReferences(*p), (std::vector<std::string>{"panel", "record.inner", "label"}));
  p->panel = o;
  p->record.inner = o;
  EXPECT_EQ(Guard::NullReferences(*p), (std::vector<std::string>{"label"}));
}

TEST_F(Guards, ARefusalReachesTheInnermostListenerOnly) {
  Probe* p = GameObject::Create("Holder")->AddComponent<Probe>();
  Guard::Listener outer;
  {
    // The inner listener lives only in this block, so the refusal happens while both listen; the
    // outer one is read after the inner has gone and must still be empty.
    Guard::Listener inner;
    p->Refuse(5);
    EXPECT_EQ(inner.refusals(), std::vector<std::string>{"Refuse refused: too many: 5"});
  }
  p->Refuse(1);
  EXPECT_TRUE(outer.refusals().empty());
  EXPECT_EQ(p->number, 1);
  // A listener does not replace the log: the refusal of 5 still gives its one warning, and the
  // accepted 1 adds none.
  EXPECT_EQ(warnings_, std::vector<std::string>{"Probe on Holder: Refuse refused: too many: 5"});
}

}  // namespace

namespace {

class Lifetimes : public DressUpTest {};

// The intro's hand-over waits with the dressing panel in hand as a handle: a panel destroyed
// meanwhile is skipped, not written to after it was freed (the sanitizer build would report it).
TEST_F(Lifetimes, AnObjectDestroyedDuringAWaitIsLeftAlone) {
  DressUpMode* m = Enter("SummerFashion", 2);
  // The handle is made while the panel still exists; afterwards it can be tested for the loss,
  // which a raw pointer could not show.
  ObjectHandle<GameObject> panel(m->uIElements.GamePanel);
  GameObject::Destroy(m->uIElements.GamePanel);  // the intro's hand-over waits 5 s to show it
  // Half a second past the 5 s wait, so the routine has resumed and met the missing panel before
  // the checks.
  Runtime::RunFor(5.5);
  EXPECT_FALSE(panel);
  EXPECT_EQ(Runtime::routineErrors(), 0);
}

}  // namespace
