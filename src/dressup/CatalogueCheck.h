// The start's check of the four mode catalogues: each must be readable and hold every category
// of its mode with at least as many items as the mode's strips are laid out for, so that a
// damaged or cut-down catalogue stops the start with its file's name instead of leaving a mode
// without items for a player (or the bot) to pick. Leans on DressUpContent and the variants.
#pragma once
#include <string>

#include "dressup/DressUpContent.h"
#include "dressup/DressUpVariant.h"

// Items every category's strip is laid out for.
inline constexpr size_t kMinCategoryItems = 8;

// False with a message naming the file and what is short in it.
bool CheckDressUpCatalogue(const DressUpVariant& variant, const DressUpContent& content, std::string& error);
// Loads and checks every mode's catalogue; false with the first fault.
bool CheckDressUpCatalogues(std::string& error);
