// The titles of the cards of one screen are drawn at one size, each on one line: none is shrunk
// to fit where its neighbours are not, and no caption breaks over two lines.
#include "ScreensFixture.h"
#include "platform/render/Screen.h"
#include "platform/render/RenderStats.h"
#include "platform/ui/Text.h"

namespace {

class TitleSizeTest : public ScreensTest {
 protected:
  // Returns void because ASSERT_TRUE can only be used in such a function. A failed assertion
  // leaves Open but does not end the calling test.
  static void Open(const std::string& scene) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
    Runtime::RunFor(1);
  }
  // Paints the screen and returns, per label path, how it was drawn.
  static std::vector<DrawnLabel> Drawn(const std::vector<std::string>& paths) {
    // The pixels are not examined. The capture is made so that the labels are painted in their
    // current state before LastDrawn is asked about them.
    RgbImage img;
    EXPECT_TRUE(Screen::Capture(img));
    std::vector<DrawnLabel> out;
    for (const auto& p : paths) {
      GameObject* o = Find(p);
      EXPECT_NE(o, nullptr) << p;
      // A missing object still adds an entry, which keeps the results in step with paths; the
      // caller uses one index for both.
      out.push_back(o ? RenderStats::LastDrawn(o->GetComponent<Text>()) : DrawnLabel{});
    }
    return out;
  }
  // The first label sets the size the others must match, so no pixel size is fixed here and a
  // restyled screen still passes if its titles change together.
  static void ExpectOneSizeOnOneLine(const std::vector<std::string>& paths) {
    auto drawn = Drawn(paths);
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_GT(drawn[i].px, 0) << paths[i] << " was not drawn";
      EXPECT_EQ(drawn[i].px, drawn[0].px) << paths[i] << " differs from " << paths[0];
      // A line is somewhat taller than its font size, and two lines take about twice as much. At
      // 20 px the limit is 32, which one line stays under and two lines of about 40 exceed.
      EXPECT_LT(drawn[i].h, drawn[i].px * 1.6) << paths[i] << " breaks over lines";
    }
  }
};

TEST_F(TitleSizeTest, ModeCardsHaveOneTitleSize) {
  Open("ModeSelection");
  ExpectOneSizeOnOneLine({"Canvas/Cards/Card0/Title", "Canvas/Cards/Card1/Title", "Canvas/Cards/Card2/Title",
                          "Canvas/Cards/Card3/Title"});
}

TEST_F(TitleSizeTest, LevelAndEventCardsHaveOneTitleSize) {
  Open("MyLevelSelection");
  std::vector<std::string> titles = {"Canvas/NormalLevelPanel/Level1/Title", "Canvas/NormalLevelPanel/Level2/Title",
                                     "Canvas/NormalLevelPanel/Level3/Title"};
  ExpectOneSizeOnOneLine(titles);
  Tap("Canvas/EventsBtn");
  Runtime::RunFor(0.2);
  for (int i = 1; i <= 3; ++i) titles.push_back("Canvas/SpecialLevelPanel/Event" + std::to_string(i) + "/Title");
  // Removes the three level titles at the front, leaving the three event titles to be compared
  // only with each other.
  titles.erase(titles.begin(), titles.begin() + 3);
  ExpectOneSizeOnOneLine(titles);
}

TEST_F(TitleSizeTest, TheConsentDocumentButtonsReadOnOneLineAlike) {
  Open("Consent");
  // The labels can only be measured once the dialog is on the screen, so the test stops here if it
  // has not come within 5 s.
  ASSERT_TRUE(Runtime::RunUntil([] { return Active("Canvas/Dialog"); }, 5));
  ExpectOneSizeOnOneLine({"Canvas/Dialog/Card/PrivacyBtn/Label", "Canvas/Dialog/Card/TermsBtn/Label"});
}

TEST_F(TitleSizeTest, CategoryButtonsHaveOneLabelSizeInEveryMode) {
  for (const char* scene : {"TrendyDressUp", "StyleAndFashionDressUp", "SummerFashion", "PakistanOutfits"}) {
    SCOPED_TRACE(scene);
    Open(scene);
    Runtime::RunFor(5);  // the dressing screen
    std::vector<std::string> labels;
    // Labels are found by name and by a part of their path, so the test does not depend on how
    // many categories a mode has or what they are called.
    for (GameObject* o : SceneQuery::AllObjects(true))
      if (o->name == "Name" && o->Path().find("CategoryScroller/Content/") != std::string::npos) labels.push_back(o->Path());
    // An empty list would pass the size check without comparing anything; this minimum makes a
    // renamed path fail instead.
    ASSERT_GE(labels.size(), 12u);
    ExpectOneSizeOnOneLine(labels);
  }
}

}  // namespace
