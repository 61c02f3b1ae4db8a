// Shared set-up of the cross-promotion tests: a fresh runtime ticked by hand, a loopback
// catalogue and icon server whose answers each test sets, and a record of log lines, icon
// requests and onCpLoadedEvent indices.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/storage/Storage.h"
#include "platform/web/Web.h"
#include "promo/CrossPromotionManager.h"
#include "promo/GamesInfo.h"
#include "promo/OpenAddress.h"
#include "promo/PromoSettings.h"
#include "web/LoopbackServer.h"
#include "web/TinyPng.h"

// A catalogue of `count` apps "App0"... with https links, and the switch (omitted when null).
inline std::string MakeCatalogue(int count, const char* adsData = R"([{"canShowCP":true}])") {
  std::string games;
  for (int i = 0; i < count; ++i) {
    if (i) games += ",";
    games += R"({"appVersion":"1.)" + std::to_string(i) + R"(","appName":"App)" + std::to_string(i) +
             R"(","appLink":"https://store.example/app)" + std::to_string(i) + "\"}";
  }
  std::string text = "{\"gamesData\":[" + games + "]";
  if (adsData) text += std::string(",\"adsData\":") + adsData;
  return text + "}";
}

class PromoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    sink_ = Debug::AddSink([this](LogLevel, std::string_view line) {
      std::lock_guard<std::mutex> lock(mutex_);
      logLines.emplace_back(line);
    });
    root_ = std::filesystem::temp_directory_path() / ("dd-promo-" + std::to_string(::getpid()));
    Storage::SetRoot(root_.string());  // no device.json of the developer's own
    Runtime::Init({});
    GamesInfo::ResetForTesting();
    PromoSettings::ResetForTesting();
    CrossPromotionManager::onCpLoadedEvent.Clear();
    CrossPromotionManager::onCpLoadedEvent.Add(this, [this](int index) { events.push_back(index); });
    PromoLinks::SetOpenerForTesting([this](const std::string& url) { opened.push_back(url); });

    srv.server.Get("/crosspromotion-links/main/JsonFile/Zenquill.json",
                   [this](const httplib::Request&, httplib::Response& res) {
                     std::unique_lock<std::mutex> lock(mutex_);
                     ++catalogueHits;
                     const bool stall = stallCatalogue;
                     lock.unlock();
                     if (stall) srv.Stall();
                     lock.lock();
                     res.status = catalogueStatus;
                     res.set_content(catalogue, "application/json");
                   });
    srv.server.Get(R"(/crosspromotion-links/main/Icons/(.*))", [this](const httplib::Request& req,
                                                                     httplib::Response& res) {
      std::unique_lock<std::mutex> lock(mutex_);
      iconPaths.insert(req.path);
      ++iconHits[req.path];
      iconTargets.insert(req.target);
      const std::string name = req.matches[1];
      const bool stall = stalledIcons.count(name) > 0;
      const bool missing = missingIcons.count(name) > 0;
      lock.unlock();
      if (stall) srv.Stall();
      if (missing) {
        res.status = 404;
        return;
      }
      res.set_content(tinypng::Solid(4, 3, 10, 200, 30), "image/png");
    });
    srv.Start();
  }

  void TearDown() override {
    srv.Release();
    Runtime::Shutdown();
    Web::Shutdown();
    Web::ResetTimeoutsForTesting();
    srv.Stop();
    CrossPromotionManager::onCpLoadedEvent.Clear();
    PromoLinks::SetOpenerForTesting(nullptr);
    PromoSettings::ResetForTesting();
    Debug::RemoveSink(sink_);
    std::filesystem::remove_all(root_);
  }

  // A manager on its own object, pointed at the loopback server.
  CrossPromotionManager* AddManager(int maxLoads = 2, const std::string& base = "") {
    CrossPromotionManager::SetBaseAddress(base.empty() ? srv.Url("/") : base);
    auto* go = GameObject::Create("CrossPromotion");
    auto* manager = go->AddComponent<CrossPromotionManager>();
    manager->maxLoads = maxLoads;
    return manager;
  }

  // Lets every download finish and the routines see it: the transfers are real I/O on the
  // worker threads, so wait for them, then tick the virtual clock.
  void Settle() {
    for (int round = 0; round < 6; ++round) {
      ASSERT_TRUE(Web::WaitIdleForTesting(std::chrono::seconds(60)));
      Runtime::Tick();
    }
  }

  // Ticks until pred holds, bounded by wall time (for downloads that are held on purpose). The
  // bound is generous: a loaded two-core machine can take seconds to run a worker.
  bool TickUntil(const std::function<bool()>& pred) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!pred() && std::chrono::steady_clock::now() < until) {
      Runtime::Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
  }

  bool Logged(const std::string& part) {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(logLines.begin(), logLines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  std::set<std::string> IconPaths() {
    std::lock_guard<std::mutex> lock(mutex_);
    return iconPaths;
  }
  static std::string IconPath(const std::string& file) { return "/crosspromotion-links/main/Icons/" + file; }

  LoopbackServer srv;
  std::mutex mutex_;
  // What the server answers.
  std::string catalogue = MakeCatalogue(2);
  int catalogueStatus = 200;
  bool stallCatalogue = false;
  std::set<std::string> stalledIcons, missingIcons;
  // What was seen.
  int catalogueHits = 0;
  std::set<std::string> iconPaths, iconTargets;
  std::map<std::string, int> iconHits;
  std::vector<std::string> logLines;
  std::vector<int> events;
  std::vector<std::string> opened;

 private:
  int sink_ = 0;
  std::filesystem::path root_;
};
