// SIGTERM (or Ctrl-C) while a contest's payout is being counted: the program, a real child
// process fed its driver lines one at a time on stdin, is stopped between two steps of the count
// and must leave the whole payout in the save file. Leans on the headless program and its
// --script - driver.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "FaultFixture.h"

namespace faults {
namespace {

// The program as a child with its stdin and stdout on pipes.
class Child {
 public:
  explicit Child(const std::vector<std::string>& args) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      std::vector<char*> argv;
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    in_ = fdopen(in[1], "w");
    out_ = fdopen(out[0], "r");
  }
  ~Child() {
    if (in_) fclose(in_);
    if (out_) fclose(out_);
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool ok() const { return pid_ > 0 && in_ && out_; }
  void Send(const std::string& lines) {
    fputs(lines.c_str(), in_);
    fflush(in_);
  }
  // The next line the program prints, or nullopt at its end (or after 60 s of silence: a test
  // never waits for ever on a child that went wrong).
  std::optional<std::string> ReadLine() {
    std::string line;
    for (;;) {
      pollfd p{fileno(out_), POLLIN, 0};
      if (buffered_.empty() && poll(&p, 1, 60000) <= 0) return std::nullopt;
      if (buffered_.empty()) {
        char buf[4096];
        ssize_t n = read(fileno(out_), buf, sizeof buf);
        if (n <= 0) return std::nullopt;
        buffered_.append(buf, static_cast<size_t>(n));
      }
      size_t nl = buffered_.find('\n');
      if (nl != std::string::npos) {
        line += buffered_.substr(0, nl);
        buffered_.erase(0, nl + 1);
        return line;
      }
      line += buffered_;
      buffered_.clear();
    }
  }
  // Sends `get FIELD` and returns the printed value, "" when the field cannot be read now (its
  // component is hidden); a `get` of the always-present `marker` after it ends the wait.
  std::string Get(const std::string& field, const std::string& marker) {
    Send("get " + field + "\nget " + marker + "\n");
    std::string value;
    for (;;) {
      std::optional<std::string> line = ReadLine();
      if (!line) return value;
      if (line->rfind(field + " = ", 0) == 0) value = line->substr(field.size() + 3);
      if (line->rfind(marker + " = ", 0) == 0) return value;
    }
  }
  // Waits until the program sleeps in its read of the next line (Linux's /proc tells), so that a
  // signal interrupts that read rather than land just before it.
  bool WaitUntilReadingStdin() {
    const std::string file = "/proc/" + std::to_string(pid_) + "/syscall";
    for (int i = 0; i < 5000; ++i) {
      std::string call = Files::ReadAll(file).value_or("");
      if (call.rfind("0 0x0 ", 0) == 0) return true;  // read(0, ...) on x86-64
      usleep(1000);
    }
    return false;
  }
  int Signal(int sig) { return kill(pid_, sig); }
  // The exit status, or -1 if the program is still running after 30 s (then its input is
  // closed, which ends it, so that the test never hangs).
  int Wait() {
    int status = 0;
    for (int i = 0; i < 3000; ++i) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return status;
      }
      usleep(10000);
    }
    fclose(in_);
    in_ = nullptr;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    return -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  bool reaped_ = false;
  std::string buffered_;
};

constexpr const char* kWinner = "DressUpMode.uIElements.Winner";

// Up to the tap on Submit of the fixture's visit (dress 5 bought for kDressPrice coins).
std::string UpToSubmit() {
  std::string visit = kBuyPlayKeepAndGoHome;
  const std::string submit = "tap Canvas/GamePanel/AllButtons/SubmitButton\n";
  return std::string(kFirstStartToDressing) + visit.substr(0, visit.find(submit) + submit.size());
}

TEST_F(GameFaultTest, ASignalDuringAPayoutsCountLeavesTheWholePayoutSaved) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    const std::string root = PhoneRoot() + "-" + std::to_string(sig);
    Child child({std::string(DD_BINARY_DIR) + "/src/dressduel", "--headless", "--seed", "1", "--data-dir", root,
                 "--script", "-"});
    ASSERT_TRUE(child.ok());
    child.Send(UpToSubmit());
    const int before = 2000 - kDressPrice;
    // Frame by frame until the count is part-way: some coins shown, not all of them.
    int shown = 0;
    for (int frame = 0; frame < 60 * 30; ++frame) {
      child.Send("frames 1\n");
      const std::string v = child.Get("CoinsAdder.totalCoins", kWinner);
      shown = v.empty() ? 0 : std::stoi(v);
      // Part-way whatever the result: a loss pays 200 in steps of 20, a win 1000 in steps of 100.
      if (shown > before && shown < before + 200) break;
    }
    ASSERT_GT(shown, before) << "the payout never started counting";
    const std::string winner = child.Get(kWinner, kWinner);
    const int payout = winner == "true" ? 1000 : 200;
    ASSERT_LT(shown, before + payout) << "the count was over before the signal";
    // The program waits for its next line, in the middle of the count, when the signal comes.
    if (!child.WaitUntilReadingStdin()) GTEST_SKIP() << "cannot see the program's system call here";
    ASSERT_EQ(child.Signal(sig), 0);
    const int status = child.Wait();
    ASSERT_NE(status, -1) << "the program did not end on the signal";
    EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
    const std::string save = root + "/Android/data/com.dressduel.game/files/SavedGame.json";
    const Json file = Json::parse(Files::ReadAll(save).value_or("{}"), nullptr, false);
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file.value("Coins", 0), before + payout) << "shown " << shown << " when the signal came";
  }
}

}  // namespace
}  // namespace faults
