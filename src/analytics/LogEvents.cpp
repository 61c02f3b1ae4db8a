// The challenge screens' reporter: the calls exist so the challenge screens read as designed; they
// send nothing on purpose.
#include "analytics/LogEvents.h"

std::unique_ptr<LogEvents> LogEvents::instance;

LogEvents& LogEvents::Instance() {
  if (!instance) instance = std::make_unique<LogEvents>();
  return *instance;
}

void LogEvents::EventStarted(const std::string&, const std::string&, const std::string&) {}
void LogEvents::EventCompleted(const std::string&, const std::string&, const std::string&) {}
void LogEvents::EventFailed(const std::string&, const std::string&, const std::string&) {}
void LogEvents::Event(const std::string&, const std::string&, const std::string&) {}
