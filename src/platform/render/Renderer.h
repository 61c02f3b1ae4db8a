// The one drawing path for windows and headless runs: lays out the loaded scenes, plans the
// frame as a list of drawing operations (fills and blits of cached rasters, each with the
// rectangle it may touch), and repaints only where that list differs from the last painted
// one, over the last picture, in a logical-size offscreen surface with SDL2's software
// blitters. A partial repaint gives exactly the pixels of a full one. A window backend shows
// that surface (uploading only the changed rectangles); captures read it. Pictures that are not
// on screen are never rasterised; missing ones are made in one batch before the frame is drawn.
// Leans on FrameLayout, SpriteRasters, TextRasters, DirtyRegion and Painter.
#pragma once
#include <chrono>
#include <functional>
#include <unordered_map>
#include <set>
#include <tuple>
#include <vector>

#include "platform/render/DirtyRegion.h"
#include "platform/render/FrameLayout.h"
#include "platform/render/Painter.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRasters.h"
#include "platform/render/TextRasters.h"
#include "platform/ui/Sprite.h"

class Renderer {
 public:
  static Renderer& Instance();

  // Lays out the current frame; true when it would look different from the last painted one.
  bool Prepare();
  // Paints the prepared layout. exact: every picture at its exact drawn size (captures);
  // otherwise a picture whose size is animating is scaled from its cached raster.
  bool Paint(bool exact);
  bool DrawFrame(bool exact) {
    Prepare();
    return Paint(exact);
  }
  // The last painted picture as 8-bit RGB.
  bool ReadPixels(RgbImage& out) const;
  SDL_Surface* surface() const { return target_.get(); }
  const FrameLayout& layout() const { return layout_; }
  // Frames painted so far.
  long paints() const { return serial_; }
  // The rectangles repainted since the last call (all of the screen after a new surface);
  // a window uploads only these.
  std::vector<PixRect> TakeChangedRegion();
  // Makes, until `until`, pictures and labels that hidden parts of the screen will draw when
  // they are switched on (the strips of a dressing screen), at the sizes asked for then, so that
  // showing them only blits: a window calls it with the time left before its next frame, the
  // page in frames with time to spare. Within the picture budget only; true when everything
  // hidden is made. Now and then it looks again, so the caches keep what it made.
  bool WorkAhead(std::chrono::steady_clock::time_point until);
  // What is made ahead is not drawn yet, so the picture budget (which drops the least recently
  // drawn first) needs room for it, or the next paint drops it again: about the first screenful
  // of a dozen item strips on a phone. Where nothing rasterises beside the main thread (the
  // page) the room is worth its memory; MakeRoomAhead adds it to the budget, once.
  static constexpr size_t kAheadRoomBytes = 8u << 20;
  static void MakeRoomAhead();
  // The next paint repaints the whole screen.
  void Invalidate() { fullRepaint_ = true; }
  // What work ahead made is gone with the pictures (RenderChecks::ForgetPictures): make it again.
  void ForgetWorkAhead() {
    aheadDone_ = 0;
    madeAhead_.clear();
  }

  // Repainting only what changed (default on; DD_FULL_REPAINT=1 turns it off).
  void SetPartialRepaint(bool on) { partial_ = on; }
  // Tests: after every paint, repaint the whole frame again and compare; mismatching paints are
  // counted (and the first one logged with its place).
  void SetVerifyPartialRepaint(bool on) { verify_ = on; }
  long partialMismatches() const { return mismatches_; }
  // Pixels repainted by the last paint, and painted frames so far that repainted all of them.
  long long lastRepaintedPixels() const { return lastRepainted_; }
  // The last paint's repainted rectangles, and the pixels its pictures covered in them (blits).
  const std::vector<PixRect>& lastRepaintedRects() const { return dirty_.rects(); }
  long long lastBlitPixels() const { return lastBlit_; }
  long fullRepaints() const { return fullRepaints_; }
  long backdropRepaints() const { return backdropRepaints_; }

  // Bytes the sprite cache may keep before it drops the least recently drawn pictures; what the
  // frame just painted draws is never dropped, so the budget bounds only pictures kept for
  // later. Pictures dropped come back from the raster cache when drawn again. The page keeps
  // about what the busiest screen draws at 720x1280 (a dressing stage with a close-up: clear
  // layers draw nothing, and zoomed ones only what the screen shows of them), since its storage
  // is slower to read; the desktop keeps less: 3 MB fewer pictures held from earlier screens
  // took 1.5 MB off the peak resident memory of four contests, for about 70 more reads of
  // cached pictures per contest and no slower frame.
  static constexpr size_t kPageRasterBudget = 10u << 20, kDesktopRasterBudget = 7u << 20;
#ifdef __EMSCRIPTEN__
  static inline size_t rasterBudget = kPageRasterBudget;
#else
  static inline size_t rasterBudget = kDesktopRasterBudget;
#endif

 private:
  // One drawing operation: a fill (no raster) or a blit of part of a raster.
  struct DrawOp {
    const void* owner = nullptr;  // the widget it draws
    uint32_t part = 0;            // which of the widget's operations
    bool scaled = false;
    Rgba8 color;                  // fill colour, or the blit's tint
    PixRect clip;                 // inside the screen
    SDL_Rect src{}, dst{};
    Raster* raster = nullptr;     // valid during the paint that planned it
    uint64_t rasterId = 0;
    PixRect bounds;               // the pixels it may touch: dst inside clip
    uint64_t key = 0;             // equal keys draw equal pixels
  };
  struct Trace {
    const void* owner;
    uint32_t part;
    uint64_t key;
    PixRect bounds;
  };
  // Pictures the frame needs that are not made yet.
  struct Needs {
    std::vector<Sprite*> bounds;
    std::vector<SpriteRasters::Request> rasters;
  };
  struct SizeSeen {
    int w = 0, h = 0;
    long serial = -100;      // the last paint that drew it
    long changed = -100;     // the last paint at which its size changed
    bool moving = false;
  };
  // A size that changed within this many paints is still animating: a slow pulse changes by
  // less than a pixel a frame, and must not be rasterised at each size it passes through.
  static constexpr long kSettlePaints = 8;

  Renderer();
  bool EnsureSurface();
  bool Animating(const void* key, int w, int h, bool exact);
  void MakeMissingRasters(bool exact);
  void Plan(bool exact);
  // With needs, collects what is missing instead of drawing; `keep` adds the operation too
  // when the picture is there (the first round of MakeMissingRasters).
  void PlanImage(const FrameItem& it, bool exact, Needs* needs, bool keep = false);
  void PlanText(const FrameItem& it, bool exact);
  // What the label asks TextRasters for, the clip it is drawn in and its tint; false when it
  // draws nothing.
  bool LabelRequest(const FrameItem& it, TextRequest* req, PixRect* clip, Rgba8* tint) const;
  // The label a hidden item shows once switched on (wherever it waits now); false if none.
  static bool HiddenLabelRequest(const FrameItem& it, TextRequest* req);
  void MakeMissingLabels(bool exact, const std::function<void()>& meanwhile);
  void PlanParticles(const FrameItem& it);
  Raster* ChooseRaster(Sprite& sprite, int w, int h, const SDL_Rect& window, bool animating, bool exact, Needs* needs);
  // The part of a w x h picture at (x0, y0) to rasterise: what the screen shows of it, on a grid,
  // when that is much less than all of a large picture; otherwise empty (all of it).
  static SDL_Rect Window(int x0, int y0, int w, int h, const PixRect& clip);
  static constexpr int kWindowGrid = 64;
  // How far a close-up may zoom into a shown layer (work ahead learns what it needs for that).
  static constexpr int kZoomAhead = 4;
  void AddBlit(const FrameItem& it, uint32_t part, Raster* raster, const SDL_Rect& src, const SDL_Rect& dst, Rgba8 tint,
               const PixRect& clip);
  void AddFill(const FrameItem& it, const PixRect& rect, Rgba8 color);
  void FindChanges(DirtyRegion& dirty);
  void GrowAroundScaledBlits(DirtyRegion& dirty) const;
  void Execute(const DirtyRegion& dirty);
  // Whether the first operation that touches the area paints every pixel of it, opaque.
  bool HiddenByFirstOp(const PixRect& area);
  void Draw(const DrawOp& op);
  void VerifyAgainstFullRepaint();
  Raster* Dot(int size);

  FrameLayout layout_;
  SurfacePtr target_;
  Painter painter_;
  long serial_ = 0;
  uint64_t paintedSignature_ = 0;
  // Pixels re-rasterised in this paint for pictures that have a stand-in at another size;
  // beyond kReRasterPixels the stand-in is scaled and the picture made in a later frame
  // (refinePending_ keeps a window painting until then).
  static constexpr long long kReRasterPixels = 1536 * 1024;
  long long reRasterised_ = 0;
  bool refinePending_ = false;
  bool partial_ = true, verify_ = false, fullRepaint_ = true;
  long mismatches_ = 0, fullRepaints_ = 0;
  long long lastRepainted_ = 0, lastBlit_ = 0;
  std::vector<DrawOp> ops_;
  // Pictures' operations kept by MakeMissingRasters when nothing was missing, by item.
  bool preplanned_ = false;
  std::vector<DrawOp> preplannedOps_;
  std::vector<int> imageOp_;
  std::vector<Trace> painted_;  // the operations of the last painted frame
  DirtyRegion dirty_, changed_;
  std::vector<uint32_t> verifyCopy_;
  // The still layers under something that moves, kept for a small rectangle around it: a
  // repaint inside it copies them back and draws only what lies above (see Execute).
  struct Backdrop {
    PixRect rect;
    uint64_t signature = 0;  // of the first `count` operations touching rect
    size_t count = 0;
    long used = 0;
    std::vector<uint32_t> px;
  };
  std::vector<Backdrop> backdrops_;
  static constexpr size_t kBackdrops = 4;
  static constexpr long long kBackdropMinPixels = 32 * 32;
  bool verifying_ = false;
  long backdropRepaints_ = 0;
  bool RepaintFromBackdrop(const PixRect& area);
  static uint64_t OpSignature(uint64_t h, const DrawOp& op);
  void DrawArea(const PixRect& area, size_t from, const std::vector<size_t>& order);
  std::unordered_map<const void*, SizeSeen> sizes_;
  std::vector<FrameItem> hidden_;
  uint64_t aheadDone_ = 0;  // the painted frame at which nothing hidden was left to make
  // Pictures made ahead since the last look again: one pushed out since is left to its paint.
  std::set<std::tuple<const void*, int, int>> madeAhead_;
  std::unordered_map<int, std::unique_ptr<Raster>> dots_;
  // Large layers shown whose visible part is not known yet (see WorkAhead); kept alive here, as
  // the screen may change before work ahead looks at them.
  std::vector<SpritePtr> zoomable_;
};
