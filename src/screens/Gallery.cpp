// The "Gallery" scene: one of every widget kind, laid out for a person to look at and for the
// renderer's tests and benchmarks to draw. Leans on the ui Layout helpers and the device toast.
#include <cstdio>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/device/Toast.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/ScrollRect.h"
#include "screens/Layouts.h"

namespace {

using namespace Layout;

const Color kInk = Color::Hex(0x4a2c5a);

// `y` counts down from the top edge and is negated for the layout, whose y axis points up; the
// TopLeft helpers below do the same. The width of 672 leaves 24 on each side of a page 720 wide.
Text* Heading(GameObject* parent, const std::string& text, float y) {
  Text* t = Label(parent, "Heading " + text, text, 26, {24, -y}, {672, 32}, kInk, kTopLeft);
  t->alignment = Text::Align::Left;
  t->bold = true;
  return t;
}

GameObject* TopLeftNode(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
  return Node(parent, name, {x, -y}, {w, h}, kTopLeft);
}

Image* TopLeftPicture(GameObject* parent, const std::string& name, const std::string& sprite, float x, float y, float w,
                      float h, Color color = Color::White()) {
  return Picture(parent, name, sprite, {x, -y}, {w, h}, kTopLeft, color);
}

void BuildImages(GameObject* root) {
  Heading(root, "Images, tint and alpha", 96);
  TopLeftPicture(root, "Star", "art/gallery/star.svg", 24, 132, 120, 120);
  TopLeftPicture(root, "TintedStar", "art/gallery/star.svg", 160, 132, 120, 120, Color(1, 0.45f, 0.75f, 0.6f));
  TopLeftPicture(root, "AspectBox", "", 296, 142, 190, 100, Color(1, 1, 1, 0.6f));
  // Same rectangle as AspectBox, which marks the space on offer: with preserveAspect a square
  // picture is drawn 100 by 100 inside the 190 by 100 box instead of being stretched.
  Image* fit = TopLeftPicture(root, "FittedStar", "art/gallery/star.svg", 296, 142, 190, 100);
  fit->preserveAspect = true;
  // Three translucent squares: where they overlap the colours blend.
  TopLeftPicture(root, "Red", "", 510, 132, 90, 90, Color(0.95f, 0.2f, 0.3f, 0.6f));
  // Each square moves 50 right and 20 down from the one before, so neighbours share 40 by 70,
  // while the first and third, 100 apart at a width of 90, do not meet.
  TopLeftPicture(root, "Green", "", 560, 152, 90, 90, Color(0.2f, 0.8f, 0.4f, 0.6f));
  TopLeftPicture(root, "Blue", "", 610, 172, 90, 90, Color(0.2f, 0.4f, 0.95f, 0.6f));
}

void BuildBar(GameObject* root) {
  Heading(root, "Filled bar", 272);
  TopLeftPicture(root, "BarBack", "", 24, 308, 560, 36, Color::Hex(0x6d4a7e, 0.35f));
  // Same rectangle as BarBack and created after it, so the back shows where the bar is not filled.
  Image* bar = TopLeftPicture(root, "Bar", "", 24, 308, 560, 36, Color::Hex(0xe0559b));
  bar->type = Image::Type::Filled;
  // 0.65 of 560 fills 364 units. The caption "65 %" is fixed text, so the two have to be changed
  // together.
  bar->fillAmount = 0.65f;
  Text* pct = Label(root, "BarLabel", "65 %", 28, {600, -308}, {96, 36}, kInk, kTopLeft);
  pct->bold = true;
}

void BuildText(GameObject* root) {
  Heading(root, "Text", 360);
  struct Row {
    const char* name;
    const char* text;
    Text::Align align;
  } rows[] = {{"LeftText", "Left aligned", Text::Align::Left},
              {"CentreText", "Centred", Text::Align::Center},
              {"RightText", "Right aligned", Text::Align::Right}};
  // Running top edge: the rows come at 396, 436 and 476, the wrapped label at 516 and the outlined
  // one 66 lower at 582. That one ends at 626, above the next heading at 668.
  float y = 396;
  for (auto& r : rows) {
    TopLeftPicture(root, std::string(r.name) + "Box", "", 24, y, 380, 34, Color(1, 1, 1, 0.45f));
    Text* t = Label(root, r.name, r.text, 24, {24, -y}, {380, 34}, kInk, kTopLeft);
    t->alignment = r.align;
    y += 40;
  }
  Text* wrapped = Label(root, "Wrapped",
                        "A longer label wraps inside its rectangle and shrinks when it would not fit.", 22,
                        {24, -y}, {380, 60}, kInk, kTopLeft);
  wrapped->alignment = Text::Align::Left;
  Text* outlined = Label(root, "Outlined", "Bold with outline", 30, {24, -(y + 66)}, {380, 44}, Color::White(), kTopLeft);
  outlined->bold = true;
  outlined->outline = 3;
  outlined->outlineColor = Color::Hex(0xd63384);
}

void BuildButtons(GameObject* root, AudioSource* click) {
  // The helper puts the heading at the left, where the "Text" heading already sits at the same
  // height. It is moved to x 430 and narrowed to 266, which keeps the right edge at 696.
  GameObject* heading = Heading(root, "Buttons", 360)->gameObject();
  heading->transform.localPosition = {430, -360, 0};
  heading->transform.sizeDelta = {266, 32};
  // The three buttons step down by 88, their height of 80 plus a gap of 8, so the last one ends at
  // 652.
  Button* toast = MakeButton(root, "ToastButton", "art/gallery/frame.svg", "Toast", {430, -396}, {240, 80}, kTopLeft, 32);
  toast->onClick.AddListener([click] {
    click->Play();
    Toast::Show("Hello from the gallery");
  });
  Button* sound = MakeButton(root, "SoundButton", "art/gallery/frame.svg", "Sound", {430, -484}, {240, 80}, kTopLeft, 32);
  sound->onClick.AddListener([click] {
    // The buttons share one source, so the clip is put back after playing; otherwise the toast
    // button and the strip would play "purchase" from then on. This relies on Play() taking the
    // clip at the moment of the call.
    click->clip = "purchase";
    click->Play();
    click->clip = "click";
  });
  Button* locked = MakeButton(root, "LockedButton", "art/gallery/frame.svg", "Locked", {430, -572}, {240, 80}, kTopLeft, 32);
  locked->interactable = false;
}

void BuildPerspective(GameObject* root) {
  Heading(root, "Perspective camera: z 500, 0, -250", 668);
  const float zs[] = {500, 0, -250};
  for (int i = 0; i < 3; ++i) {
    GameObject* star = TopLeftNode(root, "DepthStar" + std::to_string(i), 160.0f + 200 * i, 764, 100, 100);
    // With the pivot in the middle, the positions 160, 360 and 560 name the stars' centres.
    star->transform.pivot = {0.5f, 0.5f};
    // Depth shows as a difference in size only because BuildGallery makes the camera perspective.
    star->transform.localPosition.z = zs[i];
    star->AddComponent<Image>()->sprite = Sprite::Load("art/gallery/star.svg");
  }
}

void BuildCharacter(GameObject* root) {
  Heading(root, "Sprites, animator, particles", 846);
  GameObject* stage = TopLeftNode(root, "Stage", 24, 880, 180, 216);
  // The four layers all fill the stage, so their drawings line up. The order counts, from the body
  // outwards, since a later layer lies over an earlier one.
  for (const char* layer : {"art/figure/body.svg", "art/items/SummerFashion/Shoes/02.svg",
                            "art/items/SummerFashion/Dress/05.svg", "art/items/SummerFashion/Hair/03.svg"}) {
    Image* img = Fill(stage, "Layer")->AddComponent<Image>();
    img->sprite = Sprite::Load(layer);
    img->preserveAspect = true;
    img->raycastTarget = false;
  }
  ParticleEffect* sparkle = Fill(stage, "Sparkles")->AddComponent<ParticleEffect>();
  sparkle->color = Color::Hex(0xff4fa8);
  sparkle->count = 28;
  sparkle->speed = 120;
  sparkle->size = 18;
  Image* pulse = TopLeftPicture(root, "PulsingStar", "art/gallery/star.svg", 230, 928, 110, 110);
  Animator* anim = pulse->gameObject()->AddComponent<Animator>();
  anim->loop = true;
  // The last key repeats the values of the first, so the loop closes without a jump.
  anim->keys = {{0, {0, 0, 0}, {1, 1, 1}, 1}, {0.5f, {0, 12, 0}, {1.2f, 1.2f, 1}, 0.7f}, {1, {0, 0, 0}, {1, 1, 1}, 1}};
}

void BuildVerticalList(GameObject* root) {
  GameObject* view = TopLeftNode(root, "List", 380, 880, 316, 212);
  view->AddComponent<Image>()->color = Color(1, 1, 1, 0.5f);
  ScrollRect* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;
  // Ten rows of 48 make 480 in a view 212 high, which leaves 268 to scroll. The 10 here and the 10
  // in the loop have to agree.
  GameObject* content = Node(view, "Content", {0, 0}, {316, 10 * 48}, kTop);
  scroll->content = content;
  for (int i = 0; i < 10; ++i) {
    Image* row = Picture(content, "Row" + std::to_string(i), "", {0, -4.0f - 48 * i}, {300, 42}, kTop,
                         i % 2 ? Color::Hex(0xf6d8ec) : Color::Hex(0xe9dcf7));
    Text* t = Label(row->gameObject(), "Label", "Vertical strip row " + std::to_string(i + 1), 22, {0, 0}, {280, 42}, kInk);
    t->alignment = Text::Align::Left;
  }
}

void BuildStrip(GameObject* root, AudioSource* click) {
  Heading(root, "Scroll strip of trimmed icons (drag or wheel)", 1100);
  GameObject* view = TopLeftNode(root, "Strip", 0, 1136, 720, 150);
  view->AddComponent<Image>()->color = Color::Hex(0x6d4a7e, 0.18f);
  ScrollRect* scroll = view->AddComponent<ScrollRect>();
  // The content is 1520 wide against a view of 720. The last tile runs from 1370 to 1506, so 14
  // remain at the end, the same as the gap between tiles.
  GameObject* content = Node(view, "Content", {0, 0}, {10 * 150 + 20, 150}, kLeft);
  scroll->content = content;
  for (int i = 0; i < 10; ++i) {
    char num[8];
    // Two digits with a leading zero, to match the icon files 00.svg to 09.svg.
    std::snprintf(num, sizeof num, "%02d", i);
    Button* b = MakeButton(content, "Item" + std::to_string(i), "art/gallery/tile.svg", "", {20.0f + 150 * i, 0}, {136, 136}, kLeft);
    b->onClick.AddListener([click] { click->Play(); });
    Image* icon = Picture(b->gameObject(), "Icon", "", {0, 0}, {112, 112});
    icon->sprite = Sprite::Trimmed(Sprite::Load(std::string("art/items/SummerFashion/Dress/") + num + ".svg"));
    icon->preserveAspect = true;
    // The icon covers the middle of its button; as it is no raycast target, a tap there reaches
    // the button.
    icon->raycastTarget = false;
  }
}

}  // namespace

void BuildGallery() {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->AddComponent<Camera>()->orthographic = false;

  GameObject* root = Fill(nullptr, "Gallery");
  root->AddComponent<Canvas>();
  Image* back = Layout::Panel(root, "Backdrop", Color::White());
  back->sprite = Sprite::Load("art/gallery/backdrop.svg");
  // Created before the sections are built because BuildButtons and BuildStrip keep this pointer in
  // their listeners.
  AudioSource* click = root->AddComponent<AudioSource>();
  click->clip = "click";
  AudioSource* music = root->AddComponent<AudioSource>();
  music->clip = "music_menu";
  music->loop = true;
  music->playOnAwake = true;
  music->volume = 0.4f;

  Text* title = Label(root, "Title", "Widget Gallery", 46, {0, -20}, {680, 64}, Color::White(), kTop);
  title->bold = true;
  title->outline = 3;
  title->outlineColor = Color::Hex(0xc2307a);

  BuildImages(root);
  BuildBar(root);
  BuildText(root);
  BuildButtons(root, click);
  BuildPerspective(root);
  BuildCharacter(root);
  BuildVerticalList(root);
  BuildStrip(root, click);
}
