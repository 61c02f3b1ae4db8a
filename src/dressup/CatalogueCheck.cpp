// Catalogue check: one pass over the variants' categories.
#include "dressup/CatalogueCheck.h"

bool CheckDressUpCatalogue(const DressUpVariant& variant, const DressUpContent& content, std::string& error) {
  const std::string path = DressUpContentPath(variant.sceneName);
  for (const std::string& category : variant.categories) {
    const DressUpCategoryContent* c = content.Find(category);
    if (!c) {
      error = "the catalogue " + path + " has no category \"" + category + "\", which " + variant.name + " needs";
      return false;
    }
    if (c->items.size() < kMinCategoryItems) {
      error = "the catalogue " + path + " has " + std::to_string(c->items.size()) + " item(s) in category \"" +
              category + "\"; " + variant.name + " is laid out for at least " + std::to_string(kMinCategoryItems);
      return false;
    }
  }
  return true;
}

bool CheckDressUpCatalogues(std::string& error) {
  for (const DressUpVariant* v : AllDressUpVariants()) {
    DressUpContent content;
    if (!LoadDressUpContent(v->sceneName, content, error) || !CheckDressUpCatalogue(*v, content, error)) return false;
  }
  return true;
}
