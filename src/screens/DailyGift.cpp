// Gift button, badge and seven-day calendar of the main menu.
#include <map>
#include "screens/DailyGift.h"

#include <algorithm>
#include <optional>
#include <string>

#include "kit/ScreenKit.h"
#include "kit/UnlockBurst.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Collections.h"
#include "progress/ColourVariants.h"
#include "progress/DailyReward.h"
#include "progress/ProgressOnce.h"
#include "progress/SaveData.h"

namespace {
// Draws the daily reward from the save and lets the player claim it. Refresh is the centre: it
// asks DailyReward for today's state and rewrites badge, cards, labels, status and button from it.
// Start, OpenDaily and ClaimDaily all go through it, so the view is recomputed and not patched
// piece by piece. Widgets are optional, and each is tested before use.
constexpr Color kWaiting = Color::Hex(0xffd43b);
constexpr Color kClaimed = Color::Hex(0xb2f2bb);
constexpr Color kAhead = Color(1, 1, 1, 0.85f);
}  // namespace

// The progress load must come first, since Refresh reads the save.
void DailyGift::Start() {
  LoadProgressOnce();
  Refresh();
}

// Computes the state again before showing the panel, because the date may have changed since
// Start.
void DailyGift::OpenDaily() {
  Refresh();
  if (panel) panel->SetActive(true);
}

namespace {

// The save's category names are internal ("Handthing", "Earing"); the sentence names the piece
// as a player would.
std::string PieceWords(const std::string& category) {
  static const std::map<std::string, std::string> words = {
      {"Bag", "bag"},         {"Bangle", "bangles"},       {"Bottom", "skirt or trousers"},
      {"Bouqet", "bouquet"},  {"Cap", "hat"},              {"Crown", "crown"},
      {"Dress", "dress"},     {"Earing", "earrings"},      {"Glasses", "glasses"},
      {"Hair", "hair"},       {"Handthing", "hand accessory"}, {"Necklace", "necklace"},
      {"Nosepin", "nose pin"}, {"Shoes", "shoes"},          {"Top", "top"},
  };
  auto it = words.find(category);
  // A category missing from the table is shown under its internal name.
  return it == words.end() ? category : it->second;
}

}  // namespace

void DailyGift::CloseDaily() {
  if (panel) panel->SetActive(false);
}

void DailyGift::ClaimDaily() {
  // Kept aside because the Refresh below writes day again, and the burst belongs to the card that
  // was on offer.
  const int claimedDay = day;
  std::optional<DailyReward::Prize> prize = DailyReward::Claim(DailyReward::Today());
  // Without a prize nothing on the screen changes, so a refused claim leaves text and cards alone.
  if (!prize) return;
  if (coins) coins->text = std::to_string(SaveData::Instance().Coins);
  // Must run before the colour sentence below: Refresh writes the status text too and would
  // replace that sentence.
  Refresh();
  if (prize->kind == DailyReward::Prize::Kind::Colour && status) {
    const ColourVariants::Ref& c = prize->colour;
    // The list is read from the save after the claim, and the prize's variant is the position in
    // it that gives the colour's name.
    const auto list = ColourVariants::List(SaveData::Instance(), c.mode, c.category, c.item);
    const std::string what = PieceWords(c.category);
    const auto& modes = Collections::Modes();
    const int mode = static_cast<int>(std::find(modes.begin(), modes.end(), c.mode) - modes.begin());
    status->text = "New colour: " + list[static_cast<size_t>(c.variant)].name + " for your " + what + " in " +
                   ScreenKit::ModeTitle(mode) + "!";
  }
  // Days count from 1 and cards from 0, so day 3 bursts on dayCards[2]. The range test covers a
  // layout with fewer cards.
  if (claimedDay >= 1 && claimedDay <= static_cast<int>(dayCards.size()) && dayCards[claimedDay - 1])
    UnlockBurst::At(dayCards[claimedDay - 1]->gameObject());
}

void DailyGift::Refresh() {
  const SaveData& save = SaveData::Instance();
  DailyReward::State s = DailyReward::StateOn(save.DailyLastClaim, save.DailyStreak, DailyReward::Today());
  day = s.day;
  claimable = s.claimable;
  if (badge) badge->SetActive(s.claimable);
  for (int i = 0; i < static_cast<int>(dayCards.size()); ++i) {
    const int d = i + 1;
    // Days before today's are this week's claims; today's waits or is claimed.
    const bool done = d < s.day || (d == s.day && s.claimedToday);
    // With day 3 unclaimed, cards 1 and 2 get kClaimed, card 3 kWaiting and the later ones kAhead.
    // Once day 3 is claimed, its card turns to kClaimed as well.
    if (dayCards[i]) dayCards[i]->color = done ? kClaimed : d == s.day ? kWaiting : kAhead;
    // There may be fewer labels than cards; a card without one still gets its colour.
    if (i < static_cast<int>(dayLabels.size()) && dayLabels[i]) {
      const DailyReward::Prize prize = DailyReward::PrizeFor(save, d);
      dayLabels[i]->text = "Day " + std::to_string(d) + "\n" +
                           (prize.kind == DailyReward::Prize::Kind::Colour ? std::string("Colour")
                                                                            : std::to_string(prize.coins)) +
                           (done ? "\n\u2713" : "");
    }
  }
  if (status) {
    const DailyReward::Prize today = DailyReward::PrizeFor(save, s.day);
    const std::string what = today.kind == DailyReward::Prize::Kind::Colour
                                 ? std::string("a new colour is waiting!")
                                 : std::to_string(today.coins) + " coins are waiting!";
    // The remainder wraps the calendar: with seven days, day 3 announces 3 % 7 + 1 = 4, and day 7
    // announces 7 % 7 + 1 = 1.
    status->text = s.claimable ? "Day " + std::to_string(s.day) + ": " + what
                               : "Come back tomorrow for day " + std::to_string(s.day % DailyReward::kDays + 1) + ".";
  }
  // Follows the same flag as the badge, so both change together after a claim.
  if (claimButton) claimButton->interactable = s.claimable;
}

void DailyGift::Reflect(Reflector& r) {
  r.Field("badge", badge);
  r.Field("panel", panel);
  r.Field("status", status);
  r.Field("coins", coins);
  r.Computed("day", day);
  r.Computed("claimable", claimable);
}

const OpTable* DailyGift::Ops() const {
  static const OpTable ops = OpTable()
                                 .Add("OpenDaily", &DailyGift::OpenDaily)
                                 .Add("ClaimDaily", &DailyGift::ClaimDaily)
                                 .Add("CloseDaily", &DailyGift::CloseDaily);
  return &ops;
}
