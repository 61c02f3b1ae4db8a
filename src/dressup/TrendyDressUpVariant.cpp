// The Trendy Dress Up mode as data: thirteen categories with a top and a bottom that exclude the
// dress, glasses, and no paced interstitial while dressing. Leans on DressUpVariant and SaveData.
#include "dressup/DressUpVariant.h"
#include "progress/SaveData.h"

// Built once on first use and shared by every caller as a constant. Thirteen names fill the four
// dressing groups, so the last group takes four where the others take three.
const DressUpVariant& TrendyDressUpVariant() {
  static const DressUpVariant v = [] {
    DressUpVariant d;
    d.name = "TrendyDressUp";
    d.modeIndex = 0;
    d.sceneName = "TrendyDressUp";
    static constexpr ModeCategoryRow kRows[] = {DD_CATEGORIES_TrendyDressUp(DD_CATEGORY_ROW)};
    d.SetCategories(kRows);
    d.previewBeforeAllButtons = false;
    d.dressCategories = {"Dress", "Top", "Bottom"};
    // Makes the missing-outfit warning offer a top and a bottom wherever it asks for a dress.
    d.twoPieceLayers = true;
    d.showsPreview = true;
    d.checksInterstitial = false;
    d.framing = {
        {{"Dress", "Top", "Shoes", "Bottom"}, {22, -150, 200}},
        {{"Hair", "Lips", "Earing", "Necklace", "Blush", "Cap", "Eyeshade", "Eyebrow", "Glasses"}, {30, -550, -900}},
    };
    d.backPosition = {42, -100, 0};
    d.scaleAtSubmit = false;
    d.submitLastMove = {-200, 0, -100};
    // Whoever wins moves here, player or opponent, since ResultStage::Present uses this one place
    // for both.
    d.winnerPlace = {0, -130, 0};
    d.resultPlace = {-20, 55, 950};
    d.dressingGroups = {
        {1, {"Dress", "Lips", "Hair"}},
        {2, {"Earing", "Necklace", "Glasses"}},
        {3, {"Blush", "Cap", "Shoes"}},
        {4, {"Eyeshade", "Eyebrow", "Top", "Bottom"}},
    };
    d.playerReveal = {"Dress", "Hair", "Glasses", "Cap", "Earing", "Eyeshade", "Lips",
                      "Necklace", "Eyebrow", "Shoes", "Blush", "Top", "Bottom"};
    d.opponentReveal = {"Dress", "Hair", "Glasses", "Cap", "Earing", "Eyeshade", "Lips",
                        "Necklace", "Shoes", "Blush", "Eyebrow", "Top", "Bottom"};
    // The lambda captures nothing and gets the save on each call, so the shared variant holds no
    // reference to a SaveData.
    d.lockList = [](SaveData& s, std::string_view c) { return s.TrendyDressUpModeElements.List(c); };
    d.Finish();
    return d;
  }();
  return v;
}
