// The cross-promotion loader: a screen-object singleton that survives scene loads, downloads the
// catalogue once per run, then the icons of the first `maxLoads` entries, announcing each icon
// through onCpLoadedEvent. Leans on platform/web for the downloads and GamesInfo for the data.
#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class CrossPromotionManager : public Component {
 public:
  using actionCpLoaded = std::function<void(int index)>;

  int maxLoads = 2;        // only entries with an index below this get their icon downloaded
  std::string serverPath;  // address of the icon download being started

  static inline CrossPromotionManager* Instance = nullptr;
  // Raised with the entry's index when its icon is ready. Listeners are (owner, tag) pairs.
  static inline Event<int> onCpLoadedEvent;

  // The static file server's base address (the --promo-base flag); wins over device.json.
  static void SetBaseAddress(const std::string& url);

  std::string TypeName() const override { return "CrossPromotionManager"; }
  void Reflect(Reflector& r) override {
    r.Field("maxLoads", maxLoads);
    r.Field("serverPath", serverPath);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Coroutine FetchCatalogue();
  Coroutine FetchIcon(int index);
};
