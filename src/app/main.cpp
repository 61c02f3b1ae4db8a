// dressduel: the desktop build of the dress-up contest game. Everything happens in RunDressDuel.
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunDressDuel(args, ProcessEnvironment());
}
