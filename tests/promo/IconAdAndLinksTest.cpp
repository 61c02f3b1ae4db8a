// The icon widget and the fixed links: when an icon shows, what a tap sends and opens, and
// which addresses are refused. The catalogue is filled by hand; nothing is downloaded here.
#include "promo/PromoFixture.h"

#include "analytics/GAManager.h"
#include "platform/engine/DeferredAwake.h"
#include "platform/sdk/Analytics.h"
#include "platform/storage/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "promo/CPScript.h"
#include "promo/IconAd.h"
#include "promo/Links.h"

namespace {

// Adds a hand-filled catalogue, an analytics record and an icon builder to the promo fixture.
// Tests choose a situation by catalogue index: 0 and 1 have both link and icon, 2 lacks the link,
// 3 lacks the icon.
class IconAdTest : public PromoTest {
 protected:
  void SetUp() override {
    // The base set-up starts the runtime and resets GamesInfo, so the object and the catalogue
    // below have to come after it.
    PromoTest::SetUp();
    AnalyticsSdk::ResetForTesting();
    GameObject::Create("GA")->AddComponent<GAManager>();
    icon = std::make_shared<Sprite>();
    icon->name = "App1";
    GamesInfo::Instance() = GamesInfo({{"1", "App0", "https://store.example/app0", icon},
                                       {"1", "App1", "https://store.example/app1", icon},
                                       {"1", "App2", "", icon},
                                       {"1", "App3", "https://store.example/app3", nullptr}},
                                      {{true}});
  }
  void TearDown() override {
    AnalyticsSdk::Shutdown();
    PromoTest::TearDown();
  }

  // An icon widget with every optional reference set; its OnEnable runs once the fields are.
  IconAd* MakeIcon(int index) {
    // Held until the function returns, so OnEnable sees the final iconIndex. Without it OnEnable
    // would run inside AddComponent with index 0, as UnsetReferencesAreSkipped shows.
    DeferredAwake hold;
    auto* go = GameObject::Create("Icon" + std::to_string(index));
    auto* ad = go->AddComponent<IconAd>();
    ad->iconImage = go->AddComponent<Image>();
    ad->iconBtn = go->AddComponent<Button>();
    ad->adIcon = GameObject::Create("Badge", go);
    ad->iconIndex = index;
    Wire(ad->iconBtn, ad, "OpenLink");
    return ad;
  }
  // Reads the button, image and badge, which must all be set, so this cannot be used on a bare
  // widget. A disagreement fails the test but lets it go on with the button's state.
  static bool Shown(const IconAd* ad) {
    const bool btn = ad->iconBtn->interactable, img = ad->iconImage->enabled(), badge = ad->adIcon->activeSelf();
    EXPECT_TRUE(btn == img && img == badge) << "button, image and badge disagree";
    return btn;
  }
  // Switching the object off and on runs OnEnable again, which is when the widget looks at the
  // catalogue.
  static void Reenable(IconAd* ad) {
    ad->gameObject()->SetActive(false);
    ad->gameObject()->SetActive(true);
  }
  std::vector<std::string> SentEvents() {
    std::vector<std::string> out;
    for (const auto& e : AnalyticsSdk::SentEvents()) out.push_back(e.event);
    return out;
  }

  SpritePtr icon;
};

TEST_F(IconAdTest, AnEntryWithLinkAndIconShowsWithItsSprite) {
  IconAd* ad = MakeIcon(1);
  EXPECT_TRUE(Shown(ad));
  EXPECT_EQ(ad->iconImage->sprite, icon);
  EXPECT_EQ(ad->appLink, "https://store.example/app1");
  EXPECT_TRUE(Logged("App1 (Sprite)"));
}

// Every case edits the shared catalogue, builds a fresh widget on it and expects nothing to show
// or open. The catalogue has four entries, so index 4 is the first one past the end.
TEST_F(IconAdTest, TheWidgetStaysHiddenUnlessItsEntryIsShowable) {
  struct Case {
    const char* what;
    int index;
    std::function<void(GamesInfo&)> change;
  };
  const Case cases[] = {
      {"empty catalogue", 0, [](GamesInfo& g) { g = GamesInfo(); }},
      {"switched off", 0, [](GamesInfo& g) { g.adsData = {{false}}; }},
      {"no switch entry", 0, [](GamesInfo& g) { g.adsData.clear(); }},
      {"index past the end", 4, [](GamesInfo&) {}},
      {"negative index", -1, [](GamesInfo&) {}},
      {"icon without link", 2, [](GamesInfo&) {}},
      {"link without icon", 3, [](GamesInfo&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restored at the end of the round. Otherwise the empty catalogue of the first case would
    // stay, and the later cases would pass for the wrong reason.
    GamesInfo saved = GamesInfo::Instance();
    c.change(GamesInfo::Instance());
    IconAd* ad = MakeIcon(c.index);
    EXPECT_FALSE(Shown(ad));
    EXPECT_FALSE(ad->iconBtn->Click());  // a hidden icon cannot be tapped
    EXPECT_TRUE(opened.empty());
    GamesInfo::Instance() = saved;
  }
}

TEST_F(IconAdTest, AnIconArrivingWhileEnabledShowsAtTheNextEnable) {
  IconAd* ad = MakeIcon(3);
  EXPECT_FALSE(Shown(ad));
  GamesInfo::Instance().gamesData[3].appIcon = icon;
  // New data alone does not change a widget that is already enabled; only the re-enable below
  // picks up the sprite.
  EXPECT_FALSE(Shown(ad));
  Reenable(ad);
  EXPECT_TRUE(Shown(ad));
  GamesInfo::Instance().adsData = {{false}};  // switched off later in the run: hidden again
  Reenable(ad);
  EXPECT_FALSE(Shown(ad));
}

// There is no DeferredAwake here, so OnEnable runs during AddComponent and must fill appLink
// although image, button and badge are null. With no button to tap, OpenLink is called directly.
TEST_F(IconAdTest, UnsetReferencesAreSkipped) {
  IconAd* ad = GameObject::Create("Bare")->AddComponent<IconAd>();  // index 0, nothing set
  EXPECT_EQ(ad->appLink, "https://store.example/app0");
  ad->OpenLink();
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app0"});
}

TEST_F(IconAdTest, ATapSendsTheClickEventBeforeOpeningTheStorePage) {
  IconAd* ad = MakeIcon(1);
  std::vector<std::string> sentAtOpen;
  // Replaces the fixture's opener, so it must fill `opened` itself. It also copies the events sent
  // up to that moment: had the page opened first, sentAtOpen would be empty.
  PromoLinks::SetOpenerForTesting([&](const std::string& url) {
    sentAtOpen = SentEvents();
    opened.push_back(url);
  });
  ASSERT_TRUE(ad->iconBtn->Click());
  EXPECT_EQ(sentAtOpen, std::vector<std::string>{"CrossPromotionIconClick:1"});
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app1"});
}

// Such a link is not empty, so the icon still shows and the tap is still accepted; the refusal
// comes when the address is about to be opened.
TEST_F(IconAdTest, CatalogueLinksThatAreNotWebAddressesAreRefused) {
  for (const char* link : {"file:///etc/passwd", "market://details?id=x", "javascript:alert(1)"}) {
    SCOPED_TRACE(link);
    GamesInfo::Instance().gamesData[1].appLink = link;
    IconAd* ad = MakeIcon(1);
    ASSERT_TRUE(Shown(ad));
    ASSERT_TRUE(ad->iconBtn->Click());
    EXPECT_TRUE(opened.empty());
    // Log lines pile up over the loop, but the message quotes the link, so a line from an earlier
    // round cannot satisfy this check.
    EXPECT_TRUE(Logged(std::string("Not opening \"") + link + "\": only http and https addresses are opened"));
  }
}

TEST_F(IconAdTest, FixedLinksOpenTheirSettingsAndSendNoEvent) {
  // Only rateUsLink is overridden, so RateUs must open the file's address while the other five
  // operations keep their defaults.
  ASSERT_TRUE(Files::WriteAll(Storage::DeviceSettingsPath(), R"({"rateUsLink":"https://rate.example/dd"})"));
  // Drops settings already read, so that the next use reads the file just written.
  PromoSettings::ResetForTesting();
  const PromoSettings defaults = PromoSettings::Defaults();
  auto* go = GameObject::Create("Links");
  auto* cp = go->AddComponent<CPScript>();
  auto* links = go->AddComponent<Links>();
  const std::tuple<Component*, const char*, std::string> cases[] = {
      {cp, "CPOne", defaults.promoAppOneLink},
      {cp, "CPTwo", defaults.promoAppTwoLink},
      {cp, "CPThree", defaults.promoAppThreeLink},
      {links, "MoreGames", defaults.moreGamesLink},
      {links, "RateUs", "https://rate.example/dd"},
      {links, "PrivacyPolicy", defaults.privacyPolicyLink},
  };
  for (const auto& [target, op, expected] : cases) {
    SCOPED_TRACE(op);
    opened.clear();
    const OpTable::Fn* fn = target->Ops()->Find(op);  // the same table buttons are wired through
    ASSERT_NE(fn, nullptr);
    (*fn)(*target, "");
    EXPECT_EQ(opened, std::vector<std::string>{expected});
  }
  // Checked once after all six operations. SetUp has created the GAManager here too, just as for
  // the icon tests that do record an event.
  EXPECT_TRUE(SentEvents().empty());
}

}  // namespace
