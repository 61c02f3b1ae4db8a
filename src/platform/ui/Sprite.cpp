// Sprite records: loading by path reads only the native size; pixels come later from the renderer.
#include "platform/ui/Sprite.h"

#include <cctype>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <string_view>

#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"

namespace {
// Reads a picture's native size from its file without decoding pixels and hands out shared sprite
// records. Load turns a path into a full path, looks in the cache, and otherwise reads the file,
// parses its PNG or SVG header and stores the result. Recoloured keeps its variants in the same
// map under longer keys, while Trimmed and FromPixels make a new sprite on each call. SVG text
// also goes to a small store that RecentText serves. Only that store has a mutex; the cache and
// the asset folder are plain shared state, so the calls that use them belong on one thread.
std::string g_assetDir = DD_ASSET_DIR;
// Nothing removes an entry, so a cached sprite lives as long as the process and its pointer can be
// compared for identity.
std::map<std::string, SpritePtr>& Cache() {
  static std::map<std::string, SpritePtr> cache;
  return cache;
}

// The texts Load read last, newest at the back, up to kRecentBytes together: a screen's pictures
// are made in the frames just after its sprites are loaded, from these instead of the disk.
constexpr size_t kRecentBytes = 256u << 10;
struct Recent {
  std::mutex mutex;
  std::deque<std::pair<std::string, std::shared_ptr<const std::string>>> texts;
  // Sum of the sizes in texts; the two must change together under the mutex, or eviction stops at
  // the wrong point.
  size_t bytes = 0;
};
Recent& Recents() {
  static auto* r = new Recent();  // the pool's jobs may still ask at exit
  return *r;
}

void KeepRecent(const std::string& path, std::string text) {
  // A text over a quarter of the budget (64 KB of 256 KB) is not kept, since it would push out
  // many small ones. This also means the loop below can never evict the text just added.
  if (text.size() > kRecentBytes / 4) return;
  Recent& r = Recents();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.bytes += text.size();
  r.texts.emplace_back(path, std::make_shared<const std::string>(std::move(text)));
  // Oldest first: 250 KB held plus a new 20 KB makes 270 KB, and dropping a 30 KB front entry
  // leaves 240 KB.
  while (r.bytes > kRecentBytes) {
    r.bytes -= r.texts.front().second->size();
    r.texts.pop_front();
  }
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // The folder is cut off before the dot is sought, so a dot in a folder name does not count:
  // "art/v1.2/coin.svg" gives "coin".
  size_t dot = base.find_last_of('.');
  return dot == std::string::npos ? base : base.substr(0, dot);
}

// The run of digits and points after `name="` (the name starting a word), or empty.
std::string NumberAfter(std::string_view head, std::string_view name, size_t* end = nullptr) {
  for (size_t at = head.find(name); at != std::string_view::npos; at = head.find(name, at + 1)) {
    if (at > 0 && (std::isalnum(static_cast<unsigned char>(head[at - 1])) || head[at - 1] == '_')) continue;
    size_t i = at + name.size();
    while (i < head.size() && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
    if (i >= head.size() || head[i] != '=') continue;
    ++i;
    while (i < head.size() && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
    if (i >= head.size() || head[i] != '"') continue;
    size_t start = ++i;
    while (i < head.size() && (std::isdigit(static_cast<unsigned char>(head[i])) || head[i] == '.')) ++i;
    // A value that does not start with a digit or point, such as "auto", is passed over and the
    // search goes on; "64px" yields "64".
    if (i == start) continue;
    if (end) *end = i;
    return std::string(head.substr(start, i - start));
  }
  return {};
}

// The third and fourth numbers of the root's viewBox (its width and height).
bool ViewBoxSize(std::string_view head, int& w, int& h) {
  size_t at = head.find("viewBox");
  while (at != std::string_view::npos) {
    size_t i = at + 7;
    auto spaces = [&] {
      while (i < head.size() && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
    };
    // A minus is accepted only for the origin, so a negative width or height reads as empty and
    // the match fails.
    auto number = [&](bool sign) {
      size_t start = i;
      while (i < head.size() && (std::isdigit(static_cast<unsigned char>(head[i])) || head[i] == '.' || (sign && head[i] == '-')))
        ++i;
      return std::string(head.substr(start, i - start));
    };
    auto separator = [&] {
      size_t start = i;
      while (i < head.size() && (head[i] == ' ' || head[i] == ',')) ++i;
      return i > start;
    };
    spaces();
    if (i < head.size() && head[i] == '=') {
      ++i;
      spaces();
      if (i < head.size() && head[i] == '"') {
        ++i;
        spaces();
        // Each call moves the shared position i, so the order of this chain is the order of the
        // text: "0 -5 64.5 32" skips 0 and -5, then gives w = 64 and h = 32, fractions cut off.
        if (!number(true).empty() && separator() && !number(true).empty() && separator()) {
          std::string vw = number(false);
          if (!vw.empty() && separator()) {
            std::string vh = number(false);
            if (!vh.empty()) {
              w = static_cast<int>(std::strtof(vw.c_str(), nullptr));
              h = static_cast<int>(std::strtof(vh.c_str(), nullptr));
              return true;
            }
          }
        }
      }
    }
    at = head.find("viewBox", at + 1);
  }
  return false;
}

// Native size of an SVG from its root width/height (falling back to the viewBox).
bool SvgSize(const std::string& text, int& w, int& h) {
  size_t open = text.find("<svg");
  if (open == std::string::npos) return false;
  size_t close = text.find('>', open);
  // Only the root tag is searched, so a child's width is not taken for the picture's; with no
  // closing bracket the rest of the text is used.
  std::string_view head = std::string_view(text).substr(open, close == std::string::npos ? std::string::npos : close - open);
  if (std::string v = NumberAfter(head, "width"); !v.empty()) w = static_cast<int>(std::strtof(v.c_str(), nullptr));
  if (std::string v = NumberAfter(head, "height"); !v.empty()) h = static_cast<int>(std::strtof(v.c_str(), nullptr));
  // The viewBox replaces both sizes, even if one was found: width="50" with no height and a
  // viewBox of 200 by 100 gives 200x100. The caller must pass zeros, as a missing attribute leaves
  // its value untouched.
  if (w <= 0 || h <= 0) ViewBoxSize(head, w, h);
  return w > 0 && h > 0;
}

bool PngSize(const std::string& data, int& w, int& h) {
  // 24 bytes reach just past the width at 16 and the height at 20, both big-endian; bytes 0, 0, 1,
  // 0 make 256. A value with its top bit set turns negative and is refused at the end.
  if (data.size() < 24 || data.compare(1, 3, "PNG") != 0) return false;
  auto be = [&](size_t at) {
    return (static_cast<uint8_t>(data[at]) << 24) | (static_cast<uint8_t>(data[at + 1]) << 16) |
           (static_cast<uint8_t>(data[at + 2]) << 8) | static_cast<uint8_t>(data[at + 3]);
  };
  w = static_cast<int>(be(16));
  h = static_cast<int>(be(20));
  return w > 0 && h > 0;
}
}  // namespace

std::string Sprite::AssetDir() { return g_assetDir; }
// Affects later loads only: cached sprites stay under their old full paths, and a relative path
// then leads to a different key.
void Sprite::SetAssetDir(const std::string& dir) { g_assetDir = dir; }

SpritePtr Sprite::Load(const std::string& path) {
  std::string full = !path.empty() && path[0] == '/' ? path : g_assetDir + "/" + path;
  auto& cache = Cache();
  if (auto it = cache.find(full); it != cache.end()) return it->second;
  std::string err;
  auto data = Files::ReadAll(full, &err);
  if (!data) {
    // A failure is not cached, so the next call tries the disk again.
    Debug::LogWarning("sprite " + path + " not found: " + err);
    return nullptr;
  }
  auto s = std::make_shared<Sprite>();
  s->name = BaseName(full);
  s->assetPath = full;
  // The ending alone picks the parser, case-sensitively; whatever is not ".png" is read as SVG.
  bool ok = full.ends_with(".png") ? PngSize(*data, s->width, s->height) : SvgSize(*data, s->width, s->height);
  if (!ok) {
    Debug::LogWarning("sprite " + path + " has no readable size; using 100x100");
    s->width = s->height = 100;
  }
  cache[full] = s;
  // Comes last because it moves the text away, after the size has been read from it.
  if (!full.ends_with(".png")) KeepRecent(full, std::move(*data));
  return s;
}

// Expects the full path, as in assetPath, since Load stores texts under that. The returned pointer
// keeps the text alive even if it is evicted meanwhile.
std::shared_ptr<const std::string> Sprite::RecentText(const std::string& path) {
  Recent& r = Recents();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (auto it = r.texts.rbegin(); it != r.texts.rend(); ++it)
    if (it->first == path) return it->second;
  return nullptr;
}

SpritePtr Sprite::Trimmed(const SpritePtr& source) {
  if (!source) return nullptr;
  auto t = std::make_shared<Sprite>(*source);
  t->trimmed = true;
  // The copy shares the source's render slot, which holds the uncut picture's data, so it is
  // dropped along with the known bounds.
  t->renderCache.reset();
  t->trimKnown = false;
  return t;
}

SpritePtr Sprite::Recoloured(const SpritePtr& source, const Palette& palette) {
  if (!source || palette.empty()) return source;
  // The suffix keeps variants apart from Load's plain paths, as in
  // "/a/coin.svg|whole|#ff0000>#00ff00". Swap order is part of the key, so the same swaps
  // reordered make a second sprite.
  std::string key = source->assetPath + (source->trimmed ? "|trimmed" : "|whole");
  for (const ColourSwap& s : palette) key += "|" + s.from + ">" + s.to;
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto r = std::make_shared<Sprite>(*source);
  // Replaces a palette the source already had rather than adding to it.
  r->palette = palette;
  r->renderCache.reset();
  r->trimKnown = false;
  cache[key] = r;
  return r;
}

SpritePtr Sprite::FromPixels(const std::string& name, std::shared_ptr<const ImageBuffer> pixels) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  // Null pixels still give a named sprite, with size 0x0.
  if (pixels) {
    s->width = pixels->width;
    s->height = pixels->height;
  }
  s->pixels = std::move(pixels);
  return s;
}
