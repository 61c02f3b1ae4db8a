// The start of every test program: the game's scenes and dump sections are registered once, as
// the program's own start registers them, then the tests run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/DumpSections.h"
#include "app/SceneTable.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  RegisterScenes();
  RegisterDumpSections();
  return RUN_ALL_TESTS();
}
