// Reading the cross-promotion catalogue: overwrite in place, and bad files changing nothing.
#include <gtest/gtest.h>

#include "promo/GamesInfo.h"

namespace {

// Lays JSON texts over a catalogue that already has contents and checks what is replaced, kept or
// refused. The reading tests start from the same two games and one open switch, values that differ
// from the defaults, so a kept entry can be told from a fresh one. A refused text has to give both
// a reason and an untouched catalogue. The shared instance is tested apart and needs a reset
// first, since it outlives a single test.
GamesInfo TwoAppsOneSwitch() {
  return GamesInfo({{"1.0", "Old", "https://old.example/app", nullptr}, {"2.0", "Older", "", nullptr}},
                   {{true}});
}

TEST(CatalogueReading, PresentKeysReplaceAbsentKeysKeepUnknownKeysAreIgnored) {
  GamesInfo info = TwoAppsOneSwitch();
  std::string error;
  ASSERT_TRUE(info.OverwriteFromJson(R"({"gamesData":[{"appName":"New","appLink":"https://a.example","extra":1}],
                                          "somethingElse":{"x":[1,2]}})",
                                     &error))
      << error;
  // The list is replaced as a whole and not merged: two records become one.
  ASSERT_EQ(info.gamesData.size(), 1u);
  EXPECT_EQ(info.gamesData[0].appName, "New");
  EXPECT_EQ(info.gamesData[0].appLink, "https://a.example");
  EXPECT_EQ(info.gamesData[0].appVersion, "");  // a new record: absent members take defaults
  ASSERT_EQ(info.adsData.size(), 1u);           // absent key: list kept
  EXPECT_TRUE(info.adsData[0].canShowCP);

  ASSERT_TRUE(info.OverwriteFromJson(R"({"adsData":[{"canShowCP":false},{"canShowCP":true}]})", &error));
  EXPECT_EQ(info.gamesData.size(), 1u);
  EXPECT_FALSE(info.CanShowCP());  // only the first entry decides
  // An empty list counts as present, so it replaces the old one, and with no first entry the
  // answer is no.
  ASSERT_TRUE(info.OverwriteFromJson(R"({"adsData":[]})", &error));
  EXPECT_FALSE(info.CanShowCP());
}

TEST(CatalogueReading, ANewListDropsIconsOfTheOldRecords) {
  GamesInfo info = TwoAppsOneSwitch();
  info.gamesData[0].appIcon = std::make_shared<Sprite>();
  std::string error;
  // The new record has the same name as the old one, yet the icon is gone: records are not matched
  // by name.
  ASSERT_TRUE(info.OverwriteFromJson(R"({"gamesData":[{"appName":"Old"}]})", &error));
  EXPECT_EQ(info.gamesData[0].appIcon, nullptr);
}

TEST(CatalogueReading, BadFilesLeaveTheCatalogueUnchangedAndSayWhy) {
  struct Case {
    const char* text;
    const char* why;
  };
  // The reason gives the place with an index from zero, so the 7 after one good record is
  // gamesData[1]. In the case with an empty gamesData and a bad adsData, a reader that applied
  // members as it went would already have dropped both games.
  const Case cases[] = {
      {"", "not valid JSON"},
      {"{\"gamesData\":[", "not valid JSON"},
      {"<html>404</html>", "not valid JSON"},
      {"[1,2]", "array, not an object"},
      {"\"text\"", "string, not an object"},
      {R"({"gamesData":{"appName":"x"}})", "gamesData is object, not an array"},
      {R"({"gamesData":[{"appName":"x"},7]})", "gamesData[1] is number, not an object"},
      {R"({"gamesData":[{"appName":5}]})", "gamesData[0].appName is number, not a string"},
      {R"({"gamesData":[{"appLink":null}]})", "gamesData[0].appLink is null, not a string"},
      {R"({"gamesData":[{"appVersion":["1"]}]})", "gamesData[0].appVersion is array, not a string"},
      {R"({"gamesData":[],"adsData":[{"canShowCP":"true"}]})", "adsData[0].canShowCP is string, not a boolean"},
      {R"({"adsData":true})", "adsData is boolean, not an array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GamesInfo info = TwoAppsOneSwitch();
    std::string error;
    EXPECT_FALSE(info.OverwriteFromJson(c.text, &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    ASSERT_EQ(info.gamesData.size(), 2u);  // a later valid member must not have been applied either
    EXPECT_EQ(info.gamesData[0].appName, "Old");
    EXPECT_TRUE(info.CanShowCP());
  }
}

TEST(CatalogueReading, TheInstanceStartsWithTwoEmptyLists) {
  GamesInfo::ResetForTesting();
  EXPECT_TRUE(GamesInfo::Instance().gamesData.empty());
  EXPECT_TRUE(GamesInfo::Instance().adsData.empty());
  EXPECT_EQ(&GamesInfo::Instance(), &GamesInfo::Instance());
}

}  // namespace
