// The dressing screen's controls as a finger meets them, in every mode: the coins "+", every
// category button, the speaker and the guide's Skip are touch targets of at least 82 layout units
// (44 CSS px on a 390 px wide phone); neighbouring category labels never run together; the
// speaker turns sound and music off together and back on, saved at once, and the screen's sounds
// obey it.
#include "DressUpFixture.h"
#include "kit/SoundSettings.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenRect.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/automation/SceneQuery.h"
#include "progress/AudioSwitches.h"

using namespace dressup_test;

namespace {

constexpr float kMinTarget = 82;

class DressingControls : public DressUpTest {
 protected:
  void SetUp() override {
    DressUpTest::SetUp();
    PlayerPrefs::Reload();
    UseSavedAudioSwitches();
  }
  void TearDown() override {
    AudioListener::SetSwitches(nullptr);
    DressUpTest::TearDown();
  }
  static void ExpectTarget(GameObject* o, const std::string& what) {
    ASSERT_NE(o, nullptr) << what;
    ScreenRectF r = ScreenRectOf(o);
    EXPECT_GE(r.w, kMinTarget) << what;
    EXPECT_GE(r.h, kMinTarget) << what;
  }
};

TEST_F(DressingControls, EveryControlIsAFingerWideAndNoLabelsRunTogether) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.scene);
    DressUpMode* m = EnterDressing(c.scene, c.index);
    Runtime::RunFrames(2);
    ExpectTarget(m->uIElements.CoinSlot->Find("MoreCoins"), "coins +");
    ExpectTarget(m->uIElements.AllButtons->Find("SpeakerBtn"), "speaker");
    ExpectTarget(SceneQuery::FindObject("Canvas/Guide/Skip"), "skip tips");
    for (const char* tool : {"UndoBtn", "ResetBtn", "SurpriseBtn", "BookBtn"})
      ExpectTarget(m->uIElements.AllButtons->Find(tool), tool);
    std::vector<ScreenRectF> labels;
    for (Image* button : m->CategoryImage) {
      ExpectTarget(button->gameObject(), button->gameObject()->name);
      labels.push_back(ScreenRectOf(button->gameObject()->Find("Name")));
    }
    // Labels of one row, left to right, keep a gap between them.
    for (size_t i = 0; i + 1 < labels.size(); ++i) {
      const ScreenRectF& a = labels[i];
      const ScreenRectF& b = labels[i + 1];
      if (a.y != b.y) continue;  // the next row
      EXPECT_GE(b.x - (a.x + a.w), 6) << "labels " << i << " and " << i + 1 << " run together";
    }
    Runtime::Shutdown();
    StartApp();
  }
}

TEST_F(DressingControls, TheSpeakerSilencesTheScreenAndIsSavedAtOnce) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  GameObject* speaker = m->uIElements.AllButtons->Find("SpeakerBtn");
  ASSERT_NE(speaker, nullptr);
  std::string why;
  ASSERT_TRUE(Input::TapButton(speaker->GetComponent<Button>(), &why)) << why;
  Runtime::RunFrames(2);
  EXPECT_FALSE(SaveData::Instance().isSound);
  EXPECT_FALSE(SaveData::Instance().isMusic);
  nlohmann::json saved = StoredSave();
  EXPECT_EQ(saved.value("isSound", true), false);
  EXPECT_EQ(saved.value("isMusic", true), false);
  // The screen's sounds are silent now.
  ClickCategory("Dress");
  Runtime::RunFrames(2);
  EXPECT_EQ(m->CategorySFX->EffectiveVolume(), 0);
  EXPECT_EQ(Label(speaker->Find("Glyph")->GetComponent<Text>()), "\u266B\u0338");
  ASSERT_TRUE(Input::TapButton(speaker->GetComponent<Button>(), &why)) << why;
  Runtime::RunFrames(2);
  EXPECT_TRUE(SaveData::Instance().isSound);
  EXPECT_TRUE(SaveData::Instance().isMusic);
  EXPECT_EQ(StoredSave().value("isSound", false), true);
  EXPECT_GT(m->CategorySFX->EffectiveVolume(), 0);
}

}  // namespace
