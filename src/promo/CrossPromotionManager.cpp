// Catalogue and icon downloads of cross-promotion, as timed routines on the main thread.
// Leans on WebRequest (worker threads) and Sprite::FromPixels for the icons.
#include "promo/CrossPromotionManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Sprite.h"
#include "platform/web/WebRequest.h"
#include "promo/GamesInfo.h"
#include "promo/PromoAddress.h"
#include "promo/PromoSettings.h"

void CrossPromotionManager::SetBaseAddress(const std::string& url) { PromoSettings::SetBaseAddress(url); }

void CrossPromotionManager::Awake() {
  if (!Instance) {
    Instance = this;
  } else {
    GameObject::Destroy(gameObject());
  }
  GameObject::DontDestroyOnLoad(gameObject());
}

void CrossPromotionManager::Start() {
  if (Instance != this) return;  // a copy on its way out never downloads
  GamesInfo::Instance();
  StartCoroutine(FetchCatalogue(), "FetchCatalogue");
}

void CrossPromotionManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

Coroutine CrossPromotionManager::FetchCatalogue() {
  const std::string base = PromoSettings::Current().promoBase;
  const std::string address = PromoAddress::CatalogueAddress(base);
  auto request = WebRequest::GetText(address);
  // The routine's local keeps the request alive; the wait captures only a raw pointer.
  WebRequest* pending = request.get();
  co_await WaitUntil([pending] { return pending->isDone(); });

  if (request->result() == WebResult::Success) {
    const std::string& text = request->text();
    Debug::Log(text);
    GamesInfo& info = GamesInfo::Instance();
    std::string why;
    if (!info.OverwriteFromJson(text, &why)) {
      Debug::LogWarning("Cross-promotion catalogue " + address + " was not read: " + why +
                        "; the catalogue stays as it was and no icon is fetched");
      co_return;
    }
    if (info.adsData.empty() || !info.adsData.front().canShowCP) co_return;
    for (int index = 0; index < static_cast<int>(info.gamesData.size()); ++index) {
      if (index >= maxLoads) continue;
      const std::string& name = info.gamesData[index].appName;
      auto icon = PromoAddress::IconAddress(base, name);
      if (!icon) {
        Debug::LogWarning("Cross-promotion icon of \"" + name + "\" is not fetched: the name holds a '/'");
        continue;
      }
      serverPath = *icon;
      // Runs at once up to its first wait, so it takes serverPath before the loop moves on.
      StartCoroutine(FetchIcon(index), "FetchIcon");
    }
  } else if (request->result() == WebResult::ConnectionError || request->result() == WebResult::ProtocolError) {
    Debug::Log(request->error());
  }
}

Coroutine CrossPromotionManager::FetchIcon(int index) {
  auto request = WebRequest::GetTexture(serverPath);
  WebRequest* pending = request.get();
  co_await WaitUntil([pending] { return pending->isDone(); });

  if (request->result() == WebResult::Success) {
    auto& games = GamesInfo::Instance().gamesData;
    if (index >= static_cast<int>(games.size())) co_return;  // the catalogue was replaced meanwhile
    games[index].appIcon = Sprite::FromPixels(games[index].appName, request->texture());
    if (onCpLoadedEvent.HasListeners()) onCpLoadedEvent.Raise(index);
  } else if (request->result() == WebResult::ConnectionError || request->result() == WebResult::ProtocolError) {
    Debug::Log(request->error());
  }
}
