// The progress record, its lock records, and the one description of its members that gives its
// JSON form, the save text written straight from the members, and the reader.
#include "progress/SaveData.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

using Json = nlohmann::ordered_json;

// ---- Lock record member tables (record order = save-file key order) ----

namespace {

template <class T>
struct LockTable;

// Names and members in the table's row order, which is the save file's key order.
#define DD_LOCK_NAME(name, value, record, controller) #name,
#define DD_LOCK_MEMBER(name, value, record, controller) &T::name,
#define DD_LOCK_TABLE(Record, mode)                                                                 \
  template <>                                                                                       \
  struct LockTable<Record> {                                                                        \
    using T = Record;                                                                               \
    static constexpr auto names = std::to_array<std::string_view>({DD_CATEGORIES_##mode(DD_LOCK_NAME)}); \
    static constexpr auto lists = std::to_array<std::vector<bool> T::*>({DD_CATEGORIES_##mode(DD_LOCK_MEMBER)}); \
  };
DD_LOCK_TABLE(SummerFashionModeElements, SummerFashion)
DD_LOCK_TABLE(TrendyDressUpModeElements, TrendyDressUp)
DD_LOCK_TABLE(StyleFashionModeElements, StyleAndFashionDressUp)
DD_LOCK_TABLE(PakistanOutfitsModeElements, PakistanOutfits)
#undef DD_LOCK_TABLE
#undef DD_LOCK_MEMBER
#undef DD_LOCK_NAME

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

void SaveData::ResetForTesting() { instance = std::make_unique<SaveData>(); }

// ---- The record's one description ----

namespace {

// Whether a member keeps its value in the digest form of the record (ToDigestJson, RecordText with
// `stripped`) or is written there with its type's default: the five members that the
// fourteen-argument constructor leaves at their defaults; Omitted members (those appended after the
// hash) are not in the digest form at all.
enum class Digest { Kept, Default, Omitted };

// Every member of the record, in record order (the save file's key order), with its key. The JSON
// form, the text writer and the reader all walk this one list, so they cannot drift apart. A
// visitor provides Field(key, member, Digest) for bool, int32_t and std::string members,
// Entries(key, list, expected) for the lists of Players and ModeProps entries and
// Locks(key, lockRecord) for the four lock records; R is SaveData or const SaveData.
template <class R, class V>
void DescribeRecord(R& r, V& v) {
  v.Field("RemoveAds", r.RemoveAds, Digest::Kept);
  v.Field("LevelIndex", r.LevelIndex, Digest::Default);
  v.Field("LevelsUnlocked", r.LevelsUnlocked, Digest::Kept);
  v.Field("EventsUnlocked", r.EventsUnlocked, Digest::Kept);
  v.Field("SelectedAvatar", r.SelectedAvatar, Digest::Default);
  v.Field("ProfileName", r.ProfileName, Digest::Default);
  v.Field("ProfileCreated", r.ProfileCreated, Digest::Default);
  v.Field("isSound", r.isSound, Digest::Kept);
  v.Field("isMusic", r.isMusic, Digest::Kept);
  v.Field("isVibration", r.isVibration, Digest::Kept);
  v.Field("isRightControls", r.isRightControls, Digest::Kept);
  v.Field("Coins", r.Coins, Digest::Kept);
  v.Entries("Players", r.Players, "an array of player objects");
  v.Entries("ModeProps", r.ModeProps, "an array of {\"isLocked\": true/false} objects");
  v.Locks("SummerFashionModeElements", r.SummerFashionModeElements);
  v.Locks("TrendyDressUpModeElements", r.TrendyDressUpModeElements);
  v.Locks("StyleFashionModeElements", r.StyleFashionModeElements);
  v.Locks("PakistanOutfitsModeElements", r.PakistanOutfitsModeElements);
  v.Field("hashOfSaveData", r.hashOfSaveData, Digest::Default);
  v.Field("DailyLastClaim", r.DailyLastClaim, Digest::Omitted);
  v.Field("DailyStreak", r.DailyStreak, Digest::Omitted);
  v.Field("CollectionsCompleted", r.CollectionsCompleted, Digest::Omitted);
  v.Field("VariantsOwned", r.VariantsOwned, Digest::Omitted);
  v.Field("VariantsWorn", r.VariantsWorn, Digest::Omitted);
}

// The members of one Players entry, in record order.
template <class P, class V>
  requires std::same_as<std::remove_const_t<P>, PlayerProps>
void DescribeEntry(P& p, V& v) {
  v.Field("playerName", p.playerName, Digest::Kept);
  v.Field("playerHealth", p.playerHealth, Digest::Kept);
  v.Field("playerDamage", p.playerDamage, Digest::Kept);
  v.Field("playerRange", p.playerRange, Digest::Kept);
  v.Field("isLocked", p.isLocked, Digest::Kept);
}

// The one member of a ModeProps entry.
template <class M, class V>
  requires std::same_as<std::remove_const_t<M>, ::ModeProps>
void DescribeEntry(M& m, V& v) {
  v.Field("isLocked", m.isLocked, Digest::Kept);
}

// A member's value as the form being written shows it.
template <class T>
T Shown(const T& value, Digest digest, bool stripped) {
  return stripped && digest == Digest::Default ? T{} : value;
}

}  // namespace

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

// Appends the described members, in order, straight into an ordered object (no look-ups).
class JsonForm {
 public:
  JsonForm(Json::object_t& members, bool stripped) : m_(members), stripped_(stripped) {}

  template <class T>
  void Field(std::string_view key, const T& value, Digest digest) {
    if (stripped_ && digest == Digest::Omitted) return;
    m_.emplace_back(std::string(key), Shown(value, digest, stripped_));
  }
  template <class E>
  void Entries(std::string_view key, const std::vector<E>& list, const char*) {
    Json entries = Json::array();
    auto& items = entries.get_ref<Json::array_t&>();
    items.reserve(list.size());
    for (const E& e : list) {
      Json entry = Json::object();
      JsonForm fields(entry.get_ref<Json::object_t&>(), false);
      DescribeEntry(e, fields);
      items.push_back(std::move(entry));
    }
    m_.emplace_back(std::string(key), std::move(entries));
  }
  template <class T>
  void Locks(std::string_view key, const T& record) {
    m_.emplace_back(std::string(key), LockRecordJson(record));
  }

 private:
  Json::object_t& m_;
  bool stripped_;
};

// Builds the record's object; `stripped` gives the form of the save store's hashing record.
Json BuildJson(const SaveData& r, bool stripped) {
  Json out = Json::object();
  auto& m = out.get_ref<Json::object_t&>();
  m.reserve(24);
  JsonForm form(m, stripped);
  DescribeRecord(r, form);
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
  TextWriter(std::string& out, bool stripped) : out_(out), stripped_(stripped) {}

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

  // The visitor of DescribeRecord and DescribeEntry.
  template <class T>
  void Field(std::string_view key, const T& value, Digest digest) {
    if (stripped_ && digest == Digest::Omitted) return;
    Key(key);
    if (stripped_ && digest == Digest::Default)
      Value(T{});
    else
      Value(value);
  }
  template <class E>
  void Entries(std::string_view key, const std::vector<E>& list, const char*) {
    Key(key);
    Open('[');
    for (const E& e : list) {
      Element();
      Open('{');
      DescribeEntry(e, *this);
      Close('}');
    }
    Close(']');
  }
  template <class T>
  void Locks(std::string_view key, const T& record) {
    Key(key);
    Open('{');
    for (size_t i = 0; i < LockTable<T>::names.size(); ++i) {
      Key(LockTable<T>::names[i]);
      Open('[');
      for (bool b : record.*LockTable<T>::lists[i]) {
        Element();
        Value(b);
      }
      Close(']');
    }
    Close('}');
  }

 private:
  void Key(std::string_view key) {
    Next();
    out_ += '"';
    out_ += key;  // member names are plain ASCII
    out_ += "\": ";
  }
  void Element() { Next(); }
  void Value(bool v) { out_ += v ? "true" : "false"; }
  void Value(int32_t v) {
    char buf[16];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out_.append(buf, end);
  }
  void Value(const std::string& v) {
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
  void Value(const std::vector<std::string>& list) {
    Open('[');
    for (const std::string& s : list) {
      Element();
      Value(s);
    }
    Close(']');
  }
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
  bool stripped_;
  int depth_ = 0;
  bool first_ = true;
};

}  // namespace

std::string RecordText(const SaveData& r, bool stripped) {
  std::string out;
  out.reserve(16384);
  TextWriter w(out, stripped);
  w.Open('{');
  DescribeRecord(r, w);
  w.Close('}');
  return out;
}

std::string JsonText(const Json& json) {
  return json.dump(4, ' ', false, Json::error_handler_t::replace);
}

// ---- Reading JSON ----

namespace {

// Reads one value of a member's type; false, with the member untouched, when the JSON value is of
// another type (or a number outside the 32-bit range).
bool ReadValue(const Json& v, int32_t* out) {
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
bool ReadValue(const Json& v, bool* out) {
  if (!v.is_boolean()) return false;
  *out = v.get<bool>();
  return true;
}
// A string; null stands for "no string" (the empty string).
bool ReadValue(const Json& v, std::string* out) {
  if (v.is_null()) {
    out->clear();
    return true;
  }
  if (!v.is_string()) return false;
  *out = v.get_ref<const std::string&>();
  return true;
}
bool ReadValue(const Json& v, std::vector<bool>* out) {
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

bool ReadValue(const Json& v, std::vector<std::string>* out) {
  if (!v.is_array()) return false;
  std::vector<std::string> list;
  list.reserve(v.size());
  for (const auto& e : v) {
    if (!e.is_string()) return false;
    list.push_back(e.get<std::string>());
  }
  *out = std::move(list);
  return true;
}

// What a member of that type should be, for the problem list.
const char* Expected(const int32_t*) { return "a whole number"; }
const char* Expected(const bool*) { return "true/false"; }
const char* Expected(const std::string*) { return "a string"; }
const char* Expected(const std::vector<std::string>*) { return "an array of strings"; }

// Reads one Players or ModeProps entry through its description: an object whose present keys are
// all of the right type; its missing keys keep the new-entry defaults (isLocked true).
class EntryReader {
 public:
  explicit EntryReader(const Json& object) : object_(object) {}
  template <class T>
  void Field(std::string_view key, T& member, Digest) {
    if (!ok_) return;
    if (auto it = object_.find(key); it != object_.end()) ok_ = ReadValue(*it, &member);
  }
  bool ok() const { return ok_; }

 private:
  const Json& object_;
  bool ok_ = true;
};

template <class E>
bool ReadEntries(const Json& v, std::vector<E>* out) {
  if (!v.is_array()) return false;
  std::vector<E> list;
  list.reserve(v.size());
  for (const auto& e : v) {
    if (!e.is_object()) return false;
    E entry;
    EntryReader fields(e);
    DescribeEntry(entry, fields);
    if (!fields.ok()) return false;
    list.push_back(std::move(entry));
  }
  *out = std::move(list);
  return true;
}

// The visitor of DescribeRecord that overwrites the record from a JSON object: each present
// member is replaced when it has the right type; otherwise it keeps its in-memory value and the
// problem is noted.
class Reader {
 public:
  Reader(const Json& object, std::vector<std::string>* problems) : object_(object), problems_(problems) {}

  template <class T>
  void Field(std::string_view key, T& member, Digest) {
    Member(object_, key, &member, [](const Json& v, T* out) { return ReadValue(v, out); }, Expected(&member));
  }
  template <class E>
  void Entries(std::string_view key, std::vector<E>& list, const char* expected) {
    Member(object_, key, &list, [](const Json& v, std::vector<E>* out) { return ReadEntries(v, out); }, expected);
  }
  template <class T>
  void Locks(std::string_view key, T& record) {
    auto it = object_.find(key);
    if (it == object_.end()) return;
    if (!it->is_object()) {
      problems_->push_back(std::string(key) + ": expected an object of lock lists, found " + it->type_name());
      return;
    }
    for (size_t i = 0; i < LockTable<T>::names.size(); ++i) {
      Member(*it, LockTable<T>::names[i], &(record.*LockTable<T>::lists[i]),
             [](const Json& v, std::vector<bool>* out) { return ReadValue(v, out); }, "an array of true/false", key);
    }
  }

 private:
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

  const Json& object_;
  std::vector<std::string>* problems_;
};

}  // namespace

bool OverwriteFromJson(SaveData& r, const Json& json, std::string* problems) {
  std::vector<std::string> found;
  if (!json.is_object()) {
    found.push_back(std::string("expected a JSON object, found ") + json.type_name());
  } else {
    Reader in(json, &found);
    DescribeRecord(r, in);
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
