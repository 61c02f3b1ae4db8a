// Fuzzes prefs.json: the preferences store reads arbitrary bytes, keeps exactly the keys that
// hold 32-bit whole numbers (with their values), keeps a damaged file aside unchanged, and a
// later Save writes every kept key back. Leans on PlayerPrefs and nlohmann/json as the oracle.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/codecs/JsonInput.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

// What the store should keep of the text: keys whose values are whole numbers in 32 bits, none
// of a text nested deeper than outside JSON may be.
std::map<std::string, int> Expected(const std::string& text, bool* damaged) {
  std::map<std::string, int> out;
  *damaged = !JsonNestingProblem(text).empty();
  if (*damaged) return out;
  auto j = nlohmann::json::parse(text, nullptr, false);
  *damaged = j.is_discarded() || !j.is_object();
  if (*damaged) return out;
  for (auto& [k, v] : j.items()) {
    bool fits = false;
    if (v.is_number_unsigned()) fits = v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    else if (v.is_number_integer())
      fits = v.get<int64_t>() >= std::numeric_limits<int>::min() && v.get<int64_t>() <= std::numeric_limits<int>::max();
    if (fits) out[k] = static_cast<int>(v.get<int64_t>());
    else *damaged = true;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpStorage();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = Storage::PersistentDataPath();
  const std::string path = PlayerPrefs::FilePath();
  fuzz::EmptyFolder(dir);
  const std::string input(reinterpret_cast<const char*>(data), size);
  fuzz::Check(Files::WriteAll(path, input), "cannot write the input file");

  bool damaged = false;
  std::map<std::string, int> expect = Expected(input, &damaged);
  PlayerPrefs::Reload();
  for (auto& [k, v] : expect) {
    fuzz::Check(PlayerPrefs::HasKey(k), "a whole-number key was dropped", k);
    fuzz::Check(PlayerPrefs::GetInt(k, v ^ 1) == v, "a key was read with another value", k + "\n" + input);
  }
  // The keys the game asks for: present only when the file holds them as whole numbers.
  for (const char* k : {"IsFirstTime", "DirectLoadGamePlay"})
    fuzz::Check(PlayerPrefs::HasKey(k) == (expect.count(k) > 0), "a key that is not a whole number was kept", k);

  // A damaged file is moved aside, never rewritten or removed by reading it.
  std::string aside;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".damaged-") != std::string::npos) aside = e.path().string();
  if (damaged) {
    fuzz::Check(!aside.empty(), "a damaged file was not moved aside");
    auto kept = Files::ReadAll(aside);
    fuzz::Check(kept && *kept == input, "the damaged file was not kept byte for byte");
  } else {
    fuzz::Check(aside.empty(), "a clean file was moved aside", input);
  }

  // The next save writes every kept key and the new one.
  PlayerPrefs::SetInt("IsFirstTime", 1);
  expect["IsFirstTime"] = 1;
  fuzz::Check(PlayerPrefs::Save(), "the save failed");
  auto text = Files::ReadAll(path);
  fuzz::Check(text.has_value(), "the save wrote no file");
  bool rewrittenDamaged = false;
  fuzz::Check(Expected(*text, &rewrittenDamaged) == expect && !rewrittenDamaged,
              "the written file does not hold exactly the kept keys", *text);
  return 0;
}
