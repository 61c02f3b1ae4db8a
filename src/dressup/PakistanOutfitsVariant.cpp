// The Pakistan Outfits mode as data: twelve categories with a nose pin, a bag and a crown, no
// two-piece layers, and no Preview shown by the controller. Leans on DressUpVariant and SaveData.
#include "dressup/DressUpVariant.h"
#include "progress/SaveData.h"

// Built once, on the first call, and shared by reference afterwards. Categories are referred to by
// name throughout, so a renamed category must be changed in each list below.
const DressUpVariant& PakistanOutfitsVariant() {
  static const DressUpVariant v = [] {
    DressUpVariant d;
    d.name = "PakistanOutfits";
    d.modeIndex = 3;
    d.sceneName = "PakistanOutfits";
    static constexpr ModeCategoryRow kRows[] = {DD_CATEGORIES_PakistanOutfits(DD_CATEGORY_ROW)};
    d.SetCategories(kRows);
    d.previewBeforeAllButtons = false;
    d.dressCategories = {"Dress"};
    d.twoPieceLayers = false;
    d.showsPreview = false;
    d.checksInterstitial = true;
    // The three rows cover the twelve categories once each: one, two and nine names.
    d.framing = {
        {{"Dress"}, {22, -150, 200}},
        {{"Shoes", "Bag"}, {22, -35, 200}},
        {{"Hair", "Lips", "Earing", "Necklace", "Blush", "Nosepin", "Eyeshade", "Eyebrow", "Crown"}, {30, -550, -900}},
    };
    d.backPosition = {22, -61, 200};
    // With this off, JudgingStage leaves both characters' scale alone at submission and at
    // judging.
    d.scaleAtSubmit = false;
    d.submitLastMove = {-200, 0, -100};
    d.winnerPlace = {0, -130, 0};
    d.resultPlace = {-20, 55, 950};
    d.dressingGroups = {
        {1, {"Dress", "Lips", "Hair"}},
        {2, {"Earing", "Necklace", "Bag"}},
        {3, {"Blush", "Nosepin", "Shoes"}},
        {4, {"Eyebrow", "Eyeshade", "Crown"}},
    };
    // Both reveal orders hold the same twelve names and differ only in where Eyebrow comes: ninth
    // for the player, eleventh for the opponent.
    d.playerReveal = {"Dress", "Hair", "Bag", "Nosepin", "Earing", "Eyeshade",
                      "Lips", "Necklace", "Eyebrow", "Shoes", "Blush", "Crown"};
    d.opponentReveal = {"Dress", "Hair", "Bag", "Nosepin", "Earing", "Eyeshade",
                        "Lips", "Necklace", "Shoes", "Blush", "Eyebrow", "Crown"};
    d.lockList = [](SaveData& s, std::string_view c) { return s.PakistanOutfitsModeElements.List(c); };
    d.Finish();
    return d;
  }();
  return v;
}
