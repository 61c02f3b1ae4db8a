// The Summer Fashion mode as data: twelve categories with a cap, a hand accessory and a bangle,
// no two-piece layers, a paced interstitial while dressing. Leans on DressUpVariant and SaveData.
#include "dressup/DressUpVariant.h"
#include "progress/SaveData.h"

// The lambda fills the variant on the first call, and later calls return a reference to that same
// constant object. The same twelve category names stand once each in `framing`, in
// `dressingGroups` and in both reveal lists, so adding or renaming a category touches all four.
const DressUpVariant& SummerFashionVariant() {
  static const DressUpVariant v = [] {
    DressUpVariant d;
    d.name = "SummerFashion";
    d.modeIndex = 2;
    d.sceneName = "SummerFashion";
    static constexpr ModeCategoryRow kRows[] = {DD_CATEGORIES_SummerFashion(DD_CATEGORY_ROW)};
    d.SetCategories(kRows);
    d.previewBeforeAllButtons = true;
    d.dressCategories = {"Dress"};
    d.twoPieceLayers = false;
    d.showsPreview = true;
    d.checksInterstitial = true;
    d.framing = {
        {{"Dress", "Handthing", "Bangle"}, {22, -150, 200}},
        {{"Shoes"}, {22, -140, 200}},
        {{"Hair", "Lips", "Earing", "Necklace", "Blush", "Cap", "Eyeshade", "Eyebrow"}, {30, -550, -900}},
    };
    d.backPosition = {22, -132, 200};
    d.scaleAtSubmit = false;
    d.submitLastMove = {-200, 0, -100};
    d.winnerPlace = {0, -130, 0};
    // ResultStage keeps x and z as written but may shift the height of 55 to put the feet on the
    // card.
    d.resultPlace = {-20, 55, 950};
    d.dressingGroups = {
        {1, {"Dress", "Lips", "Hair"}},
        {2, {"Earing", "Necklace", "Bangle"}},
        {3, {"Blush", "Cap", "Shoes"}},
        {4, {"Eyeshade", "Eyebrow", "Handthing"}},
    };
    d.playerReveal = {"Dress", "Hair", "Bangle", "Cap", "Earing", "Eyeshade",
                      "Lips", "Necklace", "Eyebrow", "Shoes", "Blush", "Handthing"};
    // The player's order, except that Eyebrow comes after Blush instead of before Shoes.
    d.opponentReveal = {"Dress", "Hair", "Bangle", "Cap", "Earing", "Eyeshade",
                        "Lips", "Necklace", "Shoes", "Blush", "Eyebrow", "Handthing"};
    d.lockList = [](SaveData& s, std::string_view c) { return s.SummerFashionModeElements.List(c); };
    d.Finish();
    return d;
  }();
  return v;
}
