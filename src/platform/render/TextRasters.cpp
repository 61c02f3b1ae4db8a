// Label rendering and its cache.
#include "platform/render/RenderStats.h"
#include "platform/render/TextRasters.h"

#include <SDL_ttf.h>
#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/render/RasterCache.h"
#include "platform/render/RasterJobs.h"
#include "platform/ui/Text.h"
#include "platform/storage/Files.h"

namespace {

std::atomic<long> g_renders{0};

struct Cached {
  TextRequest req;
  std::unique_ptr<Raster> raster;
  int drawnPx = 0;
  std::weak_ptr<const void> owner;  // the label's renderToken
};

using FontKey = std::tuple<int, bool, int>;  // pixels, bold, outline
struct FontSlot {
  TTF_Font* font = nullptr;
  bool busy = false;
  long lastUse = 0;  // the paint that used it last
};

// A font file's bytes. Mapped where the system can (only the pages FreeType reads become
// resident, and they are the file's own, not the heap's); read into memory otherwise.
class FaceData {
 public:
  explicit FaceData(const std::string& path) {
    if (path.empty()) return;
#if !defined(__EMSCRIPTEN__)
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat sb;
    if (fd >= 0 && ::fstat(fd, &sb) == 0 && sb.st_size > 0) {
      void* m = ::mmap(nullptr, static_cast<size_t>(sb.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (m != MAP_FAILED) {
        map_ = m;
        size_ = static_cast<size_t>(sb.st_size);
      }
    }
    if (fd >= 0) ::close(fd);
    if (map_) return;
#endif
    text_ = Files::ReadAll(path).value_or(std::string());
    text_.shrink_to_fit();
    size_ = text_.size();
  }
  // Fonts are opened from it for the whole process: it is never unmapped.
  FaceData(const FaceData&) = delete;
  FaceData& operator=(const FaceData&) = delete;
  const char* data() const { return map_ ? static_cast<const char*>(map_) : text_.data(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  void* map_ = nullptr;
  std::string text_;
  size_t size_ = 0;
};

// Fonts and cached labels live for the whole process; freeing them after TTF_Quit would crash.
// Labels render side by side on the rasterising pool: each render leases fonts of its own (one
// TTF_Font is never used by two threads at once), and fonts open one at a time (FreeType makes
// faces from one library only under a lock). `mutex` guards faces and fonts.
struct State {
  bool ttfReady = false;
  std::mutex mutex;
  // The font files, read once: FreeType reads a face from memory far faster than through stdio.
  std::map<bool, std::unique_ptr<FaceData>> faces;
  std::map<FontKey, std::vector<FontSlot>> fonts;
  size_t fontCount = 0;
  long serial = 0;  // the paint whose labels are being rendered
  int leases = 0;   // fonts in use by renders
  std::unordered_map<const Text*, Cached> labels;
};
State& St() {
  static auto* s = new State();
  return *s;
}

// Main thread, between renders: TTF ready, and not too many fonts kept.
bool PrepareFonts() {
  State& st = St();
  if (!st.ttfReady) {
    if (TTF_Init() != 0) {
      Debug::LogError(std::string("text cannot be drawn: TTF_Init failed: ") + TTF_GetError());
      return false;
    }
    st.ttfReady = true;
  }
  std::lock_guard<std::mutex> lock(st.mutex);
  if (st.fontCount > 32 && st.leases == 0) {
    for (auto& [k, slots] : st.fonts)
      for (auto& slot : slots) TTF_CloseFont(slot.font);
    st.fonts.clear();
    st.fontCount = 0;
  }
  return true;
}

// A font not used by this many paints is closed: each holds a face, its shaping tables and its
// glyphs, and labels are kept as pictures, so most sizes are needed once per screen.
constexpr long kFontIdlePaints = 120;

// Main thread, after labels rendered: one font of each kind is kept, the copies opened for
// renders that ran at the same time are closed, and so are fonts idle for kFontIdlePaints.
// Nothing is closed while a render holds a font (one may run on the pool meanwhile).
void CloseFontCopies() {
  State& st = St();
  std::lock_guard<std::mutex> lock(st.mutex);
  if (st.leases > 0) return;
  for (auto it = st.fonts.begin(); it != st.fonts.end();) {
    auto& slots = it->second;
    while (slots.size() > 1) {
      TTF_CloseFont(slots.back().font);
      slots.pop_back();
      --st.fontCount;
    }
    if (!slots.empty() && slots[0].lastUse < st.serial - kFontIdlePaints) {
      TTF_CloseFont(slots[0].font);
      slots.clear();
      --st.fontCount;
    }
    it = slots.empty() ? st.fonts.erase(it) : std::next(it);
  }
}

// The font file's bytes, read at the first use; the caller holds st.mutex.
const FaceData& Face(State& st, bool bold) {
  auto face = st.faces.find(bold);
  if (face == st.faces.end()) face = st.faces.emplace(bold, std::make_unique<FaceData>(TextRasters::FontPath(bold))).first;
  return *face->second;
}

TTF_Font* OpenFont(State& st, int px, bool bold, int outline) {
  const FaceData& data = Face(st, bold);
  TTF_Font* f = data.empty() ? nullptr
                             : TTF_OpenFontRW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1, px);
  if (!f) return nullptr;
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  if (outline > 0) TTF_SetFontOutline(f, outline);
  return f;
}

// The use of one font by one render, for as long as it lives.
class FontLease {
 public:
  FontLease(int px, bool bold, int outline) : key_(px, bold, outline) {
    State& st = St();
    std::lock_guard<std::mutex> lock(st.mutex);
    ++st.leases;
    auto& slots = st.fonts[key_];
    for (size_t i = 0; i < slots.size(); ++i)
      if (!slots[i].busy) {
        slots[i].busy = true;
        slots[i].lastUse = st.serial;
        index_ = i;
        font_ = slots[i].font;
        return;
      }
    font_ = OpenFont(st, px, bold, outline);
    if (!font_) {
      missing_ = true;
      return;
    }
    slots.push_back({font_, true, st.serial});
    index_ = slots.size() - 1;
    ++st.fontCount;
  }
  ~FontLease() {
    State& st = St();
    std::lock_guard<std::mutex> lock(st.mutex);
    --st.leases;
    if (font_) st.fonts[key_][index_].busy = false;
  }
  FontLease(const FontLease&) = delete;
  FontLease& operator=(const FontLease&) = delete;
  TTF_Font* get() const { return font_; }
  bool missing() const { return missing_; }

 private:
  FontKey key_;
  size_t index_ = 0;
  TTF_Font* font_ = nullptr;
  bool missing_ = false;
};

SDL_Color ToSdl(uint32_t argb) {
  return {static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
          static_cast<Uint8>(argb >> 24)};
}

// One line when `single`, else lines wrapped at `wrap` pixels (0: only at line breaks).
SurfacePtr RenderLines(TTF_Font* f, const std::string& text, uint32_t color, int wrap, int align, bool single) {
  TTF_SetFontWrappedAlign(f, align == 0 ? TTF_WRAPPED_ALIGN_LEFT : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Color c = ToSdl(color);
  c.a = 255;  // alpha is applied when drawing
  SurfacePtr s(single ? TTF_RenderUTF8_Blended(f, text.c_str(), c)
                     : TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, static_cast<Uint32>(wrap < 0 ? 0 : wrap)));
  if (!s) return nullptr;
  if (s->format->format == kRenderFormat) return s;
  return SurfacePtr(SDL_ConvertSurfaceFormat(s.get(), kRenderFormat, 0));
}

SurfacePtr RenderLabel(const TextRequest& req, int px, bool* noFont) {
  FontLease body(px, req.bold, 0);
  TTF_Font* f = body.get();
  if (!f) {
    *noFont = true;
    return nullptr;
  }
  // Lines break at spaces only: a single word (a coin balance, a price) is never cut in two, it
  // is drawn smaller until it fits its box.
  bool oneWord = req.text.find_first_of(" \n") == std::string::npos;
  int wrap = req.boxW > 0 ? req.boxW - 2 * req.outline : 0;
  SurfacePtr pic = RenderLines(f, req.text, req.color, wrap, req.align, oneWord);
  if (!pic || req.outline <= 0) return pic;
  FontLease outline(px, req.bold, req.outline);
  TTF_Font* of = outline.get();
  if (!of) return pic;
  SurfacePtr out = RenderLines(of, req.text, req.outlineColor, wrap + 2 * req.outline, req.align, oneWord);
  if (!out) return pic;
  SDL_SetSurfaceBlendMode(pic.get(), SDL_BLENDMODE_BLEND);
  SDL_Rect at{(out->w - pic->w) / 2, (out->h - pic->h) / 2, pic->w, pic->h};
  SDL_BlitSurface(pic.get(), nullptr, out.get(), &at);
  return out;
}

// What every label's pixels depend on besides its request: the libraries that draw it and the
// font files (named by path, size and time, which a font package's update changes).
const std::string& LabelKeyBase() {
  static const std::string base = [] {
    SDL_version ttf = *TTF_Linked_Version();
    int ft[3] = {0, 0, 0}, hb[3] = {0, 0, 0};
    TTF_GetFreeTypeVersion(&ft[0], &ft[1], &ft[2]);
    TTF_GetHarfBuzzVersion(&hb[0], &hb[1], &hb[2]);
    char buf[128];
    std::snprintf(buf, sizeof buf, "label;v1;ttf%d.%d.%d;ft%d.%d.%d;hb%d.%d.%d", ttf.major, ttf.minor, ttf.patch, ft[0],
                  ft[1], ft[2], hb[0], hb[1], hb[2]);
    std::string out = buf;
    for (bool bold : {false, true}) {
      std::string path = TextRasters::FontPath(bold);
      std::error_code noSize, noTime;
      auto bytes = std::filesystem::file_size(path, noSize);
      auto time = std::filesystem::last_write_time(path, noTime);
      const long long size = noSize ? 0 : static_cast<long long>(bytes);
      const long long ticks = noTime ? 0 : static_cast<long long>(time.time_since_epoch().count());
      out += ";" + path + ";" + std::to_string(size) + ";" + std::to_string(ticks);
    }
    return out;
  }();
  return base;
}

RasterCache::Key LabelKey(const TextRequest& req) {
  char look[160];
  std::snprintf(look, sizeof look, ";%d;%dx%d;%08x;%08x;%d;%d;%d;%zu;", req.pixelSize, req.boxW, req.boxH, req.color,
                req.outlineColor, req.outline, req.bold ? 1 : 0, req.align, req.text.size());
  return RasterCache::MakeKey(LabelKeyBase() + look + req.text);
}

// The label's picture: shrunk until the wrapped text fits its box (labels never spill out of
// their rectangle). Safe on any thread once PrepareFonts ran. px: the size it was drawn at.
struct LabelPicture {
  SurfacePtr pic;
  int px = 0;
  long renders = 0;
  bool noFont = false;
};
LabelPicture RenderFitted(const TextRequest& req) {
  LabelPicture out;
  int px = std::min(req.pixelSize, 1000);
  for (int tries = 0; tries < 12; ++tries) {
    out.pic = RenderLabel(req, px, &out.noFont);
    ++out.renders;
    if (!out.pic) break;
    bool fits = (req.boxW <= 0 || out.pic->w <= req.boxW + 2) && (req.boxH <= 0 || out.pic->h <= req.boxH + 2);
    if (fits || px <= 6) break;
    px = std::max(6, static_cast<int>(px * 0.88f));
  }
  out.px = out.pic ? px : 0;
  return out;
}

// The same, read from the raster cache when `kept` and it is there (then no font is opened at
// all), and written to it when it is not.
LabelPicture RenderPicture(const TextRequest& req, bool kept) {
  // (The page keeps no cache: it spares itself the key.)
  if (!kept || !RasterCache::readable()) return RenderFitted(req);
  const RasterCache::Key key = LabelKey(req);
  if (auto cached = RasterCache::LoadPicture(key);
      cached && cached->labelPx > 0 && cached->pixels->format->format == kRenderFormat) {
    LabelPicture out;
    out.pic.reset(cached->pixels.release());
    out.px = cached->labelPx;
    return out;
  }
  LabelPicture out = RenderFitted(req);
  if (out.pic && !out.noFont) RasterCache::StoreLabel(key, out.px, out.pic.get());
  return out;
}

void ReportMissingFont() {
  static bool told = false;
  if (!told) Debug::LogError("DejaVu Sans not found (install fonts-dejavu-core); labels are not drawn");
  told = true;
}

// Whether the cached picture serves the request.
bool Serves(const Cached& c, const TextRequest& req, bool approximate) {
  bool sameLook = c.req.text == req.text && c.req.color == req.color && c.req.outlineColor == req.outlineColor &&
                  c.req.bold == req.bold && c.req.align == req.align;
  return c.raster && (c.req == req || (approximate && sameLook));
}

// The entry of this label, made empty when it was an earlier label's at the same address.
Cached& SlotOf(State& st, const Text* label) {
  if (!label->renderToken) label->renderToken = std::make_shared<char>(0);
  Cached& c = st.labels[label];
  if (c.owner.lock() != label->renderToken) {
    c = Cached{};
    c.owner = label->renderToken;
  }
  return c;
}

// The label's entry, or null when it has none (or only an earlier label's).
Cached* Find(State& st, const Text* label) {
  auto it = st.labels.find(label);
  if (it == st.labels.end() || !label->renderToken || it->second.owner.lock() != label->renderToken) return nullptr;
  return &it->second;
}

void Store(Cached& c, const TextRequest& req, LabelPicture& made, long serial) {
  g_renders += made.renders;
  if (made.noFont) ReportMissingFont();
  c.req = req;
  c.drawnPx = made.px;
  c.raster = made.pic ? std::make_unique<Raster>(std::move(made.pic)) : nullptr;
  if (c.raster) c.raster->lastUse = serial;
}

}  // namespace

void TextRasters::PrepareFaces() {
  State& st = St();
  std::lock_guard<std::mutex> lock(st.mutex);
  Face(st, false);
  Face(st, true);
}

std::string TextRasters::FontPath(bool bold) {
  static const char* regular[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
  static const char* boldFaces[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                                    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};
  for (const char* p : bold ? boldFaces : regular)
    if (Files::Exists(p)) return p;
  return bold ? FontPath(false) : std::string();
}

Raster* TextRasters::Get(const Text* label, const TextRequest& req, bool approximate, long serial, float* scale) {
  *scale = 1;
  if (req.text.empty() || req.pixelSize <= 0) return nullptr;
  State& st = St();
  Cached& c = SlotOf(st, label);
  if (Serves(c, req, approximate)) {
    c.raster->lastUse = serial;
    *scale = static_cast<float>(req.pixelSize) / std::max(1, c.req.pixelSize);
    return c.raster.get();
  }
  if (!PrepareFonts()) return nullptr;
  {
    std::lock_guard<std::mutex> lock(st.mutex);
    st.serial = std::max(st.serial, serial);
  }
  // Only a label's first picture is kept on disk: one whose text keeps changing (a counter, a
  // clock) would otherwise write a file per frame.
  LabelPicture made = RenderPicture(req, !c.raster);
  Store(c, req, made, serial);
  CloseFontCopies();
  return c.raster.get();
}

void TextRasters::MakeAll(const std::vector<Request>& requests, long serial, const std::function<void()>& meanwhile) {
  State& st = St();
  std::vector<const Request*> todo;
  std::vector<char> first;  // the label's first picture (see Get)
  for (const Request& r : requests) {
    if (r.req.text.empty() || r.req.pixelSize <= 0) continue;
    Cached* cached = Find(st, r.label);
    if (cached && Serves(*cached, r.req, r.approximate)) continue;
    todo.push_back(&r);
    first.push_back(!cached || !cached->raster);
  }
  if (todo.empty() || !PrepareFonts()) {
    if (meanwhile) meanwhile();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(st.mutex);
    st.serial = std::max(st.serial, serial);
  }
  std::vector<LabelPicture> made(todo.size());
  std::vector<std::function<void()>> jobs;
  for (size_t i = 0; i < todo.size(); ++i) jobs.push_back([&, i] { made[i] = RenderPicture(todo[i]->req, first[i]); });
  RasterJobs::RunAll(jobs, meanwhile);
  for (size_t i = 0; i < todo.size(); ++i) Store(SlotOf(st, todo[i]->label), todo[i]->req, made[i], serial);
  CloseFontCopies();
}

void TextRasters::Evict(long serial) {
  auto& labels = St().labels;
  for (auto it = labels.begin(); it != labels.end();)
    if (!it->second.raster || it->second.raster->lastUse < serial - 300)
      it = labels.erase(it);
    else
      ++it;
}

void TextRasters::ForgetAll() { St().labels.clear(); }

long TextRasters::renders() { return g_renders; }

size_t TextRasters::openFonts() {
  State& st = St();
  std::lock_guard<std::mutex> lock(st.mutex);
  return st.fontCount;
}

DrawnLabel TextRasters::LastDrawn(const Text* label) {
  Cached* c = Find(St(), label);
  if (!c || !c->raster) return {};
  const Raster& r = *c->raster;
  return {c->drawnPx, r.fullW, r.fullH};
}

