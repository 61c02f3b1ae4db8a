// Stands in for the bot until its real definition is linked: that one is strong and wins.
#include <cstdio>

#include "app/Autoplay.h"

__attribute__((weak)) int RunAutoplay(const AutoplayOptions&) {
  std::fprintf(stderr, "autoplay is not available yet\n");
  return 1;
}
