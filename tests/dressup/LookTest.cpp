// What a player sees of a look in the real scenes: no layer of either character is ever shown as
// a blank box, whichever of top, bottom and dress was worn first; both characters fit on the
// screen while they are judged; the intro's identifier plates never stay empty; a finger reaches
// every item of every strip by dragging it; the background button changes the scene at each press;
// the result card tells the multiplier that the payout used.
#include "DressUpFixture.h"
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
  EXPECT_EQ(Slot("Bottom").TotalRank, 0);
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
    if (Active(badge)) {
      EXPECT_EQ(Label(badge->Find("Label")->GetComponent<Text>()), "\u00d7" + std::to_string(paid / base) + " BONUS");
    }
  }
}

}  // namespace
