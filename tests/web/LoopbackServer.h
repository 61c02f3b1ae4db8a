// An in-process cpp-httplib server on 127.0.0.1 with a free port, for web and promo tests.
// Also a "stall" gate that holds slow responses until released, and a closed port to refuse.
#pragma once
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class LoopbackServer {
 public:
  LoopbackServer() {
    server.set_keep_alive_max_count(1);  // no idle connections keep stop() waiting
    port_ = server.bind_to_any_port("127.0.0.1");
  }
  ~LoopbackServer() { Stop(); }

  // Call after adding the routes.
  void Start() {
    thread_ = std::thread([this] { server.listen_after_bind(); });
    // stop() before the accept loop runs would be lost, so wait for it (bounded, generously: a
    // loaded machine may take seconds to run the thread).
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!server.is_running() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Stop() {
    Release();
    server.stop();
    if (thread_.joinable()) thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }

  // Blocks a handler until Release() (or a bounded 10 s), standing in for a stalled server.
  void Stall() {
    std::unique_lock<std::mutex> lock(mutex_);
    ++stalled_;
    cv_.notify_all();
    cv_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
  }
  // Waits until `n` handlers have stalled (bounded); false if they did not in time.
  bool WaitStalled(int n, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, limit, [&] { return stalled_ >= n; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    cv_.notify_all();
  }

  // A loopback port with nothing listening: bound, read, closed.
  static int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
  }

  httplib::Server server;

 private:
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool released_ = false;
  int stalled_ = 0;  // handlers that reached Stall()
};
