// A remote switch of the cross-promotion catalogue; only the first entry is read.
#pragma once

struct AdsData {
  bool canShowCP = false;  // true allows icons to be downloaded and shown
};
