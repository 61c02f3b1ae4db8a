// The run's command-line settings.
#include "app/AppSettings.h"

AppSettings& AppSettings::Current() {
  static AppSettings settings;
  return settings;
}
