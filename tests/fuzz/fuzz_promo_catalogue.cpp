// Fuzzes the cross-promotion catalogue as the server would send it: a text that is refused
// changes nothing; one that is accepted replaces exactly its present lists; every icon address
// built from a name stays one file name below the icon folder. Leans on GamesInfo, PromoAddress.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "promo/GamesInfo.h"
#include "promo/PromoAddress.h"

namespace {

// The starting catalogue for each input. Its two ads carry different flags, so a lost, swapped or
// overwritten entry changes the comparison.
GamesInfo Before() {
  GamesInfo g;
  g.gamesData = {GamesData{"1.0", "Kept", "https://store.example/kept", nullptr}};
  g.adsData = {AdsData{true}, AdsData{false}};
  return g;
}

// Sizes are compared first, which keeps the indexing below within both lists. The fourth GamesData
// member is left out of the comparison.
bool Same(const GamesInfo& a, const GamesInfo& b) {
  if (a.gamesData.size() != b.gamesData.size() || a.adsData.size() != b.adsData.size()) return false;
  for (size_t i = 0; i < a.gamesData.size(); ++i) {
    const auto &x = a.gamesData[i], &y = b.gamesData[i];
    if (x.appVersion != y.appVersion || x.appName != y.appName || x.appLink != y.appLink) return false;
  }
  for (size_t i = 0; i < a.adsData.size(); ++i)
    if (a.adsData[i].canShowCP != b.adsData[i].canShowCP) return false;
  return true;
}

void CheckIconAddress(const std::string& base, const std::string& name) {
  auto address = PromoAddress::IconAddress(base, name);
  if (!address) {
    // Refusal is allowed in one case only: a file: base with a '/' in the name. Under a web base
    // "a/b" must still give an address, with the slash encoded.
    fuzz::Check(base.rfind("file:", 0) == 0 && name.find('/') != std::string::npos,
                "an icon was refused for a web base or a name without '/'", name);
    return;
  }
  const std::string folder = base + PromoAddress::kIconFolder;
  fuzz::Check(address->rfind(folder, 0) == 0, "an icon address left the base", *address);
  // The size test comes first because size() - 4 would wrap around on a shorter address. It also
  // keeps the length passed to substr below from going negative; an empty name gives exactly
  // folder plus ".png".
  fuzz::Check(address->size() >= folder.size() + 4 && address->compare(address->size() - 4, 4, ".png") == 0,
              "an icon address does not end in .png", *address);
  const std::string file = address->substr(folder.size(), address->size() - folder.size() - 4);
  fuzz::Check(file.find_first_of("/?#\\ ") == std::string::npos, "an icon name is not one path segment", *address);
  fuzz::Check(PromoAddress::PercentEncode(name) == file, "the icon name was not encoded as a whole", *address);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Debug::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  GamesInfo info = Before();
  std::string why;
  // Reads straight from memory, so no storage root is set up for this target.
  const bool read = info.OverwriteFromJson(text, &why);
  if (!read) {
    fuzz::Check(!why.empty(), "a refused catalogue gave no reason");
    fuzz::Check(Same(info, Before()), "a refused catalogue changed the catalogue", text);
    return 0;
  }
  // Accepted: the oracle is the same text read plainly.
  auto root = nlohmann::json::parse(text, nullptr, false);
  // With exceptions turned off, a failed parse yields a discarded value, so this has to hold
  // before the lists are looked up.
  fuzz::Check(!root.is_discarded() && root.is_object(), "text that is not a JSON object was accepted", text);
  // Starts from the same catalogue because a list missing from the text must survive. For
  // {"adsData":[]} the kept game stays, both ads go and CanShowCP must be false.
  GamesInfo expect = Before();
  if (auto it = root.find("gamesData"); it != root.end()) {
    expect.gamesData.clear();
    // value() supplies the default for a missing key but throws on a wrong type. An accepted entry
    // with, say, a number as appName therefore ends the run as a crash.
    for (auto& g : *it)
      expect.gamesData.push_back(GamesData{g.value("appVersion", ""), g.value("appName", ""), g.value("appLink", ""), nullptr});
  }
  if (auto it = root.find("adsData"); it != root.end()) {
    expect.adsData.clear();
    for (auto& a : *it) expect.adsData.push_back(AdsData{a.value("canShowCP", false)});
  }
  fuzz::Check(Same(info, expect), "the catalogue does not hold what the text says", text);
  fuzz::Check(info.CanShowCP() == (!info.adsData.empty() && info.adsData[0].canShowCP), "CanShowCP disagrees");
  // Each name is tried under both kinds of base, since only the file: one may refuse it.
  for (auto& g : info.gamesData) {
    CheckIconAddress("https://promo.example/owner/", g.appName);
    CheckIconAddress("file:///opt/dress-duel/promo/", g.appName);
  }
  return 0;
}
