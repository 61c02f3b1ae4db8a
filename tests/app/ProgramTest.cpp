// The built dressduel binary itself: exit codes and messages as a shell sees them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Outcome {
  int code = -1;
  std::string output;
};

Outcome RunProgram(const std::string& args) {
  std::string bin = std::string(DD_BINARY_DIR) + "/src/dressduel";
  Outcome o;
  if (!std::filesystem::exists(bin)) return o;
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + bin + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return o;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) o.output.append(buf.data(), n);
  int status = pclose(p);
  o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

TEST(ProgramTest, AWrongFlagExitsTwoWithAHint) {
  Outcome o = RunProgram("--bogus");
  if (o.code == -1) GTEST_SKIP() << "dressduel is not built";
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.output, "dressduel: unknown flag --bogus\nrun dressduel --help for the flags\n");
}

TEST(ProgramTest, VersionAndHelpExitZero) {
  Outcome v = RunProgram("--version");
  if (v.code == -1) GTEST_SKIP() << "dressduel is not built";
  EXPECT_EQ(v.code, 0);
  EXPECT_EQ(v.output, std::string("dressduel ") + DD_VERSION + "\n");
  Outcome h = RunProgram("--help");
  EXPECT_EQ(h.code, 0);
  EXPECT_NE(h.output.find("usage: dressduel [flags]"), std::string::npos);
}

}  // namespace
