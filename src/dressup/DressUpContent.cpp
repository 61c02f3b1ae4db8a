// Catalogue reading with messages that say which file and which entry is wrong. A catalogue is
// parsed once per run: later loads of an unchanged file get the kept copy.
#include "dressup/DressUpContent.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>

#include "platform/codecs/JsonInput.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "platform/storage/Sha256.h"
#include "platform/ui/Sprite.h"

// Finds a scene's catalogue file, parses it and fills a DressUpContent, which callers can then
// search by category name. Loading runs in three stages, reading, parsing and field extraction,
// and each reports failure through the error string and a false return. The search is linear and
// returns the first match or null; its pointer refers into the categories vector, so it lasts only
// while that vector is unchanged.
const DressUpCategoryContent* DressUpContent::Find(const std::string& category) const {
  for (auto& c : categories)
    if (c.name == category) return &c;
  return nullptr;
}

std::string DressUpContentPath(const std::string& sceneName) {
  return Sprite::AssetDir() + "/catalogues/" + sceneName + ".json";
}

namespace {

// What identifies one version of a file without reading it.
struct FileStamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = -1;
  int64_t mtimeNs = 0, ctimeNs = 0;
  bool operator==(const FileStamp&) const = default;
};

int64_t Ns(const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

bool Stamp(const std::string& path, FileStamp* out) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  *out = {st.st_dev, st.st_ino, st.st_size, Ns(st.st_mtim), Ns(st.st_ctim)};
  return true;
}

int64_t NowNs() {
  timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return Ns(t);
}

struct Kept {
  FileStamp stamp;
  int64_t readAtNs = 0;
  std::string digest;  // of the text: 32 bytes kept where the text was 80-100 KB a mode
  DressUpContent content;
};

std::mutex g_keptMutex;
std::map<std::string, Kept>& KeptCatalogues() {
  static auto* kept = new std::map<std::string, Kept>();
  return *kept;
}

// A file's times move in coarse steps, so a rewrite of the same size soon after it was read can
// keep its stamp: a stamp is trusted alone only for a file last changed well before it was read.
// Otherwise the text is read again and its digest compared, which still spares the parse.
constexpr int64_t kStampTrustedNs = 2'000'000'000;

bool ParseDressUpContent(const std::string& path, const std::string& text, DressUpContent& out, std::string& error);

}  // namespace

bool LoadDressUpContent(const std::string& sceneName, DressUpContent& out, std::string& error) {
  std::string path = DressUpContentPath(sceneName);
  FileStamp stamp;
  const bool stamped = Stamp(path, &stamp);
  {
    std::lock_guard<std::mutex> lock(g_keptMutex);
    auto it = KeptCatalogues().find(path);
    if (stamped && it != KeptCatalogues().end() && it->second.stamp == stamp &&
        it->second.readAtNs - std::max(stamp.mtimeNs, stamp.ctimeNs) > kStampTrustedNs) {
      out = it->second.content;
      return true;
    }
  }
  const int64_t readAt = NowNs();
  std::string why;
  auto text = Files::ReadAll(path, &why);
  if (!text) {
    error = "cannot read the catalogue " + path + ": " + why;
    return false;
  }
  const std::string digest = Sha256Hex(*text);
  std::unique_lock<std::mutex> lock(g_keptMutex);
  auto it = KeptCatalogues().find(path);
  if (it == KeptCatalogues().end() || it->second.digest != digest) {
    // Parsed outside the lock, so that the start's check reads the modes side by side.
    lock.unlock();
    DressUpContent parsed;
    const bool ok = ParseDressUpContent(path, *text, parsed, error);
    lock.lock();
    if (!ok) {
      KeptCatalogues().erase(path);
      return false;
    }
    it = KeptCatalogues().insert_or_assign(path, Kept{{}, 0, digest, std::move(parsed)}).first;
  }
  it->second.stamp = stamped ? stamp : FileStamp{};
  it->second.readAtNs = readAt;
  out = it->second.content;
  return true;
}

namespace {

bool ParseDressUpContent(const std::string& path, const std::string& text, DressUpContent& out, std::string& error) {
  std::string why;
  std::optional<nlohmann::json> parsed = ParseJsonInput(text, &why);
  if (!parsed) {
    error = "the catalogue " + path + " is " + why;
    return false;
  }
  try {
    const nlohmann::json& j = *parsed;
    DressUpContent c;
    c.mode = j.value("mode", "");
    c.body = j.at("body").get<std::string>();
    c.opponentBody = j.value("opponentBody", c.body);
    c.defaultHair = j.value("defaultHair", "");
    c.defaultBottom = j.value("defaultBottom", "");
    c.layerOrder = j.at("layerOrder").get<std::vector<std::string>>();
    for (auto& cj : j.at("categories")) {
      DressUpCategoryContent cat;
      cat.name = cj.at("name").get<std::string>();
      cat.icon = cj.value("icon", "");
      for (auto& ij : cj.at("items")) {
        DressUpItemContent item;
        item.art = ij.at("art").get<std::string>();
        item.isLocked = ij.value("isLocked", false);
        item.videoUnlock = ij.value("videoUnlock", false);
        item.coinsUnlock = ij.value("coinsUnlock", false);
        if (auto price = ij.find("requiredCoins"); price != ij.end()) {
          // Converting a fraction or a number beyond 32 bits to int is undefined, so refuse it.
          if (!price->is_number_integer() || price->get<int64_t>() < INT32_MIN || price->get<int64_t>() > INT32_MAX) {
            error = "the catalogue " + path + " has a requiredCoins of " + price->dump() + " in category \"" +
                    cat.name + "\"; it must be a whole number";
            return false;
          }
          item.requiredCoins = price->get<int>();
        }
        if (auto v = ij.find("variants"); v != ij.end()) {
          std::string why;
          if (!ColourVariants::ParseColours(*v, &item.colours, &why))
            Debug::LogError("the catalogue " + path + " has variants of " + item.art + " that cannot be used (" + why +
                            "); the item keeps its own colour");
        }
        cat.items.push_back(std::move(item));
      }
      c.categories.push_back(std::move(cat));
    }
    const auto& bg = j.at("backgrounds");
    c.dressing = bg.value("dressing", "");
    c.submit = bg.value("submit", "");
    c.judging = bg.value("judging", "");
    c.result = bg.value("result", "");
    c.cycle = bg.value("cycle", std::vector<std::string>{});
    out = std::move(c);
    return true;
  } catch (const nlohmann::json::exception& e) {
    error = "the catalogue " + path + " is not in the expected form: " + e.what();
    return false;
  }
}

}  // namespace
