// The progress record. One shared SaveData per process (SaveData::Instance()), with the
// coin balance, counters, settings, profile, the mode cards' and every mode's item lock lists.
// Members are declared in record order, which is also the order of the keys in SavedGame.json.
// Plain data: screens change members directly and call Kite_SaveLoad::SaveProgress(). The record
// is described once, in SaveData.cpp, and that description drives its JSON form, the text the save
// store writes and the reader, so the three keep one key order and one set of members.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "progress/ModeCategories.h"

// A player character of the challenges. Members in record order.
struct PlayerProps {
  std::string playerName;  // "none" is the empty string (written as "")
  int32_t playerHealth = 0;
  int32_t playerDamage = 0;
  int32_t playerRange = 0;
  bool isLocked = true;

  bool operator==(const PlayerProps&) const = default;
};

// Lock state of the mode card at the same position on the mode selection screen.
struct ModeProps {
  bool isLocked = true;

  bool operator==(const ModeProps&) const = default;
};

// The four lock records of SaveData, one per dress-up mode, their members the mode's categories of
// progress/ModeCategories.h in its order. Each member is one lock list: entry i true means item i
// of that category is locked. Lists only grow; entries only go from true to false.
// Names() gives the member names in record order (= save-file key order); List(name) reaches a
// list by that name (the save file's category names, e.g. "Dress", "Earing"), nullptr if the
// record has no such list.

#define DD_LOCK_LIST(name, value, record, controller) std::vector<bool> name;

struct SummerFashionModeElements {
  DD_CATEGORIES_SummerFashion(DD_LOCK_LIST)

  static std::span<const std::string_view> Names();
  std::vector<bool>* List(std::string_view category);
  const std::vector<bool>* List(std::string_view category) const;
  bool operator==(const SummerFashionModeElements&) const = default;
};

struct TrendyDressUpModeElements {
  DD_CATEGORIES_TrendyDressUp(DD_LOCK_LIST)

  static std::span<const std::string_view> Names();
  std::vector<bool>* List(std::string_view category);
  const std::vector<bool>* List(std::string_view category) const;
  bool operator==(const TrendyDressUpModeElements&) const = default;
};

struct StyleFashionModeElements {
  DD_CATEGORIES_StyleAndFashionDressUp(DD_LOCK_LIST)

  static std::span<const std::string_view> Names();
  std::vector<bool>* List(std::string_view category);
  const std::vector<bool>* List(std::string_view category) const;
  bool operator==(const StyleFashionModeElements&) const = default;
};

struct PakistanOutfitsModeElements {
  DD_CATEGORIES_PakistanOutfits(DD_LOCK_LIST)

  static std::span<const std::string_view> Names();
  std::vector<bool>* List(std::string_view category);
  const std::vector<bool>* List(std::string_view category) const;
  bool operator==(const PakistanOutfitsModeElements&) const = default;
};

class SaveData {
 public:
  // The members, in record order. "No string" is the empty string (written as "").
  bool RemoveAds = false;
  int32_t LevelIndex = 0;
  int32_t LevelsUnlocked = 1;
  int32_t EventsUnlocked = 0;
  int32_t SelectedAvatar = 0;
  std::string ProfileName;
  bool ProfileCreated = false;
  bool isSound = true;
  bool isMusic = true;
  bool isVibration = true;
  bool isRightControls = true;
  int32_t Coins = 2000;
  std::vector<PlayerProps> Players;
  std::vector<::ModeProps> ModeProps;
  ::SummerFashionModeElements SummerFashionModeElements;
  ::TrendyDressUpModeElements TrendyDressUpModeElements;
  ::StyleFashionModeElements StyleFashionModeElements;
  ::PakistanOutfitsModeElements PakistanOutfitsModeElements;
  std::string hashOfSaveData;
  // Appended after the hash, so a file written before them loads with their defaults and an
  // older build skips them as unknown keys. They stay out of the digest, which therefore covers
  // what it always covered.
  std::string DailyLastClaim;               // "YYYY-MM-DD" of the last daily prize; "" never
  int32_t DailyStreak = 0;                  // day of the week's calendar claimed that day, 1..7
  std::vector<std::string> CollectionsCompleted;  // "<mode scene>/<set name>" of every set paid
  // Colour variants (ColourVariants): "<mode scene>/<category>/<item>/<variant>" of every
  // recolouring owned, and of the one worn in each category (none there: the base colour).
  std::vector<std::string> VariantsOwned;
  std::vector<std::string> VariantsWorn;

  // The defaults of a new record.
  SaveData() = default;
  // A record of these fourteen members; LevelIndex, SelectedAvatar, ProfileName, ProfileCreated
  // and hashOfSaveData keep their defaults.
  SaveData(bool ads, int32_t levelsUnlocked, int32_t eventsUnlocked, int32_t coins, bool soundOn,
           bool musicOn, bool vibrationOn, bool rightControls, std::vector<PlayerProps> _players,
           std::vector<::ModeProps> _modeProps, ::SummerFashionModeElements summerFashionModeElements,
           ::TrendyDressUpModeElements trendyDressUpModeElements,
           ::StyleFashionModeElements styleFashionModeElements,
           ::PakistanOutfitsModeElements pakistanOutfitsModeElements);

  bool operator==(const SaveData&) const = default;

  // The shared record, created with the parameterless constructor on first use. Loading
  // overwrites its members in place; nothing replaces it (except the test hook below).
  static SaveData& Instance();

  // Test hook: replaces the shared record with a fresh new-player record.
  static void ResetForTesting();

 private:
  static std::unique_ptr<SaveData> instance;
};

// ---- Serialisation (the runtime's JSON serialiser for this record) ----
// (This header declares nlohmann::ordered_json only; include <nlohmann/json.hpp> to use it.)

// The record as a JSON object with the keys in record order.
nlohmann::ordered_json ToJson(const SaveData& record);

// The record that the save store's algorithm hashes, built straight from `record` without copying
// it: equal to ToJson(SaveData(the fourteen members of record)), i.e. LevelIndex 0,
// SelectedAvatar 0, ProfileName "", ProfileCreated false, hashOfSaveData "".
nlohmann::ordered_json ToDigestJson(const SaveData& record);

// The indented text form used for the file and for the digest: 4 spaces per level, UTF-8 as is
// (invalid UTF-8 in a string is replaced by U+FFFD rather than failing), no byte-order mark, no
// trailing newline.
std::string JsonText(const nlohmann::ordered_json& json);

// JsonText(ToJson(record)), or with `stripped` JsonText(ToDigestJson(record)), written straight
// from the members without building the JSON object (the save store writes both on every save).
std::string RecordText(const SaveData& record, bool stripped);

// Overwrites `record` in place from a JSON object: every member present replaces the member in
// memory; absent members keep their values; unknown keys are ignored. Inside a lock record, each
// present list replaces that list and absent lists keep theirs. Each element of Players and
// ModeProps is a new entry: its missing keys take the new-entry defaults (isLocked true).
// A member of the wrong JSON type (an integer outside the 32-bit range, a list holding a
// non-boolean, a Players entry with a wrong-typed key, ...) keeps its in-memory value as a whole
// and is described in *problems ("; "-separated). Returns true when nothing was wrong. If `json`
// is not an object, nothing changes and false is returned.
bool OverwriteFromJson(SaveData& record, const nlohmann::ordered_json& json, std::string* problems);
