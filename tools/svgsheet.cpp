// svgsheet: art preview tool. Rasterises SVG files with SDL2_image (the same nanosvg path the
// game uses) into a labelled contact sheet, or composes dressed looks from a mode catalogue.
// Leans on SDL2, SDL2_image, SDL2_ttf and nlohmann/json; it is not part of the game.
//
//   svgsheet OUT.png W H FILE.svg...            grid of cells W x H, one per file
//   svgsheet --trim OUT.png W H FILE.svg...     same, each picture trimmed to its visible part
//   a FILE of the form a.svg+b.svg stacks layers (back to front) in one cell
//   svgsheet --crop X Y W H OUT.png W H FILE...  only that region (SVG units) of each file
//   svgsheet --dress OUT.png W H CATALOGUE.json [LOOK...]
//       one cell per LOOK, body + one item per category in the catalogue's layerOrder.
//       LOOK: N (item N of every category), Nt (item N, top + bottom instead of the dress),
//       rSEED (random items), a comma list of indices in category order ("0,3,-,9", '-' = none),
//       optional suffixes: "o" = opponent body, "b" = dressing background behind.
//       Default looks: 0 5 9.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const int kLabelH = 18;
// --crop X Y W H: show only this region of each picture (in the SVG's own units)
bool gCrop = false;
// Set by main before any drawing and read by Grid; Dress ignores them. The values are floats in
// SVG units, and Grid multiplies them by its scale to get pixels.
float gCropX = 0, gCropY = 0, gCropW = 0, gCropH = 0;

// Returns a new surface that the caller must free, or null after printing the reason. Passing 0, 0
// gives the picture's own size, which Grid and Dress use to work out a scale before loading the
// file again at the final size.
SDL_Surface* LoadSvg(const std::string& path, int w, int h) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return nullptr;
  }
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  // The SVG loader leaves the stream open, so it is closed here, before the error check, to cover
  // success and failure alike.
  SDL_RWclose(rw);
  if (!s) {
    std::fprintf(stderr, "cannot rasterise %s: %s\n", path.c_str(), IMG_GetError());
    return nullptr;
  }
  // RGBA32 means bytes in the order R, G, B, A on any machine. VisibleRect depends on this when it
  // reads alpha at byte 3 of a pixel.
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  SDL_SetSurfaceBlendMode(c, SDL_BLENDMODE_BLEND);
  return c;
}

// Visible bounding box (alpha > 8) of a surface; empty rect when fully transparent.
SDL_Rect VisibleRect(SDL_Surface* s) {
  // The box starts inside out, so the first visible pixel sets all four edges. If none is found,
  // x1 stays -1, which is the test for a fully transparent surface.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch, not by w * 4, because a surface may pad its rows.
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      if (row[x * 4 + 3] > 8) {
        x0 = std::min(x0, x); x1 = std::max(x1, x);
        y0 = std::min(y0, y); y1 = std::max(y1, y);
      }
    }
  }
  SDL_UnlockSurface(s);
  if (x1 < 0) return SDL_Rect{0, 0, 0, 0};
  // Both edges are inclusive, hence the + 1: x0 = 3 and x1 = 7 give a width of 5.
  return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void FillChecker(SDL_Surface* dst, SDL_Rect r) {
  const int c = 12;
  for (int y = 0; y < r.h; y += c)
    for (int x = 0; x < r.w; x += c) {
      bool dark = ((x / c) + (y / c)) % 2;
      // Tiles at the right and bottom are cut to the rectangle, so a 30 pixel width is filled as
      // 12, 12 and 6 and nothing spills into the gap or label strip.
      SDL_Rect q{r.x + x, r.y + y, std::min(c, r.w - x), std::min(c, r.h - y)};
      SDL_FillRect(dst, &q, dark ? SDL_MapRGB(dst->format, 205, 205, 212)
                                 : SDL_MapRGB(dst->format, 232, 232, 238));
    }
}

void DrawLabel(SDL_Surface* dst, TTF_Font* font, const std::string& text, int x, int y, int w) {
  // A missing font just leaves the sheet without labels.
  if (!font) return;
  SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{30, 30, 40, 255});
  if (!t) return;
  // Text wider than the cell starts at its left edge and loses its right end; narrower text is
  // centred. With w = 100, a 60 pixel text is shifted by 20, and a 140 pixel one is cut to 100.
  SDL_Rect src{0, 0, std::min(t->w, w), t->h};
  SDL_Rect d{x + std::max(0, (w - t->w) / 2), y, src.w, src.h};
  SDL_BlitSurface(t, &src, dst, &d);
  SDL_FreeSurface(t);
}

// Builds the label from the last two folders and the file stem, with the outer folder cut to six
// characters: "wardrobe/hair/01.svg" becomes "wardro/hair/01". The outer folder is left out when
// the rest already has 22 characters or more.
std::string ShortName(const std::string& path) {
  fs::path p(path);
  std::string a = p.parent_path().parent_path().filename().string();
  std::string b = p.parent_path().filename().string();
  std::string s = b + "/" + p.stem().string();
  if (s.size() < 22 && !a.empty()) s = a.substr(0, 6) + "/" + s;
  return s;
}

// Layout of the contact sheet, filled row by row. It does not free surf; Grid and Dress do so
// after saving.
struct Sheet {
  int cols = 1, rows = 1, cw = 0, ch = 0;
  SDL_Surface* surf = nullptr;
  SDL_Rect Cell(int i) const {
    // With cols = 3, cw = 100 and ch = 200, cell 4 is column 1 of row 1, at x = 106 + 6 = 112 and
    // y = 224 + 6 = 230.
    return SDL_Rect{(i % cols) * (cw + 6) + 6, (i / cols) * (ch + kLabelH + 6) + 6, cw, ch};
  }
};

Sheet MakeSheet(int n, int cw, int ch) {
  Sheet s;
  s.cw = cw; s.ch = ch;
  // Fits as many columns as 2400 pixels allow, but no more than there are cells: cw = 300 and n =
  // 10 give 7 columns and 2 rows. The inner max matters for cells wider than 2394, where the
  // division gives 0; the outer one keeps cols above 0 for the division below.
  s.cols = std::max(1, std::min(n, std::max(1, 2400 / (cw + 6))));
  s.rows = (n + s.cols - 1) / s.cols;
  int W = s.cols * (cw + 6) + 6, H = s.rows * (ch + kLabelH + 6) + 6;
  s.surf = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s.surf, nullptr, SDL_MapRGB(s.surf->format, 250, 250, 252));
  return s;
}

int Grid(const std::string& out, int w, int h, const std::vector<std::string>& files, bool trim,
         TTF_Font* font) {
  Sheet sh = MakeSheet(static_cast<int>(files.size()), w, h);
  for (size_t i = 0; i < files.size(); ++i) {
    SDL_Rect cell = sh.Cell(static_cast<int>(i));
    FillChecker(sh.surf, cell);
    // "a.svg+b.svg+c.svg" stacks several layers in one cell (back to front)
    std::vector<std::string> layers;
    // For "a.svg+b.svg", the first pass takes "a.svg" and moves p to 6; the second finds no plus
    // sign, takes the rest and stops.
    for (size_t p = 0;;) {
      size_t e = files[i].find('+', p);
      layers.push_back(files[i].substr(p, e == std::string::npos ? std::string::npos : e - p));
      if (e == std::string::npos) break;
      p = e + 1;
    }
    SDL_Surface* s = nullptr;
    // Trimming renders at four times the cell size, so that enlarging a small visible part to fill
    // the cell costs less sharpness.
    int lw = trim ? w * 4 : w, lh = trim ? h * 4 : h;
    float k = 1;
    if (gCrop) {
      SDL_Surface* native = LoadSvg(layers[0], 0, 0);
      if (native) {
        // Picks the scale at which the crop region just fits the cell. For a 720x1280 picture,
        // region 100 50 200 400 and a 100x200 cell, k is 0.5, the whole picture is rendered at
        // 360x640, and the part copied below starts at 50, 25. The first layer's size sets the
        // scale for the whole stack.
        k = std::min(w / gCropW, h / gCropH);
        lw = int(native->w * k + 0.5f); lh = int(native->h * k + 0.5f);
        SDL_FreeSurface(native);
      }
    }
    for (auto& layer : layers) {
      SDL_Surface* one = LoadSvg(layer, lw, lh);
      if (!one) continue;
      // The first layer that loads becomes the canvas, and later ones are blended onto it and
      // freed. A layer that fails to load is skipped.
      if (!s) { s = one; continue; }
      SDL_BlitSurface(one, nullptr, s, nullptr);
      SDL_FreeSurface(one);
    }
    if (s) {
      if (trim) {
        SDL_Rect v = VisibleRect(s);
        // A fully transparent picture has v.w = 0; skipping it avoids dividing by zero and leaves
        // the bare checker pattern.
        if (v.w > 0) {
          // The 8 pixels leave a margin of about 4 on the tighter axis. In a 100x100 cell, a
          // visible part of 184x46 gets k = 0.5 and is drawn as 92x23 at offset 4, 38.
          float k = std::min(float(w - 8) / v.w, float(h - 8) / v.h);
          SDL_Rect d{cell.x + (w - int(v.w * k)) / 2, cell.y + (h - int(v.h * k)) / 2,
                     int(v.w * k), int(v.h * k)};
          SDL_BlitScaled(s, &v, sh.surf, &d);
        }
      } else if (gCrop) {
        SDL_Rect src{int(gCropX * k), int(gCropY * k), std::min(w, int(gCropW * k)),
                     std::min(h, int(gCropH * k))};
        SDL_Rect d{cell.x, cell.y, src.w, src.h};
        SDL_BlitSurface(s, &src, sh.surf, &d);
      } else {
        SDL_Rect d{cell.x + (w - s->w) / 2, cell.y + (h - s->h) / 2, s->w, s->h};
        SDL_BlitSurface(s, nullptr, sh.surf, &d);
      }
      SDL_FreeSurface(s);
    }
    DrawLabel(sh.surf, font, ShortName(layers.back()), cell.x, cell.y + h + 1, w);
  }
  int rc = IMG_SavePNG(sh.surf, out.c_str());
  SDL_FreeSurface(sh.surf);
  return rc == 0 ? 0 : 1;
}

struct Look {
  // Indices are stored unchecked; Dress compares them with the item count when drawing.
  std::map<std::string, int> item;  // category -> index, absent = not worn
  bool opponent = false, background = false;
  std::string label;
};

Look ParseLook(const std::string& specIn, const nlohmann::ordered_json& cat) {
  Look L;
  std::string spec = specIn;
  L.label = specIn;
  // Suffixes are peeled from the end before the number is read, so "5tob" loses b, then o, then t,
  // and leaves "5".
  while (!spec.empty() && (spec.back() == 'o' || spec.back() == 'b')) {
    if (spec.back() == 'o') L.opponent = true; else L.background = true;
    spec.pop_back();
  }
  std::vector<std::string> names;
  for (auto& c : cat["categories"]) names.push_back(c["name"].get<std::string>());
  auto has = [&](const std::string& n) {
    return std::find(names.begin(), names.end(), n) != names.end();
  };
  bool topBottom = false;
  if (!spec.empty() && spec.back() == 't') { topBottom = true; spec.pop_back(); }
  if (!spec.empty() && spec[0] == 'r') {
    // The seed fixes the look for a given list of categories, and a bare "r" means seed 1. Adding
    // or reordering categories shifts the draws and so changes the looks.
    std::mt19937 rng(std::stoi(spec.substr(1).empty() ? "1" : spec.substr(1)));
    bool tb = has("Top") && (rng() % 2);
    for (auto& n : names) L.item[n] = int(rng() % 10);
    // Dress and Top with Bottom exclude each other, so one side is removed. Erasing a category
    // that is absent does nothing.
    if (tb) L.item.erase("Dress"); else { L.item.erase("Top"); L.item.erase("Bottom"); }
  } else if (spec.find(',') != std::string::npos) {
    size_t pos = 0; int k = 0;
    while (pos <= spec.size() && k < int(names.size())) {
      size_t e = spec.find(',', pos);
      std::string tok = spec.substr(pos, e == std::string::npos ? std::string::npos : e - pos);
      // In "0,3,-,9" the third category gets no entry and so is not worn. Categories beyond the
      // end of the list are likewise left out, and surplus entries are ignored.
      if (!tok.empty() && tok != "-") L.item[names[k]] = std::stoi(tok);
      ++k;
      if (e == std::string::npos) break;
      pos = e + 1;
    }
  } else {
    // The spec is empty here when it held suffixes alone, such as "o", which means item 0 on the
    // opponent body.
    int n = spec.empty() ? 0 : std::stoi(spec);
    for (auto& nm : names) L.item[nm] = n;
    // Without a Top category there is nothing to put in place of the dress, so the item map is
    // left whole, even with "t".
    if (has("Top")) {
      if (topBottom) L.item.erase("Dress"); else { L.item.erase("Top"); L.item.erase("Bottom"); }
    }
  }
  return L;
}

int Dress(const std::string& out, int w, int h, const std::string& catPath,
          std::vector<std::string> looks, TTF_Font* font) {
  std::ifstream in(catPath);
  if (!in) { std::fprintf(stderr, "cannot open %s\n", catPath.c_str()); return 1; }
  nlohmann::ordered_json cat = nlohmann::ordered_json::parse(in);
  // Art paths are relative to the folder above the one holding the catalogue: for
  // "data/modes/c.json" the base is "data".
  fs::path base = fs::path(catPath).parent_path().parent_path();
  if (looks.empty()) looks = {"0", "5", "9"};
  std::map<std::string, const nlohmann::ordered_json*> byName;
  // These pointers refer to elements inside cat, so its categories must not be changed while
  // byName is in use.
  for (auto& c : cat["categories"]) byName[c["name"].get<std::string>()] = &c;

  Sheet sh = MakeSheet(static_cast<int>(looks.size()), w, h);
  for (size_t i = 0; i < looks.size(); ++i) {
    Look L = ParseLook(looks[i], cat);
    SDL_Rect cell = sh.Cell(static_cast<int>(i));
    FillChecker(sh.surf, cell);
    auto blit = [&](const std::string& rel, int lw, int lh) {
      SDL_Surface* s = LoadSvg((base / rel).string(), lw, lh);
      if (!s) return;
      SDL_Rect d{cell.x + (w - s->w) / 2, cell.y + (h - s->h) / 2, s->w, s->h};
      SDL_BlitSurface(s, nullptr, sh.surf, &d);
      SDL_FreeSurface(s);
    };
    if (L.background && cat.contains("backgrounds")) {
      // scale the 720x1280 background to cover the cell, centred
      std::string bg = (base / cat["backgrounds"]["dressing"].get<std::string>()).string();
      SDL_Surface* native = LoadSvg(bg, 0, 0);
      if (native) {
        // The larger ratio makes the picture cover the cell, and the overhang is cut equally on
        // both sides. A 720x1280 background in a 300x400 cell is rendered at 300x533, and copying
        // starts at row 66.
        float k = std::max(float(w) / native->w, float(h) / native->h);
        int bw = int(native->w * k + 0.5f), bh = int(native->h * k + 0.5f);
        SDL_FreeSurface(native);
        if (SDL_Surface* s = LoadSvg(bg, bw, bh)) {
          SDL_Rect src{(bw - w) / 2, (bh - h) / 2, w, h};
          SDL_Rect d{cell.x, cell.y, w, h};
          SDL_BlitSurface(s, &src, sh.surf, &d);
          SDL_FreeSurface(s);
        }
      }
    }
    // Drawing order is stacking order: body, then default hair, then the layers, each blended over
    // what is there.
    blit(cat[L.opponent ? "opponentBody" : "body"].get<std::string>(), w, h);
    if (!L.item.count("Hair")) blit(cat["defaultHair"].get<std::string>(), w, h);
    for (auto& layer : cat["layerOrder"]) {
      std::string n = layer.get<std::string>();
      auto it = L.item.find(n);
      // Checking byName first matters, because its operator[] would add a null pointer for an
      // unknown name, and the next line dereferences it.
      if (it == L.item.end() || !byName.count(n)) continue;
      auto& items = (*byName[n])["items"];
      // Categories may hold fewer items than the look asks for; such a layer is left out and the
      // rest is still drawn.
      if (it->second < 0 || it->second >= int(items.size())) continue;
      blit(items[it->second]["art"].get<std::string>(), w, h);
    }
    DrawLabel(sh.surf, font, L.label, cell.x, cell.y + h + 1, w);
  }
  int rc = IMG_SavePNG(sh.surf, out.c_str());
  SDL_FreeSurface(sh.surf);
  return rc == 0 ? 0 : 1;
}

// Returns 2 so that main can pass it on as the exit code, distinct from the 1 used when work
// fails.
int Usage() {
  std::fprintf(stderr,
               "usage: svgsheet [--trim] [--crop X Y W H] OUT.png W H FILE.svg[+LAYER.svg...]...\n"
               "       svgsheet --dress OUT.png W H CATALOGUE.json [LOOK...]\n"
               "LOOK: N | Nt | rSEED | i,j,k,... ; suffix o = opponent body, b = background\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool dress = false, trim = false;
  while (!args.empty() && args[0].rfind("--", 0) == 0) {
    if (args[0] == "--dress") dress = true;
    else if (args[0] == "--trim") trim = true;
    else if (args[0] == "--crop" && args.size() > 4) {
      gCrop = true;
      gCropX = std::stof(args[1]); gCropY = std::stof(args[2]);
      gCropW = std::stof(args[3]); gCropH = std::stof(args[4]);
      // Removes the flag and the first three numbers; the erase shared by all options then removes
      // the fourth.
      args.erase(args.begin(), args.begin() + 4);
    }
    else return Usage();
    args.erase(args.begin());
  }
  // Four arguments are the output, W, H and at least one more, so rest[0] below exists.
  if (args.size() < 4) return Usage();
  std::string out = args[0];
  int w = std::atoi(args[1].c_str()), h = std::atoi(args[2].c_str());
  // atoi gives 0 for text that is not a number, so this check catches that too.
  if (w <= 0 || h <= 0) return Usage();
  std::vector<std::string> rest(args.begin() + 3, args.end());

  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  // No SDL subsystem is started: all drawing is done on surfaces in memory, so no display is
  // needed.
  if (SDL_Init(0) != 0) { std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError()); return 1; }
  IMG_Init(IMG_INIT_PNG);
  TTF_Font* font = nullptr;
  if (TTF_Init() == 0) font = TTF_OpenFont(kFont, 12);

  int rc;
  if (dress) {
    std::string catPath = rest[0];
    rest.erase(rest.begin());
    rc = Dress(out, w, h, catPath, rest, font);
  } else {
    rc = Grid(out, w, h, rest, trim, font);
  }
  // The font has to be closed before TTF_Quit shuts down the library that owns its data.
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return rc;
}
