// Outside inputs the fuzz targets turned up, kept as cases: prefs values beyond 64 bits, catalogue
// prices that are no 32-bit whole number, icons that are no PNG/JPEG or ask for gigabytes of
// pixels. Leans on PlayerPrefs, the catalogue reader and the web layer's image decoder.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "dressup/DressUpContent.h"
#include "platform/codecs/Codecs.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Sprite.h"
#include "platform/web/ImageDecode.h"
#include "web/TinyPng.h"

namespace {

namespace fs = std::filesystem;

class OutsideFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    root_ = fs::temp_directory_path() / ("dd-faults-outside-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    Storage::SetRoot(root_.string());
  }
  void TearDown() override {
    PlayerPrefs::Reload();
    fs::remove_all(root_);
  }
  fs::path root_;
};

TEST_F(OutsideFiles, PrefsKeepOnlyWholeNumbersThatFitIn32Bits) {
  struct Case {
    const char* value;
    bool kept;
    int read;
  };
  const Case cases[] = {
      {"1", true, 1},
      {"-2147483648", true, -2147483648},
      {"2147483647", true, 2147483647},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"9223372036854775807", false, 0},
      // Stored unsigned by the JSON reader; read as signed these once came back as -1 and INT_MIN.
      {"18446744073709551615", false, 0},
      {"18446744071562067968", false, 0},
      {"1.0", false, 0},
      {"\"1\"", false, 0},
      {"true", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    fs::remove_all(root_);
    Storage::SetRoot(root_.string());
    ASSERT_TRUE(Files::WriteAll(PlayerPrefs::FilePath(), std::string("{\"IsFirstTime\": ") + c.value + "}"));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::HasKey("IsFirstTime"), c.kept);
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstTime", 0), c.read);
  }
}

TEST_F(OutsideFiles, ACataloguePriceMustBeAWholeNumberThatFitsIn32Bits) {
  struct Case {
    const char* price;
    bool loads;
  };
  // 1e10 once reached a conversion to int that is undefined (UBSan: outside the range of int).
  const Case cases[] = {{"350", true},         {"0", true},      {"2147483647", true}, {"1e10", false},
                        {"350.5", false},      {"-1e300", false}, {"5000000000", false}, {"\"350\"", false}};
  const std::string assets = (root_ / "assets").string();
  fs::create_directories(assets + "/catalogues");
  const std::string saved = Sprite::AssetDir();
  Sprite::SetAssetDir(assets);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    ASSERT_TRUE(Files::WriteAll(DressUpContentPath("PriceMode"),
                                std::string(R"({"body":"b.svg","layerOrder":["Dress"],"categories":[{"name":"Dress",)") +
                                    R"("items":[{"art":"a.svg","isLocked":true,"coinsUnlock":true,"requiredCoins":)" +
                                    c.price + "}]}],\"backgrounds\":{}}"));
    DressUpContent content;
    std::string error;
    EXPECT_EQ(LoadDressUpContent("PriceMode", content, error), c.loads) << error;
    if (c.loads) {
      EXPECT_EQ(content.categories.at(0).items.at(0).requiredCoins, std::stoll(c.price));
    } else {
      EXPECT_NE(error.find(DressUpContentPath("PriceMode")), std::string::npos) << error;
    }
  }
  Sprite::SetAssetDir(saved);
}

// Catalogues are kept once parsed; whatever happens to the file afterwards, a load gives what the
// file holds now. A rewrite of the same size at once, or one that puts the old times back, would
// keep a stamp of size and times alone; a removed or broken file is an error, not the kept copy.
TEST_F(OutsideFiles, ACatalogueChangedDuringTheRunIsReadAnewNotTakenFromTheKeptCopy) {
  const std::string assets = (root_ / "assets").string();
  fs::create_directories(assets + "/catalogues");
  const std::string saved = Sprite::AssetDir();
  Sprite::SetAssetDir(assets);
  const std::string path = DressUpContentPath("KeptMode");
  auto catalogue = [](const char* art) {
    return std::string(R"({"body":"b.svg","layerOrder":["Dress"],"categories":[{"name":"Dress","items":[{"art":")") +
           art + R"("}]}],"backgrounds":{}})";
  };
  auto load = [](DressUpContent& content, std::string& error) { return LoadDressUpContent("KeptMode", content, error); };
  // Stamps the file an hour old, so that its size and times alone would be trusted.
  auto makeOld = [&] {
    const timespec hourAgo{time(nullptr) - 3600, 0}, times[2] = {hourAgo, hourAgo};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* art;  // null: the load fails
  };
  const Case cases[] = {
      {"unchanged", [] {}, "a1.svg"},
      {"rewritten at once, same size", [&] { ASSERT_TRUE(Files::WriteAll(path, catalogue("a2.svg"))); }, "a2.svg"},
      {"rewritten, same size, old times put back",
       [&] {
         ASSERT_TRUE(Files::WriteAll(path, catalogue("a3.svg")));
         makeOld();
       },
       "a3.svg"},
      {"broken", [&] { ASSERT_TRUE(Files::WriteAll(path, "{\"body\":")); }, nullptr},
      {"removed", [&] { fs::remove(path); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Files::WriteAll(path, catalogue("a1.svg")));
    makeOld();
    DressUpContent content;
    std::string error;
    ASSERT_TRUE(load(content, error)) << error;
    ASSERT_TRUE(load(content, error)) << error;  // the kept copy
    EXPECT_EQ(content.categories.at(0).items.at(0).art, "a1.svg");
    c.change();
    DressUpContent again;
    EXPECT_EQ(load(again, error), c.art != nullptr) << error;
    if (c.art) {
      EXPECT_EQ(again.categories.at(0).items.at(0).art, c.art);
    }
  }
  Sprite::SetAssetDir(saved);
}

// A PNG whose header states the size and whose body is a few bytes of nothing.
std::string PngHeaderOnly(uint32_t w, uint32_t h) {
  std::string ihdr;
  tinypng::Be32(ihdr, w);
  tinypng::Be32(ihdr, h);
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  std::string out("\x89PNG\r\n\x1a\n", 8);
  tinypng::Chunk(out, "IHDR", ihdr);
  tinypng::Chunk(out, "IEND", "");
  return out;
}

// The smallest JPEG frame header: start of image, then a baseline frame of w x h.
std::string JpegHeaderOnly(uint16_t w, uint16_t h) {
  std::string out("\xFF\xD8\xFF\xC0\x00\x11\x08", 7);
  out += static_cast<char>(h >> 8);
  out += static_cast<char>(h & 0xFF);
  out += static_cast<char>(w >> 8);
  out += static_cast<char>(w & 0xFF);
  out += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xFF\xD9", 12);
  return out;
}

// A real 3 x 2 JPEG from the game's own encoder.
std::string SmallJpeg() {
  RgbImage img;
  img.width = 3;
  img.height = 2;
  img.rgb.assign(3 * 2 * 3, 128);
  std::string out;
  EXPECT_TRUE(EncodeJPG(img, 75, out));
  return out;
}

TEST(IconImages, OnlyPngAndJpegOfAtMost1024PixelsASideAreDecoded) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* refusal;  // part of the reason, or nullptr when the image decodes
    int width = 3, height = 2;
  };
  const Case cases[] = {
      {"a small PNG", tinypng::Solid(3, 2, 10, 20, 30), nullptr},
      {"a small JPEG", SmallJpeg(), nullptr},
      {"a PNG of 1024 x 2", tinypng::Solid(1024, 2, 10, 20, 30), nullptr, 1024, 2},
      // Shown at about 200 pixels, a 4096-pixel icon of 65 KB once took 64 MB per decoding step.
      {"a PNG of 1025 x 2", tinypng::Solid(1025, 2, 10, 20, 30), "icons are at most 1024 on each side"},
      {"a PNG header of 2 x 4096", PngHeaderOnly(2, 4096), "2x4096"},
      {"an SVG declaring 30000 x 30000",
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="30000" height="30000"><rect width="30000" height="30000"/></svg>)",
       "not a PNG or JPEG"},
      {"a BMP", std::string("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0", 30),
       "not a PNG or JPEG"},
      {"a PNG header of 20000 x 20000", PngHeaderOnly(20000, 20000), "20000x20000"},
      {"a PNG header of 4097 x 1", PngHeaderOnly(4097, 1), "4097x1"},
      {"a PNG header of 0 x 5", PngHeaderOnly(0, 5), "0x5"},
      {"a JPEG frame of 65535 x 65535", JpegHeaderOnly(65535, 65535), "65535x65535"},
      {"a JPEG cut before its frame header", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10), "not a PNG or JPEG"},
      {"an HTML error page", "<html><body>404</body></html>", "not a PNG or JPEG"},
      // libpng would read such a chunk from an exhausted source for ever.
      {"a PNG whose chunk runs past the end", tinypng::Solid(3, 2, 10, 20, 30).substr(0, 40), "cut short"},
      {"a PNG without its end chunk", PngHeaderOnly(3, 2).substr(0, 33), "cut short"},
      // SDL_image's typed loader still guessed the format and rasterised the SVG at its size.
      {"a JPEG frame header followed by an SVG of 30000 x 30000",
       JpegHeaderOnly(8, 8).substr(0, 21) +
           R"(<svg xmlns="http://www.w3.org/2000/svg" width="30000" height="30000"><rect width="30000" height="30000"/></svg>)",
       "cannot decode image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    auto image = DecodeImage(c.bytes, &why);
    if (!c.refusal) {
      ASSERT_NE(image, nullptr) << why;
      EXPECT_EQ(image->width, c.width);
      EXPECT_EQ(image->height, c.height);
      EXPECT_EQ(image->rgba.size(), static_cast<size_t>(c.width) * c.height * 4);
    } else {
      EXPECT_EQ(image, nullptr);
      EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
    }
  }
  ReleaseDecoderThreadState();
}

}  // namespace
