// What differs between the four dress-up modes, as data: the category enumeration, the record
// orders, the variant table (layer rules, framing targets, back position), the dressing groups,
// the reveal orders and the per-mode places of the contest. One DressUpMode controller reads it.
// Leans on SaveData for the mode's lock record; knows no screen objects.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "progress/ModeCategories.h"

class SaveData;

// The four item-category enumerations, from the modes' category tables; a category's value is its
// index everywhere.
#define DD_ENUM_VALUE(name, value, record, controller) name = value,
enum class SummerFashionSelectedItem : int32_t { DD_CATEGORIES_SummerFashion(DD_ENUM_VALUE) };
enum class TrendyDressUpSelectedItem : int32_t { DD_CATEGORIES_TrendyDressUp(DD_ENUM_VALUE) };
enum class StyleFashionSelectedItem : int32_t { DD_CATEGORIES_StyleAndFashionDressUp(DD_ENUM_VALUE) };
enum class PakistanOutfitsSelectedItem : int32_t { DD_CATEGORIES_PakistanOutfits(DD_ENUM_VALUE) };
#undef DD_ENUM_VALUE

// The registered names of one category's members ("DressScroller", "oppoDressRank", ...).
struct CategoryMemberNames {
  std::string Sprites, List, Scroller, Image, oppoImage, Rank, TotalRank, oppoRank;
};

struct FramingTarget {
  std::vector<std::string> categories;
  Vector3 position;
};

struct DressingGroup {
  int32_t threshold = 1;  // used when LevelIndex (after raising it) is at least this
  std::vector<std::string> categories;  // in drawing order
};

class DressUpVariant {
 public:
  // ---- The table, filled by one file per mode ----
  std::string name;       // controller type name: "SummerFashion"
  int32_t modeIndex = 0;  // LoadLevel value
  std::string sceneName;  // LoadLevel name: "SummerFashion", "StyleAndFashionDressUp", ...
  std::vector<std::string> categories;       // enumeration order
  std::vector<std::string> recordOrder;      // UI record and player record
  std::vector<std::string> controllerOrder;  // controller fields and opponent record
  // Fills the three lists above from the mode's category table (progress/ModeCategories.h).
  void SetCategories(std::span<const ModeCategoryRow> rows);
  bool previewBeforeAllButtons = false;      // UI record order of Preview and AllButtons
  std::vector<std::string> dressCategories;  // put-ons that set IsDressTrue
  bool twoPieceLayers = false;  // a dress hides top and bottom; a top or bottom hides the dress
  bool showsPreview = true;
  bool checksInterstitial = true;
  std::vector<FramingTarget> framing;
  Vector3 backPosition;
  bool scaleAtSubmit = false;  // 0.9 at the submit stage and at the start of judging
  Vector3 submitLastMove{-200, 0, -100};
  Vector3 winnerPlace{0, -130, 0};
  Vector3 resultPlace;
  std::vector<DressingGroup> dressingGroups;
  std::vector<std::string> playerReveal, opponentReveal;
  // The mode's lock list of a category inside SaveData, or null.
  std::vector<bool>* (*lockList)(SaveData&, std::string_view category) = nullptr;

  // ---- Derived once by Finish ----
  int Count() const { return static_cast<int>(categories.size()); }
  // The category's value, or -1.
  int Index(std::string_view category) const;
  const std::string& CategoryName(int value) const { return categories.at(value); }
  bool IsCategory(int value) const { return value >= 0 && value < Count(); }
  const CategoryMemberNames& Names(int value) const { return names_.at(value); }
  const std::vector<int>& RecordOrder() const { return recordIdx_; }
  const std::vector<int>& ControllerOrder() const { return controllerIdx_; }
  const std::vector<int>& PlayerReveal() const { return playerRevealIdx_; }
  const std::vector<int>& OpponentReveal() const { return opponentRevealIdx_; }
  const std::vector<std::vector<int>>& GroupCategories() const { return groupIdx_; }
  Vector3 FramingFor(int value) const { return framingIdx_.at(value); }
  bool SetsDress(int value) const { return IsCategory(value) && setsDress_[value]; }
  // The values of the named categories of the layer rules, or -1 where the mode has none.
  int dress = -1, hair = -1, shoes = -1, top = -1, bottom = -1;

  // Resolves names to values and checks that every table names only the mode's categories,
  // that each order lists every category once and that every category has a framing target.
  // Throws std::logic_error naming the fault, so a wrong table fails at once in any run.
  void Finish();

 private:
  std::vector<CategoryMemberNames> names_;
  std::vector<int> recordIdx_, controllerIdx_, playerRevealIdx_, opponentRevealIdx_;
  std::vector<std::vector<int>> groupIdx_;
  std::vector<Vector3> framingIdx_;
  std::vector<bool> setsDress_;
};

// The four descriptions (one file each).
const DressUpVariant& SummerFashionVariant();
const DressUpVariant& TrendyDressUpVariant();
const DressUpVariant& StyleFashionVariant();
const DressUpVariant& PakistanOutfitsVariant();

// All four in LoadLevel order.
std::vector<const DressUpVariant*> AllDressUpVariants();
// By controller name ("StyleFashion") or scene name ("StyleAndFashionDressUp"); null if none.
const DressUpVariant* FindDressUpVariant(std::string_view name);
