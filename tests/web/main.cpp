// Test program entry for the web layer: quiet log, then every test; the pool is shut down
// before exit so no worker outlives the test servers.
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/web/Web.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  Debug::SetQuiet(true);
  const int rc = RUN_ALL_TESTS();
  Web::Shutdown();
  return rc;
}
