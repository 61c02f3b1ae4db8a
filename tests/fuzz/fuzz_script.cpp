// Fuzzes the automation script, checked and run against the driver's test scene on the virtual
// clock with a frame budget; every failure must name a line. Leans on ScriptRunner and
// tests/automation/DriverScene.h. Lines that write files (screenshot, dump) are left out.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "automation/DriverScene.h"
#include "fuzz/FuzzSupport.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/Files.h"

namespace {
constexpr long kFrameBudget = 1200;  // 20 s of the virtual clock at 60 fps

int Lines(const std::string& text) {
  int n = 1;
  for (char c : text) n += c == '\n';
  return n;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpStorage();
  // Nothing the script does may write a file, wherever its path points.
  Files::SetWriteFault([](const std::string&) { return true; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.find("screenshot") != std::string::npos || text.find("dump") != std::string::npos) return 0;

  Runtime::Init({.headless = true, .fps = 60, .seed = 1});
  driver_test::RegisterScenes();
  fuzz::Check(SceneManager::LoadSceneNow("DriverFirst"), "the test scene did not load");

  long frames = 0;
  ScriptRunner::Options options;
  options.defaultTimeout = 2;
  options.tick = [&frames] {
    if (++frames > kFrameBudget) throw std::runtime_error("frame budget spent");
    Runtime::Tick();
  };
  ScriptResult result = ScriptRunner(options).RunText(text);
  const int lines = Lines(text);
  for (const auto& f : result.failures) {
    fuzz::Check(f.line >= 1 && f.line <= lines, "a failure names no line of the script", f.ToString());
    fuzz::Check(!f.message.empty(), "a failure without a message");
  }
  fuzz::Check(result.commandsRun <= lines, "more commands ran than there are lines");
  Runtime::Shutdown();
  return 0;
}
