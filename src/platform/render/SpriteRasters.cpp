// Sprite rasterisation and its cache.
#include "platform/render/RenderStats.h"
#include "platform/render/SpriteRasters.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"

namespace {

constexpr size_t kMaxRastersPerSprite = 4;
long g_rasterisations = 0;

// What the renderer keeps per sprite, in Sprite::renderCache.
struct Entry {
  bool loaded = false;
  bool failed = false;
  std::string svg;    // SVG source text
  std::string part;   // for trimmed SVG sprites: the source narrowed to the visible part, made once
  // For untrimmed SVG sprites: the canvas rectangle that holds their visible pixels, learnt from
  // the first whole rasterisation (bw = 0: not known yet).
  float bx = 0, by = 0, bw = 0, bh = 0;
  SurfacePtr native;  // PNG / pixel sprites at their own size
  std::vector<std::unique_ptr<Raster>> rasters;
};

std::vector<std::weak_ptr<Entry>>& Registry() {
  static auto* r = new std::vector<std::weak_ptr<Entry>>();
  return *r;
}

bool IsSvg(const std::string& path) {
  return path.size() >= 4 && (path.compare(path.size() - 4, 4, ".svg") == 0 || path.compare(path.size() - 4, 4, ".SVG") == 0);
}

Entry& EntryOf(Sprite& s) {
  if (!s.renderCache) {
    auto e = std::make_shared<Entry>();
    Registry().push_back(e);
    s.renderCache = e;
  }
  Entry& e = *static_cast<Entry*>(s.renderCache.get());
  if (e.loaded) return e;
  e.loaded = true;
  if (s.pixels && s.pixels->width > 0 && s.pixels->height > 0) {
    const ImageBuffer& px = *s.pixels;
    SurfacePtr rgba(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.rgba.data()), px.width, px.height, 32,
                                                       px.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (rgba) e.native.reset(SDL_ConvertSurfaceFormat(rgba.get(), kRenderFormat, 0));
  } else if (!s.assetPath.empty() && IsSvg(s.assetPath)) {
    std::string err;
    if (auto text = Files::ReadAll(s.assetPath, &err)) e.svg = std::move(*text);
  } else if (!s.assetPath.empty()) {
    SurfacePtr loaded(IMG_Load(s.assetPath.c_str()));
    if (loaded) e.native.reset(SDL_ConvertSurfaceFormat(loaded.get(), kRenderFormat, 0));
  }
  if (!e.native && e.svg.empty()) {
    e.failed = true;
    Debug::LogWarning("sprite " + s.name + " has no drawable pixels (" +
                      (s.assetPath.empty() ? std::string("no source") : s.assetPath) + ")");
  }
  return e;
}

SurfacePtr Stretch(SDL_Surface* src, const SDL_Rect* part, int w, int h) {
  SurfacePtr out = MakeSurface(w, h);
  if (!out) return nullptr;
  SDL_Rect whole{0, 0, src->w, src->h};
  SDL_Rect from = part ? *part : whole;
  if (from.w == w && from.h == h) {
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_Rect to{0, 0, w, h};
    SDL_BlitSurface(src, &from, out.get(), &to);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    return out;
  }
  SDL_Rect to{0, 0, w, h};
  SDL_SoftStretchLinear(src, &from, out.get(), &to);
  return out;
}

// The whole SVG at exactly w x h: nanosvg scales uniformly, so rasterise at the larger ratio
// and resample when the aspect differs.
SurfacePtr RasteriseSvg(const std::string& svg, float nativeW, float nativeH, int w, int h) {
  float s = std::max(static_cast<float>(w) / std::max(1.0f, nativeW), static_cast<float>(h) / std::max(1.0f, nativeH));
  int rw = std::max(1, static_cast<int>(std::ceil(nativeW * s - 0.01f)));
  int rh = std::max(1, static_cast<int>(std::ceil(nativeH * s - 0.01f)));
  SDL_RWops* rw_ops = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SurfacePtr raw(IMG_LoadSizedSVG_RW(rw_ops, rw, rh));
  SDL_RWclose(rw_ops);
  if (!raw) return nullptr;
  ++g_rasterisations;
  SurfacePtr conv(SDL_ConvertSurfaceFormat(raw.get(), kRenderFormat, 0));
  if (!conv) return nullptr;
  if (conv->w == w && conv->h == h) return conv;
  return Stretch(conv.get(), nullptr, w, h);
}

// Removes the attribute `name` (as a whole word) from an element's opening tag text.
void RemoveAttribute(std::string& tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    size_t eq = tag.find_first_not_of(" \t\r\n", at + name.size());
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1])) || eq == std::string::npos || tag[eq] != '=')
      continue;
    size_t quote = tag.find_first_not_of(" \t\r\n", eq + 1);
    if (quote == std::string::npos || (tag[quote] != '"' && tag[quote] != '\'')) return;
    size_t end = tag.find(tag[quote], quote + 1);
    if (end == std::string::npos) return;
    tag.erase(at - 1, end + 1 - (at - 1));
    return;
  }
}

// The SVG with its root element showing only the rectangle (x, y, w, h) of its canvas (the
// units of its width and height), at that size; empty when the root element is not understood.
// Rasterising a trimmed icon this way costs its own pixels, not those of the whole canvas at
// the icon's scale (tens of megabytes for a small earring shown large).
std::string NarrowedSvg(const std::string& svg, int canvasW, int canvasH, float x, float y, float w, float h) {
  size_t open = svg.find("<svg");
  size_t close = open == std::string::npos ? open : svg.find('>', open);
  if (close == std::string::npos || canvasW <= 0 || canvasH <= 0 || svg[close - 1] == '/') return {};
  std::string tag = svg.substr(open, close - open);
  // Canvas units to view-box units (the same unless the view box is scaled or moved).
  float vx = 0, vy = 0, vw = static_cast<float>(canvasW), vh = static_cast<float>(canvasH);
  if (size_t vb = tag.find("viewBox"); vb != std::string::npos) {
    size_t q = tag.find_first_of("\"'", vb);
    if (q == std::string::npos) return {};
    std::string numbers = tag.substr(q + 1, tag.find(tag[q], q + 1) - q - 1);
    for (char& c : numbers)
      if (c == ',') c = ' ';
    if (std::sscanf(numbers.c_str(), "%f %f %f %f", &vx, &vy, &vw, &vh) != 4 || vw <= 0 || vh <= 0) return {};
  }
  for (std::string_view name : {"width", "height", "viewBox", "preserveAspectRatio"}) RemoveAttribute(tag, name);
  float kx = vw / canvasW, ky = vh / canvasH;
  char attrs[200];
  std::snprintf(attrs, sizeof attrs, " width=\"%.3f\" height=\"%.3f\" viewBox=\"%.4f %.4f %.4f %.4f\" preserveAspectRatio=\"none\"",
                w, h, vx + x * kx, vy + y * ky, w * kx, h * ky);
  return svg.substr(0, open) + tag + attrs + svg.substr(close);
}

// The smallest rectangle holding every pixel with alpha above 2 (empty: w = 0).
SDL_Rect VisibleBounds(SDL_Surface* pic) {
  int minX = pic->w, minY = pic->h, maxX = -1, maxY = -1;
  for (int y = 0; y < pic->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pic->pixels) + y * pic->pitch);
    int x0 = 0;
    while (x0 < pic->w && (row[x0] >> 24) <= 2) ++x0;
    if (x0 == pic->w) continue;
    int x1 = pic->w - 1;
    while ((row[x1] >> 24) <= 2) --x1;
    minX = std::min(minX, x0);
    maxX = std::max(maxX, x1);
    minY = std::min(minY, y);
    maxY = y;
  }
  if (maxX < 0) return {0, 0, 0, 0};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// The sprite (or its trimmed part) at w x h.
SurfacePtr Rasterise(Sprite& s, Entry& e, int w, int h) {
  if (!s.trimmed) {
    if (!e.svg.empty()) return RasteriseSvg(e.svg, s.width, s.height, w, h);
    ++g_rasterisations;
    return Stretch(e.native.get(), nullptr, w, h);
  }
  if (s.trimW <= 0 || s.trimH <= 0) return nullptr;
  if (!e.svg.empty()) {
    if (e.part.empty()) e.part = NarrowedSvg(e.svg, s.width, s.height, s.trimX, s.trimY, s.trimW, s.trimH);
    if (!e.part.empty()) return RasteriseSvg(e.part, s.trimW, s.trimH, w, h);
    // Otherwise rasterise the whole canvas at the scale that makes the visible part w x h, then cut it out.
    float sx = w / s.trimW, sy = h / s.trimH;
    int fw = std::max(1, static_cast<int>(std::lround(s.width * sx)));
    int fh = std::max(1, static_cast<int>(std::lround(s.height * sy)));
    SurfacePtr full = RasteriseSvg(e.svg, s.width, s.height, fw, fh);
    if (!full) return nullptr;
    SDL_Rect part{static_cast<int>(std::lround(s.trimX * sx)), static_cast<int>(std::lround(s.trimY * sy)), w, h};
    part.x = std::clamp(part.x, 0, std::max(0, full->w - w));
    part.y = std::clamp(part.y, 0, std::max(0, full->h - h));
    part.w = std::min(w, full->w - part.x);
    part.h = std::min(h, full->h - part.y);
    return Stretch(full.get(), &part, w, h);
  }
  float kx = static_cast<float>(e.native->w) / std::max(1, s.width), ky = static_cast<float>(e.native->h) / std::max(1, s.height);
  SDL_Rect part{static_cast<int>(s.trimX * kx), static_cast<int>(s.trimY * ky),
                std::max(1, static_cast<int>(std::lround(s.trimW * kx))), std::max(1, static_cast<int>(std::lround(s.trimH * ky)))};
  ++g_rasterisations;
  return Stretch(e.native.get(), &part, w, h);
}

// Remembers the visible part of a whole rasterisation at w x h, in canvas units with one unit
// around for the anti-aliased edge that another scale draws.
void LearnVisiblePart(Sprite& s, Entry& e, int w, int h, const SDL_Rect& visible) {
  if (e.bw > 0 || visible.w <= 0 || visible.h <= 0 || s.width <= 0 || s.height <= 0) return;
  float ux = static_cast<float>(s.width) / w, uy = static_cast<float>(s.height) / h;
  e.bx = std::max(0.0f, visible.x * ux - 1);
  e.by = std::max(0.0f, visible.y * uy - 1);
  e.bw = std::min(static_cast<float>(s.width), (visible.x + visible.w) * ux + 1) - e.bx;
  e.bh = std::min(static_cast<float>(s.height), (visible.y + visible.h) * uy + 1) - e.by;
}

// Untrimmed SVG sprites drawn larger than their canvas, once their visible part is known: only
// that part is rasterised (`keep` receives where it sits). A zoomed full-canvas layer would
// otherwise take two or three whole-size buffers (10 MB each) to keep a third of one.
// Null when it would not save much; the caller rasterises the whole picture then.
SurfacePtr RasteriseVisiblePart(Sprite& s, Entry& e, int w, int h, SDL_Rect* keep) {
  if (s.trimmed || e.svg.empty() || e.bw <= 0 || e.bh <= 0 || s.width <= 0 || s.height <= 0) return nullptr;
  if (static_cast<long long>(w) * h <= static_cast<long long>(s.width) * s.height) return nullptr;
  // The part in whole pixels of the full w x h picture, so it lines up with it exactly.
  float kx = static_cast<float>(w) / s.width, ky = static_cast<float>(h) / s.height;
  int x0 = std::clamp(static_cast<int>(std::floor(e.bx * kx)), 0, w);
  int y0 = std::clamp(static_cast<int>(std::floor(e.by * ky)), 0, h);
  int x1 = std::clamp(static_cast<int>(std::ceil((e.bx + e.bw) * kx)), x0, w);
  int y1 = std::clamp(static_cast<int>(std::ceil((e.by + e.bh) * ky)), y0, h);
  if (x1 <= x0 || y1 <= y0) return nullptr;
  if (static_cast<long long>(x1 - x0) * (y1 - y0) * 10 >= static_cast<long long>(w) * h * 8) return nullptr;
  float pw = (x1 - x0) / kx, ph = (y1 - y0) / ky;
  std::string part = NarrowedSvg(e.svg, s.width, s.height, x0 / kx, y0 / ky, pw, ph);
  if (part.empty()) return nullptr;
  SurfacePtr pic = RasteriseSvg(part, pw, ph, x1 - x0, y1 - y0);
  if (pic) *keep = {x0, y0, x1 - x0, y1 - y0};
  return pic;
}

}  // namespace

bool SpriteRasters::EnsureTrim(Sprite& s) {
  if (s.trimKnown) return s.trimW > 0;
  Entry& e = EntryOf(s);
  s.trimKnown = true;
  s.trimX = s.trimY = s.trimW = s.trimH = 0;
  if (e.failed) return false;
  SurfacePtr full;
  SDL_Surface* scan = e.native.get();
  if (!e.svg.empty()) {
    full = RasteriseSvg(e.svg, s.width, s.height, std::max(1, s.width), std::max(1, s.height));
    scan = full.get();
  }
  if (!scan) return false;
  SDL_Rect b = VisibleBounds(scan);
  if (b.w == 0) {
    Debug::LogWarning("sprite " + s.name + " is fully transparent; its trimmed icon draws nothing");
    return false;
  }
  float kx = static_cast<float>(s.width) / scan->w, ky = static_cast<float>(s.height) / scan->h;
  s.trimX = b.x * kx;
  s.trimY = b.y * ky;
  s.trimW = b.w * kx;
  s.trimH = b.h * ky;
  return true;
}

Raster* SpriteRasters::Get(Sprite& s, int w, int h, bool approximate, long serial) {
  if (w <= 0 || h <= 0) return nullptr;
  // Far beyond any screen: refuse rather than allocate gigabytes.
  if (static_cast<long long>(w) * h > 4096LL * 4096LL) return nullptr;
  Entry& e = EntryOf(s);
  if (e.failed) return nullptr;
  if (s.trimmed && !EnsureTrim(s)) return nullptr;
  Raster* best = nullptr;
  long bestScore = 0;
  for (auto& r : e.rasters) {
    if (r->fullW == w && r->fullH == h) {
      r->lastUse = serial;
      return r.get();
    }
    // Prefer the closest size, larger ones first (scaling down looks better).
    long score = std::labs(r->fullW - w) + std::labs(r->fullH - h) + (r->fullW < w ? 10000 : 0);
    if (!best || score < bestScore) {
      best = r.get();
      bestScore = score;
    }
  }
  if (approximate && best) {
    best->lastUse = serial;
    return best;
  }
  SDL_Rect keep{0, 0, w, h};
  SurfacePtr pic = RasteriseVisiblePart(s, e, w, h, &keep);
  bool narrowed = pic != nullptr;
  if (!pic) pic = Rasterise(s, e, w, h);
  if (!pic) return nullptr;
  if (!s.trimmed && !narrowed) {
    keep = VisibleBounds(pic.get());
    if (!e.svg.empty()) LearnVisiblePart(s, e, w, h, keep);
    // Worth a copy only when a good share of the picture is transparent margin.
    if (static_cast<long long>(keep.w) * keep.h * 10 < static_cast<long long>(w) * h * 8 && keep.w > 0)
      pic = Stretch(pic.get(), &keep, keep.w, keep.h);
    else
      keep = {0, 0, w, h};
  }
  if (e.rasters.size() >= kMaxRastersPerSprite) {
    auto oldest = std::min_element(e.rasters.begin(), e.rasters.end(),
                                   [](auto& a, auto& b) { return a->lastUse < b->lastUse; });
    e.rasters.erase(oldest);
  }
  auto raster = std::make_unique<Raster>(std::move(pic));
  raster->fullW = w;
  raster->fullH = h;
  raster->offX = keep.x;
  raster->offY = keep.y;
  raster->lastUse = serial;
  e.rasters.push_back(std::move(raster));
  return e.rasters.back().get();
}

void SpriteRasters::Evict(long serial, size_t budget) {
  auto& reg = Registry();
  reg.erase(std::remove_if(reg.begin(), reg.end(), [](auto& w) { return w.expired(); }), reg.end());
  if (Raster::TotalBytes() <= budget) return;
  struct Candidate {
    Entry* entry;
    Raster* raster;
  };
  std::vector<Candidate> all;
  std::vector<std::shared_ptr<Entry>> keep;
  for (auto& w : reg)
    if (auto e = w.lock()) {
      keep.push_back(e);
      for (auto& r : e->rasters)
        if (r->lastUse < serial) all.push_back({e.get(), r.get()});
    }
  std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.raster->lastUse < b.raster->lastUse; });
  for (auto& c : all) {
    if (Raster::TotalBytes() <= budget * 3 / 4) break;
    auto& v = c.entry->rasters;
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& r) { return r.get() == c.raster; }), v.end());
  }
}

long SpriteRasters::rasterisations() { return g_rasterisations; }

long RenderStats::rasterisations() { return g_rasterisations; }
