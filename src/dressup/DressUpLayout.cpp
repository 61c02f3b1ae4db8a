// The four dress-up scenes ("TrendyDressUp", "StyleAndFashionDressUp", "SummerFashion",
// "PakistanOutfits"), built from the mode's catalogue and its description: VS intro, dressing
// stage (category and item strips, coin and video slots, background and submit buttons, Preview),
// the characters, submit stage with the wait panel, judging, result, and the message panels.
// Leans on DressUpMode, DressUpContent, ScreenKit and the widget helpers of platform/ui.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "dressup/DressUpContent.h"
#include "dressup/FirstContestGuide.h"
#include "dressup/BurstsOnWin.h"
#include "dressup/CentreNearMiddle.h"
#include "dressup/CloseChildrenAfterSetup.h"
#include "dressup/ColourStage.h"
#include "dressup/ContestRules.h"
#include "dressup/CountdownPanel.h"
#include "dressup/HideOnEnable.h"
#include "dressup/OrthographicZoom.h"
#include "dressup/PointsTable.h"
#include "dressup/ResultLook.h"
#include "dressup/ShowMissingOutfit.h"
#include "dressup/ShowOnEnable.h"
#include "dressup/ShowPayoutMultiplier.h"
#include "dressup/ShowWhileEmpty.h"
#include "dressup/DressUpMode.h"
#include "dressup/Layouts.h"
#include "kit/CoinsAdder.h"
#include "kit/CollectionBook.h"
#include "kit/CollectionBookLayout.h"
#include "kit/ItemInfo.h"
#include "kit/ScalePingPong.h"
#include "kit/ScreenKit.h"
#include "kit/SoundSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Guard.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/Files.h"
#include "platform/tween/MRS_Manager.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/ScrollRect.h"
#include "progress/ColourVariants.h"

namespace {
using namespace Layout;
using namespace ScreenKit;

// The character stage is laid out in a 960x1707 frame drawn at 3/4 on the 720x1280 screen, so
// the modes' framing targets, moves and places keep their proportions.
constexpr float kStageScale = 0.75f;
// Judging (orthographic) draws the stage smaller: characters at x = -300 and 300 then keep their
// whole canvas, and with it the widest dress, bag or hand-held item, on the screen.
constexpr float kJudgingStageScale = 0.56f;
// ...and lower, so that their feet stand on the judging floor of every mode's picture (y 850).
constexpr float kJudgingDrop = 100;
// The figure's 600x1000 canvas on the stage: face about 670 above the character's origin, feet
// about 250 below, so each framing target shows the part of the body it is meant for.
constexpr Vector2 kFigureSize{664, 1106};
constexpr Vector2 kFigureOffset{0, 272};
constexpr int kAvatars = 8;
constexpr int kFlags = 8;
// Heights of the bottom strip bar and its buttons.
constexpr float kBarHeight = 224;
constexpr float kItemStep = 160;
// The category grid: two rows across the bar, buttons of one size in every mode.
// The buttons are touch targets of at least 82 layout units (44 CSS px on a 390 px wide phone).
constexpr float kCategoryButton = 84;
constexpr int kCategoryLabelSize = 17;
// In a grid of eight columns the labels of all buttons are drawn a size smaller, so the longest
// ("Necklace") fits its column and every label keeps one size.
constexpr int kNarrowCategoryLabelSize = 14;
constexpr float kNarrowCategoryColumn = 95;
constexpr float kCategoryLabelHeight = 22;
// Neighbouring labels keep this gap (a long name is drawn smaller rather than run into the next).
constexpr float kCategoryLabelGap = 8;
constexpr float kCategoryMargin = 8;
constexpr float kCategoryRowTop = 6;
constexpr float kCategoryRowStep = 108;

// Where button k of n sits in the grid: centre from the bar's top-left corner, and the width of
// its column. The first row holds the larger half; a shorter second row is centred under it.
struct CategoryCell {
  float x, y, width;
};
CategoryCell CategoryGridCell(int k, int n) {
  const int cols = (n + 1) / 2;
  const float slot = (720 - 2 * kCategoryMargin) / static_cast<float>(cols);
  const int row = k < cols ? 0 : 1;
  const int col = row == 0 ? k : k - cols;
  const int inRow = row == 0 ? cols : n - cols;
  const float x = kCategoryMargin + (cols - inRow) * slot / 2 + (col + 0.5f) * slot;
  const float y = kCategoryRowTop + kCategoryButton / 2 + row * kCategoryRowStep;
  return {x, y, slot};
}

const std::map<std::string, std::string>& DisplayNames() {
  static const std::map<std::string, std::string> names = {
      {"Dress", "Dress"},     {"Hair", "Hair"},       {"Lips", "Lips"},       {"Earing", "Earrings"},
      {"Necklace", "Necklace"}, {"Blush", "Blush"},   {"Cap", "Hat"},         {"Eyeshade", "Shadow"},
      {"Eyebrow", "Brows"},   {"Handthing", "In hand"}, {"Shoes", "Shoes"},     {"Bangle", "Bangles"},
      {"Top", "Top"},         {"Glasses", "Glasses"}, {"Bottom", "Bottom"},   {"Bag", "Bag"},
      {"Bouqet", "Bouquet"},  {"Crown", "Crown"},     {"Nosepin", "Nose pin"},
  };
  return names;
}

std::string DisplayName(const std::string& category) {
  auto it = DisplayNames().find(category);
  return it == DisplayNames().end() ? category : it->second;
}

// The mode's result picture after a loss lies beside the one after a win ("result_lost.svg" next
// to "result.svg"); without it a loss shows the same picture.
SpritePtr LostResultPicture(const std::string& wonPath) {
  const std::string suffix = ".svg";
  if (wonPath.size() <= suffix.size() || wonPath.compare(wonPath.size() - suffix.size(), suffix.size(), suffix) != 0)
    return nullptr;
  std::string lost = wonPath.substr(0, wonPath.size() - suffix.size()) + "_lost.svg";
  return Files::Exists(lost[0] == '/' ? lost : Sprite::AssetDir() + "/" + lost) ? Sprite::Load(lost) : nullptr;
}

std::string Numbered(const std::string& prefix, int i) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", i);
  return prefix + digits + ".svg";
}

// A picture that never blocks clicks (decoration, icons, layers).
Image* Deco(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 pos, Vector2 size,
            Vector2 anchor = kCenter, Color color = Color::White()) {
  Image* img = Picture(parent, name, sprite, pos, size, anchor, color);
  img->raycastTarget = false;
  return img;
}

// A full-parent picture that never blocks clicks.
Image* FillPicture(GameObject* parent, const std::string& name, const SpritePtr& sprite) {
  Image* img = Fill(parent, name)->AddComponent<Image>();
  img->sprite = sprite;
  img->raycastTarget = false;
  return img;
}

Text* Caption(GameObject* parent, const std::string& name, const std::string& text, int size, Vector2 pos,
              Vector2 box, Color color, Vector2 anchor = kCenter, bool bold = true) {
  Text* t = Label(parent, name, text, size, pos, box, color, anchor);
  t->bold = bold;
  return t;
}

AudioSource* Sound(GameObject* parent, const std::string& name, const std::string& clip, bool loop = false) {
  auto* s = GameObject::Create(name, parent)->AddComponent<AudioSource>();
  s->clip = clip;
  s->loop = loop;
  return s;
}

ParticleEffect* Particles(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 pos,
                          Vector2 size, int count, float particleSize, float speed, unsigned seed) {
  GameObject* o = Node(parent, name, pos, size);
  auto* p = o->AddComponent<ParticleEffect>();
  p->sprite = Sprite::Load(sprite);
  p->count = count;
  p->size = particleSize;
  p->speed = speed;
  p->seed = seed;
  p->loop = true;
  o->SetActive(false);
  return p;
}

ScalePingPong* Pulse(GameObject* o, float speed = 0.5f, float pause = 0) {
  auto* p = o->AddComponent<ScalePingPong>();
  p->MoveSpeed = speed;
  p->canWait = pause > 0;
  p->waitTime = pause;
  return p;
}

// The points table: one cell per category in rows of at most `perRow`, each cell the category's
// icon with the player's points on its left and the rival's on its right, a star above the side
// that won it. `bottom` is the centre of the lowest row above the parent's bottom edge.
PointsTable MakePointsTable(GameObject* parent, const std::string& name, const DressUpVariant& v,
                            const DressUpContent& content, float width, float bottom, Vector2 cell) {
  PointsTable table;
  GameObject* root = Node(parent, name, {0, 0}, {width, 0}, kBottom);
  const int n = v.Count();
  const int rows = n > 7 ? 2 : 1;
  const int perRow = (n + rows - 1) / rows;
  const float step = width / static_cast<float>(perRow);
  for (int k = 0; k < n; ++k) {
    const std::string& category = v.CategoryName(k);
    const int row = k / perRow;
    const int col = k % perRow;
    const int inRow = row + 1 < rows ? perRow : n - row * perRow;
    const float x = -width / 2 + (perRow - inRow) * step / 2 + (col + 0.5f) * step;
    const float y = bottom + (rows - 1 - row) * (cell.y + 6);
    // Cells keep a small gap however many share a row; the icon takes what the two numbers leave.
    const Vector2 size{std::min(cell.x, step - 4), cell.y};
    const float side = 28;
    const float iconSize = std::min(size.y - 14, size.x - 2 * side);
    Image* back = Deco(root, category, "art/ui/panel_plain.svg", {x, y}, size, kBottom, kCream);
    GameObject* c = back->gameObject();
    const DressUpCategoryContent* art = content.Find(category);
    Image* icon = Deco(c, "Icon", art ? art->icon : "", {0, 0}, {iconSize, iconSize});
    icon->preserveAspect = true;
    PointsTable::Cell out;
    out.root = c;
    const float sideX = (size.x - side) / 2 - 2;
    out.player = Caption(c, "You", "", 21, {-sideX, -2}, {side, size.y - 10}, kDeepPink);
    out.opponent = Caption(c, "Rival", "", 21, {sideX, -2}, {side, size.y - 10}, kPlum);
    out.playerMark = Deco(c, "YouWon", "art/ui/star.svg", {-sideX, 8}, {20, 20}, kTop)->gameObject();
    out.opponentMark = Deco(c, "RivalWon", "art/ui/star.svg", {sideX, 8}, {20, 20}, kTop)->gameObject();
    table.cells.push_back(out);
  }
  table.Clear();
  return table;
}

// ---------------------------------------------------------------- characters

struct Figure {
  GameObject* root = nullptr;
  std::vector<Image*> layers;  // by category value
};

// A clear picture for layers nothing has been worn in yet: a layer without a sprite draws a
// plain white box, and a top or bottom layer is shown with its partner before the partner is worn.
const SpritePtr& BareLayer() {
  static const SpritePtr bare =
      Sprite::FromPixels("bare", std::make_shared<const ImageBuffer>(ImageBuffer{1, 1, {0, 0, 0, 0}}));
  return bare;
}

// Body plus one layer per category in the catalogue's back-to-front order; each layer is hidden
// until something is worn in it, except the hair, which starts with the default hairstyle. In a
// two-piece mode the bottom layer holds a plain default garment, shown when a top is worn alone.
Figure MakeFigure(GameObject* stage, const std::string& name, Vector3 position, const std::string& body,
                  const DressUpVariant& v, const DressUpContent& content, const std::string& layerPrefix) {
  Figure f;
  f.root = Node(stage, name, {position.x, position.y}, kFigureSize);
  f.root->transform.localPosition.z = position.z;
  f.layers.assign(v.categories.size(), nullptr);
  GameObject* canvas = Node(f.root, "Figure", kFigureOffset, kFigureSize);
  auto* centre = f.root->AddComponent<CentreNearMiddle>();
  centre->figure = canvas;
  centre->figureX = kFigureOffset.x;
  FillPicture(canvas, "Body", Sprite::Load(body));
  std::vector<std::string> order = content.layerOrder;
  for (auto& c : v.categories)  // a category the artist left out of the order still gets a layer
    if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
  for (auto& c : order) {
    int value = v.Index(c);
    if (value < 0) continue;
    Image* layer = FillPicture(canvas, layerPrefix + c + "Image", BareLayer());
    f.layers[value] = layer;
    if (c == "Hair" && !content.defaultHair.empty()) {
      layer->sprite = Sprite::Load(content.defaultHair);
      continue;
    }
    if (c == "Bottom" && v.twoPieceLayers && !content.defaultBottom.empty())
      layer->sprite = Sprite::Load(content.defaultBottom);
    layer->gameObject()->SetActive(false);
  }
  return f;
}

// ---------------------------------------------------------------- strips

// "+7": the points the item at `position` of a strip of `stripSize` scores at judging by the rank
// rule (an opponent dressed or not, the rule's step is 1).
std::string ItemPointsText(int position, int stripSize) {
  const int32_t rank = ContestRules::RankOf(position, stripSize);
  return "+" + std::to_string(ContestRules::PlayerPoints(rank, ContestRules::kDressedTotalRank));
}

ItemInfo* MakeItemButton(GameObject* content, int i, int stripSize, const DressUpItemContent& item,
                         const SpritePtr& picture) {
  Image* bg = Picture(content, "Item" + std::to_string(i), "art/ui/item_slot.svg", {12 + i * kItemStep, 0},
                      {148, 176}, kLeft);
  Button* button = bg->gameObject()->AddComponent<Button>();
  button->targetGraphic = bg;
  Image* icon = Deco(bg->gameObject(), "Icon", "", {0, 6}, {122, 150});
  icon->preserveAspect = true;
  // The catalogue gives the same icon at the visit's start; until then no frame shows a blank.
  if (picture) icon->sprite = Sprite::Trimmed(picture);

  // What the item scores, on every card, locked or not: a star and "+7" under the lock corner.
  Image* points = Deco(bg->gameObject(), "Points", "art/ui/panel_plain.svg", {4, -48}, {74, 36}, kTopLeft, kCream);
  Deco(points->gameObject(), "Star", "art/ui/star.svg", {3, 0}, {26, 26}, kLeft);
  Caption(points->gameObject(), "Label", ItemPointsText(i, stripSize), 22, {-3, 0}, {44, 32}, kDeepPink, kRight)
      ->alignment = Text::Align::Right;

  Image* video = Deco(bg->gameObject(), "VideoBadge", "art/ui/video.svg", {-4, -4}, {62, 52}, kTopRight);
  Image* coinBadge = Deco(bg->gameObject(), "CoinBadge", "art/ui/button_pink.svg", {0, 6}, {134, 46}, kBottom);
  Deco(coinBadge->gameObject(), "Coin", "art/ui/coin.svg", {4, 0}, {38, 38}, kLeft);
  Text* price = Caption(coinBadge->gameObject(), "Price", std::to_string(item.requiredCoins), 26, {-8, 1}, {88, 40},
                        Color::White(), kRight);
  price->alignment = Text::Align::Right;
  price->outline = 2;
  price->outlineColor = Color(0.45f, 0.05f, 0.2f, 0.7f);

  // A lock in the corner of every locked item: part of each badge, so it goes with the badge.
  Deco(video->gameObject(), "Lock", "art/ui/lock.svg", {-87, 2}, {36, 40});
  Deco(coinBadge->gameObject(), "Lock", "art/ui/lock.svg", {-48, 119}, {36, 40});

  auto* info = bg->gameObject()->AddComponent<ItemInfo>();
  info->itemBtn = button;
  info->itemIcon = icon;
  info->btnBG = bg;
  info->videoSlot = video->gameObject();
  info->coinSlot = coinBadge->gameObject();
  info->unlockCoins = price;
  info->isLocked = item.isLocked;
  info->videoUnlock = item.videoUnlock;
  info->coinsUnlock = item.coinsUnlock;
  info->requiredCoins = item.requiredCoins;
  // The laid-out badges follow the laid-out lock flags; the controller redraws them from the save.
  video->gameObject()->SetActive(item.isLocked && item.videoUnlock);
  coinBadge->gameObject()->SetActive(item.isLocked && !item.videoUnlock && item.coinsUnlock);
  return info;
}

// The dot picture in a colour: the two greys of colour_dot.svg become the colour and a darker
// shade of it (its rim).
SpritePtr DotSprite(const std::string& colour) {
  const SpritePtr dot = Sprite::Load("art/ui/colour_dot.svg");
  unsigned rgb = 0;
  if (std::sscanf(colour.c_str(), "#%6x", &rgb) != 1) return dot;
  char rim[8];
  std::snprintf(rim, sizeof rim, "#%02x%02x%02x", ((rgb >> 16) & 0xff) * 3 / 5, ((rgb >> 8) & 0xff) * 3 / 5,
                (rgb & 0xff) * 3 / 5);
  return Sprite::Recoloured(dot, {{"#808080", colour}, {"#404040", rim}});
}

// The colour dots under an item button (Item4/Dots/Dot2) show the item's colours: owned, worn,
// locked. Four dots under a card are too small for a thumb one by one, so a tap anywhere on the
// row (a thumb tall) opens the item's colour sheet; a tap on a dot also puts that colour's offer
// in the sheet when it is still locked.
ColourDotsRow MakeColourDots(GameObject* button, DressUpMode& m, int item,
                             const std::vector<ColourVariants::Colour>& colours) {
  ColourDotsRow row;
  if (colours.size() < 2) return row;
  // The row is 76 units tall (41 CSS px on a 390 px phone) and ends at the screen's bottom edge.
  constexpr float kDot = 40, kDotStep = 40, kRowHeight = 76;
  Image* hit = Picture(button, "Dots", "", {0, -24}, {kDotStep * static_cast<float>(colours.size()), kRowHeight},
                       kBottom, Color(1, 1, 1, 0));
  row.row = hit->gameObject();
  Button* open = row.row->AddComponent<Button>();
  open->onClick.AddListener([mode = &m, item] { mode->colours().OpenColours(item); });
  for (size_t v = 0; v < colours.size(); ++v) {
    const float x = (static_cast<float>(v) - (static_cast<float>(colours.size()) - 1) / 2) * kDotStep;
    Image* dot = Picture(row.row, "Dot" + std::to_string(v), "", {x, 0}, {kDot, kDot}, kCenter);
    dot->sprite = DotSprite(colours[v].dot);
    Button* b = dot->gameObject()->AddComponent<Button>();
    b->targetGraphic = dot;
    b->onClick.AddListener([mode = &m, item, colour = static_cast<int>(v)] {
      mode->colours().OpenColours(item, colour);
    });
    row.dots.push_back(b);
    Image* ring = Deco(dot->gameObject(), "Ring", "art/ui/colour_ring.svg", {0, 0}, {kDot + 6, kDot + 6});
    ring->gameObject()->SetActive(v == 0);
    row.rings.push_back(ring->gameObject());
    Image* lock = Deco(dot->gameObject(), "Lock", "art/ui/lock.svg", {3, 3}, {18, 20}, kTopRight);
    lock->gameObject()->SetActive(v != 0);
    row.locks.push_back(lock->gameObject());
  }
  // Shown by the controller once it knows the item is owned.
  row.row->SetActive(false);
  return row;
}

GameObject* MakeStrip(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, int count, float step) {
  GameObject* strip = Node(parent, name, pos, size, kLeft);
  GameObject* content = Node(strip, "Content", {0, 0}, {std::max(size.x, 24 + count * step), size.y}, kLeft);
  auto* scroll = strip->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->horizontal = true;
  return strip;
}

// ---------------------------------------------------------------- the scene

struct ModeScene {
  const DressUpVariant& v;
  DressUpContent content;
  DressUpMode* mode = nullptr;
  GameObject* canvas = nullptr;
  GameObject* gamePanel = nullptr;
};

void BuildStage(ModeScene& s) {
  DressUpMode& m = *s.mode;
  GameObject* stage = Node(s.gamePanel, "Stage", {0, 0}, {720 / kStageScale, 1280 / kStageScale});
  stage->transform.localScale = {kStageScale, kStageScale, 1};
  auto* zoom = stage->AddComponent<OrthographicZoom>();
  zoom->orthographicScale = kJudgingStageScale;
  zoom->orthographicDrop = kJudgingDrop;
  zoom->perspectiveScale = kStageScale;

  Figure oppo = MakeFigure(stage, "OpponentCharactar", {900, 0, 300}, s.content.opponentBody, s.v, s.content, "oppo");
  m.oppoElements.OpponentCharactar = oppo.root;
  m.oppoElements.Images = oppo.layers;
  m.OpponentMover = oppo.root->AddComponent<MRS_Manager>();
  oppo.root->SetActive(false);

  Figure player = MakeFigure(stage, "Character", s.v.backPosition, s.content.body, s.v, s.content, "");
  m.playerElements.Images = player.layers;
  m.CharactorMover = player.root->AddComponent<MRS_Manager>();
}

// The dressing tools and the book, a column in the bottom-left corner above the READY! badge and
// the first contest's hints: in a thumb's reach, beside the character and above the strips.
// Undo is lowest, the most used.
void BuildTools(ModeScene& s, GameObject* buttons) {
  DressUpMode& m = *s.mode;
  constexpr float kToolsBottom = kBarHeight + 262;
  constexpr float kToolStep = 126;
  auto tool = [&](const std::string& name, const std::string& picture, const std::string& icon,
                  const std::string& caption, int row) {
    Button* b = MakeButton(buttons, name, picture, "", {24, kToolsBottom + kToolStep * row}, {96, 96}, kBottomLeft);
    if (!icon.empty()) Deco(b->gameObject(), "Icon", icon, {0, 4}, {60, 60});
    Text* label = Caption(b->gameObject(), "Caption", caption, 22, {0, -30}, {130, 30}, kPlum, kBottom);
    label->outline = 2;
    label->outlineColor = Color(1, 1, 1, 0.85f);
    return b;
  };
  m.UndoButton = tool("UndoBtn", "art/ui/button_round.svg", "art/ui/undo.svg", "Undo", 0);
  Wire(m.UndoButton, &m, "Undo");
  m.ResetButton = tool("ResetBtn", "art/ui/button_round.svg", "art/ui/reset.svg", "Reset", 1);
  Wire(m.ResetButton, &m, "ResetLook");
  m.SurpriseButton = tool("SurpriseBtn", "art/ui/button_round.svg", "art/ui/dice.svg", "Surprise", 2);
  Wire(m.SurpriseButton, &m, "SurpriseMe");
  Button* bookBtn = tool("BookBtn", "art/ui/book.svg", "", "Book", 3);
  auto* book = GameObject::Create("CollectionBook")->AddComponent<CollectionBook>();
  book->button = bookBtn->gameObject();
  book->coins = m.TotalCoins;
  book->mode = s.v.modeIndex;
  book->payOnStart = false;
  Wire(bookBtn, book, "OpenBook");
  m.collectionBook = book;
}

void BuildHud(ModeScene& s) {
  DressUpMode& m = *s.mode;
  GameObject* gp = s.gamePanel;

  // Coin slot: the balance, counted up by the coin counter when a contest pays out.
  // Touch targets of at least 82 layout units (44 CSS px on a 390 px wide phone): the "+" fills
  // the slot's height.
  Image* coinSlot = Picture(gp, "CoinSlot", "art/ui/badge.svg", {22, -26}, {284, 84}, kTopLeft, Color(1, 1, 1, 0.95f));
  Deco(coinSlot->gameObject(), "Coin", "art/ui/coin.svg", {10, 0}, {62, 62}, kLeft);
  Text* balance = Caption(coinSlot->gameObject(), "TotalCoins", "0", 36, {80, 0}, {112, 60}, kInk, kLeft);
  balance->alignment = Text::Align::Left;
  Button* more = MakeButton(coinSlot->gameObject(), "MoreCoins", "art/ui/button_green.svg", "+", {-2, 0}, {84, 84},
                            kRight, 48);
  Wire(more, &m, "GetRewardedCoins");
  auto* adder = coinSlot->gameObject()->AddComponent<CoinsAdder>();
  adder->coins = balance;
  adder->coinSound = Sound(coinSlot->gameObject(), "CoinSound", "coins", true);
  ParticleEffect* shower = Particles(coinSlot->gameObject(), "CoinsAnim", "art/ui/coin.svg", {0, -40}, {250, 120}, 14,
                                     30, 160, 7);
  adder->coinsAnim = shower->gameObject();
  m.TotalCoins = balance;
  m.coinsAdder = adder;
  m.uIElements.CoinSlot = coinSlot->gameObject();

  // Video slot: a rewarded video for 2000 coins.
  Button* video = MakeButton(gp, "VideoSlot", "art/ui/button_blue.svg", "", {-22, -26}, {236, 80}, kTopRight);
  Deco(video->gameObject(), "Video", "art/ui/video.svg", {12, 0}, {70, 58}, kLeft);
  Text* free = Caption(video->gameObject(), "Label", "+2000", 34, {-16, 0}, {130, 60}, Color::White(), kRight);
  free->outline = 2;
  free->outlineColor = Color(0.1f, 0.2f, 0.5f, 0.6f);
  Wire(video, &m, "GetRewardedCoins");
  Pulse(video->gameObject(), 0.35f, 1.5f);
  m.uIElements.VideoSlot = video->gameObject();

  // The buttons of the dressing stage.
  GameObject* buttons = Fill(gp, "AllButtons");
  Button* bg = MakeButton(buttons, "BGButton", "art/ui/button_round.svg", "", {-24, kBarHeight + 146}, {104, 104},
                          kBottomRight);
  Deco(bg->gameObject(), "Icon", "art/ui/sparkle.svg", {0, 6}, {62, 62});
  // Above the submit button, outlined so that it reads over every mode's backdrop.
  Text* sceneCaption = Caption(bg->gameObject(), "Caption", "Scene", 22, {0, -30}, {110, 30}, kPlum, kBottom);
  sceneCaption->outline = 2;
  sceneCaption->outlineColor = Color(1, 1, 1, 0.85f);
  Wire(bg, &m, "BGChange");
  Button* submit = MakeButton(buttons, "SubmitButton", "art/ui/button_green.svg", "SUBMIT", {-20, kBarHeight + 22},
                              {236, 88}, kBottomRight, 38);
  Wire(submit, &m, "Review");
  Pulse(submit->gameObject(), 0.3f, 0.8f);
  // The speaker: sound and music off together, or back on (the main menu's control).
  Button* speaker = MakeButton(buttons, "SpeakerBtn", "art/ui/button_round.svg", "", {-24, -124}, {96, 96}, kTopRight);
  auto* sound = speaker->gameObject()->AddComponent<SoundSettings>();
  sound->speakerLabel = Caption(speaker->gameObject(), "Glyph", "", 52, {0, 2}, {92, 92}, kPlum);
  Wire(speaker, sound, "ToggleSpeaker");
  BuildTools(s, buttons);
  m.uIElements.AllButtons = buttons;

  // Preview: the look is complete and can be submitted.
  Image* preview = Picture(gp, "Preview", "art/ui/button_pink.svg", {20, kBarHeight + 30}, {206, 70}, kBottomLeft);
  preview->raycastTarget = false;
  Deco(preview->gameObject(), "Star", "art/ui/star.svg", {8, 2}, {56, 56}, kLeft);
  Text* ready = Caption(preview->gameObject(), "Label", "READY!", 32, {-14, 0}, {130, 56}, Color::White(), kRight);
  ready->outline = 2;
  ready->outlineColor = Color(0.45f, 0.05f, 0.2f, 0.7f);
  Pulse(preview->gameObject(), 0.4f);
  preview->gameObject()->SetActive(false);
  m.uIElements.Preview = preview->gameObject();
}

void BuildSubmitStage(ModeScene& s) {
  DressUpMode& m = *s.mode;
  GameObject* submit = Fill(s.gamePanel, "SubmitPanel");
  Button* back = OnBackKey(MakeButton(submit, "BackButton", "art/ui/back.svg", "", {24, -24}, {96, 96}, kTopLeft));
  Wire(back, &m, "Back");

  Image* wait = Picture(submit, "WaitPanel", "art/ui/panel.svg", {-26, 60}, {316, 470}, kRight, kCream);
  MakeRibbonTitle(wait->gameObject(), "Title", "Rival is dressing", 22, {316, 470});
  Image* rival = Deco(wait->gameObject(), "Rival", "art/ui/profile.svg", {0, 40}, {150, 150});
  Pulse(rival->gameObject(), 0.3f);
  Text* clock = Caption(wait->gameObject(), "WaitText", "", 70, {0, 94}, {280, 90}, kPlum, kBottom);
  Caption(wait->gameObject(), "Hint", "Your look is locked in!", 22, {0, 40}, {290, 40}, kInk, kBottom, false);
  wait->gameObject()->SetActive(false);

  auto* countdown = submit->AddComponent<CountdownPanel>();
  countdown->waitText = clock;
  countdown->waitPanel = wait->gameObject();
  m.WaitText = clock;
  m.uIElements.WaitPanel = wait->gameObject();
  m.uIElements.SubmitPanel = submit;
  submit->SetActive(false);
}

void BuildJudging(ModeScene& s) {
  DressUpMode& m = *s.mode;
  GameObject* score = Fill(s.gamePanel, "ScorePanel");
  // ObjectOff goes when the scores are in; the plates stay up for the result sequence.
  GameObject* off = Fill(score, "ObjectOff");
  // At the top, so the points table has the room between the floor and the plates.
  MakeTitle(off, "Title", "JUDGING...", 52, {0, -40}, {600, 80}, kTop);
  // Between the two faces, above the shoulders: clear of both characters' hands and what they hold.
  Image* vs = Deco(off, "Vs", "art/ui/vs.svg", {0, 250}, {150, 150});
  Pulse(vs->gameObject(), 0.4f);

  auto plate = [&](const std::string& name, const std::string& who, float x, Text** label) {
    Image* p = Deco(score, name, "art/ui/panel_plain.svg", {x, 48}, {290, 150}, kBottom, kCream);
    Caption(p->gameObject(), "Who", who, 28, {0, -28}, {260, 40}, kDeepPink, kTop);
    *label = Caption(p->gameObject(), "Score", "0", 64, {0, 16}, {260, 80}, kPlum, kBottom);
  };
  plate("PlayerPlate", "YOU", -176, &m.playerElements.playerScoreText);
  plate("OpponentPlate", "RIVAL", 176, &m.oppoElements.oppoScoreText);
  m.PlayerScorePartical =
      Particles(score, "PlayerScorePartical", "art/ui/sparkle.svg", {-176, 130}, {300, 220}, 18, 34, 180, 3)->gameObject();
  m.OpponentScorePartical =
      Particles(score, "OpponentScorePartical", "art/ui/sparkle.svg", {176, 130}, {300, 220}, 18, 34, 180, 5)->gameObject();
  m.PlayerScorePartical->transform.anchorMin = m.PlayerScorePartical->transform.anchorMax = kBottom;
  m.OpponentScorePartical->transform.anchorMin = m.OpponentScorePartical->transform.anchorMax = kBottom;
  // Each category's points, both sides, filled in as the reveal reaches them.
  m.revealTable = MakePointsTable(score, "RevealPoints", s.v, s.content, 708, 220, {100, 56});
  m.uIElements.ObjectOff = off;
  m.uIElements.ScorePanel = score;
  score->SetActive(false);

  // Banners sit above the winning character's head, drawn at half the art's 600x460, each label
  // on its ribbon or plaque (centred 90 and 65 units of the art above its bottom).
  Image* winner = Deco(s.gamePanel, "Winner", "art/ui/winner.svg", {0, -8}, {300, 230}, kTop);
  MakeTitle(winner->gameObject(), "Label", "YOU WIN!", 30, {0, 25}, {180, 40}, kBottom);
  winner->gameObject()->SetActive(false);
  Image* loser = Deco(s.gamePanel, "Loser", "art/ui/loser.svg", {0, -8}, {300, 230}, kTop);
  MakeTitle(loser->gameObject(), "Label", "SO CLOSE!", 28, {0, 12}, {196, 41}, kBottom);
  loser->gameObject()->SetActive(false);
  m.uIElements.Winner = winner->gameObject();
  m.uIElements.Loser = loser->gameObject();
}

void BuildResult(ModeScene& s) {
  DressUpMode& m = *s.mode;
  GameObject* result = Fill(s.gamePanel, "LevelCompletePanel");
  // Laid out around the band where the phone's toast appears when the picture is saved (170 to
  // 266 above the screen's bottom): the Save/Share/Menu row under it, the points table, the
  // multiplier's caption and the reward row above it, and in it only the totals line, which the
  // table repeats.
  Image* card = Picture(result, "Card", "art/ui/panel.svg", {0, 24}, {680, 520}, kBottom, kCream);
  GameObject* c = card->gameObject();
  MakeRibbonTitle(c, "Title", "Your reward", 32, {680, 520});
  Image* coin = Deco(c, "Coin", "art/ui/coin.svg", {-110, 156}, {60, 60});
  Text* amount = Caption(c, "LevelCompleteScore", "0", 50, {44, 156}, {150, 60}, kPlum);
  amount->alignment = Text::Align::Left;
  m.LevelCompleteScore = amount;
  GameObject* bonus = Node(c, "Bonus", {0, 112}, {600, 34});
  Text* times = Caption(bonus, "Label", "", 26, {0, 0}, {600, 34}, kDeepPink);
  auto* multiplier = c->AddComponent<ShowPayoutMultiplier>();
  multiplier->mode = &m;
  multiplier->badge = bonus;
  multiplier->label = times;
  multiplier->amount = amount;
  multiplier->coin = coin->gameObject();
  // Both totals, and the points of every category with the winner of each starred.
  m.resultTable = MakePointsTable(c, "Points", s.v, s.content, 652, 246, {96, 50});
  m.resultTotals = Caption(c, "Totals", "", 28, {0, -66}, {620, 38}, kInk);

  GameObject* slot = Node(c, "BlueSlot", {0, 8}, {600, 140}, kBottom);
  auto action = [&](const std::string& name, const std::string& icon, const std::string& caption, float x) {
    Button* b = MakeButton(slot, name, icon, "", {x, -2}, {100, 100}, kTop);
    Caption(b->gameObject(), "Caption", caption, 24, {0, -30}, {150, 32}, kPlum, kBottom);
    return b;
  };
  Wire(action("SaveButton", "art/ui/camera.svg", "Save", -190), &m, "CaptureScreenshot");
  Wire(action("ShareButton", "art/ui/share.svg", "Share", 0), &m, "Sharing");
  Wire(OnBackKey(action("HomeButton", "art/ui/home.svg", "Menu", 190)), &m, "Play", "MyMainMenu");
  m.uIElements.BlueSlot = slot;
  result->AddComponent<ShowOnEnable>()->target = slot;
  auto* look = result->AddComponent<ResultLook>();
  look->mode = &m;
  look->wonPicture = m.LevelCompletePanelBGSprites;
  look->lostPicture = LostResultPicture(s.content.result);
  m.uIElements.LevelCompletePanel = result;
  result->SetActive(false);

  // Two bursts of bright stars beside the winner, so the face stays clear; a loss has none.
  GameObject* confetti = Fill(s.gamePanel, "FinalPartical");
  for (float x : {-250.0f, 250.0f})
    Particles(confetti, x < 0 ? "Left" : "Right", "art/ui/burst_star.svg", {x, 330}, {200, 200}, 22, 40, 230,
              x < 0 ? 11u : 13u)->gameObject()->SetActive(true);
  confetti->AddComponent<BurstsOnWin>()->mode = &m;
  confetti->SetActive(false);
  m.FinalPartical = confetti;
}

void BuildStrips(ModeScene& s) {
  DressUpMode& m = *s.mode;
  GameObject* bar = Node(s.canvas, "AllScroller", {0, 0}, {720, kBarHeight}, kBottom);
  bar->transform.anchorMin = {0, 0};
  bar->transform.anchorMax = {1, 0};
  bar->transform.sizeDelta = {0, kBarHeight};
  Image* back = FillPicture(bar, "Bar", nullptr);
  back->color = Color(1, 0.96f, 0.98f, 0.94f);
  back->raycastTarget = true;
  Image* edge = Deco(bar, "Edge", "", {0, 0}, {720, 6}, kTop, kPink);
  edge->transform().anchorMin = {0, 1};
  edge->transform().anchorMax = {1, 1};
  edge->transform().sizeDelta = {0, 6};

  // Category grid: every category at a glance, in two rows (shoes are needed in every mode, so
  // no category may wait behind a scroll). One button per category value, wired to open it and
  // hand over to its item strip.
  GameObject* categoryStrip = MakeStrip(bar, "CategoryScroller", {0, 0}, {720, kBarHeight}, 0, 0);
  GameObject* categoryContent = categoryStrip->GetComponent<ScrollRect>()->content;
  Button* backBtn = OnBackKey(MakeButton(bar, "BackBtn", "art/ui/back.svg", "", {12, 0}, {92, 92}, kLeft));
  Wire(backBtn, &m, "ReverseCategoryScroller");
  backBtn->gameObject()->SetActive(false);
  GameObject* strips = Fill(bar, "ItemsScroller");
  strips->AddComponent<CloseChildrenAfterSetup>();
  m.uIElements.Scrollers.assign(s.v.categories.size(), nullptr);
  for (int k = 0; k < s.v.Count(); ++k) {
    const std::string& name = s.v.CategoryName(k);
    const DressUpCategoryContent* cat = s.content.Find(name);

    const CategoryCell cell = CategoryGridCell(k, s.v.Count());
    Image* cb = Picture(categoryContent, "Category" + name, "art/ui/category_button.svg",
                        {cell.x - kCategoryButton / 2, -(cell.y - kCategoryButton / 2)},
                        {kCategoryButton, kCategoryButton}, kTopLeft);
    Button* cbutton = cb->gameObject()->AddComponent<Button>();
    cbutton->targetGraphic = cb;
    Image* icon = Deco(cb->gameObject(), "Icon", cat ? cat->icon : "", {0, 3}, {52, 52});
    icon->preserveAspect = true;
    const int labelSize = cell.width < kNarrowCategoryColumn ? kNarrowCategoryLabelSize : kCategoryLabelSize;
    Text* label = Caption(cb->gameObject(), "Name", DisplayName(name), labelSize, {0, -kCategoryLabelHeight - 1},
                          {cell.width - kCategoryLabelGap, kCategoryLabelHeight}, kPlum, kBottom);
    label->outline = 0;
    m.CategoryImage.push_back(cb);
    Wire(cbutton, &m, "SelectedCatagory", std::to_string(k));
    cbutton->onClick.AddListener([categoryStrip, back = backBtn->gameObject()] {
      categoryStrip->SetActive(false);
      back->SetActive(true);
    });

    size_t count = cat ? cat->items.size() : 0;
    GameObject* strip = MakeStrip(strips, s.v.Names(k).Scroller, {112, 0}, {608, kBarHeight}, static_cast<int>(count),
                                  kItemStep);
    GameObject* content = strip->GetComponent<ScrollRect>()->content;
    DressUpCategory& slot = m.categories[k];
    for (size_t i = 0; i < count; ++i) {
      slot.Sprites.push_back(Sprite::Load(cat->items[i].art));
      ItemInfo* button =
          MakeItemButton(content, static_cast<int>(i), static_cast<int>(count), cat->items[i], slot.Sprites.back());
      slot.Colours.push_back(cat->items[i].colours);
      slot.Dots.push_back(MakeColourDots(button->gameObject(), m, static_cast<int>(i), cat->items[i].colours));
    }
    m.uIElements.Scrollers[k] = strip;
  }
  m.uIElements.AllScroller = bar;
  m.uIElements.CategoryScroller = categoryStrip;
  m.uIElements.ItemsScroller = strips;
  m.uIElements.BackBtn = backBtn->gameObject();
}

// The first-contest guide over the dressing stage: a hint box with an arrow down to the bar (or
// across to the submit button), none of it taking taps but the Skip button.
void BuildGuide(ModeScene& s) {
  DressUpMode& m = *s.mode;
  GameObject* guide = Fill(s.canvas, "Guide");
  auto* g = guide->AddComponent<FirstContestGuide>();
  g->mode = &m;
  const std::string needed = s.v.twoPieceLayers ? "Shoes, hair and a dress (or a top and a bottom) are needed"
                                                : "Shoes, hair and a dress are needed";
  struct HintPlace {
    const char* name;
    std::string text;
    Vector2 box;    // the box's centre from the screen's bottom centre
    Vector2 arrow;  // the arrow's centre, likewise
    bool across;    // the arrow points right instead of down
  };
  const HintPlace places[] = {
      {"OpenCategory", "Tap a category to open it", {-100, kBarHeight + 130}, {0, kBarHeight + 30}, false},
      {"PickItem", "Pick an item: its star shows the points it scores", {-100, kBarHeight + 130}, {-90, kBarHeight + 30},
       false},
      {"Needed", needed, {-100, kBarHeight + 130}, {0, kBarHeight + 30}, false},
      {"Submit", "All set? Tap SUBMIT to face your rival", {-165, kBarHeight + 175}, {60, kBarHeight + 66}, true},
  };
  for (const HintPlace& h : places) {
    GameObject* hint = Node(guide, h.name, {0, 0}, {720, 0}, kBottom);
    // Left of the submit and scene buttons, so it never lies over them.
    const float width = h.across ? 360 : 380;
    Image* box = Deco(hint, "Box", "art/ui/panel_plain.svg", {h.box.x, h.box.y - 55}, {width, 110}, kBottom, kCream);
    Caption(box->gameObject(), "Text", h.text, 24, {0, 0}, {width - 30, 96}, kPlum);
    Image* arrow = Deco(hint, "Arrow", h.across ? "art/ui/arrow_right.svg" : "art/ui/arrow_down.svg",
                        {h.arrow.x, h.arrow.y - (h.across ? 24 : 32)}, h.across ? Vector2{64, 48} : Vector2{48, 64}, kBottom);
    Pulse(arrow->gameObject(), 0.5f);
    g->hints.push_back(hint);
  }
  Button* skip = MakeButton(guide, "Skip", "art/ui/button_blue.svg", "Skip tips", {24, -124}, {176, 84}, kTopLeft, 26);
  skip->onClick.AddListener([g] { g->SkipGuide(); });
  g->skip = skip->gameObject();
}

void BuildIntro(ModeScene& s) {
  DressUpMode& m = *s.mode;
  Image* intro = Picture(s.canvas, "VsIntro", s.content.result, {0, 0}, {720, 1280});
  intro->transform().Stretch();
  Panel(intro->gameObject(), "Dim", Color(0.2f, 0.05f, 0.25f, 0.35f))->raycastTarget = false;
  MakeTitle(intro->gameObject(), "Mode", ModeTitle(s.v.modeIndex), 60, {0, -110}, {680, 90}, kTop);
  Caption(intro->gameObject(), "Tip", "Dress to impress - the best look wins!", 30, {0, 150}, {660, 60},
          Color::White(), kBottom)->outline = 2;

  // The group rests above the screen; the animation brings it in with a pop once it starts.
  GameObject* group = Node(intro->gameObject(), "VsAnim", {0, 2000}, {720, 620});
  auto* anim = group->AddComponent<Animator>();
  anim->keys = {{0.0f, {0, -2000, 0}, {0.2f, 0.2f, 1}, 0},
                {0.35f, {0, -2000, 0}, {1.08f, 1.08f, 1}, 1},
                {0.5f, {0, -2000, 0}, {1, 1, 1}, 1}};
  anim->SetEnabled(false);
  m.VsAnim = anim;

  auto card = [&](const std::string& name, const std::string& who, float x, Image** bot, Image** flag, Text** id) {
    GameObject* side = Node(group, name, {x, 0}, {300, 560});
    Deco(side, "Frame", "art/ui/button_round.svg", {0, -20}, {260, 260}, kTop);
    *bot = Deco(side, "Avatar", "", {0, -40}, {220, 220}, kTop);
    (*bot)->preserveAspect = true;
    *flag = Deco(side, "Flag", "", {0, -300}, {138, 92}, kTop);
    (*flag)->preserveAspect = true;
    Image* plate = Deco(side, "IdPlate", "art/ui/button_pink.svg", {0, 70}, {230, 70}, kBottom);
    *id = Caption(plate->gameObject(), "Id", "", 36, {0, 2}, {210, 56}, Color::White());
    (*id)->outline = 2;
    Text* none = Caption(plate->gameObject(), "NoId", "-----", 36, {0, 2}, {210, 56}, Color::White());
    none->outline = 2;
    auto* placeholder = plate->gameObject()->AddComponent<ShowWhileEmpty>();
    placeholder->watched = *id;
    placeholder->target = none->gameObject();
    MakeTitle(side, "Who", who, 32, {0, 12}, {260, 48}, kBottom);
  };
  card("Player", "YOU", -180, &m.playerElements.playerBotInAnim, &m.playerElements.playerFlagInAnim,
       &m.playerElements.playerIdInAnim);
  card("Opponent", "RIVAL", 180, &m.oppoElements.oppoBotInAnim, &m.oppoElements.oppoFlagInAnim,
       &m.oppoElements.oppoIdInAnim);
  Image* vs = Deco(group, "Vs", "art/ui/vs.svg", {0, 10}, {180, 180});
  Pulse(vs->gameObject(), 0.45f);

  s.gamePanel->AddComponent<HideOnEnable>()->target = intro->gameObject();
}

void BuildPanels(ModeScene& s) {
  DressUpMode& m = *s.mode;
  GameObject* ad = MakeModal(s.canvas, "AdPanel", "Advertisement", "A short advert is coming up...");
  if (GameObject* close = ad->Find("Card/CloseBtn")) close->SetActive(false);
  m.uIElements.AdPanel = ad;
  GameObject* warning = MakeModal(s.canvas, "WarningPanel", "Not ready yet!",
                                  MissingOutfitMessage(false, false, false, s.v.twoPieceLayers, !s.content.defaultHair.empty()));
  auto* missing = warning->AddComponent<ShowMissingOutfit>();
  missing->mode = &m;
  missing->message = warning->Find("Card/Message")->GetComponent<Text>();
  m.uIElements.WarningPanel = warning;
  GameObject* poor = MakeModal(s.canvas, "CoinNotAvailablePanel", "Not enough coins",
                               "Win contests or watch a video to earn more coins.", "Later");
  // The panel comes up for the item just tapped, which the controller keeps as tempItem.
  auto* short_ = poor->AddComponent<ShowCoinsMissing>();
  short_->label = poor->Find("Card/Message")->GetComponent<Text>();
  short_->price = [mode = &m] {
    if (int32_t colour = mode->colours().shortfallPrice()) return colour;
    return mode->tempItem ? mode->tempItem->requiredCoins : 0;
  };
  short_->after = ".\nWin contests or watch a video to earn more.";
  if (GameObject* close = poor->Find("Card/CloseBtn")) close->transform.localPosition.x = -140;
  Button* earn = MakeButton(poor->Find("Card"), "VideoBtn", "art/ui/button_blue.svg", "+2000", {140, 40}, {240, 88},
                            kBottom, 36);
  Wire(earn, &m, "GetRewardedCoins");
  earn->onClick.AddListener([poor] { poor->SetActive(false); });
  m.uIElements.CoinNotAvailablePanel = poor;
  // The colour sheet: the item in each of its colours as a swatch a thumb can hit (124 units,
  // about 67 CSS px on a 390 px phone), the worn one ringed, locked ones with a padlock and their
  // price; below, the colour on offer with its price and the unlock.
  GameObject* offer = MakeModal(s.canvas, "VariantOffer", "New colour", "", "Later");
  GameObject* offerCard = offer->Find("Card");
  offer->Find("Card/Message")->SetActive(false);
  m.VariantOfferIcon = Deco(offerCard, "Icon", "", {-150, 10}, {150, 190});
  m.VariantOfferIcon->preserveAspect = true;
  m.VariantOfferIcon->gameObject()->SetActive(false);  // the swatches show the item
  constexpr float kSwatch = 124, kSwatchStep = 136;
  constexpr int kSwatches = 4;
  GameObject* row = Node(offerCard, "Swatches", {0, 62}, {kSwatchStep * kSwatches, kSwatch}, kCenter);
  for (int k = 0; k < kSwatches; ++k) {
    const float x = (static_cast<float>(k) - (kSwatches - 1) / 2.f) * kSwatchStep;
    Image* tile = Picture(row, "Swatch" + std::to_string(k), "art/ui/item_slot.svg", {x, 0}, {kSwatch, kSwatch}, kCenter);
    Button* b = tile->gameObject()->AddComponent<Button>();
    b->targetGraphic = tile;
    b->onClick.AddListener([mode = &m, k] { mode->colours().PickColour(k); });
    ColourStage::Swatch sw;
    sw.button = b;
    // The worn colour's frame is the strip's own frame of the worn item, under the picture.
    sw.ring = Deco(tile->gameObject(), "Ring", "art/ui/item_slot_selected.svg", {0, 0}, {kSwatch + 8, kSwatch + 8})->gameObject();
    sw.picture = Deco(tile->gameObject(), "Picture", "", {0, 4}, {kSwatch - 24, kSwatch - 24});
    sw.picture->preserveAspect = true;
    Image* lock = Deco(tile->gameObject(), "Lock", "art/ui/lock.svg", {-4, -4}, {30, 34}, kTopRight);
    sw.lock = lock->gameObject();
    Image* tag = Deco(sw.lock, "Tag", "art/ui/badge.svg", {4, -(kSwatch - 38)}, {100, 36}, kTopRight);
    sw.price = Caption(tag->gameObject(), "Price", "", 24, {0, 0}, {90, 32}, kInk);
    m.colours().swatches.push_back(sw);
  }
  m.VariantOfferName = Caption(offerCard, "Name", "", 40, {-100, -45}, {340, 56}, kPlum);
  Image* priceTag = Deco(offerCard, "PriceTag", "art/ui/badge.svg", {170, -45}, {200, 64});
  Deco(priceTag->gameObject(), "Coin", "art/ui/coin.svg", {8, 0}, {48, 48}, kLeft);
  m.VariantOfferPrice = Caption(priceTag->gameObject(), "Price", "", 32, {-14, 0}, {120, 56}, kInk, kRight);
  m.VariantOfferPrice->alignment = Text::Align::Right;
  if (GameObject* close = offer->Find("Card/CloseBtn")) {
    close->transform.localPosition.x = -140;
    close->GetComponent<Button>()->onClick.AddListener([mode = &m] { mode->CloseVariantOffer(); });
  }
  Button* unlock =
      MakeButton(offerCard, "BuyBtn", "art/ui/button_green.svg", "Unlock", {140, 40}, {240, 88}, kBottom, 36);
  Wire(unlock, &m, "BuyVariant");
  m.VariantOffer = offer;
  m.uIElements.VideoNotAvailablePanel = MakeModal(s.canvas, "VideoNotAvailablePanel", "No video right now",
                                                  "There is no video to watch at the moment. Please try again soon.");
  // Reset asks first: it takes off everything put on in this contest.
  GameObject* reset = MakeModal(s.canvas, "ResetDialog", "START OVER?",
                                "Go back to the look you started with?\nUndo can bring this look back.", "KEEP");
  GameObject* resetCard = reset->Find("Card");
  resetCard->Find("CloseBtn")->transform.localPosition = {-140, 40, 0};
  Wire(MakeButton(resetCard, "ResetBtn", "art/ui/button_blue.svg", "RESET", {140, 40}, {260, 88}, kBottom, 36), &m,
       "ConfirmReset");
  m.ResetDialog = reset;
  // The book over the dressing screen; closing it leaves the look and the visit as they were.
  BuildCollectionBookPanel(s.canvas, m.collectionBook);
  m.LoadingPanel = MakeLoadingPanel(s.canvas, &m.fillBar);
}

}  // namespace

void BuildDressUpScene(const DressUpVariant& v) {
  ModeScene s{v, {}};
  std::string error;
  if (!LoadDressUpContent(v.sceneName, s.content, error))
    Debug::LogError(v.name + ": " + error + "; the scene is built without items");

  GameObject::Create("Main Camera")->AddComponent<Camera>()->orthographic = true;
  GameObject* controller = GameObject::Create("DressUpMode");
  s.mode = controller->AddComponent<DressUpMode>(v);
  DressUpMode& m = *s.mode;

  for (int i = 0; i < kAvatars; ++i) m.BotSprites.push_back(Sprite::Load(Numbered("art/avatars/avatar_", i)));
  for (int i = 0; i < kFlags; ++i) m.FlagSprites.push_back(Sprite::Load(Numbered("art/flags/flag_", i)));
  for (auto& path : s.content.cycle) m.BGSprites.push_back(Sprite::Load(path));
  m.GamePanelBGSprites = Sprite::Load(s.content.dressing);
  m.SubmitPanelBGSprites = Sprite::Load(s.content.submit);
  m.JudgementPanelBGSprites = Sprite::Load(s.content.judging);
  m.LevelCompletePanelBGSprites = Sprite::Load(s.content.result);
  m.selectionSelectedSprite = Sprite::Load("art/ui/item_slot_selected.svg");
  m.selectionDefaultSprite = Sprite::Load("art/ui/item_slot.svg");
  m.CategoryDefaultBtnSprites = Sprite::Load("art/ui/category_button.svg");
  m.CategorySelectedBtnSprites = Sprite::Load("art/ui/category_button_selected.svg");
  m.CategorySFX = Sound(controller, "CategorySFX", "category");
  m.purchaseSFX = Sound(controller, "purchaseSFX", "purchase");
  m.itemSelectSFX = Sound(controller, "itemSelectSFX", "item");
  m.WinnerSFX = Sound(controller, "WinnerSFX", "win");
  m.LoseSFX = Sound(controller, "LoseSFX", "lose");
  m.TimeSFX = Sound(controller, "TimeSFX", "tick", true);

  s.canvas = MakeCanvas("Canvas");
  s.gamePanel = Fill(s.canvas, "GamePanel");
  Image* bg = FillPicture(s.gamePanel, "BGImage", m.GamePanelBGSprites);
  bg->raycastTarget = true;
  m.uIElements.BGImage = bg;
  m.uIElements.GamePanel = s.gamePanel;
  BuildStage(s);
  BuildSubmitStage(s);
  BuildJudging(s);
  BuildResult(s);
  BuildHud(s);
  s.gamePanel->SetActive(false);
  BuildStrips(s);
  BuildGuide(s);
  BuildIntro(s);
  BuildPanels(s);
  // Checked once here, so the stages and the small behaviours above use their references without
  // testing each one.
  std::vector<std::string> missing = m.MissingReferences();
  static const std::set<std::string> kParts = {"ShowMissingOutfit", "HideOnEnable",     "ShowOnEnable",
                                               "ShowWhileEmpty",    "ShowPayoutMultiplier", "ResultLook",
                                               "BurstsOnWin",       "CentreNearMiddle", "CountdownPanel",
                                               "FirstContestGuide"};
  for (Component* part : s.canvas->GetComponentsInChildren<Component>(true))
    if (kParts.count(part->TypeName()))
      for (const std::string& field : Guard::NullReferences(*part))
        missing.push_back(part->TypeName() + " on " + part->gameObject()->Path() + ": " + field);
  if (!missing.empty()) {
    std::string list;
    for (const std::string& name : missing) list += (list.empty() ? "" : ", ") + name;
    throw std::logic_error(v.name + ": the layout leaves references empty: " + list);
  }
}
