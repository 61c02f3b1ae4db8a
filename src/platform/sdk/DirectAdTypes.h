// Small value types of the simulated direct ad network: errors, paid values, rewards, banner
// sizes and positions, orientations, the initialisation status and the record of calls.
// Plain data; the network's behaviour lives in DirectAds and the ad objects.
#pragma once
#include <string>
#include <vector>

struct DirectAdError {
  int code = 0;  // 0 internal, 1 invalid request, 2 network, 3 no fill; show: 10 not ready,
                 // 11 already shown, 12 another ad on screen, 13 could not be displayed
  std::string domain = "sim.direct";
  std::string message;
  const std::string& GetMessage() const { return message; }
};

// A paid event: `value` in millionths of the currency unit.
struct DirectAdValue {
  std::string currencyCode = "USD";
  long long value = 0;
};

struct DirectReward {
  std::string type;
  double amount = 0;
};

enum class DirectAdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class DirectScreenOrientation { Portrait, Landscape };

struct DirectAdSize {
  static constexpr int FullWidth = -1;  // "as wide as the screen"
  int width = 320;
  int height = 50;
  // The banner size for the current (portrait) orientation at `width` logical units, or at the
  // screen's width when given FullWidth.
  static DirectAdSize AnchoredAdaptiveBannerSizeForCurrentOrientation(int width) {
    const int w = width == FullWidth ? 720 : width;
    int h = w * 5 / 32;
    h = h < 50 ? 50 : (h > 112 ? 112 : h);
    return {w, h};
  }
};

struct DirectInitializationStatus {
  bool ready = true;
};

// One call made to the direct network, in order (tests and diagnostics read these).
struct DirectCall {
  std::string op;  // "Initialize", "CreateInterstitial", "LoadInterstitial", "ShowRewarded", ...
  std::string adUnitId;
  std::vector<std::string> keywords;  // of the request, for loads
  double gameTime = 0;
  bool nonPersonalized = false;  // the request asked for non-personalised adverts
};
