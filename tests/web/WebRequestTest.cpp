// Web requests against a loopback cpp-httplib server: results, limits, schemes, time-outs,
// image decoding and shutdown. Leans on platform/web and the test helpers beside this file.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/engine/Debug.h"
#include "platform/ui/Sprite.h"
#include "platform/web/Web.h"
#include "platform/web/WebPool.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebTransport.h"
#include "web/LoopbackServer.h"
#include "web/TinyPng.h"

using namespace std::chrono_literals;

namespace {

// Waits for the worker, bounded: the transfer is real I/O on another thread. The web layer
// says when it has no transfer left, so nothing here waits by the clock.
bool Finish(const std::shared_ptr<WebRequest>& req, std::chrono::milliseconds limit = 10s) {
  // The wait covers the whole web layer, not this one request, so with several requests under way
  // the first call waits for them too. Its own answer is dropped: after a time-out, isDone() is
  // what tells the caller that this request did not end.
  Web::WaitIdleForTesting(limit);
  return req->isDone();
}

// googletest builds a new fixture for each test, so each one gets its own server, port and stall
// gate. The web layer behind the static Web calls is shared by the tests of the process, so a test
// that changes its settings has to put them back.
class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    srv.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    srv.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    srv.server.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    srv.server.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
      // The body is as long as the limit allows; /big below sends one byte more, and the pair pins
      // down on which side of the limit the refusal begins.
      res.set_content(std::string(WebRequest::kTextLimit, 'x'), "text/plain");
    });
    srv.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(WebRequest::kTextLimit + 1, 'x'), "text/plain");
    });
    // No Content-Length: the limit must hold while the body streams in.
    srv.server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        // With the limit at 1048576 bytes, the bound is 3145728. Blocks are 65536 bytes, so the
        // check at offset 3145728, after 48 blocks, still passes and a 49th goes out; the next
        // call returns false, which ends the response.
        if (offset > 3 * WebRequest::kTextLimit) return false;  // bounded even if the client never stops
        std::string block(64 * 1024, 'y');
        return sink.write(block.data(), block.size());
      });
    });
    srv.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Holds the server's thread until Release() or 10 s have passed. The gate stays open once
      // released, so later requests to this address in the same test are answered without a wait.
      srv.Stall();
      res.set_content("late", "text/plain");
    });
    srv.server.Get("/icon.png", [](const httplib::Request&, httplib::Response& res) {
      std::vector<uint8_t> px = {255, 0, 0, 255, 0, 0, 255, 128};  // red, half-transparent blue
      res.set_content(tinypng::Encode(2, 1, px), "image/png");
    });
    srv.server.Get("/garbage.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("this is not a picture", "image/png");
    });
    srv.server.Get("/to-hello", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    srv.server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      // The server itself sends the client to a local file. File addresses are allowed when the
      // program asks for them, but a redirect from the web must not reach one.
      res.set_redirect("file:///etc/hostname");
    });
    srv.server.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    // Comes last, since the routes have to be in place before the server listens.
    srv.Start();
  }
  void TearDown() override {
    // The time-outs belong to the layer, not to the fixture, so a short limit set by one test
    // would otherwise cut off transfers in the next.
    Web::ResetTimeoutsForTesting();
    // Stop() opens the gate before it joins the server's thread, so a handler still stalled does
    // not hold up the end of the test. The server's destructor calls it again and finds no thread
    // left to join.
    srv.Stop();
  }

  LoopbackServer srv;
};

TEST_F(WebRequestTest, AnsweredTextArrivesWithItsStatus) {
  auto req = WebRequest::GetText(srv.Url("/hello"));
  ASSERT_TRUE(Finish(req));
  EXPECT_EQ(req->result(), WebResult::Success);
  EXPECT_EQ(req->text(), "hello");
  EXPECT_EQ(req->responseCode(), 200);
  EXPECT_EQ(req->error(), "");
}

TEST_F(WebRequestTest, ResultsReadAsEmptyUntilDone) {
  auto req = WebRequest::GetText(srv.Url("/slow"));
  // The server cannot answer before the release below, short of its 10 s bound, so these checks of
  // the unfinished state do not race with the reply.
  EXPECT_FALSE(req->isDone());
  EXPECT_EQ(req->result(), WebResult::InProgress);
  EXPECT_EQ(req->text(), "");
  srv.Release();
  ASSERT_TRUE(Finish(req));
  EXPECT_EQ(req->text(), "late");
}

TEST_F(WebRequestTest, FailuresAreClassifiedWithTheirText) {
  struct Case {
    std::string url;
    WebResult result;
    // A part of the message, not the whole of it. "onnect" leaves out its first letter so that
    // both "Connect" and "connect" match.
    std::string errorPart;
    // The last status received, even when the request then failed: 0 when no server answered, 200
    // when the headers came but the body was too large, 302 when a redirect was not followed to
    // its end.
    long code;
  };
  const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/x";
  const Case cases[] = {
      {srv.Url("/missing"), WebResult::ProtocolError, "HTTP/1.1 404 Not Found", 404},
      {srv.Url("/broken"), WebResult::ProtocolError, "HTTP/1.1 500 Internal Server Error", 500},
      {refused, WebResult::ConnectionError, "onnect", 0},
      {srv.Url("/big"), WebResult::ConnectionError, "larger than the limit of 1048576 bytes", 200},
      {srv.Url("/endless"), WebResult::ConnectionError, "larger than the limit of 1048576 bytes", 200},
      {srv.Url("/to-file"), WebResult::ConnectionError, "file", 302},
      {srv.Url("/loop"), WebResult::ConnectionError, "redirect", 302},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    auto req = WebRequest::GetText(c.url);
    ASSERT_TRUE(Finish(req));
    EXPECT_EQ(req->result(), c.result);
    EXPECT_NE(req->error().find(c.errorPart), std::string::npos) << req->error();
    EXPECT_EQ(req->responseCode(), c.code);
    // A body cut off at the limit must not be handed out in part. For the two protocol errors the
    // text is left unchecked.
    if (c.result == WebResult::ConnectionError) {
      EXPECT_EQ(req->text(), "");
    }
  }
}

TEST_F(WebRequestTest, BodyExactlyAtTheLimitIsAccepted) {
  auto req = WebRequest::GetText(srv.Url("/exact"));
  ASSERT_TRUE(Finish(req));
  EXPECT_EQ(req->result(), WebResult::Success);
  EXPECT_EQ(req->text().size(), WebRequest::kTextLimit);
}

TEST_F(WebRequestTest, RedirectsAmongWebAddressesAreFollowed) {
  auto req = WebRequest::GetText(srv.Url("/to-hello"));
  ASSERT_TRUE(Finish(req));
  EXPECT_EQ(req->result(), WebResult::Success);
  EXPECT_EQ(req->text(), "hello");
}

TEST_F(WebRequestTest, OnlyWebAndFileSchemesAreReachable) {
  // The port is that of the running server, so a refused connection cannot be mistaken for the
  // refusal of the scheme.
  const std::string port = std::to_string(srv.port());
  for (const std::string& url : {"ftp://127.0.0.1:" + port + "/x", "gopher://127.0.0.1:" + port + "/x",
                                "dict://127.0.0.1:" + port + "/x", "telnet://127.0.0.1:" + port}) {
    SCOPED_TRACE(url);
    auto req = WebRequest::GetText(url);
    ASSERT_TRUE(Finish(req));
    EXPECT_EQ(req->result(), WebResult::ConnectionError);
    EXPECT_NE(req->error().find("not supported"), std::string::npos) << req->error();
  }
}

TEST_F(WebRequestTest, FileAddressesReadLocalFiles) {
  const auto dir = std::filesystem::temp_directory_path() / ("dd-web-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "note.txt") << "offline";
  auto present = WebRequest::GetText("file://" + (dir / "note.txt").string());
  auto absent = WebRequest::GetText("file://" + (dir / "none.txt").string());
  ASSERT_TRUE(Finish(present));
  ASSERT_TRUE(Finish(absent));
  EXPECT_EQ(present->result(), WebResult::Success);
  EXPECT_EQ(present->text(), "offline");
  EXPECT_EQ(absent->result(), WebResult::ConnectionError);
  EXPECT_NE(absent->error().find("none.txt"), std::string::npos) << absent->error();
  std::filesystem::remove_all(dir);
}

// Local files are read without libcurl: a run that fetches only the offline cross-promotion
// folder never maps it (and the several dozen libraries it pulls in); the first web address
// loads it.
TEST_F(WebRequestTest, FileAddressesDoNotLoadTheNetworkLibrary) {
  const auto dir = std::filesystem::temp_directory_path() / ("dd-web-nolib-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "note.txt") << "offline";
  // One byte over the limit, to show that files read without the library obey the same bound and
  // give the same message as web bodies.
  std::ofstream(dir / "big.txt") << std::string(WebRequest::kTextLimit + 1, 'x');
  Web::Shutdown();  // the workers start again from here on, without the library
  auto local = WebRequest::GetText("file://" + (dir / "note.txt").string());
  auto big = WebRequest::GetText("file://" + (dir / "big.txt").string());
  ASSERT_TRUE(Finish(local));
  ASSERT_TRUE(Finish(big));
  EXPECT_EQ(local->text(), "offline");
  EXPECT_EQ(big->result(), WebResult::ConnectionError);
  EXPECT_NE(big->error().find("larger than the limit of 1048576 bytes"), std::string::npos) << big->error();
  EXPECT_FALSE(WebPool::Get().libraryLoaded());
  auto web = WebRequest::GetText(srv.Url("/hello"));
  // Checked before the wait: the library has to be loaded by the time GetText() returns, not just
  // by the end of the transfer.
  EXPECT_TRUE(WebPool::Get().libraryLoaded());
  ASSERT_TRUE(Finish(web));
  EXPECT_EQ(web->text(), "hello");
  // Once the library is loaded, file addresses must go on working as before.
  auto again = WebRequest::GetText("file://" + (dir / "note.txt").string());
  ASSERT_TRUE(Finish(again));
  EXPECT_EQ(again->text(), "offline");
  std::filesystem::remove_all(dir);
}

// An empty expected path means that the address names no file here. In the accepted ones the
// scheme's case does not matter, escapes are decoded (%20 to a space, %2F to a slash), and the
// query and fragment are cut off.
TEST(LocalFilePath, NamesOnlyPathsOfThisMachine) {
  const std::pair<const char*, const char*> cases[] = {
      {"file:///a/b.txt", "/a/b.txt"},
      {"FILE:///a/b.txt", "/a/b.txt"},
      {"file:///a%20b/c%2Fd", "/a b/c/d"},
      {"file:///a%2", "/a%2"},          // a cut-off escape stays as written
      {"file:///a%zz", "/a%zz"},
      {"file:///a.png?v=2#top", "/a.png"},
      {"file://localhost/a", "/a"},
      {"file://elsewhere/a", ""},       // another machine's file
      {"file://", ""},
      {"file:///a%00b", ""},            // a NUL would name a shorter path
      {"http:///a", ""},
  };
  for (const auto& [url, path] : cases) EXPECT_EQ(LocalFilePath(url), path) << url;
}

TEST_F(WebRequestTest, LockstepMakesTheFirstPollSeeTheResult) {
  const auto dir = std::filesystem::temp_directory_path() / ("dd-web-lock-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "note.txt") << "same every run";
  Web::SetLockstep(true);
  auto req = WebRequest::GetText("file://" + (dir / "note.txt").string());
  // Polled once, with no Finish() before it, and kept in a variable because lockstep is switched
  // off before the checks. Waiting first would make the test pass without lockstep.
  const bool firstPoll = req->isDone();
  Web::SetLockstep(false);
  EXPECT_TRUE(firstPoll);
  EXPECT_EQ(req->text(), "same every run");
  std::filesystem::remove_all(dir);
}

TEST_F(WebRequestTest, StalledServerEndsAtTheTotalTimeOut) {
  Web::SetTimeoutsForTesting(1000ms, 300ms);
  const auto start = std::chrono::steady_clock::now();
  auto req = WebRequest::GetText(srv.Url("/slow"));
  ASSERT_TRUE(Finish(req));
  // The handler stalls for up to 10 s, so an end within 3 s can come only from the client's own
  // limits, both of which are far shorter.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  EXPECT_EQ(req->result(), WebResult::ConnectionError);
  EXPECT_NE(req->error().find("timed out"), std::string::npos) << req->error();
}

TEST_F(WebRequestTest, ImagesDecodeToRgbaPixels) {
  auto req = WebRequest::GetTexture(srv.Url("/icon.png"));
  ASSERT_TRUE(Finish(req));
  ASSERT_EQ(req->result(), WebResult::Success) << req->error();
  ASSERT_NE(req->texture(), nullptr);
  EXPECT_EQ(req->texture()->width, 2);
  EXPECT_EQ(req->texture()->height, 1);
  // The blue pixel keeps its 255 beside an alpha of 128, so colours come out as stored; multiplied
  // by alpha, it would read 128.
  EXPECT_EQ(req->texture()->rgba, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
}

TEST_F(WebRequestTest, BytesThatAreNoImageAreADataProcessingError) {
  // The reply is a 200 labelled image/png, so neither status nor content type gives the fault
  // away; it shows when the bytes are decoded.
  auto req = WebRequest::GetTexture(srv.Url("/garbage.png"));
  ASSERT_TRUE(Finish(req));
  EXPECT_EQ(req->result(), WebResult::DataProcessingError);
  EXPECT_EQ(req->texture(), nullptr);
  EXPECT_FALSE(req->error().empty());
}

TEST_F(WebRequestTest, ManyRequestsAtOnceAllFinish) {
  std::vector<std::shared_ptr<WebRequest>> reqs;
  // Six texts and six pictures, more than the four workers can carry at once, so some must wait in
  // the queue for their turn.
  for (int i = 0; i < 12; ++i) reqs.push_back(i % 2 ? WebRequest::GetText(srv.Url("/hello"))
                                                    : WebRequest::GetTexture(srv.Url("/icon.png")));
  ASSERT_TRUE(Web::WaitIdleForTesting(10s));
  for (auto& r : reqs) EXPECT_EQ(r->result(), WebResult::Success) << r->error();
}

TEST_F(WebRequestTest, ARequestLetGoOfStillFinishesQuietly) {
  // The returned pointer is dropped at once, so the transfer has to run to its end with no caller
  // holding the request.
  WebRequest::GetText(srv.Url("/hello"));
  EXPECT_TRUE(Web::WaitIdleForTesting(10s));
}

TEST_F(WebRequestTest, ShutdownAbortsTransfersInFlightAndTheLayerStartsAgain) {
  std::vector<std::shared_ptr<WebRequest>> stalled;
  for (int i = 0; i < 6; ++i) stalled.push_back(WebRequest::GetText(srv.Url("/slow")));  // 4 run, 2 queue
  ASSERT_TRUE(srv.WaitStalled(4));  // the four workers are in their transfers
  const auto start = std::chrono::steady_clock::now();
  Web::Shutdown();
  // Well below the 10 s for which the handlers stall, so a shutdown that waited for the replies
  // would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  for (auto& r : stalled) {
    // No Finish() here: by the time Shutdown() returns, it must have ended the running requests
    // and also those still in the queue.
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_NE(r->error().find("shutting down"), std::string::npos) << r->error();
  }
  Web::Shutdown();  // a second call is harmless
  auto again = WebRequest::GetText(srv.Url("/hello"));
  ASSERT_TRUE(Finish(again));
  EXPECT_EQ(again->result(), WebResult::Success);
}

// A start holds the network library until its first frame: requests queue meanwhile and run
// once it is let go; a shutdown during the hold ends them as any shutdown does.
TEST_F(WebRequestTest, RequestsMadeWhileTheLibraryIsHeldRunWhenItIsLetGo) {
  Web::Shutdown();  // workers that start from here on meet the hold
  Web::HoldLibrary(true);
  auto held = WebRequest::GetText(srv.Url("/hello"));
  // A time-out is the expected outcome: a request queued behind the hold counts as unfinished
  // work, so the layer is not idle.
  EXPECT_FALSE(Web::WaitIdleForTesting(100ms));
  EXPECT_FALSE(held->isDone());
  Web::HoldLibrary(false);
  ASSERT_TRUE(Finish(held));
  EXPECT_EQ(held->result(), WebResult::Success) << held->error();
  EXPECT_EQ(held->text(), "hello");

  // The workers above already have the library, so they are stopped again; new ones are needed to
  // meet the second hold.
  Web::Shutdown();
  Web::HoldLibrary(true);
  auto dropped = WebRequest::GetText(srv.Url("/hello"));
  Web::Shutdown();
  // Let go after the shutdown, so that the request was ended while still held and the last request
  // below can run.
  Web::HoldLibrary(false);
  ASSERT_TRUE(dropped->isDone());
  EXPECT_EQ(dropped->result(), WebResult::ConnectionError);
  EXPECT_NE(dropped->error().find("shutting down"), std::string::npos) << dropped->error();
  auto again = WebRequest::GetText(srv.Url("/hello"));
  ASSERT_TRUE(Finish(again));
  EXPECT_EQ(again->result(), WebResult::Success) << again->error();
}

}  // namespace
