// The on-disk raster cache: pictures read back from it are the pictures rasterised afresh; a
// damaged, cut-short, foreign or garbage file is never used but rebuilt, with one log line; a
// folder that cannot be written leaves the cache off and the game drawing; the folder stays
// under its budget; pictures made ahead (a seed folder) are used as they are, and unusable ones
// rebuilt with one log line; and the whole game gives the same dumps and pictures with and
// without its cache.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "app/App.h"
#include "platform/render/RasterCache.h"
#include "platform/render/RenderChecks.h"
#include "platform/render/RenderStats.h"
#include "platform/render/TextRasters.h"
#include "platform/storage/Files.h"
#include "platform/storage/Sha256.h"
#include "render/RenderFixture.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// Most tests draw a screen with the cache open, flush it, make the renderer forget its pictures
// and draw again; the rasterisation counter then tells whether the second picture came from disk.
// Both steps matter: the folder is inspected only after a flush, and pictures still in memory
// would hide what the files hold. In between, files may be damaged or the cache closed. Other
// tests call the decoder directly or run the whole game. An unreadable file reads as an empty
// string here, so comparisons need a check that something was read.
std::string ReadFile(const fs::path& p) { return Files::ReadAll(p.string()).value_or(""); }
// Binary mode keeps the bytes as they are, and opening truncates an existing file, which is how a
// damaged version replaces a whole one. The stream closes at the end of the statement.
void WriteFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// The file with its header's checksum made to match again: a header changed on purpose (an
// older format, a field out of range), not a damaged one.
std::string Resealed(std::string b) {
  std::string hex = Sha256Hex(std::string_view(b.data(), 84));
  uint64_t sum = 0;
  for (int i = 0; i < 16; ++i) sum = sum << 4 | static_cast<uint64_t>(std::stoi(hex.substr(i, 1), nullptr, 16));
  std::memcpy(b.data() + 84, &sum, 8);
  return b;
}

// The map sorts by name, so callers see the same order on each run, whatever order the directory
// is listed in.
std::map<std::string, std::string> FilesIn(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (auto& e : fs::directory_iterator(dir)) out[e.path().filename().string()] = ReadFile(e.path());
  return out;
}

class RasterCacheTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // Pictures an earlier test left in memory were made with no cache open, so never stored;
    // start as the program does, with the cache open before anything is drawn.
    RenderChecks::ForgetPictures();
    dir_ = FreshTestFolder("dd-raster-cache");
    fs::create_directories(dir_);
    sink_ = Debug::AddSink([this](LogLevel, std::string_view line) {
      if (line.find("raster cache") != std::string_view::npos) log_.emplace_back(line);
    });
  }
  void TearDown() override {
    RasterCache::Close();
    RasterCache::SetFreeReserveForTesting(RasterCache::kFreeReserve);
    Debug::RemoveSink(sink_);
    RenderChecks::ForgetPictures();
    RenderTest::TearDown();
    fs::remove_all(dir_);
  }

  // A screen with every kind of picture the cache holds: a picture in several bands, trimmed
  // icons fitted to their boxes, a layer zoomed far beyond its canvas, small pictures.
  void BuildScreen() {
    GameObject* root = Root();
    Layout::Panel(root, "Backdrop", Color::Hex(0x203040))->sprite = Sprite::Load("art/gallery/backdrop.svg");
    Layout::Picture(root, "Panel", "art/ui/panel.svg", {20, -40}, {640, 747}, Layout::kTopLeft);
    for (int i = 0; i < 3; ++i) {
      Image* icon = Layout::Picture(root, "Icon" + std::to_string(i), "", {40.0f + 200 * i, -820}, {180, 180},
                                    Layout::kTopLeft);
      icon->sprite = Sprite::Trimmed(Sprite::Load("art/items/SummerFashion/Dress/0" + std::to_string(i + 1) + ".svg"));
      icon->preserveAspect = true;
    }
    // Placed 900 left of and 1800 above the screen's corner, it spans columns -900 to 1299 and
    // rows -1800 to 1799, so it covers the screen and most of it lies outside.
    Layout::Picture(root, "Zoomed", "art/items/SummerFashion/Shoes/03.svg", {-900, 1800}, {2200, 3600}, Layout::kTopLeft);
    Layout::Picture(root, "Coin", "art/ui/coin.svg", {600, -1200}, {64, 64}, Layout::kTopLeft);
    // The buttons bring the screen to ten pictures. The damage test needs at least nine picture
    // files: one for each of its eight damages and one left whole.
    const char* more[] = {"art/ui/button_blue.svg", "art/ui/button_pink.svg", "art/ui/button_green.svg"};
    for (int i = 0; i < 3; ++i)
      Layout::Picture(root, "Button" + std::to_string(i), more[i], {40.0f + 220 * i, -1120}, {200, 60}, Layout::kTopLeft);
  }

  fs::path dir_;
  int sink_ = 0;
  std::vector<std::string> log_;
};

TEST_F(RasterCacheTest, PicturesReadBackAreThePicturesRasterisedAfresh) {
  ASSERT_TRUE(RasterCache::Open(dir_.string()));
  BuildScreen();
  long before = RenderStats::rasterisations();
  RgbImage fresh = Capture();
  long made = RenderStats::rasterisations() - before;
  // Guards the comparisons below, which would prove little if hardly anything had been rasterised.
  ASSERT_GE(made, 6);
  RasterCache::Flush();
  // There can be more files than rasters, because the visible bounds of trimmed sprites are stored
  // as entries too.
  EXPECT_GE(FilesIn(dir_).size(), static_cast<size_t>(made)) << "every picture and visible part has its file";

  RenderChecks::ForgetPictures();
  before = RenderStats::rasterisations();
  RgbImage cached = Capture();
  EXPECT_EQ(RenderStats::rasterisations(), before) << "everything came from the disk";
  EXPECT_EQ(cached.rgb, fresh.rgb);

  // And without any cache at all, the same pixels again.
  RasterCache::Close();
  // With the cache closed and memory emptied, rasterising is the one source left. Forgetting alone
  // would read the files again.
  RenderChecks::ForgetPictures();
  RgbImage uncached = Capture();
  EXPECT_EQ(uncached.rgb, fresh.rgb);
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // log.
  EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(RasterCacheTest, DamagedFilesAreRebuiltWithOneLogLineEach) {
  ASSERT_TRUE(RasterCache::Open(dir_.string()));
  BuildScreen();
  RgbImage fresh = Capture();
  RasterCache::Flush();
  auto files = FilesIn(dir_);
  std::vector<std::string> pictures;  // entries with pixels, largest first
  // The size limit leaves out the small bounds entries, which hold no pixels to damage.
  for (auto& [name, bytes] : files)
    if (bytes.size() > 200) pictures.push_back(name);
  std::sort(pictures.begin(), pictures.end(), [&](auto& a, auto& b) { return files[a].size() > files[b].size(); });
  ASSERT_GE(pictures.size(), 9u);

  // A fixed seed gives the same garbage on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  struct Damage {
    const char* what;
    std::function<std::string(const std::string&)> apply;
  };
  // The smallest picture, a whole and valid file. Stored under another name, it can be told apart
  // only by the entry it says it holds.
  const std::string other = files[pictures.back()];
  // Byte 64 lies in the header, since even 91 bytes count as shorter than one; the ninth byte from
  // the end lies in the pixels. The two flips therefore test different checksums.
  const std::vector<Damage> damages = {
      {"cut short", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
      {"cut to less than a header", [](const std::string& b) { return b.substr(0, 40); }},
      {"longer than its header says", [](const std::string& b) { return b + std::string(64, 'x'); }},
      {"garbage of the same size",
       [&](const std::string& b) {
         std::string g(b.size(), '\0');
         for (char& c : g) c = static_cast<char>(rng());
         return g;
       }},
      {"another entry's file", [&](const std::string&) { return other; }},
      {"a flipped pixel", [](std::string b) { b[b.size() - 9] ^= 0x10; return b; }},
      {"a changed width", [](std::string b) { b[64] ^= 1; return b; }},
      {"empty", [](const std::string&) { return std::string(); }},
  };
  std::set<std::string> damaged;
  // The second bound spares the last picture, whose bytes serve as the other entry. With nine or
  // more pictures all eight damages are applied.
  for (size_t i = 0; i < damages.size() && i < pictures.size() - 1; ++i) {
    WriteFile(dir_ / pictures[i], damages[i].apply(files[pictures[i]]));
    damaged.insert(pictures[i]);
  }

  RenderChecks::ForgetPictures();
  log_.clear();
  long before = RenderStats::rasterisations();
  RgbImage rebuilt = Capture();
  EXPECT_EQ(rebuilt.rgb, fresh.rgb) << "damaged entries were not used";
  // Equality works both ways: each damaged entry was made again, and the intact ones were still
  // read from disk.
  EXPECT_EQ(RenderStats::rasterisations() - before, static_cast<long>(damaged.size())) << "only they were rasterised";
  EXPECT_EQ(log_.size(), damaged.size()) << "one line per damaged file";
  for (const std::string& name : damaged) {
    int lines = 0;
    for (auto& l : log_) lines += l.find(name) != std::string::npos;
    EXPECT_EQ(lines, 1) << name;
  }

  // Rebuilt on disk: every file is whole again and a later start reads them all.
  RasterCache::Flush();
  // The folder holds pictures and bounds side by side, so Decode gets a place for either. The key
  // comes from the file name and must match the one inside.
  for (auto& [name, bytes] : FilesIn(dir_)) {
    RasterCache::Key key;
    ASSERT_TRUE(RasterCache::KeyOfFileName(name, &key)) << name;
    RasterCache::Picture picture;
    RasterCache::Bounds bounds;
    std::string why;
    EXPECT_TRUE(RasterCache::Decode(bytes, key, &picture, &bounds, &why)) << name << ": " << why;
  }
  RenderChecks::ForgetPictures();
  log_.clear();
  before = RenderStats::rasterisations();
  EXPECT_EQ(Capture().rgb, fresh.rgb);
  // No new rasters and no log lines show that the rebuilt files are used, not just well formed.
  EXPECT_EQ(RenderStats::rasterisations(), before);
  EXPECT_TRUE(log_.empty());
}

TEST_F(RasterCacheTest, SeededPicturesAreUsedAndAreWhatTheRasteriserMakes) {
  const fs::path seed = dir_ / "seed", own = dir_ / "own";
  ASSERT_TRUE(RasterCache::Open(seed.string()));
  BuildScreen();
  RgbImage fresh = Capture();
  RasterCache::Flush();
  RasterCache::Close();
  const auto seeded = FilesIn(seed);
  ASSERT_GE(seeded.size(), 9u);
  const auto seedTime = fs::last_write_time(seed / seeded.begin()->first);

  // A fresh start: an empty own folder, the seed beside it.
  ASSERT_TRUE(RasterCache::Open(own.string()));
  RasterCache::SetSeedFolder(seed.string());
  RenderChecks::ForgetPictures();
  long before = RenderStats::rasterisations();
  RgbImage seededImg = Capture();
  EXPECT_EQ(RenderStats::rasterisations(), before) << "every picture and visible part came from the seed";
  EXPECT_EQ(seededImg.rgb, fresh.rgb);
  RasterCache::Flush();
  EXPECT_TRUE(FilesIn(own).empty()) << "the seed is read, not copied";
  EXPECT_EQ(FilesIn(seed), seeded) << "the seed is only read";
  EXPECT_EQ(fs::last_write_time(seed / seeded.begin()->first), seedTime) << "its use is not recorded on it";
  EXPECT_TRUE(log_.empty()) << log_.front();

  // Without the seed the same pictures are rasterised, byte for byte the seed's files.
  RasterCache::Close();
  ASSERT_TRUE(RasterCache::Open(own.string()));
  RenderChecks::ForgetPictures();
  before = RenderStats::rasterisations();
  EXPECT_EQ(Capture().rgb, fresh.rgb);
  EXPECT_GE(RenderStats::rasterisations() - before, 6);
  RasterCache::Flush();
  EXPECT_EQ(FilesIn(own), seeded);

  // With the own folder full, the seed is not asked (a seed that is garbage goes unnoticed).
  for (auto& [name, bytes] : seeded) WriteFile(seed / name, std::string(bytes.size(), 'x'));
  RasterCache::SetSeedFolder(seed.string());
  RenderChecks::ForgetPictures();
  before = RenderStats::rasterisations();
  EXPECT_EQ(Capture().rgb, fresh.rgb);
  EXPECT_EQ(RenderStats::rasterisations(), before);
  RasterCache::ReportProblems();
  EXPECT_TRUE(log_.empty()) << log_.front();
}

// A seed file that cannot be used (damaged, or left by an older build in another format) is
// passed over with one log line, and its picture made afresh into the own folder, where the
// next start finds it first: no second log line, no second rasterising. A seed made from other
// art is never found at all (its names are digests of the art).
TEST_F(RasterCacheTest, DamagedOrStaleSeedFilesAreIgnoredAndRebuiltWithOneLogLineEach) {
  const fs::path seed = dir_ / "seed", own = dir_ / "own";
  ASSERT_TRUE(RasterCache::Open(seed.string()));
  BuildScreen();
  RgbImage fresh = Capture();
  RasterCache::Flush();
  RasterCache::Close();
  auto files = FilesIn(seed);
  std::vector<std::string> pictures;  // entries with pixels, largest first
  for (auto& [name, bytes] : files)
    if (bytes.size() > 200) pictures.push_back(name);
  std::sort(pictures.begin(), pictures.end(), [&](auto& a, auto& b) { return files[a].size() > files[b].size(); });
  ASSERT_GE(pictures.size(), 8u);

  // The header of another format version, with a checksum that matches it.
  auto otherFormat = [](std::string b) {
    b[8] = static_cast<char>(b[8] + 1);
    return Resealed(b);
  };
  const std::string other = files[pictures.back()];
  const struct {
    const char* what;
    std::function<std::string(const std::string&)> apply;
    const char* reason;
  } damages[] = {
      {"written in another format version", otherFormat, "written in another format version"},
      {"cut short", [](const std::string& b) { return b.substr(0, b.size() / 2); }, "its size does not match"},
      {"cut to less than a header", [](const std::string& b) { return b.substr(0, 40); }, "shorter than its header"},
      {"another entry's file", [&](const std::string&) { return other; }, "it holds another entry"},
      {"a flipped pixel", [](std::string b) { b[b.size() - 9] ^= 0x10; return b; }, "do not match their checksum"},
      {"empty", [](const std::string&) { return std::string(); }, "shorter than its header"},
  };
  std::map<std::string, std::string> damaged;  // file name -> reason expected in its log line
  for (size_t i = 0; i < std::size(damages); ++i) {
    WriteFile(seed / pictures[i], damages[i].apply(files[pictures[i]]));
    damaged[pictures[i]] = damages[i].reason;
  }
  // The format check itself, so that the stale case above is stale and not merely damaged.
  {
    RasterCache::Key key;
    ASSERT_TRUE(RasterCache::KeyOfFileName(pictures[0], &key));
    RasterCache::Picture picture;
    std::string why;
    EXPECT_FALSE(RasterCache::Decode(otherFormat(files[pictures[0]]), key, &picture, nullptr, &why));
    EXPECT_EQ(why, "written in another format version");
  }

  ASSERT_TRUE(RasterCache::Open(own.string()));
  RasterCache::SetSeedFolder(seed.string());
  RenderChecks::ForgetPictures();
  log_.clear();
  long before = RenderStats::rasterisations();
  EXPECT_EQ(Capture().rgb, fresh.rgb) << "unusable seed files were not used";
  EXPECT_EQ(RenderStats::rasterisations() - before, static_cast<long>(damaged.size())) << "only they were rasterised";
  RasterCache::Flush();
  RasterCache::ReportProblems();
  EXPECT_EQ(log_.size(), damaged.size()) << "one line per unusable seed file";
  for (auto& [name, reason] : damaged) {
    int lines = 0;
    for (auto& l : log_) lines += l.find(name) != std::string::npos && l.find(reason) != std::string::npos;
    EXPECT_EQ(lines, 1) << name << " " << reason;
  }
  // Rebuilt into the own folder, whole; the seed stays as it was found.
  auto rebuilt = FilesIn(own);
  EXPECT_EQ(rebuilt.size(), damaged.size());
  for (auto& [name, bytes] : rebuilt) {
    EXPECT_TRUE(damaged.count(name)) << name;
    EXPECT_EQ(bytes, files[name]);
  }
  EXPECT_NE(FilesIn(seed), files);

  // The next start: the own folder first, so nothing is logged or rasterised again.
  RasterCache::Close();
  ASSERT_TRUE(RasterCache::Open(own.string()));
  RasterCache::SetSeedFolder(seed.string());
  RenderChecks::ForgetPictures();
  log_.clear();
  before = RenderStats::rasterisations();
  EXPECT_EQ(Capture().rgb, fresh.rgb);
  EXPECT_EQ(RenderStats::rasterisations(), before);
  RasterCache::ReportProblems();
  EXPECT_TRUE(log_.empty()) << log_.front();
}

// Labels as a start that finds its cache sees them: read back exactly as rendered (the font
// size a long text was shrunk to included), with no font opened; and only a label's first
// picture is written, so a counting label adds no file per value.
TEST_F(RasterCacheTest, LabelsReadBackAreTheLabelsRenderedAndOnlyTheirFirstPictureIsKept) {
  ASSERT_TRUE(RasterCache::Open(dir_.string()));
  GameObject* root = Root();
  Layout::Panel(root, "Backdrop", Color::Hex(0x203040));
  std::vector<Text*> labels = {
      Layout::Label(root, "Title", "Before you play", 50, {0, 400}, {640, 90}, Color::White()),
      Layout::Label(root, "Message", "A message long enough to wrap over a few lines of its box, drawn in a regular face.",
                    30, {0, 200}, {560, 200}, Color::Hex(0x402030)),
      Layout::Label(root, "Shrunk", "A caption far too long for its little box", 60, {0, 0}, {200, 60}),
      Layout::MakeButton(root, "Accept", "art/ui/button_green.svg", "Accept", {0, -200}, {420, 96}, Layout::kCenter, 40)
          ->gameObject()
          ->Find("Label")
          ->GetComponent<Text>(),
  };
  ASSERT_TRUE(labels.back());
  RgbImage fresh = Capture();
  std::vector<DrawnLabel> drawn;
  for (Text* t : labels) drawn.push_back(TextRasters::LastDrawn(t));
  EXPECT_LT(drawn[2].px, 60) << "the long caption was shrunk to fit";
  RasterCache::Flush();
  auto labelFiles = [&] {
    std::set<std::string> out;
    for (auto& [name, bytes] : FilesIn(dir_)) {
      RasterCache::Key key;
      RasterCache::Picture picture;
      RasterCache::Bounds bounds;
      std::string why;
      EXPECT_TRUE(RasterCache::KeyOfFileName(name, &key) && RasterCache::Decode(bytes, key, &picture, &bounds, &why))
          << name << ": " << why;
      if (picture.labelPx > 0) out.insert(name);
    }
    return out;
  };
  const auto kept = labelFiles();
  EXPECT_EQ(kept.size(), labels.size()) << "one entry per label (the button's outline is part of its caption)";

  TextRasters::ForgetAll();
  RenderChecks::ForgetPictures();
  const long renders = TextRasters::renders();
  EXPECT_EQ(Capture().rgb, fresh.rgb);
  EXPECT_EQ(TextRasters::renders(), renders) << "every label came from the disk";
  for (size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(TextRasters::LastDrawn(labels[i]).px, drawn[i].px) << labels[i]->text;
    EXPECT_EQ(TextRasters::LastDrawn(labels[i]).w, drawn[i].w) << labels[i]->text;
  }

  // A label that counts: its later values are drawn, not written.
  for (int coins : {10, 20, 30, 40}) {
    labels[0]->text = std::to_string(coins) + " coins";
    Capture();
  }
  EXPECT_EQ(TextRasters::renders(), renders + 4);
  RasterCache::Flush();
  EXPECT_EQ(labelFiles(), kept);

  // A new label that happens to live where an old one did (its token is what tells them apart)
  // is a first picture again, kept on disk.
  labels[0]->renderToken.reset();
  labels[0]->text = "A new screen's title";
  Capture();
  RasterCache::Flush();
  EXPECT_EQ(labelFiles().size(), kept.size() + 1);
  EXPECT_TRUE(log_.empty()) << log_.front();
}

// Every part of a label's look is part of its entry's name: a label that differs from another
// in one of them gets a file of its own, and a later start draws each from its own file.
TEST_F(RasterCacheTest, ALabelThatDiffersInAnyPartOfItsLookHasAnEntryOfItsOwn) {
  ASSERT_TRUE(RasterCache::Open(dir_.string()));
  GameObject* root = Root();
  Layout::Panel(root, "Backdrop", Color::Hex(0x203040));
  const struct {
    const char* what;
    std::function<void(Text*)> change;
    Vector2 size;
  } variants[] = {
      {"the base label", [](Text*) {}, {300, 80}},
      {"another text", [](Text* t) { t->text = "Ready to go"; }, {300, 80}},
      {"another font size", [](Text* t) { t->fontSize = 26; }, {300, 80}},
      {"another box", [](Text*) {}, {320, 80}},
      {"another colour", [](Text* t) { t->color = Color::Hex(0xffd040); }, {300, 80}},
      {"another outline colour", [](Text* t) { t->outlineColor = Color::Hex(0x2040ff); }, {300, 80}},
      {"another outline", [](Text* t) { t->outline = 3; }, {300, 80}},
      {"bold", [](Text* t) { t->bold = !t->bold; }, {300, 80}},
      {"aligned left", [](Text* t) { t->alignment = Text::Align::Left; }, {300, 80}},
  };
  for (size_t i = 0; i < std::size(variants); ++i) {
    Text* t = Layout::Label(root, std::string("Label") + std::to_string(i), "Ready to play now", 30,
                            {0, 560.0f - 130 * i}, variants[i].size, Color::White());
    t->outline = 2;
    variants[i].change(t);
  }
  RgbImage fresh = Capture();
  RasterCache::Flush();
  size_t labels = 0;
  for (auto& [name, bytes] : FilesIn(dir_)) {
    RasterCache::Key key;
    RasterCache::Picture picture;
    std::string why;
    ASSERT_TRUE(RasterCache::KeyOfFileName(name, &key) && RasterCache::Decode(bytes, key, &picture, nullptr, &why))
        << why;
    labels += picture.labelPx > 0;
  }
  EXPECT_EQ(labels, std::size(variants));

  TextRasters::ForgetAll();
  RenderChecks::ForgetPictures();
  const long renders = TextRasters::renders();
  EXPECT_EQ(Capture().rgb, fresh.rgb);
  EXPECT_EQ(TextRasters::renders(), renders);
}

TEST_F(RasterCacheTest, TheFileFormatRefusesEveryDamage) {
  ASSERT_TRUE(RasterCache::Open(dir_.string()));
  Layout::Picture(Root(), "Coin", "art/ui/coin.svg", {100, -100}, {64, 64}, Layout::kTopLeft);
  Capture();
  RasterCache::Flush();
  std::string name, good;
  for (auto& [n, bytes] : FilesIn(dir_))
    if (bytes.size() > good.size()) {
      name = n;
      good = bytes;
    }
  RasterCache::Key key, other = RasterCache::MakeKey("another entry");
  ASSERT_TRUE(RasterCache::KeyOfFileName(name, &key));
  RasterCache::Picture picture;
  std::string why;
  ASSERT_TRUE(RasterCache::Decode(good, key, &picture, nullptr, &why)) << why;
  EXPECT_EQ(RasterCache::EncodePicture(key, picture), good) << "decoding and encoding give the same bytes";

  auto with = [&](size_t at, char c) {
    std::string b = good;
    b[at] = c;
    return b;
  };
  const struct {
    std::string bytes;
    const RasterCache::Key* key;
    const char* reason;
  } cases[] = {
      {good.substr(0, 91), &key, "shorter than its header"},
      {std::string(good.size(), 'A'), &key, "not a raster cache file"},
      {with(20, good[20] ^ 1), &key, "its header does not match its checksum"},
      {good, &other, "it holds another entry"},
      {good.substr(0, good.size() - 1), &key, "its size does not match its header"},
      {good + "x", &key, "its size does not match its header"},
      {with(good.size() - 1, good.back() ^ 1), &key, "its pixels do not match their checksum"},
  };
  for (const auto& c : cases) {
    std::string reason;
    EXPECT_FALSE(RasterCache::Decode(c.bytes, *c.key, &picture, nullptr, &reason)) << c.reason;
    EXPECT_EQ(reason, c.reason);
  }
  // A label entry: its font size comes back with its pixels, and is checked like the rest.
  RasterCache::Picture label;
  label.fullW = picture.pixels->w;
  label.fullH = picture.pixels->h;
  label.labelPx = 37;
  label.pixels.reset(SDL_ConvertSurfaceFormat(picture.pixels.get(), kRenderFormat, 0));
  ASSERT_TRUE(label.pixels);
  const std::string labelFile = RasterCache::EncodePicture(other, label);
  RasterCache::Picture labelBack;
  ASSERT_TRUE(RasterCache::Decode(labelFile, other, &labelBack, nullptr, &why)) << why;
  EXPECT_EQ(labelBack.labelPx, 37);
  EXPECT_EQ(labelBack.pixels->format->format, kRenderFormat);
  EXPECT_EQ(RasterCache::EncodePicture(other, labelBack), labelFile);
  for (int px : {0, -3, 1001}) {
    std::string bad = labelFile;
    std::memcpy(bad.data() + 48, &px, 4);
    EXPECT_FALSE(RasterCache::Decode(Resealed(bad), other, &labelBack, nullptr, &why)) << px;
    EXPECT_EQ(why, "its label entry is malformed") << px;
  }

  RasterCache::Bounds b{true, 1.5f, 2, 30, 40.25f}, back;
  std::string bounds = RasterCache::EncodeBounds(other, b);
  ASSERT_TRUE(RasterCache::Decode(bounds, other, nullptr, &back, &why)) << why;
  EXPECT_EQ(back, b);
  EXPECT_FALSE(RasterCache::Decode(bounds, other, &picture, nullptr, &why)) << "a bounds entry is no picture";
}

TEST_F(RasterCacheTest, AFolderThatCannotBeWrittenLeavesTheCacheOffAndTheGameDrawing) {
  fs::path file = dir_ / "not-a-folder";
  WriteFile(file, "x");
  // The path names an ordinary file, so no folder can be made there.
  EXPECT_FALSE(RasterCache::Open(file.string()));
  EXPECT_FALSE(RasterCache::enabled());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("raster cache off"), std::string::npos);
  if (::geteuid() != 0) {  // root writes into read-only folders
    fs::path ro = dir_ / "read-only";
    fs::create_directories(ro);
    ::chmod(ro.c_str(), 0555);
    // Mode 0555 lets the folder be listed and entered but nothing be created in it.
    EXPECT_FALSE(RasterCache::Open(ro.string()));
    ::chmod(ro.c_str(), 0755);
  }
  BuildScreen();
  RgbImage img = Capture();
  EXPECT_FALSE(BoxOf(img, {0, 0, 0}).empty());
}

TEST_F(RasterCacheTest, WritesWaitWhileHeldAndFollowOnceReleasedOrFlushed) {
  ASSERT_TRUE(RasterCache::Open(dir_.string()));
  const RasterCache::Bounds bounds{true, 1, 2, 3, 4};
  {
    RasterCache::WriteHold hold;
    RasterCache::StoreBounds(RasterCache::MakeKey("held"), bounds);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(FilesIn(dir_).empty()) << "nothing is written while a hold lives";
    RasterCache::Flush();
    EXPECT_EQ(FilesIn(dir_).size(), 1u) << "a flush writes held entries";
    RasterCache::StoreBounds(RasterCache::MakeKey("held again"), bounds);
  }
  RasterCache::Flush();
  EXPECT_EQ(FilesIn(dir_).size(), 2u);
  EXPECT_EQ(RasterCache::LoadBounds(RasterCache::MakeKey("held again")), bounds);
  // Many bytes waiting (this screen's pictures are several megabytes): the writer goes on under
  // a hold rather than dropping pictures.
  {
    RasterCache::WriteHold hold;
    BuildScreen();
    const long writes = RasterCache::writesFinished();
    long before = RenderStats::rasterisations();
    Capture();
    ASSERT_GE(RenderStats::rasterisations() - before, 6);
    EXPECT_TRUE(RasterCache::WaitForWritesForTesting(writes + 1, 60)) << "the writer went on under the hold";
  }
  RasterCache::Flush();
  RenderChecks::ForgetPictures();
  long before = RenderStats::rasterisations();
  Capture();
  EXPECT_EQ(RenderStats::rasterisations(), before) << "every picture reached the disk";
}

// A disk short of space is left to the save and the player's pictures: the cache writes nothing
// (one log line), the screen is drawn all the same, and writing resumes once space is back.
TEST_F(RasterCacheTest, ADiskShortOfSpaceGetsNoEntriesAndOneLogLine) {
  ASSERT_TRUE(RasterCache::Open(dir_.string()));
  RasterCache::SetFreeReserveForTesting(uint64_t{1} << 62);  // more than any disk has
  BuildScreen();
  RgbImage img = Capture();
  RasterCache::Flush();
  RasterCache::ReportProblems();
  EXPECT_TRUE(FilesIn(dir_).empty());
  EXPECT_EQ(RasterCache::bytesOnDisk(), 0u) << "entries never written are not counted";
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("free on the disk"), std::string::npos) << log_[0];
  EXPECT_FALSE(BoxOf(img, {0, 0, 0}).empty());

  RasterCache::SetFreeReserveForTesting(0);
  RasterCache::StoreBounds(RasterCache::MakeKey("space again"), {true, 1, 2, 3, 4});
  RasterCache::Flush();
  EXPECT_EQ(FilesIn(dir_).size(), 1u);
  EXPECT_EQ(RasterCache::bytesOnDisk(), fs::file_size(dir_ / FilesIn(dir_).begin()->first));
}

TEST_F(RasterCacheTest, TheFolderStaysUnderItsBudgetAndLeftoversAreCleared) {
  // Both files are planted before Open, which is the step that clears them.
  WriteFile(dir_ / "0123.ddr.tmp-999-1", "half a write");
  WriteFile(dir_ / "stray.txt", "not ours");
  const size_t budget = 900 * 1024;
  ASSERT_TRUE(RasterCache::Open(dir_.string(), budget));
  EXPECT_FALSE(fs::exists(dir_ / "0123.ddr.tmp-999-1"));
  EXPECT_FALSE(fs::exists(dir_ / "stray.txt"));
  // The eviction count runs on across tests, so only its growth is checked.
  long evicted = RasterCache::evictions();
  BuildScreen();
  Capture();
  RasterCache::Flush();
  uintmax_t total = 0;
  for (auto& e : fs::directory_iterator(dir_)) total += e.file_size();
  EXPECT_LE(total, budget);
  // The cache's own running total must match the real file sizes, or it would evict too early or
  // too late.
  EXPECT_EQ(total, RasterCache::bytesOnDisk());
  // Shows that the screen really overflowed the budget; otherwise staying under it would prove
  // nothing.
  EXPECT_GT(RasterCache::evictions(), evicted);
}

// The whole program, with and without the cache: same dump, same screenshot bytes.
TEST(RasterCacheGame, TheGameRunsTheSameWithAndWithoutItsCache) {
  auto root = FreshTestFolder("dd-raster-cache-game");
  fs::create_directories(root);
  fs::path script = root / "look.dds";
  // All three runs share this script and so write to the same two output files.
  WriteFile(script,
            "wait-active Canvas/Dialog/Card/AcceptBtn\n"
            "tap Canvas/Dialog/Card/AcceptBtn\n"
            "wait-scene LevelSelection 15\n"
            "wait-get FindOpponentPlayer.LetsStartBtn true 10\n"
            "screenshot " + (root / "shot.png").string() + "\n"
            "dump " + (root / "dump.json").string() + "\n"
            "quit\n");
  auto run = [&](const std::string& name) {
    std::ostringstream out, err;
    AppEnvironment env;
    env.out = &out;
    env.err = &err;
    // The runs share one process, so without this the second would draw from memory and never
    // touch its cache folder.
    RenderChecks::ForgetPictures();
    int code = RunDressDuel({"--headless", "--seed", "11", "--data-dir", (root / name).string(), "--script", script.string()}, env);
    EXPECT_EQ(code, 0) << err.str();
    // Both files are read before returning, because the next run overwrites them.
    return std::make_pair(ReadFile(root / "shot.png"), ReadFile(root / "dump.json"));
  };
  auto first = run("fresh");
  const fs::path cache = "Android/data/com.dressduel.game/cache/rasters";
  ASSERT_FALSE(FilesIn(root / "fresh" / cache).empty());
  // A new installation that happens to find the first one's cache.
  fs::create_directories(root / "cached" / cache.parent_path());
  // Only the parent is created beforehand; the copy makes the last folder itself. Saved data is
  // not copied, so this run also starts as a new installation.
  fs::copy(root / "fresh" / cache, root / "cached" / cache);
  long before = RenderStats::rasterisations();
  auto second = run("cached");
  EXPECT_EQ(RenderStats::rasterisations(), before) << "every picture came from the cache";
  // And one whose cache folder is a file: no cache at all.
  fs::create_directories(root / "none" / cache.parent_path());
  WriteFile(root / "none" / cache, "x");
  auto third = run("none");
  // Two missing screenshots would both read as empty and compare equal.
  ASSERT_FALSE(first.first.empty());
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.first, third.first);
  // The dumps agree but for the wall-clock figures they carry.
  auto strip = [](std::string d) {
    // The step sets the position to npos, so the body runs at most once. It cuts from the key up
    // to the next comma or brace: {"realtimeSinceStartup":1.5,"a":2} becomes {,"a":2}, which is
    // good enough for comparing text.
    for (size_t at = d.find("\"realtimeSinceStartup\""); at != std::string::npos; at = std::string::npos) {
      size_t end = d.find_first_of(",}", at);
      d.erase(at, end - at);
    }
    return d;
  };
  EXPECT_EQ(strip(first.second), strip(second.second));
  EXPECT_EQ(strip(first.second), strip(third.second));
  fs::remove_all(root);
}

}  // namespace
