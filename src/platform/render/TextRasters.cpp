// Label rendering and its cache.
#include "platform/render/RenderStats.h"
#include "platform/render/TextRasters.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"

namespace {

long g_renders = 0;

struct Cached {
  TextRequest req;
  std::unique_ptr<Raster> raster;
  int drawnPx = 0;
};

// Fonts and cached labels live for the whole process; freeing them after TTF_Quit would crash.
struct State {
  bool ttfReady = false;
  // The font files, read once: FreeType reads a face from memory far faster than through stdio.
  std::map<bool, std::string> faces;
  std::map<std::tuple<int, bool, int>, TTF_Font*> fonts;
  std::unordered_map<const Text*, Cached> labels;
};
State& St() {
  static auto* s = new State();
  return *s;
}

TTF_Font* Font(int px, bool bold, int outline) {
  State& st = St();
  if (!st.ttfReady) {
    if (TTF_Init() != 0) {
      Debug::LogError(std::string("text cannot be drawn: TTF_Init failed: ") + TTF_GetError());
      return nullptr;
    }
    st.ttfReady = true;
  }
  auto key = std::make_tuple(px, bold, outline);
  if (auto it = st.fonts.find(key); it != st.fonts.end()) return it->second;
  if (st.fonts.size() > 48) {
    for (auto& [k, f] : st.fonts) TTF_CloseFont(f);
    st.fonts.clear();
  }
  auto face = st.faces.find(bold);
  if (face == st.faces.end()) {
    std::string path = TextRasters::FontPath(bold);
    face = st.faces.emplace(bold, path.empty() ? std::string() : Files::ReadAll(path).value_or(std::string())).first;
  }
  const std::string& data = face->second;
  TTF_Font* f = data.empty() ? nullptr
                             : TTF_OpenFontRW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1, px);
  if (!f) {
    static bool told = false;
    if (!told) Debug::LogError("DejaVu Sans not found (install fonts-dejavu-core); labels are not drawn");
    told = true;
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  if (outline > 0) TTF_SetFontOutline(f, outline);
  st.fonts[key] = f;
  return f;
}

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

SurfacePtr RenderLabel(const TextRequest& req, int px) {
  TTF_Font* f = Font(px, req.bold, 0);
  if (!f) return nullptr;
  // Lines break at spaces only: a single word (a coin balance, a price) is never cut in two, it
  // is drawn smaller until it fits its box.
  bool oneWord = req.text.find_first_of(" \n") == std::string::npos;
  int wrap = req.boxW > 0 ? req.boxW - 2 * req.outline : 0;
  SurfacePtr body = RenderLines(f, req.text, req.color, wrap, req.align, oneWord);
  if (!body || req.outline <= 0) return body;
  TTF_Font* of = Font(px, req.bold, req.outline);
  if (!of) return body;
  SurfacePtr out = RenderLines(of, req.text, req.outlineColor, wrap + 2 * req.outline, req.align, oneWord);
  if (!out) return body;
  SDL_SetSurfaceBlendMode(body.get(), SDL_BLENDMODE_BLEND);
  SDL_Rect at{(out->w - body->w) / 2, (out->h - body->h) / 2, body->w, body->h};
  SDL_BlitSurface(body.get(), nullptr, out.get(), &at);
  return out;
}

}  // namespace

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
  Cached& c = st.labels[label];
  bool sameLook = c.req.text == req.text && c.req.color == req.color && c.req.outlineColor == req.outlineColor &&
                  c.req.bold == req.bold && c.req.align == req.align;
  if (c.raster && (c.req == req || (approximate && sameLook))) {
    c.raster->lastUse = serial;
    *scale = static_cast<float>(req.pixelSize) / std::max(1, c.req.pixelSize);
    return c.raster.get();
  }
  // Shrink until the wrapped text fits its box (labels never spill out of their rectangle).
  int px = std::min(req.pixelSize, 1000);
  SurfacePtr pic;
  for (int tries = 0; tries < 12; ++tries) {
    pic = RenderLabel(req, px);
    ++g_renders;
    if (!pic) break;
    bool fits = (req.boxW <= 0 || pic->w <= req.boxW + 2) && (req.boxH <= 0 || pic->h <= req.boxH + 2);
    if (fits || px <= 6) break;
    px = std::max(6, static_cast<int>(px * 0.88f));
  }
  c.req = req;
  c.drawnPx = pic ? px : 0;
  c.raster = pic ? std::make_unique<Raster>(std::move(pic)) : nullptr;
  if (c.raster) c.raster->lastUse = serial;
  return c.raster.get();
}

void TextRasters::Evict(long serial) {
  auto& labels = St().labels;
  for (auto it = labels.begin(); it != labels.end();)
    if (!it->second.raster || it->second.raster->lastUse < serial - 300)
      it = labels.erase(it);
    else
      ++it;
}

long TextRasters::renders() { return g_renders; }

DrawnLabel TextRasters::LastDrawn(const Text* label) {
  auto& labels = St().labels;
  auto it = labels.find(label);
  if (it == labels.end() || !it->second.raster) return {};
  const Raster& r = *it->second.raster;
  return {it->second.drawnPx, r.fullW, r.fullH};
}

long RenderStats::labelRenders() { return g_renders; }

DrawnLabel RenderStats::LastDrawn(const Text* label) { return TextRasters::LastDrawn(label); }
