// The Style Fashion mode as data (scene "StyleAndFashionDressUp"): fifteen categories with a
// two-piece outfit, a bag, a bouquet and a crown, characters scaled to 0.9 for the contest and a
// fifth dressing group. Leans on DressUpVariant and SaveData.
#include "dressup/DressUpVariant.h"
#include "progress/SaveData.h"

const DressUpVariant& StyleFashionVariant() {
  static const DressUpVariant v = [] {
    DressUpVariant d;
    d.name = "StyleFashion";
    d.modeIndex = 1;
    d.sceneName = "StyleAndFashionDressUp";
    static constexpr ModeCategoryRow kRows[] = {DD_CATEGORIES_StyleAndFashionDressUp(DD_CATEGORY_ROW)};
    d.SetCategories(kRows);
    d.previewBeforeAllButtons = false;
    d.dressCategories = {"Dress", "Top", "Bottom"};
    d.twoPieceLayers = true;
    d.showsPreview = true;
    d.checksInterstitial = true;
    d.framing = {
        {{"Dress", "Top", "Bottom", "Bouqet"}, {22, -150, 200}},
        {{"Bangle", "Shoes", "Bag"}, {22, -35, 200}},
        {{"Hair", "Lips", "Earing", "Necklace", "Blush", "Eyeshade", "Eyebrow", "Crown"}, {30, -550, -900}},
    };
    d.backPosition = {22, -61, 200};
    d.scaleAtSubmit = true;
    d.submitLastMove = {-250, 0, -100};
    d.winnerPlace = {0, -140, 0};
    d.resultPlace = {-20, 60, 950};
    d.dressingGroups = {
        {1, {"Dress", "Lips", "Hair"}},
        {2, {"Earing", "Necklace", "Bag"}},
        {3, {"Blush", "Bangle", "Shoes"}},
        {4, {"Eyebrow", "Top", "Bottom"}},
        {5, {"Eyeshade", "Bouqet", "Crown"}},
    };
    d.playerReveal = {"Dress", "Hair", "Bag", "Bangle", "Earing", "Eyeshade", "Lips", "Necklace",
                      "Eyebrow", "Shoes", "Blush", "Top", "Bottom", "Bouqet", "Crown"};
    d.opponentReveal = {"Dress", "Hair", "Bag", "Bangle", "Earing", "Eyeshade", "Lips", "Necklace",
                        "Shoes", "Blush", "Eyebrow", "Top", "Bottom", "Bouqet", "Crown"};
    d.lockList = [](SaveData& s, std::string_view c) { return s.StyleFashionModeElements.List(c); };
    d.Finish();
    return d;
  }();
  return v;
}
