// Sprite rasterisation and its cache.
//
// Every SVG picture is made the same way: the SVG's root element is rewritten to show one
// rectangle of its canvas (the whole canvas, or the visible part) at exactly the pixel size
// wanted, and nanosvg rasterises that. Pictures of many pixels are cut into bands of rows made
// side by side; the bands depend only on the picture's size. Jobs see only copies of what they
// need and return their results, which the main thread files in request order.
#include "platform/render/SpriteRasters.h"

#include <SDL_image.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string_view>

#include "platform/engine/Debug.h"
#include "platform/render/RasterCache.h"
#include "platform/render/RasterJobs.h"
#include "platform/render/RenderStats.h"
#include "platform/render/SvgPalette.h"
#include "platform/storage/Files.h"
#include "platform/storage/Sha256.h"

namespace {

constexpr size_t kMaxRastersPerSprite = 4;
// Pictures above this many pixels are made in bands of about this many pixels each.
constexpr long long kBandPixels = 64 * 1024;
constexpr int kMinBandRows = 48;
// Each band parses and flattens the whole SVG again, so a picture is cut into a few bands only.
constexpr int kMaxBands = 8;
// Pictures above this many pixels are made in one piece (see Bands).
constexpr long long kBandedPixelsAtMost = 512 * 1024;
// Bytes of pictures made in a batch beyond which the allocator is asked to return what it freed.
constexpr size_t kTrimAfterBytes = 4u << 20;
// An untrimmed picture drawn at more than this many times its canvas's area is rasterised only
// in its visible part (a zoomed layer); below, the whole picture costs little more.
constexpr long long kZoomedArea = 2;
// Pictures made at a drawn size (learning a visible part at the sprite's own size is not one).
std::atomic<long> g_rasterisations{0};

using Bounds = RasterCache::Bounds;

// What the renderer keeps per sprite, in Sprite::renderCache.
struct Entry {
  Sprite* owner = nullptr;
  bool loaded = false;
  bool failed = false;
  bool svg = false;                        // drawn from an SVG file; its text is read by the jobs
  std::string digest;                      // the text's SHA-256, once a job has read it
  bool boundsKnown = false;
  Bounds bounds;                           // visible part, canvas units
  SurfacePtr native;                       // PNG / pixel sprites at their own size
  std::vector<std::unique_ptr<Raster>> rasters;
};

std::vector<std::weak_ptr<Entry>>& Registry() {
  static auto* r = new std::vector<std::weak_ptr<Entry>>();
  return *r;
}

bool IsSvg(const std::string& path) {
  return path.size() >= 4 && (path.compare(path.size() - 4, 4, ".svg") == 0 || path.compare(path.size() - 4, 4, ".SVG") == 0);
}

RasterCache::Bounds NativeBounds(Sprite& s, Entry& e);
void SetBounds(Sprite& s, Entry& e, const RasterCache::Bounds& b);

Entry& EntryOf(Sprite& s) {
  if (!s.renderCache) {
    auto e = std::make_shared<Entry>();
    e->owner = &s;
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
    // The text is not kept here: a job takes it from what Sprite::Load read lately, or reads it
    // (the raster cache needs only its digest), so hundreds of drawn sprites do not hold
    // megabytes of SVG.
    e.svg = Files::IsRegularFile(s.assetPath);
  } else if (!s.assetPath.empty()) {
    SurfacePtr loaded(IMG_Load(s.assetPath.c_str()));
    if (loaded) e.native.reset(SDL_ConvertSurfaceFormat(loaded.get(), kRenderFormat, 0));
  }
  if (!e.native && !e.svg) {
    e.failed = true;
    Debug::LogWarning("sprite " + s.name + " has no drawable pixels (" +
                      (s.assetPath.empty() ? std::string("no source") : s.assetPath) + ")");
  }
  // Pixels at hand are scanned at once: a clear picture (an empty layer) then draws nothing at
  // all instead of a stretched clear copy of itself.
  if (e.native) SetBounds(s, e, NativeBounds(s, e));
  return e;
}

// ---- Pixels ----

SurfacePtr Stretch(SDL_Surface* src, const SDL_Rect* part, int w, int h) {
  SurfacePtr out = MakeSurface(w, h, src->format->format);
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

// A copy of part of a 32-bit picture, in its format.
SurfacePtr Crop(SDL_Surface* src, const SDL_Rect& part) {
  SurfacePtr out = MakeSurface(part.w, part.h, src->format->format);
  if (!out) return nullptr;
  for (int y = 0; y < part.h; ++y)
    std::memcpy(static_cast<uint8_t*>(out->pixels) + y * out->pitch,
                static_cast<const uint8_t*>(src->pixels) + (part.y + y) * src->pitch + part.x * 4,
                static_cast<size_t>(part.w) * 4);
  return out;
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

// ---- SVG ----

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

// A rectangle of an SVG's canvas (the units of its width and height).
struct CanvasRect {
  double x = 0, y = 0, w = 0, h = 0;
};

// The SVG with its root element showing exactly `part` of its canvasW x canvasH canvas,
// stretched to pixelW x pixelH; empty when the root element is not understood.
std::string SvgView(const std::string& svg, double canvasW, double canvasH, const CanvasRect& part, int pixelW,
                    int pixelH) {
  size_t open = svg.find("<svg");
  size_t close = open == std::string::npos ? open : svg.find('>', open);
  if (close == std::string::npos || canvasW <= 0 || canvasH <= 0 || svg[close - 1] == '/') return {};
  std::string tag = svg.substr(open, close - open);
  // Canvas units to view-box units (the same unless the view box is scaled or moved).
  double vx = 0, vy = 0, vw = canvasW, vh = canvasH;
  if (size_t vb = tag.find("viewBox"); vb != std::string::npos) {
    size_t q = tag.find_first_of("\"'", vb);
    if (q == std::string::npos) return {};
    std::string numbers = tag.substr(q + 1, tag.find(tag[q], q + 1) - q - 1);
    for (char& c : numbers)
      if (c == ',') c = ' ';
    if (std::sscanf(numbers.c_str(), "%lf %lf %lf %lf", &vx, &vy, &vw, &vh) != 4 || vw <= 0 || vh <= 0) return {};
  }
  for (std::string_view name : {"width", "height", "viewBox", "preserveAspectRatio"}) RemoveAttribute(tag, name);
  double kx = vw / canvasW, ky = vh / canvasH;
  char attrs[240];
  std::snprintf(attrs, sizeof attrs,
                " width=\"%d\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\" preserveAspectRatio=\"none\"", pixelW,
                pixelH, vx + part.x * kx, vy + part.y * ky, part.w * kx, part.h * ky);
  return svg.substr(0, open) + tag + attrs + svg.substr(close);
}

// nanosvg's rasterisation of an SVG whose root asks for exactly w x h pixels (kSvgFormat), or
// null when it cannot be rasterised.
SurfacePtr RasteriseExactly(const std::string& view, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(view.data(), static_cast<int>(view.size()));
  SurfacePtr raw(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  if (!raw || raw->format->format != kSvgFormat || raw->w != w || raw->h != h) return nullptr;
  return raw;
}

// Where the rows of an h-row picture of w columns are cut into bands (band i: rows cuts[i] ..
// cuts[i + 1]). One band for small pictures, and for large ones: bands are assembled in a copy,
// which a large picture should not cost while it is made (nor each band's own parse of the SVG).
std::vector<int> Bands(int w, int h) {
  long long pixels = static_cast<long long>(w) * h;
  int n = pixels > kBandedPixelsAtMost ? 1
                                       : static_cast<int>(std::min<long long>(
                                             {(pixels + kBandPixels - 1) / kBandPixels, h / kMinBandRows, kMaxBands}));
  n = std::max(1, n);
  std::vector<int> cuts;
  for (int i = 0; i <= n; ++i) cuts.push_back(static_cast<int>(static_cast<long long>(h) * i / n));
  return cuts;
}

// `part` of the SVG's canvas at exactly w x h pixels, in bands made side by side.
SurfacePtr RasteriseView(const std::string& svg, double canvasW, double canvasH, const CanvasRect& part, int w, int h) {
  std::vector<int> cuts = Bands(w, h);
  const size_t n = cuts.size() - 1;
  if (n == 1) return RasteriseExactly(SvgView(svg, canvasW, canvasH, part, w, h), w, h);
  SurfacePtr out = MakeSurface(w, h, kSvgFormat);
  if (!out) return nullptr;
  std::vector<char> ok(n, 0);
  std::vector<std::function<void()>> jobs;
  for (size_t i = 0; i < n; ++i)
    jobs.push_back([&, i] {
      int y0 = cuts[i], y1 = cuts[i + 1];
      CanvasRect band{part.x, part.y + part.h * y0 / h, part.w, part.h * (y1 - y0) / h};
      SurfacePtr pic = RasteriseExactly(SvgView(svg, canvasW, canvasH, band, w, y1 - y0), w, y1 - y0);
      if (!pic) return;
      for (int y = 0; y < pic->h; ++y)
        std::memcpy(static_cast<uint8_t*>(out->pixels) + (y0 + y) * out->pitch,
                    static_cast<const uint8_t*>(pic->pixels) + y * pic->pitch, static_cast<size_t>(w) * 4);
      ok[i] = 1;
    });
  RasterJobs::RunAll(jobs);
  if (std::find(ok.begin(), ok.end(), 0) != ok.end()) return nullptr;
  return out;
}

// When the root element is not understood: nanosvg's own uniform scaling of the whole canvas,
// resampled to w x h (and cut to `part` when one is given).
SurfacePtr RasteriseWholeFallback(const std::string& svg, int canvasW, int canvasH, const CanvasRect* part, int w,
                                  int h) {
  double sx = part ? w / part->w : static_cast<double>(w) / std::max(1, canvasW);
  double sy = part ? h / part->h : static_cast<double>(h) / std::max(1, canvasH);
  double s = std::max(sx, sy);
  int fw = std::max(1, static_cast<int>(std::ceil(canvasW * s - 0.01)));
  int fh = std::max(1, static_cast<int>(std::ceil(canvasH * s - 0.01)));
  if (static_cast<long long>(fw) * fh > 4096LL * 4096LL) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SurfacePtr raw(IMG_LoadSizedSVG_RW(rw, fw, fh));
  SDL_RWclose(rw);
  if (!raw) return nullptr;
  SurfacePtr conv(SDL_ConvertSurfaceFormat(raw.get(), kSvgFormat, 0));
  raw.reset();
  if (!conv) return nullptr;
  SDL_Rect from{0, 0, conv->w, conv->h};
  if (part) {
    from = {static_cast<int>(std::lround(part->x * s)), static_cast<int>(std::lround(part->y * s)),
            static_cast<int>(std::lround(part->w * s)), static_cast<int>(std::lround(part->h * s))};
    from.x = std::clamp(from.x, 0, conv->w - 1);
    from.y = std::clamp(from.y, 0, conv->h - 1);
    from.w = std::clamp(from.w, 1, conv->w - from.x);
    from.h = std::clamp(from.h, 1, conv->h - from.y);
  }
  if (from.w == w && from.h == h && from.x == 0 && from.y == 0 && conv->w == w && conv->h == h) return conv;
  return Stretch(conv.get(), &from, w, h);
}

SurfacePtr RasteriseSvg(const std::string& svg, int canvasW, int canvasH, const CanvasRect& part, int w, int h) {
  if (SvgView(svg, canvasW, canvasH, part, w, h).empty()) {
    bool whole = part.x == 0 && part.y == 0 && part.w == canvasW && part.h == canvasH;
    return RasteriseWholeFallback(svg, canvasW, canvasH, whole ? nullptr : &part, w, h);
  }
  return RasteriseView(svg, canvasW, canvasH, part, w, h);
}

// ---- Jobs ----

// What a job may read: copies and shared immutable data only.
struct Source {
  std::string name;
  std::string path;
  std::string digest;
  int width = 0, height = 0;
  bool trimmed = false;
  bool boundsKnown = false;
  Bounds bounds;
  Palette palette;  // applied to the text before anything reads it, digest included
};

Source SourceOf(Sprite& s, Entry& e) {
  return {s.name,    s.assetPath,    e.digest, std::max(1, s.width), std::max(1, s.height),
          s.trimmed, e.boundsKnown, e.bounds, s.palette};
}

// The SVG text of a job's sprite, read once per job (empty when it cannot be read).
class SvgText {
 public:
  explicit SvgText(const Source& src) : src_(src) {}
  const std::string& get() {
    if (!read_) {
      // Load read it moments ago, most often: the first screen's pictures are not read twice.
      if (auto recent = Sprite::RecentText(src_.path)) kept_ = std::move(recent);
      else text_ = Files::ReadAll(src_.path).value_or(std::string());
      // A recoloured sprite's text is its own: its digest, and so every cache key made from it,
      // differs from the base picture's and from every other palette's.
      if (!src_.palette.empty()) {
        if (kept_) text_ = *kept_;
        kept_.reset();
        if (!text_.empty()) text_ = RecolouredSvg(text_, src_.palette);
      }
    }
    read_ = true;
    return kept_ ? *kept_ : text_;
  }
  // The content digest; empty when the text cannot be read.
  std::string Digest() {
    if (!src_.digest.empty()) return src_.digest;
    return get().empty() ? std::string() : Sha256Hex(get());
  }

 private:
  const Source& src_;
  std::shared_ptr<const std::string> kept_;
  std::string text_;
  bool read_ = false;
};

std::string KeyBase(const std::string& digest) {
  SDL_version v;
  SDL_IMAGE_VERSION(&v);
  const SDL_version* linked = IMG_Linked_Version();
  if (linked) v = *linked;
  char buf[96];
  std::snprintf(buf, sizeof buf, "v%u;img%d.%d.%d;", RasterCache::kRendererVersion, v.major, v.minor, v.patch);
  return buf + digest;
}

// The visible part of an SVG at its own size, in canvas units.
Bounds ScanBounds(const Source& src, const std::string& svg) {
  if (svg.empty()) return {};
  SurfacePtr pic = RasteriseSvg(svg, src.width, src.height, {0, 0, double(src.width), double(src.height)},
                                src.width, src.height);
  Bounds b;
  if (!pic) return b;
  SDL_Rect r = VisibleBounds(pic.get());
  if (r.w == 0) return b;
  float kx = static_cast<float>(src.width) / pic->w, ky = static_cast<float>(src.height) / pic->h;
  return {true, r.x * kx, r.y * ky, r.w * kx, r.h * ky};
}

struct BoundsResult {
  std::string digest;  // empty: the file could not be read
  Bounds bounds;
};

BoundsResult LearnSvgBounds(const Source& src) {
  BoundsResult out;
  SvgText text(src);
  out.digest = text.Digest();
  if (out.digest.empty()) return out;
  RasterCache::Key key = RasterCache::MakeKey("bounds;" + KeyBase(out.digest));
  if (auto cached = RasterCache::LoadBounds(key)) {
    out.bounds = *cached;
    return out;
  }
  out.bounds = ScanBounds(src, text.get());
  if (!text.get().empty()) RasterCache::StoreBounds(key, out.bounds);
  return out;
}

struct Product {
  std::string digest;
  SurfacePtr pic;
  SDL_Rect keep{0, 0, 0, 0};  // where pic sits in the full w x h picture
  int runLength = -1;         // decided by the job, off the main thread
};

// The untrimmed sprite's visible part (one canvas unit around it, for the anti-aliased edge
// another scale draws) when it is drawn larger than its canvas and the part saves enough:
// a zoomed full-canvas layer would otherwise take whole-size buffers to keep a third of one.
bool VisiblePart(const Source& src, int w, int h, SDL_Rect* pixels, CanvasRect* canvas) {
  if (src.trimmed || !src.boundsKnown || !src.bounds.visible) return false;
  if (static_cast<long long>(w) * h <= kZoomedArea * src.width * src.height) return false;
  double kx = static_cast<double>(w) / src.width, ky = static_cast<double>(h) / src.height;
  double bx = std::max(0.0, src.bounds.x - 1.0), by = std::max(0.0, src.bounds.y - 1.0);
  double bx1 = std::min<double>(src.width, src.bounds.x + src.bounds.w + 1.0);
  double by1 = std::min<double>(src.height, src.bounds.y + src.bounds.h + 1.0);
  // The part in whole pixels of the full w x h picture, so that it lines up with it exactly.
  int x0 = std::clamp(static_cast<int>(std::floor(bx * kx)), 0, w);
  int y0 = std::clamp(static_cast<int>(std::floor(by * ky)), 0, h);
  int x1 = std::clamp(static_cast<int>(std::ceil(bx1 * kx)), x0, w);
  int y1 = std::clamp(static_cast<int>(std::ceil(by1 * ky)), y0, h);
  if (x1 <= x0 || y1 <= y0) return false;
  if (static_cast<long long>(x1 - x0) * (y1 - y0) * 10 >= static_cast<long long>(w) * h * 8) return false;
  *pixels = {x0, y0, x1 - x0, y1 - y0};
  *canvas = {x0 / kx, y0 / ky, (x1 - x0) / kx, (y1 - y0) / ky};
  return true;
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The picture of an SVG sprite at w x h (its `window` part, when one is given): from the disk
// cache, or rasterised (and then stored).
Product MakeSvgPicture(const Source& src, int w, int h, const SDL_Rect& window) {
  Product out;
  SvgText text(src);
  out.digest = text.Digest();
  if (out.digest.empty()) return out;
  const bool windowed = window.w > 0 && window.h > 0;
  RasterCache::Key key = RasterCache::MakeKey("picture;" + KeyBase(out.digest) + (src.trimmed ? ";trimmed;" : ";whole;") +
                                              std::to_string(w) + "x" + std::to_string(h));
  if (auto cached = windowed ? std::nullopt : RasterCache::LoadPicture(key)) {
    if (cached->fullW == w && cached->fullH == h && cached->labelPx == 0) {
      out.keep = {cached->offX, cached->offY, cached->pixels->w, cached->pixels->h};
      out.pic.reset(cached->pixels.release());
      out.runLength = Raster::WorthRunLength(out.pic.get());
      return out;
    }
  }
  const std::string& svg = text.get();
  if (svg.empty()) return out;
  // What the full w x h picture shows of the canvas, and the part of it to make.
  CanvasRect base{0, 0, double(src.width), double(src.height)};
  if (src.trimmed) {
    if (!src.boundsKnown || !src.bounds.visible) return out;
    base = {src.bounds.x, src.bounds.y, src.bounds.w, src.bounds.h};
  }
  SDL_Rect keep{0, 0, w, h};
  CanvasRect unused;
  bool narrowed = !src.trimmed && VisiblePart(src, w, h, &keep, &unused);
  if (windowed) keep = Intersect(keep, window);
  SurfacePtr pic;
  if (keep.w > 0 && keep.h > 0) {
    double kx = w / base.w, ky = h / base.h;
    CanvasRect canvas{base.x + keep.x / kx, base.y + keep.y / ky, keep.w / kx, keep.h / ky};
    pic = RasteriseSvg(svg, src.width, src.height, canvas, keep.w, keep.h);
    if (!pic) return out;
    ++g_rasterisations;
    if (!src.trimmed && !narrowed) {
      // Worth a copy only when a good share of the picture is transparent margin.
      SDL_Rect visible = VisibleBounds(pic.get());
      if (visible.w > 0 && static_cast<long long>(visible.w) * visible.h * 10 < static_cast<long long>(keep.w) * keep.h * 8) {
        pic = Crop(pic.get(), visible);
        keep = {keep.x + visible.x, keep.y + visible.y, visible.w, visible.h};
      }
    }
  } else {
    // Nothing of the picture falls in the window: one clear pixel stands for it.
    pic = MakeSurface(1, 1, kSvgFormat);
    keep = {window.x, window.y, 1, 1};
  }
  if (!pic) return out;
  out.keep = keep;
  out.runLength = Raster::WorthRunLength(pic.get());
  // A window depends on where the picture stands on the screen: seldom asked for again, not kept.
  if (!windowed) RasterCache::StorePicture(key, w, h, keep.x, keep.y, pic.get());
  out.pic = std::move(pic);
  return out;
}

// PNG and pixel sprites: their own pixels resampled (on the main thread: SDL blits from one
// shared surface are not safe side by side).
Product MakeNativePicture(Sprite& s, Entry& e, int w, int h) {
  Product out;
  SDL_Surface* nat = e.native.get();
  if (!s.trimmed) {
    out.pic = Stretch(nat, nullptr, w, h);
  } else {
    if (!e.boundsKnown || !e.bounds.visible) return out;
    float kx = static_cast<float>(nat->w) / std::max(1, s.width), ky = static_cast<float>(nat->h) / std::max(1, s.height);
    SDL_Rect part{static_cast<int>(e.bounds.x * kx), static_cast<int>(e.bounds.y * ky),
                  std::max(1, static_cast<int>(std::lround(e.bounds.w * kx))),
                  std::max(1, static_cast<int>(std::lround(e.bounds.h * ky)))};
    out.pic = Stretch(nat, &part, w, h);
  }
  if (out.pic) {
    ++g_rasterisations;
    out.keep = {0, 0, w, h};
  }
  return out;
}

Bounds NativeBounds(Sprite& s, Entry& e) {
  SDL_Surface* nat = e.native.get();
  SDL_Rect b = VisibleBounds(nat);
  if (b.w == 0) return {};
  float kx = static_cast<float>(std::max(1, s.width)) / nat->w, ky = static_cast<float>(std::max(1, s.height)) / nat->h;
  return {true, b.x * kx, b.y * ky, b.w * kx, b.h * ky};
}

void SetBounds(Sprite& s, Entry& e, const Bounds& b) {
  e.boundsKnown = true;
  e.bounds = b;
  if (!s.trimmed) return;
  s.trimKnown = true;
  s.trimX = b.visible ? b.x : 0;
  s.trimY = b.visible ? b.y : 0;
  s.trimW = b.visible ? b.w : 0;
  s.trimH = b.visible ? b.h : 0;
  if (!b.visible) Debug::LogWarning("sprite " + s.name + " is fully transparent; its trimmed icon draws nothing");
}

size_t PictureBytes(const SpriteRasters::Request& r) {
  bool windowed = r.window.w > 0 && r.window.h > 0;
  return static_cast<size_t>(windowed ? r.window.w : r.w) * (windowed ? r.window.h : r.h) * 4;
}


// A sprite whose file went missing or unreadable after it was loaded draws nothing from now on.
void Unreadable(Sprite& s, Entry& e) {
  if (e.failed) return;
  e.failed = true;
  Debug::LogWarning("sprite " + s.name + " cannot be read any more (" + s.assetPath + "); it is not drawn");
}

void AddRaster(Entry& e, Product& p, int w, int h, const SDL_Rect& window, long serial) {
  if (e.rasters.size() >= kMaxRastersPerSprite) {
    auto oldest = std::min_element(e.rasters.begin(), e.rasters.end(),
                                   [](auto& a, auto& b) { return a->lastUse < b->lastUse; });
    e.rasters.erase(oldest);
  }
  auto raster = std::make_unique<Raster>(std::move(p.pic), p.runLength);
  raster->fullW = w;
  raster->fullH = h;
  raster->offX = p.keep.x;
  raster->offY = p.keep.y;
  if (window.w > 0 && window.h > 0) {
    raster->winX = window.x;
    raster->winY = window.y;
    raster->winW = window.w;
    raster->winH = window.h;
  } else {
    raster->winW = w;
    raster->winH = h;
  }
  raster->lastUse = serial;
  e.rasters.push_back(std::move(raster));
}

}  // namespace

// ---- Public ----

void SpriteRasters::ReleaseFreedMemory() {
#if defined(__GLIBC__)
  // The allocator keeps what rasterising freed in the middle of its heaps (each worker has one);
  // this hands those pages back, so that resident memory follows what is in use.
  malloc_trim(0);
#endif
}

size_t SpriteRasters::BytesWhileMade(const Request& r) {
  // Band by band, the bands of a picture all run at once beside the copy they are assembled in.
  const bool windowed = r.window.w > 0 && r.window.h > 0;
  const size_t bytes = PictureBytes(r);
  return Bands(windowed ? r.window.w : r.w, windowed ? r.window.h : r.h).size() > 2 ? 2 * bytes : bytes;
}

bool SpriteRasters::Drawable(Sprite& s) {
  Entry& e = EntryOf(s);
  if (e.failed) return false;
  return !e.boundsKnown || e.bounds.visible;
}

bool SpriteRasters::NeedsBounds(Sprite& s, int w, int h) {
  Entry& e = EntryOf(s);
  if (e.failed || e.boundsKnown) return false;
  if (s.trimmed) return true;
  // Untrimmed SVG layers drawn well beyond their canvas rasterise only their visible part.
  return e.svg && static_cast<long long>(w) * h > kZoomedArea * std::max(1, s.width) * std::max(1, s.height);
}

void SpriteRasters::LearnBounds(const std::vector<Sprite*>& sprites) {
  std::vector<Sprite*> svgs;
  for (Sprite* s : sprites) {
    Entry& e = EntryOf(*s);
    if (e.failed || e.boundsKnown || std::find(svgs.begin(), svgs.end(), s) != svgs.end()) continue;
    if (e.native) SetBounds(*s, e, NativeBounds(*s, e));
    else svgs.push_back(s);
  }
  if (svgs.empty()) return;
  std::vector<Source> sources;
  for (Sprite* s : svgs) sources.push_back(SourceOf(*s, EntryOf(*s)));
  std::vector<BoundsResult> results(svgs.size());
  std::vector<std::function<void()>> jobs;
  // Each job may rasterise its sprite at its own size (when the disk cache lacks its bounds).
  std::vector<size_t> weights;
  for (size_t i = 0; i < svgs.size(); ++i) {
    jobs.push_back([&, i] { results[i] = LearnSvgBounds(sources[i]); });
    weights.push_back(static_cast<size_t>(sources[i].width) * sources[i].height * 4);
  }
  RasterJobs::RunAll(jobs, {}, weights);
  for (size_t i = 0; i < svgs.size(); ++i) {
    Entry& e = EntryOf(*svgs[i]);
    if (results[i].digest.empty()) {
      Unreadable(*svgs[i], e);
      continue;
    }
    e.digest = results[i].digest;
    SetBounds(*svgs[i], e, results[i].bounds);
  }
  RasterCache::ReportProblems();
}

bool SpriteRasters::EnsureTrim(Sprite& s) {
  if (!s.trimKnown) {
    Entry& e = EntryOf(s);
    if (e.failed) {
      s.trimKnown = true;
      s.trimX = s.trimY = s.trimW = s.trimH = 0;
      return false;
    }
    LearnBounds({&s});
  }
  return s.trimW > 0;
}

Raster* SpriteRasters::Find(Sprite& s, int w, int h, long serial, const SDL_Rect& window) {
  if (!s.renderCache) return nullptr;
  Entry& e = *static_cast<Entry*>(s.renderCache.get());
  const bool windowed = window.w > 0 && window.h > 0;
  for (auto& r : e.rasters)
    if (r->fullW == w && r->fullH == h && (windowed ? r->Covers(window.x, window.y, window.w, window.h) : r->Whole())) {
      r->lastUse = serial;
      return r.get();
    }
  return nullptr;
}

Raster* SpriteRasters::Closest(Sprite& s, int w, int h, long serial) {
  if (!s.renderCache) return nullptr;
  Entry& e = *static_cast<Entry*>(s.renderCache.get());
  Raster* best = nullptr;
  long bestScore = 0;
  for (auto& r : e.rasters) {
    // Prefer whole pictures (a window of one may not hold what shows at another size), then the
    // closest size, larger ones first (scaling down looks better).
    long score = std::labs(r->fullW - w) + std::labs(r->fullH - h) + (r->fullW < w ? 10000 : 0) + (r->Whole() ? 0 : 100000);
    if (!best || score < bestScore) {
      best = r.get();
      bestScore = score;
    }
  }
  if (best) best->lastUse = serial;
  return best;
}

void SpriteRasters::MakeAll(const std::vector<Request>& requests, long serial, const std::function<void()>& meanwhile) {
  // What is missing, once each, in request order; visible parts first where they are needed.
  std::vector<Request> todo;
  std::vector<Sprite*> needBounds;
  for (const Request& r : requests) {
    if (!r.sprite || r.w <= 0 || r.h <= 0) continue;
    // Far beyond any screen: refuse rather than allocate gigabytes.
    if (static_cast<long long>(r.w) * r.h > 4096LL * 4096LL) continue;
    Entry& e = EntryOf(*r.sprite);
    if (e.failed || Find(*r.sprite, r.w, r.h, serial, r.window)) continue;
    bool dup = false;
    for (const Request& t : todo)
      dup = dup || (t.sprite == r.sprite && t.w == r.w && t.h == r.h && t.window.x == r.window.x &&
                    t.window.y == r.window.y && t.window.w == r.window.w && t.window.h == r.window.h);
    if (dup) continue;
    todo.push_back(r);
    if (NeedsBounds(*r.sprite, r.w, r.h)) needBounds.push_back(r.sprite);
  }
  if (todo.empty()) {
    if (meanwhile) meanwhile();
    return;
  }
  LearnBounds(needBounds);

  std::vector<Source> sources(todo.size());
  std::vector<Product> products(todo.size());
  std::vector<char> fromSvg(todo.size(), 0);
  std::vector<std::function<void()>> jobs;
  std::vector<size_t> jobBytes;
  size_t madeBytes = 0;
  for (size_t i = 0; i < todo.size(); ++i) {
    Sprite& s = *todo[i].sprite;
    Entry& e = EntryOf(s);
    if (!Drawable(s)) continue;
    if (e.native) {
      products[i] = MakeNativePicture(s, e, todo[i].w, todo[i].h);
      continue;
    }
    fromSvg[i] = 1;
    sources[i] = SourceOf(s, e);
    jobs.push_back([&, i] { products[i] = MakeSvgPicture(sources[i], todo[i].w, todo[i].h, todo[i].window); });
    jobBytes.push_back(BytesWhileMade(todo[i]));
    madeBytes += PictureBytes(todo[i]);
  }
  // Largest first, so that the longest job does not start last. The pool makes no more of them
  // at once than its byte budget allows, counting what each holds while it works (a banded
  // picture's bands beside their copy): a whole screen of zoomed layers made at once would add
  // tens of megabytes for a moment.
  {
    std::vector<size_t> order(jobs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return jobBytes[a] > jobBytes[b]; });
    std::vector<std::function<void()>> sortedJobs;
    std::vector<size_t> sortedBytes;
    for (size_t i : order) {
      sortedJobs.push_back(std::move(jobs[i]));
      sortedBytes.push_back(jobBytes[i]);
    }
    jobs.swap(sortedJobs);
    jobBytes.swap(sortedBytes);
  }
  RasterJobs::RunAll(jobs, meanwhile, jobBytes);
  // After a big batch (a trim costs about a millisecond, which the first frame should not pay).
  if (madeBytes > kTrimAfterBytes) ReleaseFreedMemory();
  for (size_t i = 0; i < todo.size(); ++i) {
    Entry& e = EntryOf(*todo[i].sprite);
    if (fromSvg[i] && products[i].digest.empty()) {
      Unreadable(*todo[i].sprite, e);
      continue;
    }
    if (!products[i].digest.empty()) e.digest = products[i].digest;
    if (products[i].pic) AddRaster(e, products[i], todo[i].w, todo[i].h, e.native ? SDL_Rect{0, 0, 0, 0} : todo[i].window, serial);
  }
  RasterCache::ReportProblems();
}

Raster* SpriteRasters::Get(Sprite& s, int w, int h, bool approximate, long serial) {
  if (w <= 0 || h <= 0) return nullptr;
  if (Raster* r = Find(s, w, h, serial)) return r;
  if (approximate)
    if (Raster* r = Closest(s, w, h, serial)) return r;
  MakeAll({{&s, w, h}}, serial);
  return Find(s, w, h, serial);
}

void SpriteRasters::Evict(long serial, size_t budget, size_t incoming) {
  auto& reg = Registry();
  reg.erase(std::remove_if(reg.begin(), reg.end(), [](auto& w) { return w.expired(); }), reg.end());
  budget = incoming < budget ? budget - incoming : 0;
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

void SpriteRasters::ForgetAll() {
  for (auto& w : Registry())
    if (auto e = w.lock()) {
      e->rasters.clear();
      e->boundsKnown = false;
      e->bounds = {};
      if (e->owner && e->owner->trimmed) e->owner->trimKnown = false;
    }
}

long SpriteRasters::rasterisations() { return g_rasterisations; }

