// The challenge screens' event reporter: a plain object created on first use whose four
// operations deliberately send nothing. Leans on nothing.
#pragma once
#include <memory>
#include <string>

class LogEvents {
 public:
  // The stored instance, created on first use.
  static LogEvents& Instance();

  // Each takes the scene name, an identifier ("main_menu_started", ...) and a value; none sends.
  void EventStarted(const std::string& SceneName, const std::string& Identifier, const std::string& value);
  void EventCompleted(const std::string& SceneName, const std::string& Identifier, const std::string& value);
  void EventFailed(const std::string& SceneName, const std::string& Identifier, const std::string& value);
  void Event(const std::string& SceneName, const std::string& Identifier, const std::string& value);

 private:
  static std::unique_ptr<LogEvents> instance;
};
