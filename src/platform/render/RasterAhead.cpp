#include "platform/render/RasterAhead.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/FrameLayout.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRasters.h"
#include "platform/render/TextRasters.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace {

// The renderer's own roundings (Renderer.cpp), so that a picture made ahead has the exact size
// the open strip asks for.
int Round(float v) { return static_cast<int>(std::floor(v + 0.5f)); }
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
uint32_t ToArgb(const Color& c) {
  return 0xff000000u | static_cast<uint32_t>(Byte(c.r)) << 16 | static_cast<uint32_t>(Byte(c.g)) << 8 | Byte(c.b);
}

struct Job {
  Image* image = nullptr;  // a picture, or
  Text* text = nullptr;    // a label
  float w = 0, h = 0;      // its rectangle on the screen
  float unit = 1;          // screen pixels per layout unit (labels)
};

// The frame of `o` as the renderer lays it out once every object from the root down is shown:
// a strip's content is shifted by the strip's offset.
NodeFrame FrameOf(const GameObject* o, float focal) {
  std::vector<const GameObject*> chain;
  for (const GameObject* a = o; a; a = a->parent()) chain.push_back(a);
  std::reverse(chain.begin(), chain.end());
  NodeFrame f = FrameLayout::ScreenFrame();
  for (size_t i = 0; i < chain.size(); ++i) {
    Vector2 shift{0, 0};
    if (i > 0)
      if (const auto* sr = chain[i - 1]->GetComponent<ScrollRect>(); sr && sr->enabled() && sr->content == chain[i])
        shift = sr->horizontal ? Vector2{-std::max(0.0f, sr->offset), 0} : Vector2{0, std::max(0.0f, sr->offset)};
    f = FrameLayout::ChildFrame(f, chain[i], shift, focal);
  }
  return f;
}

// What the root shows once it is shown: every shown picture and label of its subtree that lies
// inside the root's own rectangle and on the screen.
std::vector<Job> JobsOf(const GameObject* strip) {
  std::vector<Job> jobs;
  const float focal = FrameLayout::CameraFocal();
  const ScreenRectF view = FrameOf(strip, focal).ScreenRect();
  const float screenArea = static_cast<float>(Screen::width()) * Screen::height();
  std::vector<const GameObject*> open{strip};
  while (!open.empty()) {
    const GameObject* o = open.back();
    open.pop_back();
    if (o->destroyed()) continue;
    for (auto& ch : o->children())
      if (ch->activeSelf()) open.push_back(ch.get());
    Image* image = o->GetComponent<Image>();
    Text* text = o->GetComponent<Text>();
    if ((!image || !image->enabled() || !image->sprite) && (!text || !text->enabled() || text->text.empty())) continue;
    const NodeFrame f = FrameOf(o, focal);
    const ScreenRectF r = f.ScreenRect();
    if (r.x >= view.x + view.w || r.x + r.w <= view.x || r.y >= view.y + view.h || r.y + r.h <= view.y) continue;
    if (r.x >= Screen::width() || r.x + r.w <= 0 || r.w <= 0 || r.h <= 0) continue;
    // Icons, badges and captions only: a large picture is drawn in windows, never made ahead.
    if (r.w * r.h * 2 >= screenArea) continue;
    const float unit = std::fabs(f.m.sy) * f.persp;
    if (image && image->enabled() && image->sprite && image->color.a > 0) jobs.push_back({image, nullptr, r.w, r.h, unit});
    if (text && text->enabled() && !text->text.empty() && text->color.a > 0) jobs.push_back({nullptr, text, r.w, r.h, unit});
  }
  return jobs;
}

// Makes one picture or label at the size the open strip asks for, unless it is made already.
void MakeOne(const Job& job, long serial) {
  if (job.image) {
    Image& img = *job.image;
    Sprite* sprite = img.sprite.get();
    if (!sprite || !SpriteRasters::Drawable(*sprite)) return;
    float w = job.w, h = job.h;
    if (img.preserveAspect) {
      if (sprite->trimmed && !sprite->trimKnown) SpriteRasters::LearnBounds({sprite});
      float sw = sprite->width, sh = sprite->height;
      if (sprite->trimmed) {
        if (!SpriteRasters::EnsureTrim(*sprite)) return;
        sw = sprite->trimW;
        sh = sprite->trimH;
      }
      if (sw > 0 && sh > 0) {
        const float k = std::min(w / sw, h / sh);
        w = sw * k;
        h = sh * k;
      }
    }
    const int pw = Round(w), ph = Round(h);
    if (pw <= 0 || ph <= 0) return;
    if (SpriteRasters::NeedsBounds(*sprite, pw, ph)) SpriteRasters::LearnBounds({sprite});
    if (SpriteRasters::Find(*sprite, pw, ph, serial)) return;
    SpriteRasters::MakeAll({{sprite, pw, ph, {0, 0, 0, 0}}}, serial);
    return;
  }
  const Text& t = *job.text;
  TextRasters::Request r;
  r.label = job.text;
  r.req.text = t.text;
  r.req.pixelSize = Round(t.fontSize * job.unit);
  r.req.boxW = Round(job.w);
  r.req.boxH = Round(job.h);
  r.req.outline = t.outline > 0 ? std::max(1, Round(t.outline * job.unit)) : 0;
  r.req.color = ToArgb(t.color);
  r.req.outlineColor = ToArgb(t.outlineColor);
  r.req.bold = t.bold;
  r.req.align = t.alignment == Text::Align::Left ? 0 : t.alignment == Text::Align::Right ? 2 : 1;
  if (r.req.pixelSize <= 0 || r.req.boxW <= 0 || r.req.boxH <= 0) return;
  // Made when missing; a made one counts as used now, so the label cache keeps it.
  float scale = 1;
  TextRasters::Get(r.label, r.req, false, serial, &scale);
}

}  // namespace

void RasterAhead::MakeRoom() {
  static bool made = false;
  if (made) return;
  made = true;
  Renderer::rasterBudget += kRoomBytes;
}

bool RasterAhead::Make(const GameObject& root, double budgetMs) {
  const auto start = std::chrono::steady_clock::now();
  const auto spent = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); };
  const long serial = Renderer::Instance().paints();
  const long before = SpriteRasters::rasterisations() + TextRasters::renders();
  for (const Job& job : JobsOf(&root)) {
    // What is made already costs a look-up only; once something is made and the budget is
    // spent, the rest waits for a later call.
    if (SpriteRasters::rasterisations() + TextRasters::renders() != before && spent() >= budgetMs) return true;
    MakeOne(job, serial);
  }
  return false;
}
