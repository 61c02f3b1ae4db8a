// Addresses of cross-promotion: building them below the base, encoding catalogue names,
// deciding which links may be opened, and reading the settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"

#include "platform/ui/Sprite.h"
#include "promo/OpenAddress.h"
#include "promo/PromoAddress.h"
#include "promo/PromoSettings.h"

namespace {

// The base ends in a slash and the fixed path is appended to it. The loopback server in
// PromoFixture answers these same paths, so a change here must be made there too.
TEST(PromoAddress, CatalogueAndIconsHangBelowTheBase) {
  EXPECT_EQ(PromoAddress::CatalogueAddress("https://h.example/owner/"),
            "https://h.example/owner/crosspromotion-links/main/JsonFile/Zenquill.json");
  EXPECT_EQ(PromoAddress::IconAddress("https://h.example/owner/", "Zen"),
            "https://h.example/owner/crosspromotion-links/main/Icons/Zen.png");
}

// Letters, digits and the marks - _ . ~ stay as they are, and the other bytes shown become %XX. In
// "../../secret" the dots remain but both slashes turn into %2F, leaving one segment below Icons.
TEST(PromoAddress, AppNamesCannotChangeThePathOrHost) {
  const std::string base = "http://127.0.0.1:8080/";
  const std::string icons = base + "crosspromotion-links/main/Icons/";
  const std::pair<std::string, std::string> cases[] = {
      {"Velvet Runway", "Velvet%20Runway"},
      {"../../secret", "..%2F..%2Fsecret"},
      {"a?b#c", "a%3Fb%23c"},
      {"@evil.example", "%40evil.example"},
      {"x\\y%41", "x%5Cy%2541"},
      {"Ünï", "%C3%9Cn%C3%AF"},
      {"safe-name_1.2~", "safe-name_1.2~"},
  };
  for (const auto& [name, encoded] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(PromoAddress::IconAddress(base, name), icons + encoded + ".png");
  }
}

TEST(PromoAddress, FileBasesRefuseNamesWithASlash) {
  // curl decodes %2F in file addresses, so encoding alone would not keep such a name in its folder.
  EXPECT_EQ(PromoAddress::IconAddress("file:///games/promo/", "../../etc/x"), std::nullopt);
  // The scheme is matched without regard to case; otherwise a capitalised FILE base would slip
  // past the slash rule.
  EXPECT_EQ(PromoAddress::IconAddress("FILE:///games/promo/", "a/b"), std::nullopt);
  EXPECT_EQ(PromoAddress::IconAddress("file:///games/promo/", "Plain Name"),
            "file:///games/promo/crosspromotion-links/main/Icons/Plain%20Name.png");
}

TEST(PromoAddress, FileAddressesEncodeEachSegment) {
  EXPECT_EQ(PromoAddress::FileAddress("/opt/dress duel/assets/promo"), "file:///opt/dress%20duel/assets/promo");
}

TEST(PromoAddress, OnlyHttpAndHttpsLinksAreWebAddresses) {
  for (const char* yes : {"https://play.example/x", "http://a", "HTTPS://PLAY.EXAMPLE/"}) {
    EXPECT_TRUE(PromoAddress::IsWebAddress(yes)) << yes;
  }
  for (const char* no : {"file:///etc/passwd", "market://details?id=x", "javascript:alert(1)", "https://",
                         "", " https://x", "httpsx://y", "ftp://x", "intent://x#Intent;end"}) {
    EXPECT_FALSE(PromoAddress::IsWebAddress(no)) << no;
  }
}

TEST(PromoLinks, RefusedAddressesNeverReachTheOpener) {
  std::vector<std::string> opened;
  PromoLinks::SetOpenerForTesting([&](const std::string& u) { opened.push_back(u); });
  EXPECT_FALSE(PromoLinks::OpenAddress("file:///etc/passwd"));
  EXPECT_FALSE(PromoLinks::OpenAddress("myapp://open"));
  EXPECT_TRUE(PromoLinks::OpenAddress("https://play.example/a"));
  // The opener refers to the local vector and no fixture resets it here, so it is removed before
  // the test ends.
  PromoLinks::SetOpenerForTesting(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{"https://play.example/a"});
}

TEST(PromoSettings, DefaultsPointAtTheShippedFolderAndMadeUpPages) {
  const PromoSettings d = PromoSettings::Defaults();
  // FileAddress adds no closing slash, so the default base must bring its own for paths to be
  // appended.
  EXPECT_EQ(d.promoBase, PromoAddress::FileAddress(Sprite::AssetDir() + "/promo") + "/");
  for (const std::string* link : {&d.promoAppOneLink, &d.promoAppTwoLink, &d.promoAppThreeLink, &d.moreGamesLink,
                                  &d.rateUsLink, &d.privacyPolicyLink}) {
    EXPECT_TRUE(link->starts_with("https://")) << *link;
  }
}

TEST(PromoSettings, DeviceSettingsOverrideKnownKeysOfTheRightType) {
  PromoSettings s = PromoSettings::Defaults();
  // Values are laid over the struct passed in. The base gains its missing slash, the number given
  // for moreGamesLink is skipped so the default stays, and the unknown key "ads" is ignored.
  PromoSettings::ReadDeviceSettings(
      R"({"promoBase":"http://127.0.0.1:9/owner","rateUsLink":"https://r.example","moreGamesLink":3,"ads":{}})", s);
  EXPECT_EQ(s.promoBase, "http://127.0.0.1:9/owner/");
  EXPECT_EQ(s.rateUsLink, "https://r.example");
  EXPECT_EQ(s.moreGamesLink, PromoSettings::Defaults().moreGamesLink);

  // Text that does not parse leaves the struct as it was.
  PromoSettings kept = PromoSettings::Defaults();
  PromoSettings::ReadDeviceSettings("not json", kept);
  EXPECT_EQ(kept.promoBase, PromoSettings::Defaults().promoBase);
}

TEST(PromoSettings, TheCommandLineBaseWinsOverDeviceJson) {
  const auto root = std::filesystem::temp_directory_path() / ("dd-promo-settings-" + std::to_string(::getpid()));
  // The root comes first, because the settings path written next lies below it.
  Storage::SetRoot(root.string());
  ASSERT_TRUE(Files::WriteAll(Storage::DeviceSettingsPath(), R"({"promoBase":"http://127.0.0.1:1/d","rateUsLink":"https://d.example"})"));
  PromoSettings::ResetForTesting();
  EXPECT_EQ(PromoSettings::Current().promoBase, "http://127.0.0.1:1/d/");
  PromoSettings::ResetForTesting();
  // Set after the reset and before Current is read. It replaces only the base, with the slash
  // added; rateUsLink still comes from the file.
  PromoSettings::SetBaseAddress("http://127.0.0.1:1234/x");
  EXPECT_EQ(PromoSettings::Current().promoBase, "http://127.0.0.1:1234/x/");
  EXPECT_EQ(PromoSettings::Current().rateUsLink, "https://d.example");
  PromoSettings::ResetForTesting();
  std::filesystem::remove_all(root);
}

}  // namespace
