// device.json through the program's real start: it is read once per start, every part (the ad
// networks, the ads façade's key, cross-promotion, the consent panel) takes its keys from that
// one reading, and a file that cannot be used is warned about once, not once per reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "ads/MyAdsManager.h"
#include "app/App.h"
#include "platform/engine/Debug.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/storage/DeviceSettings.h"
#include "platform/storage/Files.h"
#include "progress/GameManager.h"
#include "progress/SaveData.h"
#include "promo/PromoSettings.h"
#include "screens/ScreenSettings.h"

namespace fs = std::filesystem;

namespace {

// Past the consent panel into the splash, where the adverts and cross-promotion start.
constexpr const char* kStartScript = R"(wait-active Canvas/Dialog 5
tap Canvas/Dialog/Card/AcceptBtn
wait-scene SplashScreen 10
frames 30
)";

const std::string kFileKey(86, 'k');

class DeviceJsonStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    dir_ = fs::temp_directory_path() /
           ("dd-device-json-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    sink_ = Debug::AddSink([this](LogLevel level, std::string_view line) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (level == LogLevel::Warning && line.find("device.json") != std::string_view::npos)
        warnings_.emplace_back(line);
    });
  }
  void TearDown() override {
    Debug::RemoveSink(sink_);
    ForgetEverything();
    fs::remove_all(dir_);
  }

  static void ForgetEverything() {
    GameManager::ResetForTesting();
    SaveData::ResetForTesting();
    AdNetworkSettings::ResetForTesting();
    PromoSettings::ResetForTesting();
    ScreenSettings::ResetForTesting();
    MyAdsManager::ResetConfiguredKeyForTesting();
  }

  // Starts the program on a data folder holding `deviceJson` and plays past the consent panel;
  // returns how many times device.json was read during the run and the settings' reads after it.
  int StartWith(const std::string& deviceJson) {
    ForgetEverything();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      warnings_.clear();
    }
    // A fresh phone each time, so that every start shows the consent panel.
    fs::remove_all(dir_ / "phone");
    fs::create_directories(dir_ / "phone");
    EXPECT_TRUE(Files::WriteAll((dir_ / "phone" / "device.json").string(), deviceJson));
    const std::string script = (dir_ / "start.dds").string();
    EXPECT_TRUE(Files::WriteAll(script, kStartScript));
    std::ostringstream out, err;
    std::istringstream in;
    AppEnvironment env;
    env.hasDisplay = false;
    env.out = &out;
    env.err = &err;
    env.in = &in;
    const int before = DeviceSettings::ReadCount();
    EXPECT_EQ(RunDressDuel({"--headless", "--seed", "1", "--data-dir", (dir_ / "phone").string(), "--script", script},
                           env),
              0)
        << err.str();
    // Every reader asked after the run still takes this start's reading.
    mode_ = AdNetworkSettings::Current().mode;
    key_ = MyAdsManager::ConfiguredMediationSdkKey();
    rateUs_ = PromoSettings::Current().rateUsLink;
    terms_ = ScreenSettings::Current().termsConditionsLink;
    return DeviceSettings::ReadCount() - before;
  }

  std::vector<std::string> Warnings() {
    std::lock_guard<std::mutex> lock(mutex_);
    return warnings_;
  }

  fs::path dir_;
  int sink_ = 0;
  std::mutex mutex_;
  std::vector<std::string> warnings_;
  AdNetworkSettings::Mode mode_ = AdNetworkSettings::Mode::Fill;
  std::string key_, rateUs_, terms_;
};

TEST_F(DeviceJsonStartTest, EveryPartTakesItsKeysFromTheOneReadingOfTheStart) {
  const std::string text = R"({"ads":{"mode":"nofill"},"mediationSdkKey":")" + kFileKey +
                           R"(","rateUsLink":"https://rate.example/dd","termsConditionsLink":"https://terms.example/dd"})";
  EXPECT_EQ(StartWith(text), 1);
  EXPECT_TRUE(Warnings().empty()) << Warnings().front();
  EXPECT_EQ(mode_, AdNetworkSettings::Mode::NoFill);
  EXPECT_EQ(key_, kFileKey);
  EXPECT_EQ(rateUs_, "https://rate.example/dd");
  EXPECT_EQ(terms_, "https://terms.example/dd");
}

TEST_F(DeviceJsonStartTest, AFileThatCannotBeUsedIsWarnedAboutOnceAndEveryPartKeepsItsBuiltInSettings) {
  struct Case {
    const char* name;
    std::string text;
    const char* warning;
  };
  const Case cases[] = {
      {"not JSON", "{\"rateUsLink\": ", "device.json is not valid JSON"},
      {"not an object", R"(["rateUsLink", "https://rate.example/dd"])", "device.json is not a JSON object"},
      {"nested too deep", "{\"rateUsLink\":\"https://rate.example/dd\",\"x\":" + std::string(100, '[') +
                              std::string(100, ']') + "}",
       "device.json is nested deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StartWith(c.text), 1);
    std::vector<std::string> warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    EXPECT_EQ(mode_, AdNetworkSettings::Mode::Fill);
    EXPECT_EQ(rateUs_, PromoSettings::Defaults().rateUsLink);
    EXPECT_EQ(terms_, ScreenSettings::Defaults().termsConditionsLink);
    EXPECT_NE(key_, kFileKey);
  }
}

TEST_F(DeviceJsonStartTest, AKeyOfTheWrongTypeIsWarnedAboutByItsReaderAndTheOtherKeysStillWork) {
  EXPECT_EQ(StartWith(R"({"rateUsLink": 7, "termsConditionsLink": "https://terms.example/dd", "ads": {"fillRate": 2}})"),
            1);
  std::vector<std::string> warnings = Warnings();
  ASSERT_EQ(warnings.size(), 2u);
  for (const char* part : {"\"ads.fillRate\" is not a number from 0 to 1", "\"rateUsLink\" is not a string"})
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [&](const std::string& w) { return w.find(part) != std::string::npos; }),
              1)
        << part;
  EXPECT_EQ(rateUs_, PromoSettings::Defaults().rateUsLink);
  EXPECT_EQ(terms_, "https://terms.example/dd");
}

}  // namespace
