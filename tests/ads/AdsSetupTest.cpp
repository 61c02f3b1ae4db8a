// The façade's life as a singleton, its start-up order, the test/live switch, the ad request,
// the SDK key setting, the screen-object factory and the framework's empty Kite_AdsManager.
#include <map>

#include "ads/Kite_AdsManager.h"
#include "AdsFixture.h"
#include "platform/engine/DeferredAwake.h"

namespace {

// Collects registered fields as text (what the driver's `get` and `dump` can reach).
class FieldCollector : public Reflector {
 public:
  // Keyed by field name, so two snapshots compare with == whatever order the fields were
  // registered in, and a name registered twice keeps its last value.
  std::map<std::string, std::string> values;
  void Field(const char* n, int& v) override { values[n] = std::to_string(v); }
  void Field(const char* n, bool& v) override { values[n] = v ? "true" : "false"; }
  void Field(const char* n, float& v) override { values[n] = std::to_string(v); }
  void Field(const char* n, std::string& v) override { values[n] = v; }
  // Objects, references and records are kept as fixed markers, so a comparison of two snapshots
  // shows that such a field is registered but not that its target or contents changed.
  void Object(const char* n, GameObject*) override { values[n] = "object"; }
  void Ref(const char* n, Component*) override { values[n] = "ref"; }
  void Record(const char* n, const std::function<void(Reflector&)>&) override { values[n] = "record"; }
};

std::map<std::string, std::string> Fields(MyAdsManager& m) {
  FieldCollector c;
  m.Reflect(c);
  return c.values;
}

// Reduces the recorded calls to their operation names in call order. Comparing the whole list then
// catches a wrong order, a missing call and an extra call at once.
std::vector<std::string> Ops(const std::vector<MediationCall>& calls) {
  std::vector<std::string> out;
  for (const auto& c : calls) out.push_back(c.op);
  return out;
}
std::vector<std::string> Ops(const std::vector<DirectCall>& calls) {
  std::vector<std::string> out;
  for (const auto& c : calls) out.push_back(c.op);
  return out;
}

TEST_F(AdsTest, ASecondFacadeInALaterSceneDestroysItselfAndEveryOperationReachesTheFirst) {
  // The first scene's layout creates the façade; loading that scene again brings a copy.
  SceneManager::Register("First", [] { CreateAdsManagerObject(); });
  SceneManager::Register("Next", [] {});
  SceneManager::LoadSceneNow("First");
  MyAdsManager* first = MyAdsManager::instance;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->scene(), &SceneManager::PersistentScene());
  // A frame passes before the scenes change so that the first façade has contacted the networks;
  // the single InitializeSdk call counted below is then its own.
  Runtime::Tick();
  SceneManager::LoadSceneNow("Next");
  SceneManager::LoadSceneNow("First");
  Runtime::Tick();
  EXPECT_EQ(MyAdsManager::instance, first);
  EXPECT_EQ(MyAdsManager::Instance(), first);
  EXPECT_EQ(FindObjectsOfType<MyAdsManager>(true).size(), 1u);
  EXPECT_EQ(MediationNetwork::CountCalls("InitializeSdk"), 1) << "the copy started nothing";
  StartUp(first);
  EXPECT_TRUE(first->isDirectInitialized);
}

TEST_F(AdsTest, InstanceFindsAFacadeThatHasNotRegisteredAndKeepsItAcrossLoads) {
  EXPECT_EQ(MyAdsManager::Instance(), nullptr) << "no façade in any loaded scene";
  DeferredAwake holdAwake;  // the object exists but its Awake has not run yet
  GameObject* obj = GameObject::Create("AdsManager");
  MyAdsManager* m = obj->AddComponent<MyAdsManager>();
  // While Awake is held back the static pointer is null, so Instance() has to search for the
  // object. It must also move the object to the persistent scene, where a scene load leaves it
  // alone.
  EXPECT_EQ(MyAdsManager::instance, nullptr);
  EXPECT_EQ(MyAdsManager::Instance(), m);
  EXPECT_EQ(obj->scene(), &SceneManager::PersistentScene());
}

TEST_F(AdsTest, TestAdsUseSampleAndPlaceholderUnitsAndLeaveTheRestAlone) {
  // adsType is set after LiveUnits has filled in the configured units, so a substitution shows up
  // as a change. DirectAppOpenId gets its own value, ending in 3333, so it cannot be mistaken for
  // one of the others.
  MyAdsManager* m = MakeManager([](MyAdsManager& a) {
    LiveUnits(a, "ca-app-pub-1111/2222");
    a.adsType = AdsType::TestAds;
    a.DirectAppOpenId = "ca-app-pub-1111/3333";
    a.mediationBannerPosition = MediationBannerPosition::BottomCenter;
    a.DirectBannerPosition = DirectAdPosition::Bottom;
  });
  const std::string key = m->MediationSdkKey;
  Runtime::Tick();
  // The first six rows must be replaced, and the last three must keep the values set above.
  const std::pair<std::string, std::string> expected[] = {
      {"DirectBannerId", "ca-app-pub-3940256099942544/6300978111"},
      {"DirectInterstitialID", "ca-app-pub-3940256099942544/1033173712"},
      {"DirectRVId", "ca-app-pub-3940256099942544/5224354917"},
      {"InterstitialAdUnitId", "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE"},
      {"RewardedAdUnitId", "ENTER_REWARD_AD_UNIT_ID_HERE"},
      {"BannerAdUnitId", "ENTER_BANNER_AD_UNIT_ID_HERE"},
      {"DirectAppOpenId", "ca-app-pub-1111/3333"},
      {"mediationBannerPosition", std::to_string(static_cast<int>(MediationBannerPosition::BottomCenter))},
      {"DirectBannerPosition", std::to_string(static_cast<int>(DirectAdPosition::Bottom))},
  };
  // Not const, because operator[] inserts an empty string for a name that was not registered; the
  // comparison then fails with that name as its message.
  auto fields = Fields(*m);
  for (const auto& [name, value] : expected) EXPECT_EQ(fields[name], value) << name;
  EXPECT_EQ(m->MediationSdkKey, key);
  StartUp(m);
  // The load calls carry the sample units, which shows that the substitution came before the first
  // request was sent.
  EXPECT_EQ(DirectAds::CountCalls("LoadInterstitial", "ca-app-pub-3940256099942544/1033173712"), 1);
  EXPECT_EQ(DirectAds::CountCalls("LoadRewarded", "ca-app-pub-3940256099942544/5224354917"), 1);
  EXPECT_EQ(DirectAds::LastKeywords(), std::vector<std::string>{"dress-duel-test-ad"});
}

TEST_F(AdsTest, LiveAdsKeepTheConfiguredUnitsAndLaterSwitchesChangeNothing) {
  MyAdsManager* m = MakeManager([](MyAdsManager& a) { LiveUnits(a, "ca-app-pub-1111/2222"); });
  Runtime::Tick();
  m->adsType = AdsType::TestAds;  // after the first frame: no effect on the units
  StartUp(m);
  EXPECT_EQ(m->InterstitialAdUnitId, kLiveInterstitial);
  EXPECT_EQ(m->DirectInterstitialID, "ca-app-pub-1111/2222");
  EXPECT_EQ(MediationNetwork::CountCalls("LoadInterstitial", kLiveInterstitial), 1);
  EXPECT_EQ(DirectAds::CountCalls("LoadInterstitial", "ca-app-pub-1111/2222"), 1);
  // The request follows the switch as it stands when a request is built.
  EXPECT_EQ(DirectAds::LastKeywords(), std::vector<std::string>{"dress-duel-test-ad"});
  m->adsType = AdsType::LiveAds;
  // A new request has to be built here, since LastKeywords reports the last one and the start-up
  // request was built in test mode.
  m->RequestRewardedAd();
  EXPECT_TRUE(DirectAds::LastKeywords().empty()) << "live requests carry nothing";
}

TEST_F(AdsTest, StartUpContactsBothNetworksInOrder) {
  MyAdsManager* m = MakeManager();
  // One frame is enough to send the initialization calls, but no completion has been handled yet,
  // so neither list holds a load.
  Runtime::Tick();
  EXPECT_EQ(Ops(MediationNetwork::Calls()), (std::vector<std::string>{"SetSdkKey", "SetUserId", "InitializeSdk"}));
  EXPECT_EQ(Ops(DirectAds::Calls()), (std::vector<std::string>{"SetAppPauseOnFullScreenAds", "Initialize"}));
  EXPECT_TRUE(DirectAds::appPauseOnFullScreenAds());
  EXPECT_EQ(MediationNetwork::userId(), "USER_ID");
  StartUp(m);
  // The full list is compared again, so a second initialization would fail the test as surely as a
  // missing load. The key and the user id come before InitializeSdk, and the loads wait for its
  // completion.
  EXPECT_EQ(Ops(MediationNetwork::Calls()),
            (std::vector<std::string>{"SetSdkKey", "SetUserId", "InitializeSdk", "LoadInterstitial", "LoadRewardedAd",
                                      "CreateBanner", "SetBannerBackgroundColor", "ShowBanner"}));
  EXPECT_EQ(Ops(DirectAds::Calls()), (std::vector<std::string>{"SetAppPauseOnFullScreenAds", "Initialize",
                                                                "CreateInterstitial", "LoadInterstitial",
                                                                "CreateRewarded", "LoadRewarded"}));
  EXPECT_EQ(CountLog("Mediation SDK initialized"), 1) << "written whatever isDebugLog";
  EXPECT_FALSE(m->isDebugLog);
}

TEST_F(AdsTest, TheDirectContinuationWaitsForTheMainThreadExecutor) {
  MyAdsManager* m = MakeManager();
  bool completedBeforeFlag = false;
  // Runs as the direct network's completion is delivered, before the executor's frame.
  Runtime::RunUntil([&] { return DirectAds::IsInitialized(); }, 5);
  // The network already reports itself initialized while the façade's flag is still false, so the
  // two states cannot stand in for each other.
  completedBeforeFlag = !m->isDirectInitialized;
  EXPECT_TRUE(completedBeforeFlag);
  ASSERT_TRUE(RunUntil([m] { return m->isDirectInitialized; }, 0.1));
}

TEST_F(AdsTest, TheMediationKeyComesFromDeviceJsonOnlyInTheRightFormAndIsNeverShown) {
  // The three rejected or missing settings below must fall back to this key.
  const std::string built = MyAdsManager::ConfiguredMediationSdkKey();
  EXPECT_TRUE(MediationNetwork::IsSdkKeyForm(built));
  const std::string mine(86, 'k');
  struct Case {
    std::string json;
    std::string expected;
  };
  // The cases are a key of the right length, one that is too short, a value of the wrong type and
  // a file without the entry. The last one also leaves a file with no key behind for the façade
  // made after the loop.
  const Case cases[] = {
      {R"({"mediationSdkKey": ")" + mine + "\"}", mine},
      {R"({"mediationSdkKey": "too-short"})", built},
      {R"({"mediationSdkKey": 42})", built},
      {R"({"ads": {"mode": "fill"}})", built},
  };
  for (const Case& c : cases) {
    WriteDeviceJson(c.json);
    // The key is reset after each file is written, so that the lookup is made afresh and does not
    // repeat the previous case's answer.
    MyAdsManager::ResetConfiguredKeyForTesting();
    EXPECT_EQ(MyAdsManager::ConfiguredMediationSdkKey(), c.expected) << c.json;
  }
  EXPECT_TRUE(LogContains("\"mediationSdkKey\" is not 86 letters"));
  EXPECT_FALSE(LogContains("too-short"));
  MyAdsManager* m = MakeManager();
  EXPECT_EQ(m->MediationSdkKey, built);
  m->isDebugLog = true;
  StartUp(m);
  Runtime::RunFor(3);
  EXPECT_FALSE(LogContains(built)) << "the key never reaches the log";
  EXPECT_EQ(Fields(*m).count("MediationSdkKey"), 0u) << "nor the driver's get and dump";
}

TEST_F(AdsTest, OnApplicationPauseChangesNothing) {
  MyAdsManager* m = MakeManager();
  StartUp(m);
  // Taken once start-up is over. No frame runs between this snapshot and the checks, so a
  // difference could come only from the two pause calls.
  const auto before = Fields(*m);
  const size_t mediationCalls = MediationNetwork::Calls().size(), directCalls = DirectAds::Calls().size();
  m->OnApplicationPause(true);
  m->OnApplicationPause(false);
  EXPECT_EQ(Fields(*m), before);
  EXPECT_EQ(MediationNetwork::Calls().size(), mediationCalls);
  EXPECT_EQ(DirectAds::Calls().size(), directCalls);
  EXPECT_FALSE(FullScreenUp()) << "no app-open advert on return";
}

TEST_F(AdsTest, TheFactoryWiresTheSevenListenerListsToTheirHandlers) {
  MyAdsManager* m = MakeManager();
  EXPECT_EQ(m->gameObject()->name, "AdsManager");
  EXPECT_EQ(m->adsType, AdsType::TestAds);
  struct Case {
    MyAdsManager::ListenerList* list;
    std::function<bool()> effect;
  };
  const Case cases[] = {
      {&m->OnDirectInterstitialLoadedEvent, [m] { return m->isDirectInterstitialAvailable; }},
      {&m->OnRewardedLoadedEvent, [m] { return m->isDirectRewardedAvailable; }},
      {&m->OnBannerAdLoadEvent, [m] { return m->isDirectBannerLoaded; }},
  };
  for (const Case& c : cases) {
    // Exactly one listener, because a handler wired twice would run twice for each event and still
    // pass the check of its effect.
    EXPECT_EQ(c.list->Count(), 1u);
    c.list->Invoke();
    EXPECT_TRUE(c.effect());
  }
  for (auto* list : {&m->OnDirectInterstitialClosedEvent, &m->OnUserEarnedRewardEvent, &m->OnRewardedClosedEvent,
                     &m->OnBannerAdFailToLoadEvent})
    EXPECT_EQ(list->Count(), 1u);
  m->OnBannerAdFailToLoadEvent.Invoke();
  EXPECT_EQ(m->bannerRetryCount, 1) << "reaches OnDirectBannerAdFailToLoad";
  // The loop above left this flag true through the loaded list, so finding it false shows that the
  // closed handler ran.
  m->OnDirectInterstitialClosedEvent.Invoke();
  EXPECT_FALSE(m->isDirectInterstitialAvailable) << "reaches OnInterstitialClosed";
  // Ops() here is the façade's own lookup of operations by name, not the helper at the top of the
  // file.
  for (const char* op : {"ShowInterstitialAds", "ShowRewardedVideos", "ShowBanner", "HideBanner", "RequestBannerView",
                         "DestroyBannerAd", "LoadAppOpenAd", "ShowAppOpenAdIfAvailable", "IsRewardedAvailable"})
    EXPECT_NE(m->Ops()->Find(op), nullptr) << op;
}

TEST_F(AdsTest, KiteAdsManagerDoesNothing) {
  MyAdsManager* m = MakeManager();
  StartUp(m);
  // Counted after StartUp so that its traffic is left out. No frame runs before the checks, so
  // they cover what the five calls do at once.
  const size_t mediationCalls = MediationNetwork::Calls().size(), directCalls = DirectAds::Calls().size();
  const size_t lines = log.size();
  Kite_AdsManager::ShowInterstitial(3, "LevelSelection");
  Kite_AdsManager::ShowRewardedVideo(4, "LevelSelection");
  Kite_AdsManager::ShowBanner(5, "MainMenu");
  Kite_AdsManager::HideBanner();
  Kite_AdsManager::RemoveAdvertisements();
  EXPECT_EQ(MediationNetwork::Calls().size(), mediationCalls);
  EXPECT_EQ(DirectAds::Calls().size(), directCalls);
  EXPECT_EQ(log.size(), lines);
  EXPECT_FALSE(FullScreenUp());
}

}  // namespace
