// The categories of each dress-up mode, one table a mode, from which every list of them is
// derived: the item-category enumeration, the lock record of the save file with its key order,
// the controller's records in the order `dump` lists them, and the art generator's list
// (tools/artgen/modes.py reads this file). A row per category, in the save file's key order:
//
//   X(Name, value, record, controller)
//     value       the category's value in the mode's enumeration (its index everywhere)
//     record      its place in the UI and player records (DressUpElements, DressUpPlayerElements)
//     controller  its place among the controller's own fields and in the opponent record
//
// The names are the save file's keys and the members' names: renaming one changes the file.
#pragma once
#include <string_view>

#define DD_CATEGORIES_TrendyDressUp(X) \
  X(Dress,     0,  0,  0) \
  X(Earing,    3,  1,  8) \
  X(Necklace,  4,  2,  2) \
  X(Top,       9,  9,  9) \
  X(Shoes,    10, 10, 10) \
  X(Hair,      1,  4,  4) \
  X(Lips,      2,  5,  5) \
  X(Eyeshade,  7,  8,  7) \
  X(Blush,     5,  7,  1) \
  X(Cap,       6,  6,  6) \
  X(Eyebrow,   8,  3,  3) \
  X(Glasses,  11, 11, 11) \
  X(Bottom,   12, 12, 12)

#define DD_CATEGORIES_StyleAndFashionDressUp(X) \
  X(Dress,     0,  0,  0) \
  X(Earing,    3,  1,  8) \
  X(Necklace,  4,  2,  2) \
  X(Top,       9,  9,  9) \
  X(Shoes,    10, 10, 10) \
  X(Hair,      1,  4,  4) \
  X(Lips,      2,  5,  5) \
  X(Eyeshade,  7,  8,  7) \
  X(Blush,     5,  7,  1) \
  X(Bangle,    6,  6,  6) \
  X(Eyebrow,   8,  3,  3) \
  X(Bag,      11, 11, 11) \
  X(Bottom,   12, 12, 12) \
  X(Bouqet,   13, 13, 13) \
  X(Crown,    14, 14, 14)

#define DD_CATEGORIES_SummerFashion(X) \
  X(Dress,      0,  0,  0) \
  X(Earing,     3,  1,  8) \
  X(Necklace,   4,  2,  2) \
  X(Handthing,  9,  9,  9) \
  X(Shoes,     10, 10, 10) \
  X(Hair,       1,  4,  4) \
  X(Lips,       2,  5,  5) \
  X(Eyeshade,   7,  8,  7) \
  X(Blush,      5,  7,  1) \
  X(Cap,        6,  6,  6) \
  X(Eyebrow,    8,  3,  3) \
  X(Bangle,    11, 11, 11)

#define DD_CATEGORIES_PakistanOutfits(X) \
  X(Dress,     0,  0,  0) \
  X(Earing,    3,  1,  8) \
  X(Necklace,  4,  2,  2) \
  X(Shoes,     9,  9,  9) \
  X(Hair,      1,  4,  4) \
  X(Lips,      2,  5,  5) \
  X(Eyeshade,  7,  8,  7) \
  X(Blush,     5,  7,  1) \
  X(Nosepin,   6,  6,  6) \
  X(Eyebrow,   8,  3,  3) \
  X(Bag,      10, 10, 10) \
  X(Crown,    11, 11, 11)

// One row as data, for code that walks a table (DressUpVariant).
struct ModeCategoryRow {
  std::string_view name;
  int value, record, controller;
};
#define DD_CATEGORY_ROW(name, value, record, controller) ModeCategoryRow{#name, value, record, controller},
