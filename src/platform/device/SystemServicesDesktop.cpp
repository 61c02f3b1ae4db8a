// The desktop's system services: xdg-open through posix_spawnp (an argument vector, never a
// shell), reaped on a small thread. Shared and gallery files stay in the emulated storage.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/device/SystemServices.h"
#include "platform/engine/Debug.h"

extern char** environ;

namespace SystemServices {

bool OpenAddress(const std::string& url) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // The opener's chatter stays out of the game's output.
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  std::string prog = "xdg-open";
  std::string arg = url;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) {
    Debug::LogError("cannot open " + url + ": xdg-open could not start (" + std::strerror(rc) + ")");
    return false;
  }
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

void ShareFile(const std::string&) {}

bool SharesItself() { return false; }

void PublishPicture(const std::string&) {}

}  // namespace SystemServices
