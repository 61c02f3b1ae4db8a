// What a player sees of a look in the real scenes: no layer of either character is ever shown as
// a blank box, whichever of top, bottom and dress was worn first; both characters fit on the
// screen while they are judged; the intro's identifier plates never stay empty; a finger reaches
// every item of every strip by dragging it; the background button changes the scene at each press;
// the result card tells the multiplier that the payout used.
#include "DressUpFixture.h"
#include "dressup/ShowMissingOutfit.h"
#include "kit/ScreenKit.h"
#include "platform/automation/SceneQuery.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/device/Toast.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenRect.h"
#include "platform/tween/MRS_Manager.h"

using namespace dressup_test;

namespace {

class Look : public DressUpTest {
 protected:
  // Layers on screen that have no picture: the renderer fills those with plain white.
  static std::vector<std::string> BlankLayers(const std::vector<Image*>& layers) {
    std::vector<std::string> out;
    for (Image* img : layers)
      if (LayerShown(img) && !img->sprite) out.push_back(img->gameObject()->name);
    return out;
  }
};

struct PieceCase {
  const char* scene;
  int index;
  const char* piece;  // worn alone, before its partner
};

TEST_F(Look, ATopOrBottomWornBeforeItsPartnerLeavesNoBlankLayer) {
  const PieceCase cases[] = {{"TrendyDressUp", 0, "Top"},
                             {"TrendyDressUp", 0, "Bottom"},
                             {"StyleAndFashionDressUp", 1, "Top"},
                             {"StyleAndFashionDressUp", 1, "Bottom"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.piece);
    DressUpMode* m = EnterDressing(c.scene, c.index);
    Wear(c.piece, kFreeEverywhere);
    EXPECT_TRUE(LayerShown(m->playerElements.CategoryImage("Top")));
    EXPECT_TRUE(LayerShown(m->playerElements.CategoryImage("Bottom")));
    EXPECT_EQ(BlankLayers(m->playerElements.Images), std::vector<std::string>{});
  }
}

TEST_F(Look, AnOpponentInATopWithoutABottomShowsNoBlankLayer) {
  SaveData::Instance().LevelIndex = 3;  // the group with Top and Bottom opens at this contest
  DressUpMode* m = EnterDressing("TrendyDressUp", 0);
  WearBasics();
  Wear("Top", kFreeEverywhere);  // the player has no bottom, so the opponent draws none
  SubmitAndWaitForJudging();
  EXPECT_TRUE(LayerShown(m->oppoElements.CategoryImage("Bottom")));
  EXPECT_EQ(LookOf("Bottom").TotalRank, 0);
  EXPECT_EQ(BlankLayers(m->oppoElements.Images), std::vector<std::string>{});
}

}  // namespace

namespace {

TEST_F(Look, IntroPlatesShowTheMatchedIdentifiersOrAPlaceholderWithoutAMatch) {
  struct Case {
    const char* playerId;
    const char* opponentId;
  };
  const Case cases[] = {{"", ""}, {"48213", "90177"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("ids '") + c.playerId + "' '" + c.opponentId + "'");
    GameManager::Instance().PlayerId = c.playerId;
    GameManager::Instance().OpponentId = c.opponentId;
    DressUpMode* m = Enter("SummerFashion", 2);
    Runtime::RunFor(1.0);  // the VS group has come in
    for (Text* id : {m->playerElements.playerIdInAnim, m->oppoElements.oppoIdInAnim}) {
      GameObject* none = id->gameObject()->parent()->Find("NoId");
      ASSERT_NE(none, nullptr);
      bool matched = !id->text.empty();
      EXPECT_EQ(Active(none), !matched);
      if (Active(none)) {
        EXPECT_EQ(Label(none->GetComponent<Text>()), "-----");
      }
    }
    EXPECT_EQ(Label(m->playerElements.playerIdInAnim), c.playerId);
    EXPECT_EQ(Label(m->oppoElements.oppoIdInAnim), c.opponentId);
  }
}

}  // namespace

namespace {

TEST_F(Look, BothCharactersFitOnTheScreenWhileTheyAreJudged) {
  for (const auto& c : kModes) {
    SCOPED_TRACE(c.scene);
    SaveData::Instance().LevelIndex = 4;  // every dressing group is open
    DressUpMode* m = EnterDressing(c.scene, c.index);
    WearBasics();
    SubmitAndWaitForJudging();
    Runtime::RunFor(0.6);  // the characters have taken their places
    for (GameObject* character : std::vector<GameObject*>{m->CharactorMover->gameObject(), m->oppoElements.OpponentCharactar}) {
      // The figure's canvas holds every layer, so an outfit drawn inside it is inside the screen.
      ScreenRectF r = ScreenRectOf(character->Find("Figure"));
      EXPECT_GE(r.x, 0) << character->name;
      EXPECT_LE(r.x + r.w, Screen::width()) << character->name;
      EXPECT_GT(r.w, Screen::width() / 3.0f) << character->name << " is drawn too small";
    }
  }
}

}  // namespace

namespace {

TEST_F(Look, DraggingAStripBringsEveryItemUnderTheFinger) {
  for (const auto& c : kModes) {
    SCOPED_TRACE(c.scene);
    DressUpMode* m = EnterDressing(c.scene, c.index);
    for (int k = 0; k < m->variant().Count(); ++k) {
      const std::string& name = m->variant().CategoryName(k);
      // The category strip scrolls too: drag it until the button is on the screen.
      GameObject* button = m->CategoryImage[k]->gameObject();
      for (int i = 0; i < 20 && ScreenRectOf(button).x + ScreenRectOf(button).w > Screen::width(); ++i) {
        Input::PointerDown(600, 1160);
        Input::PointerMove(400, 1160);
        Input::PointerUp(400, 1160);
        Runtime::Tick();
      }
      ScreenRectF cb = ScreenRectOf(button);
      ASSERT_TRUE(Input::TapAt(cb.x + cb.w / 2, cb.y + cb.h / 2)) << name << " button is out of reach";
      ASSERT_EQ(m->selectedItem, k);
      auto& list = Slot(name).List;
      for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        GameObject* item = list[i]->gameObject();
        for (int n = 0; n < 20 && ScreenRectOf(item).x + ScreenRectOf(item).w > Screen::width(); ++n) {
          Input::PointerDown(600, 1160);
          Input::PointerMove(450, 1160);
          Input::PointerUp(450, 1160);
          Runtime::Tick();
        }
        ScreenRectF r = ScreenRectOf(item);
        EXPECT_GE(r.x, 0) << name << " item " << i;
        ASSERT_TRUE(Input::TapAt(r.x + r.w / 2, r.y + r.h / 2)) << name << " item " << i << " is out of reach";
        EXPECT_EQ(m->selectedIndex, i) << name;
        // A locked item may have opened a message; the player closes it.
        for (GameObject* panel : {m->uIElements.VideoNotAvailablePanel, m->uIElements.CoinNotAvailablePanel})
          if (Active(panel)) {
            ASSERT_TRUE(panel->Find("Card/CloseBtn")->GetComponent<Button>()->Click());
          }
      }
      ASSERT_TRUE(m->uIElements.BackBtn->GetComponent<Button>()->Click());
    }
  }
}

}  // namespace

namespace {

TEST_F(Look, TheBackgroundButtonChangesTheSceneAtOnceAndComesBackToTheDressingOne) {
  for (const auto& c : kModes) {
    SCOPED_TRACE(c.scene);
    DressUpMode* m = EnterDressing(c.scene, c.index);
    Button* bg = m->uIElements.AllButtons->Find("BGButton")->GetComponent<Button>();
    // Pictures are compared by what they draw: two files with the same drawing look the same.
    auto drawing = [](const SpritePtr& s) { return Files::ReadAll(s->assetPath).value_or(""); };
    std::vector<std::string> seen{drawing(m->uIElements.BGImage->sprite)};
    for (size_t i = 0; i < m->BGSprites.size(); ++i) {
      ASSERT_TRUE(bg->Click());
      seen.push_back(drawing(m->uIElements.BGImage->sprite));
      EXPECT_NE(seen[i + 1], seen[i]) << "press " << i + 1 << " left the picture as it was";
    }
    EXPECT_EQ(seen.back(), drawing(m->GamePanelBGSprites)) << "the cycle never returns to the dressing scene";
  }
}

}  // namespace

namespace {

TEST_F(Look, TheResultCardTellsTheMultiplierThePayoutUsed) {
  // The payout follows the run state's mode, also when a scene was opened without choosing it.
  const ModeCase cases[] = {kModes[0], kModes[1], kModes[2], kModes[3], {"SummerFashion", "SummerFashion", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " with mode " + std::to_string(c.index));
    DressUpMode* m = EnterDressing(c.scene, c.index);
    WearBasics();
    int before = SaveData::Instance().Coins;
    SubmitAndWaitForJudging();
    RunToResult();
    Runtime::RunFor(0.5);
    int base = std::stoi(Label(m->LevelCompleteScore));
    int paid = SaveData::Instance().Coins - before;
    GameObject* badge = m->uIElements.LevelCompletePanel->Find("Card/Bonus");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(paid, base * (c.index + 1));
    EXPECT_EQ(Active(badge), c.index > 0);
    if (Active(badge)) {  // "200" over "Summer Fashion pays ×3 = 600": the mode, its multiplier, the total paid
      EXPECT_EQ(Label(badge->Find("Label")->GetComponent<Text>()),
                ScreenKit::ModeTitle(c.index) + " pays \u00d7" + std::to_string(paid / base) + " = " +
                    std::to_string(paid));
    }
  }
}

}  // namespace

namespace {

// Every category button lies whole on the screen from the start, so none waits behind a scroll;
// a finger's tap (the driver's tap-at) on the shoes opens them in every mode.
TEST_F(Look, EveryCategoryIsOnTheScreenAndShoesOpenWithATapInEveryMode) {
  for (const auto& c : kModes) {
    SCOPED_TRACE(c.scene);
    DressUpMode* m = EnterDressing(c.scene, c.index);
    std::vector<ScreenRectF> rects;
    for (int k = 0; k < m->variant().Count(); ++k) {
      ScreenRectF r = ScreenRectOf(m->CategoryImage[k]->gameObject());
      const std::string& name = m->variant().CategoryName(k);
      EXPECT_GE(r.x, 0) << name;
      EXPECT_LE(r.x + r.w, Screen::width()) << name;
      EXPECT_GE(r.y, 0) << name;
      EXPECT_LE(r.y + r.h, Screen::height()) << name;
      EXPECT_GE(r.w, 72) << name << " is too small for a finger";
      for (const ScreenRectF& o : rects)
        EXPECT_TRUE(r.x >= o.x + o.w || o.x >= r.x + r.w || r.y >= o.y + o.h || o.y >= r.y + r.h) << name << " overlaps";
      rects.push_back(r);
    }
    const int shoes = m->variant().Index("Shoes");
    ScreenRectF r = ScreenRectOf(m->CategoryImage[shoes]->gameObject());
    ScriptRunner runner;
    ScriptResult result = runner.RunText("tap-at " + std::to_string(static_cast<int>(r.x + r.w / 2)) + " " +
                                         std::to_string(static_cast<int>(r.y + r.h / 2)) + "\nframes 2\n");
    ASSERT_TRUE(result.ok()) << result.Report();
    EXPECT_EQ(m->selectedItem, shoes);
    EXPECT_TRUE(Active(m->uIElements.Scroller("Shoes")));
    EXPECT_TRUE(Active(m->uIElements.BackBtn));
  }
}

// The warning names exactly the pieces the look still lacks.
TEST_F(Look, TheWarningNamesWhatIsMissing) {
  struct Case {
    const char* scene;
    int index;
    std::vector<const char*> worn;
    const char* message;
  };
  const Case cases[] = {
      // The default hairstyle shows until a hair item is worn: the hair is to be chosen.
      {"SummerFashion", 2, {}, "Put on a dress and shoes, and choose her hairstyle"},
      {"SummerFashion", 2, {"Dress", "Hair"}, "Put on shoes"},
      {"SummerFashion", 2, {"Hair"}, "Put on a dress and shoes"},
      {"PakistanOutfits", 3, {"Dress", "Shoes"}, "Choose her hairstyle"},
      {"TrendyDressUp", 0, {"Hair", "Shoes"}, "Put on a dress, or a top and a bottom"},
      {"TrendyDressUp", 0, {"Dress"}, "Put on shoes and choose her hairstyle"},
      {"StyleAndFashionDressUp", 1, {}, "Put on a dress (or a top and a bottom) and shoes, and choose her hairstyle"},
      {"StyleAndFashionDressUp", 1, {"Top"}, "Put on shoes and choose her hairstyle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " -> " + c.message);
    DressUpMode* m = EnterDressing(c.scene, c.index);
    for (const char* piece : c.worn) Wear(piece, kFreeEverywhere);
    if (Active(m->uIElements.BackBtn)) {
      ASSERT_TRUE(m->uIElements.BackBtn->GetComponent<Button>()->Click());
    }
    ASSERT_TRUE(m->uIElements.AllButtons->Find("SubmitButton")->GetComponent<Button>()->Click());
    Runtime::Tick();
    ASSERT_TRUE(Active(m->uIElements.WarningPanel));
    EXPECT_EQ(Label(m->uIElements.WarningPanel->Find("Card/Message")->GetComponent<Text>()), c.message);
  }
}

}  // namespace

namespace {

class Result : public DressUpTest {
 protected:
  // Plays a contest to its result; a won one has the opponent in the plainest items, a lost one
  // at the top of every strip.
  DressUpMode* PlayTo(const ModeCase& c, bool win) {
    DressUpMode* m = EnterDressing(c.scene, c.index);
    WearBasics();
    ScriptDraws({win ? 0 : kStripItems - 1});
    SubmitAndWaitForJudging();
    RunToResult();
    Runtime::RunFor(0.6);
    EXPECT_EQ(Active(m->uIElements.Winner), win);
    return m;
  }
  static bool Overlap(const ScreenRectF& a, const ScreenRectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  }
  static int ActiveChildren(GameObject* o) {
    int n = 0;
    for (auto& child : o->children()) n += child->activeInHierarchy();
    return n;
  }
};

// A lost contest has its own result: a picture of its own, no star bursts; a won one keeps both.
TEST_F(Result, ALostContestHasItsOwnLookWithoutStarBursts) {
  for (const auto& c : kModes) {
    for (bool win : {true, false}) {
      SCOPED_TRACE(std::string(c.scene) + (win ? " won" : " lost"));
      DressUpMode* m = PlayTo(c, win);
      const std::string picture = m->uIElements.BGImage->sprite ? m->uIElements.BGImage->sprite->assetPath : "";
      EXPECT_EQ(picture.find("/result_lost.svg") != std::string::npos, !win) << picture;
      EXPECT_NE(picture.find("/result"), std::string::npos) << picture;
      EXPECT_EQ(ActiveChildren(m->FinalPartical) > 0, win);
    }
  }
}

// The toast of a saved picture never covers the reward row, the points table or the
// Save/Share/Menu row.
TEST_F(Result, TheSaveToastLeavesTheRewardInSight) {
  for (const auto& c : {kModes[0], kModes[2]}) {
    SCOPED_TRACE(c.scene);
    DressUpMode* m = PlayTo(c, true);
    ASSERT_TRUE(m->uIElements.BlueSlot->Find("SaveButton")->GetComponent<Button>()->Click());
    Runtime::RunFrames(4);
    ASSERT_EQ(Toast::Current(), "Screenshot Saved in Gallery");
    GameObject* toast = SceneQuery::FindObject("Toast/Box");
    ASSERT_NE(toast, nullptr);
    ScreenRectF box = ScreenRectOf(toast);
    GameObject* card = m->uIElements.LevelCompletePanel->Find("Card");
    for (const char* part : {"Coin", "LevelCompleteScore", "Bonus", "BlueSlot/SaveButton", "BlueSlot/ShareButton",
                             "BlueSlot/HomeButton"}) {
      GameObject* o = card->Find(part);
      ASSERT_NE(o, nullptr) << part;
      if (Active(o)) {
        EXPECT_FALSE(Overlap(box, ScreenRectOf(o))) << part << " lies under the toast";
      }
    }
    for (const PointsTable::Cell& cell : m->resultTable.cells)
      EXPECT_FALSE(Overlap(box, ScreenRectOf(cell.root))) << cell.root->name << " points lie under the toast";
  }
}

// While the two characters face each other, the VS emblem stays clear of their hands and of
// what they hold in them.
TEST_F(Result, TheVsEmblemCoversNoHand) {
  for (const auto& c : kModes) {
    SCOPED_TRACE(c.scene);
    SaveData::Instance().LevelIndex = 4;  // the opponent is dressed in every group
    DressUpMode* m = EnterDressing(c.scene, c.index);
    WearBasics();
    SubmitAndWaitForJudging();
    Runtime::RunFor(0.6);
    GameObject* vs = m->uIElements.ObjectOff->Find("Vs");
    ASSERT_TRUE(Active(vs));
    ScreenRectF v = ScreenRectOf(vs);
    for (GameObject* character : std::vector<GameObject*>{m->CharactorMover->gameObject(), m->oppoElements.OpponentCharactar}) {
      ScreenRectF f = ScreenRectOf(character->Find("Figure"));
      // Palms at (180, 556) and (420, 556) of the figure's 600x1000 canvas; a bag or bouquet
      // hangs about 100 units around them.
      for (float px : {180.0f, 420.0f}) {
        ScreenRectF hand{f.x + (px - 110) / 600 * f.w, f.y + (556.0f - 110) / 1000 * f.h, 220.0f / 600 * f.w,
                         300.0f / 1000 * f.h};
        EXPECT_FALSE(Overlap(v, hand)) << character->name << " hand at " << px;
      }
    }
  }
}

}  // namespace

namespace {

// Every ribbon title of the mode reads on one line, inside its ribbon.
TEST_F(Result, RibbonTitlesReadOnOneLine) {
  auto expectOneLine = [](GameObject* title) {
    ASSERT_NE(title, nullptr);
    RgbImage img;
    ASSERT_TRUE(Screen::Capture(img));
    DrawnLabel d = RenderStats::LastDrawn(title->GetComponent<Text>());
    EXPECT_GT(d.px, 0) << title->Path();
    EXPECT_LT(d.h, d.px * 1.6) << title->Path() << " breaks over lines";
  };
  DressUpMode* m = EnterDressing("StyleAndFashionDressUp", 1);
  for (GameObject* panel : {m->uIElements.WarningPanel, m->uIElements.CoinNotAvailablePanel,
                            m->uIElements.VideoNotAvailablePanel, m->uIElements.AdPanel}) {
    panel->SetActive(true);
    expectOneLine(panel->Find("Card/Title"));
    panel->SetActive(false);
  }
  WearBasics();
  m->Review();
  ASSERT_TRUE(Runtime::RunUntil([m] { return Active(m->uIElements.WaitPanel); }, 5));
  expectOneLine(m->uIElements.WaitPanel->Find("Title"));
  RunToResult();
  expectOneLine(m->uIElements.LevelCompletePanel->Find("Card/Title"));
}

}  // namespace

namespace {

// In the two-piece modes a top worn alone completes the look and shows the bottom layer, which
// then holds the plain default garment (never the bare figure); the first real bottom replaces
// it. The opponent's figure has the same garment.
TEST_F(Look, ATopWornAloneShowsTheDefaultBottomGarment) {
  for (const ModeCase& c : {kModes[0], kModes[1]}) {
    SCOPED_TRACE(c.scene);
    DressUpMode* m = EnterDressing(c.scene, c.index);
    ASSERT_TRUE(m->variant().twoPieceLayers);
    Image* bottom = m->playerElements.CategoryImage("Bottom");
    EXPECT_FALSE(LayerShown(bottom));
    Wear("Top", kFreeEverywhere);
    EXPECT_TRUE(m->visit().IsDressTrue);
    ASSERT_TRUE(LayerShown(bottom));
    ASSERT_NE(bottom->sprite, nullptr);
    EXPECT_EQ(bottom->sprite->name, "default_bottom");
    EXPECT_EQ(m->oppoElements.CategoryImage("Bottom")->sprite->name, "default_bottom");
    Wear("Bottom", kFreeEverywhere);
    EXPECT_EQ(bottom->sprite, Slot("Bottom").Sprites[kFreeEverywhere]);
    Runtime::Shutdown();
    StartApp();
  }
}

// Without a default hairstyle on the figure, the hair is asked for like any other piece.
TEST(MissingOutfitText, AsksForAHairstyleOnlyWhereNoneShows) {
  const struct {
    bool dress, hair, shoes, twoPiece, defaultHair;
    const char* text;
  } cases[] = {
      {false, false, false, false, false, "Put on a dress, a hairstyle and shoes"},
      {false, false, false, false, true, "Put on a dress and shoes, and choose her hairstyle"},
      {true, false, true, false, false, "Put on a hairstyle"},
      {true, false, true, false, true, "Choose her hairstyle"},
      {false, true, true, true, true, "Put on a dress, or a top and a bottom"},
      {true, true, true, false, true, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MissingOutfitMessage(c.dress, c.hair, c.shoes, c.twoPiece, c.defaultHair), c.text);
}

}  // namespace
