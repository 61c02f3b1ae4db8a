// Catalogue check: one pass over the variants' categories.
#include "dressup/CatalogueCheck.h"

#include <string>
#include <vector>
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#include <thread>
#endif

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
  // The modes side by side (reading and parsing them is most of a start's work before its
  // first frame); the first mode in order that fails is the one reported.
  const std::vector<const DressUpVariant*> variants = AllDressUpVariants();
  std::vector<std::string> errors(variants.size());
  std::vector<char> ok(variants.size(), 0);
  auto check = [&](size_t i) {
    DressUpContent content;
    ok[i] = LoadDressUpContent(variants[i]->sceneName, content, errors[i]) &&
            CheckDressUpCatalogue(*variants[i], content, errors[i]);
  };
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
  std::vector<std::thread> others;
  for (size_t i = 1; i < variants.size(); ++i) others.emplace_back(check, i);
  if (!variants.empty()) check(0);
  for (std::thread& t : others) t.join();
#else
  for (size_t i = 0; i < variants.size(); ++i) check(i);
#endif
  for (size_t i = 0; i < variants.size(); ++i)
    if (!ok[i]) {
      error = errors[i];
      return false;
    }
  return true;
}
