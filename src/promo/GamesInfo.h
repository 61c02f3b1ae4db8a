// The process-wide cross-promotion catalogue and its reader. The catalogue file is outside
// input: it is checked whole before anything is replaced, so a bad file changes nothing.
// Leans on nlohmann/json; never saved, filled again by each run's download.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "promo/AdsData.h"
#include "promo/GamesData.h"

class GamesInfo {
 public:
  std::vector<GamesData> gamesData;  // promoted apps in file order; index = position
  std::vector<AdsData> adsData;      // remote switches; only the first entry is read

  GamesInfo() = default;
  GamesInfo(std::vector<GamesData> games, std::vector<AdsData> ads)
      : gamesData(std::move(games)), adsData(std::move(ads)) {}

  // The catalogue; created with two empty lists on first use.
  static GamesInfo& Instance();
  // Back to two empty lists (tests; a new run).
  static void ResetForTesting();

  // Overwrites in place from catalogue text: a present key replaces its list with new records,
  // an absent key keeps the list, unknown keys are ignored. Text that is not a JSON object, or
  // a known member of the wrong type, changes nothing; returns false with the reason in *error.
  bool OverwriteFromJson(const std::string& text, std::string* error);

  // True when the first adsData entry exists and allows the feature.
  bool CanShowCP() const { return !adsData.empty() && adsData.front().canShowCP; }

 private:
  static std::unique_ptr<GamesInfo>& Slot();
};
