// The progress record, its lock records and its JSON form.
#include "progress/SaveData.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

using Json = nlohmann::ordered_json;

// ---- Lock record member tables (record order = save-file key order) ----

namespace {

template <class T>
struct LockTable;

template <>
struct LockTable<SummerFashionModeElements> {
  using T = SummerFashionModeElements;
  static constexpr std::array<std::string_view, 12> names{
      "Dress", "Earing", "Necklace", "Handthing", "Shoes", "Hair",
      "Lips",  "Eyeshade", "Blush",  "Cap",       "Eyebrow", "Bangle"};
  static constexpr std::array<std::vector<bool> T::*, 12> lists{
      &T::Dress, &T::Earing,   &T::Necklace, &T::Handthing, &T::Shoes,   &T::Hair,
      &T::Lips,  &T::Eyeshade, &T::Blush,    &T::Cap,       &T::Eyebrow, &T::Bangle};
};

template <>
struct LockTable<TrendyDressUpModeElements> {
  using T = TrendyDressUpModeElements;
  static constexpr std::array<std::string_view, 13> names{
      "Dress", "Earing", "Necklace", "Top", "Shoes",   "Hair",   "Lips",
      "Eyeshade", "Blush", "Cap",    "Eyebrow", "Glasses", "Bottom"};
  static constexpr std::array<std::vector<bool> T::*, 13> lists{
      &T::Dress,    &T::Earing, &T::Necklace, &T::Top,     &T::Shoes,   &T::Hair,  &T::Lips,
      &T::Eyeshade, &T::Blush,  &T::Cap,      &T::Eyebrow, &T::Glasses, &T::Bottom};
};

template <>
struct LockTable<StyleFashionModeElements> {
  using T = StyleFashionModeElements;
  static constexpr std::array<std::string_view, 15> names{
      "Dress", "Earing", "Necklace", "Top", "Shoes",  "Hair",   "Lips", "Eyeshade",
      "Blush", "Bangle", "Eyebrow",  "Bag", "Bottom", "Bouqet", "Crown"};
  static constexpr std::array<std::vector<bool> T::*, 15> lists{
      &T::Dress,  &T::Earing,  &T::Necklace, &T::Top,    &T::Shoes,  &T::Hair,
      &T::Lips,   &T::Eyeshade, &T::Blush,   &T::Bangle, &T::Eyebrow, &T::Bag,
      &T::Bottom, &T::Bouqet,  &T::Crown};
};

template <>
struct LockTable<PakistanOutfitsModeElements> {
  using T = PakistanOutfitsModeElements;
  static constexpr std::array<std::string_view, 12> names{
      "Dress", "Earing", "Necklace", "Shoes",   "Hair", "Lips",
      "Eyeshade", "Blush", "Nosepin", "Eyebrow", "Bag", "Crown"};
  static constexpr std::array<std::vector<bool> T::*, 12> lists{
      &T::Dress,    &T::Earing, &T::Necklace, &T::Shoes,   &T::Hair, &T::Lips,
      &T::Eyeshade, &T::Blush,  &T::Nosepin,  &T::Eyebrow, &T::Bag,  &T::Crown};
};

template <class T>
std::vector<bool>* FindList(T& record, std::string_view category) {
  const auto& names = LockTable<T>::names;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == category) return &(record.*LockTable<T>::lists[i]);
  }
  return nullptr;
}

}  // namespace

#define DD_LOCK_RECORD_ACCESSORS(T)                                                                \
  std::span<const std::string_view> T::Names() { return LockTable<T>::names; }                    \
  std::vector<bool>* T::List(std::string_view category) { return FindList(*this, category); }     \
  const std::vector<bool>* T::List(std::string_view category) const {                             \
    return FindList(const_cast<T&>(*this), category);                                             \
  }

DD_LOCK_RECORD_ACCESSORS(SummerFashionModeElements)
DD_LOCK_RECORD_ACCESSORS(TrendyDressUpModeElements)
DD_LOCK_RECORD_ACCESSORS(StyleFashionModeElements)
DD_LOCK_RECORD_ACCESSORS(PakistanOutfitsModeElements)
#undef DD_LOCK_RECORD_ACCESSORS

// ---- SaveData ----

std::unique_ptr<SaveData> SaveData::instance;

SaveData::SaveData(bool ads, int32_t levelsUnlocked, int32_t eventsUnlocked, int32_t coins,
                   bool soundOn, bool musicOn, bool vibrationOn, bool rightControls,
                   std::vector<PlayerProps> _players, std::vector<::ModeProps> _modeProps,
                   ::SummerFashionModeElements summerFashionModeElements,
                   ::TrendyDressUpModeElements trendyDressUpModeElements,
                   ::StyleFashionModeElements styleFashionModeElements,
                   ::PakistanOutfitsModeElements pakistanOutfitsModeElements)
    : SaveData() {
  RemoveAds = ads;
  LevelsUnlocked = levelsUnlocked;
  EventsUnlocked = eventsUnlocked;
  Coins = coins;
  isSound = soundOn;
  isMusic = musicOn;
  isVibration = vibrationOn;
  isRightControls = rightControls;
  Players = std::move(_players);
  ModeProps = std::move(_modeProps);
  SummerFashionModeElements = std::move(summerFashionModeElements);
  TrendyDressUpModeElements = std::move(trendyDressUpModeElements);
  StyleFashionModeElements = std::move(styleFashionModeElements);
  PakistanOutfitsModeElements = std::move(pakistanOutfitsModeElements);
}

SaveData& SaveData::Instance() {
  if (!instance) instance = std::make_unique<SaveData>();
  return *instance;
}

void SaveData::ResetForTests() { instance = std::make_unique<SaveData>(); }

// ---- Writing JSON ----

namespace {

Json BoolArray(const std::vector<bool>& list) {
  Json out = Json::array();
  auto& items = out.get_ref<Json::array_t&>();
  items.reserve(list.size());
  for (bool b : list) items.emplace_back(b);
  return out;
}

template <class T>
Json LockRecordJson(const T& record) {
  Json out = Json::object();
  auto& members = out.get_ref<Json::object_t&>();
  members.reserve(LockTable<T>::names.size());
  for (size_t i = 0; i < LockTable<T>::names.size(); ++i) {
    members.emplace_back(std::string(LockTable<T>::names[i]), BoolArray(record.*LockTable<T>::lists[i]));
  }
  return out;
}

Json PlayerJson(const PlayerProps& p) {
  Json out = Json::object();
  auto& m = out.get_ref<Json::object_t&>();
  m.reserve(5);
  m.emplace_back("playerName", p.playerName);
  m.emplace_back("playerHealth", p.playerHealth);
  m.emplace_back("playerDamage", p.playerDamage);
  m.emplace_back("playerRange", p.playerRange);
  m.emplace_back("isLocked", p.isLocked);
  return out;
}

// Builds the record's object. `stripped` gives the form of the save store's hashing record: the five
// members that the fourteen-argument constructor leaves at their defaults are written with them.
Json BuildJson(const SaveData& r, bool stripped) {
  // Keys are appended in record order straight into the ordered object (no look-ups).
  Json out = Json::object();
  auto& m = out.get_ref<Json::object_t&>();
  m.reserve(19);
  m.emplace_back("RemoveAds", r.RemoveAds);
  m.emplace_back("LevelIndex", stripped ? 0 : r.LevelIndex);
  m.emplace_back("LevelsUnlocked", r.LevelsUnlocked);
  m.emplace_back("EventsUnlocked", r.EventsUnlocked);
  m.emplace_back("SelectedAvatar", stripped ? 0 : r.SelectedAvatar);
  m.emplace_back("ProfileName", stripped ? std::string() : r.ProfileName);
  m.emplace_back("ProfileCreated", stripped ? false : r.ProfileCreated);
  m.emplace_back("isSound", r.isSound);
  m.emplace_back("isMusic", r.isMusic);
  m.emplace_back("isVibration", r.isVibration);
  m.emplace_back("isRightControls", r.isRightControls);
  m.emplace_back("Coins", r.Coins);
  Json players = Json::array();
  players.get_ref<Json::array_t&>().reserve(r.Players.size());
  for (const auto& p : r.Players) players.get_ref<Json::array_t&>().push_back(PlayerJson(p));
  m.emplace_back("Players", std::move(players));
  Json modes = Json::array();
  modes.get_ref<Json::array_t&>().reserve(r.ModeProps.size());
  for (const auto& mp : r.ModeProps) {
    Json entry = Json::object();
    entry.get_ref<Json::object_t&>().emplace_back("isLocked", mp.isLocked);
    modes.get_ref<Json::array_t&>().push_back(std::move(entry));
  }
  m.emplace_back("ModeProps", std::move(modes));
  m.emplace_back("SummerFashionModeElements", LockRecordJson(r.SummerFashionModeElements));
  m.emplace_back("TrendyDressUpModeElements", LockRecordJson(r.TrendyDressUpModeElements));
  m.emplace_back("StyleFashionModeElements", LockRecordJson(r.StyleFashionModeElements));
  m.emplace_back("PakistanOutfitsModeElements", LockRecordJson(r.PakistanOutfitsModeElements));
  m.emplace_back("hashOfSaveData", stripped ? std::string() : r.hashOfSaveData);
  return out;
}

}  // namespace

Json ToJson(const SaveData& record) { return BuildJson(record, false); }

Json ToDigestJson(const SaveData& record) { return BuildJson(record, true); }

// ---- Writing the text directly ----

namespace {

// Appends JsonText's form of the record without building the JSON object: a save writes two
// texts, and building and dumping them cost more than the rest of the save.
class TextWriter {
 public:
  explicit TextWriter(std::string& out) : out_(out) {}

  void Open(char bracket) {
    out_ += bracket;
    ++depth_;
    first_ = true;
  }
  // Closes an object or array; an empty one stays "{}" or "[]", as the serialiser writes it.
  void Close(char bracket) {
    --depth_;
    if (!first_) NewLine();
    out_ += bracket;
    first_ = false;
  }
  void Key(std::string_view key) {
    Next();
    out_ += '"';
    out_ += key;  // member names are plain ASCII
    out_ += "\": ";
  }
  void Element() { Next(); }
  void Bool(bool v) { out_ += v ? "true" : "false"; }
  void Int(int32_t v) {
    char buf[16];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out_.append(buf, end);
  }
  void String(const std::string& v) {
    bool plain = true;
    for (unsigned char c : v)
      if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) {
        plain = false;
        break;
      }
    if (plain) {
      out_ += '"';
      out_ += v;
      out_ += '"';
      return;
    }
    out_ += JsonText(Json(v));  // escapes and invalid UTF-8 exactly as the serialiser handles them
  }
  template <class T>
  void LockRecord(std::string_view key, const T& record) {
    Key(key);
    Open('{');
    for (size_t i = 0; i < LockTable<T>::names.size(); ++i) {
      Key(LockTable<T>::names[i]);
      Open('[');
      for (bool b : record.*LockTable<T>::lists[i]) {
        Element();
        Bool(b);
      }
      Close(']');
    }
    Close('}');
  }

 private:
  void Next() {
    if (!first_) out_ += ',';
    first_ = false;
    NewLine();
  }
  void NewLine() {
    out_ += '\n';
    out_.append(static_cast<size_t>(depth_) * 4, ' ');
  }

  std::string& out_;
  int depth_ = 0;
  bool first_ = true;
};

}  // namespace

std::string RecordText(const SaveData& r, bool stripped) {
  static const std::string kEmpty;
  std::string out;
  out.reserve(16384);
  TextWriter w(out);
  w.Open('{');
  w.Key("RemoveAds"), w.Bool(r.RemoveAds);
  w.Key("LevelIndex"), w.Int(stripped ? 0 : r.LevelIndex);
  w.Key("LevelsUnlocked"), w.Int(r.LevelsUnlocked);
  w.Key("EventsUnlocked"), w.Int(r.EventsUnlocked);
  w.Key("SelectedAvatar"), w.Int(stripped ? 0 : r.SelectedAvatar);
  w.Key("ProfileName"), w.String(stripped ? kEmpty : r.ProfileName);
  w.Key("ProfileCreated"), w.Bool(stripped ? false : r.ProfileCreated);
  w.Key("isSound"), w.Bool(r.isSound);
  w.Key("isMusic"), w.Bool(r.isMusic);
  w.Key("isVibration"), w.Bool(r.isVibration);
  w.Key("isRightControls"), w.Bool(r.isRightControls);
  w.Key("Coins"), w.Int(r.Coins);
  w.Key("Players");
  w.Open('[');
  for (const PlayerProps& p : r.Players) {
    w.Element();
    w.Open('{');
    w.Key("playerName"), w.String(p.playerName);
    w.Key("playerHealth"), w.Int(p.playerHealth);
    w.Key("playerDamage"), w.Int(p.playerDamage);
    w.Key("playerRange"), w.Int(p.playerRange);
    w.Key("isLocked"), w.Bool(p.isLocked);
    w.Close('}');
  }
  w.Close(']');
  w.Key("ModeProps");
  w.Open('[');
  for (const ::ModeProps& m : r.ModeProps) {
    w.Element();
    w.Open('{');
    w.Key("isLocked"), w.Bool(m.isLocked);
    w.Close('}');
  }
  w.Close(']');
  w.LockRecord("SummerFashionModeElements", r.SummerFashionModeElements);
  w.LockRecord("TrendyDressUpModeElements", r.TrendyDressUpModeElements);
  w.LockRecord("StyleFashionModeElements", r.StyleFashionModeElements);
  w.LockRecord("PakistanOutfitsModeElements", r.PakistanOutfitsModeElements);
  w.Key("hashOfSaveData"), w.String(stripped ? kEmpty : r.hashOfSaveData);
  w.Close('}');
  return out;
}

std::string JsonText(const Json& json) {
  return json.dump(4, ' ', false, Json::error_handler_t::replace);
}

// ---- Reading JSON ----

namespace {

class Reader {
 public:
  explicit Reader(std::vector<std::string>* problems) : problems_(problems) {}

  static bool Int(const Json& v, int32_t* out) {
    if (v.is_number_unsigned()) {
      auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
      *out = static_cast<int32_t>(u);
      return true;
    }
    if (v.is_number_integer()) {
      auto s = v.get<int64_t>();
      if (s < std::numeric_limits<int32_t>::min() || s > std::numeric_limits<int32_t>::max()) return false;
      *out = static_cast<int32_t>(s);
      return true;
    }
    return false;
  }
  static bool Bool(const Json& v, bool* out) {
    if (!v.is_boolean()) return false;
    *out = v.get<bool>();
    return true;
  }
  // A string; null stands for "no string" (the empty string).
  static bool String(const Json& v, std::string* out) {
    if (v.is_null()) {
      out->clear();
      return true;
    }
    if (!v.is_string()) return false;
    *out = v.get_ref<const std::string&>();
    return true;
  }
  static bool BoolList(const Json& v, std::vector<bool>* out) {
    if (!v.is_array()) return false;
    std::vector<bool> list;
    list.reserve(v.size());
    for (const auto& e : v) {
      if (!e.is_boolean()) return false;
      list.push_back(e.get<bool>());
    }
    *out = std::move(list);
    return true;
  }
  static bool Player(const Json& v, PlayerProps* out) {
    if (!v.is_object()) return false;
    PlayerProps p;  // missing keys keep the new-entry defaults
    bool ok = true;
    if (auto it = v.find("playerName"); it != v.end()) ok = ok && String(*it, &p.playerName);
    if (auto it = v.find("playerHealth"); it != v.end()) ok = ok && Int(*it, &p.playerHealth);
    if (auto it = v.find("playerDamage"); it != v.end()) ok = ok && Int(*it, &p.playerDamage);
    if (auto it = v.find("playerRange"); it != v.end()) ok = ok && Int(*it, &p.playerRange);
    if (auto it = v.find("isLocked"); it != v.end()) ok = ok && Bool(*it, &p.isLocked);
    if (ok) *out = std::move(p);
    return ok;
  }
  static bool Mode(const Json& v, ::ModeProps* out) {
    if (!v.is_object()) return false;
    ::ModeProps m;
    if (auto it = v.find("isLocked"); it != v.end() && !Bool(*it, &m.isLocked)) return false;
    *out = m;
    return true;
  }
  template <class T, class F>
  static bool List(const Json& v, std::vector<T>* out, F element) {
    if (!v.is_array()) return false;
    std::vector<T> list;
    list.reserve(v.size());
    for (const auto& e : v) {
      T item;
      if (!element(e, &item)) return false;
      list.push_back(std::move(item));
    }
    *out = std::move(list);
    return true;
  }

  // Reads one member: on success `member` is replaced; on a type mismatch it is left alone and
  // the problem is noted. `read` writes only on success.
  template <class M, class F>
  void Member(const Json& object, std::string_view key, M* member, F read, const char* expected,
              std::string_view prefix = {}) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (read(*it, member)) return;
    std::string where = prefix.empty() ? std::string(key) : std::string(prefix) + "." + std::string(key);
    std::string found = it->type_name();
    if (it->is_number_integer() && std::string_view(expected) == "a whole number") found = "a number outside the 32-bit range";
    if (it->is_array() && std::string_view(expected).starts_with("an array")) {
      found = "an array with an entry of the wrong type";
    }
    problems_->push_back(where + ": expected " + expected + ", found " + found);
  }

  template <class T>
  void LockRecord(const Json& object, std::string_view key, T* record) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_object()) {
      problems_->push_back(std::string(key) + ": expected an object of lock lists, found " + it->type_name());
      return;
    }
    for (size_t i = 0; i < LockTable<T>::names.size(); ++i) {
      Member(*it, LockTable<T>::names[i], &(record->*LockTable<T>::lists[i]), BoolList,
             "an array of true/false", key);
    }
  }

 private:
  std::vector<std::string>* problems_;
};

}  // namespace

bool OverwriteFromJson(SaveData& r, const Json& json, std::string* problems) {
  std::vector<std::string> found;
  if (!json.is_object()) {
    found.push_back(std::string("expected a JSON object, found ") + json.type_name());
  } else {
    Reader in(&found);
    const char* kInt = "a whole number";
    const char* kBool = "true/false";
    const char* kString = "a string";
    in.Member(json, "RemoveAds", &r.RemoveAds, Reader::Bool, kBool);
    in.Member(json, "LevelIndex", &r.LevelIndex, Reader::Int, kInt);
    in.Member(json, "LevelsUnlocked", &r.LevelsUnlocked, Reader::Int, kInt);
    in.Member(json, "EventsUnlocked", &r.EventsUnlocked, Reader::Int, kInt);
    in.Member(json, "SelectedAvatar", &r.SelectedAvatar, Reader::Int, kInt);
    in.Member(json, "ProfileName", &r.ProfileName, Reader::String, kString);
    in.Member(json, "ProfileCreated", &r.ProfileCreated, Reader::Bool, kBool);
    in.Member(json, "isSound", &r.isSound, Reader::Bool, kBool);
    in.Member(json, "isMusic", &r.isMusic, Reader::Bool, kBool);
    in.Member(json, "isVibration", &r.isVibration, Reader::Bool, kBool);
    in.Member(json, "isRightControls", &r.isRightControls, Reader::Bool, kBool);
    in.Member(json, "Coins", &r.Coins, Reader::Int, kInt);
    in.Member(
        json, "Players", &r.Players,
        [](const Json& v, std::vector<PlayerProps>* out) { return Reader::List(v, out, Reader::Player); },
        "an array of player objects");
    in.Member(
        json, "ModeProps", &r.ModeProps,
        [](const Json& v, std::vector<::ModeProps>* out) { return Reader::List(v, out, Reader::Mode); },
        "an array of {\"isLocked\": true/false} objects");
    in.LockRecord(json, "SummerFashionModeElements", &r.SummerFashionModeElements);
    in.LockRecord(json, "TrendyDressUpModeElements", &r.TrendyDressUpModeElements);
    in.LockRecord(json, "StyleFashionModeElements", &r.StyleFashionModeElements);
    in.LockRecord(json, "PakistanOutfitsModeElements", &r.PakistanOutfitsModeElements);
    in.Member(json, "hashOfSaveData", &r.hashOfSaveData, Reader::String, kString);
  }
  if (problems) {
    problems->clear();
    for (size_t i = 0; i < found.size(); ++i) {
      if (i) *problems += "; ";
      *problems += found[i];
    }
  }
  return found.empty();
}
