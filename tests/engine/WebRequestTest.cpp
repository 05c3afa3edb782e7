// Web requests: file:// and a local HTTP server, polled directly and from a task in the frame loop.
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <fstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/WebRequest.h"
#include "engine/LocalHttpServer.h"
#include "engine/ScratchFolder.h"

using namespace engine;
using enginetest::LocalHttpServer;
using enginetest::ScratchFolder;

namespace {

// Polls once a millisecond and gives up after the time limit, so a stuck request fails its test
// instead of hanging the run. done() is asked once more at the end, which counts a request that
// finished during the last sleep.
bool WaitDone(const WebRequest& req, double seconds = 10) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!req.done() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return req.done();
}

// Calls pred at least twice, even when the first call is already true: once to leave the loop and
// once for the result. A condition passed here must therefore stay true once it holds, and side
// effects inside it run one extra time.
template <class Pred>
bool Eventually(Pred pred, double seconds = 10) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!pred() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return pred();
}

std::string FileUrl(const std::filesystem::path& p) { return "file://" + p.string(); }

}  // namespace

TEST(WebRequestTest, ReadsALocalFileByteForByte) {
  ScratchFolder dir;
  // The explicit length carries the string past its embedded zero byte; built from the pointer
  // alone it would stop after 16 bytes, and the test could not show that binary content survives.
  const std::string bytes("line one\nzwei \xC3\xBC\0tail", 19);
  const auto file = dir.Write("data/qv.txt", bytes);

  WebRequest req = WebRequest::Get(FileUrl(file));
  ASSERT_TRUE(WaitDone(req));
  const WebResult& r = req.result();
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.curlCode, 0);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.error, "");
  EXPECT_FALSE(r.cancelled);
  EXPECT_EQ(r.text, bytes);
  EXPECT_EQ(r.bytes().size(), bytes.size());
}

TEST(WebRequestTest, FailuresCarryCurlsCodeAndAMessage) {
  ScratchFolder dir;
  const auto big = dir.Write("big.bin", std::string(4096, 'x'));
  struct Case { std::string url; WebRequestOptions options; int code; };
  // The expected codes are libcurl's: 37 for a file that could not be read, 63 for exceeding the
  // size limit (4096 bytes against 1000) and 1 for an unsupported protocol.
  const Case cases[] = {
      {FileUrl(dir / "missing.txt"), {}, 37},
      {FileUrl(big), {.maxBytes = 1000}, 63},
      {"gopher://127.0.0.1/", {}, 1},  // only file and http(s) are allowed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    WebRequest req = WebRequest::Get(c.url, c.options);
    ASSERT_TRUE(WaitDone(req));
    EXPECT_FALSE(req.result().ok);
    EXPECT_EQ(req.result().curlCode, c.code);
    EXPECT_NE(req.result().error, "");
  }
}

TEST(WebRequestTest, HttpStatusBodyAndRedirectRules) {
  ScratchFolder dir;
  const auto secret = dir.Write("secret.txt", "local secret");
  LocalHttpServer server([&](const std::string& path) -> std::optional<std::string> {
    if (path == "/ok") return LocalHttpServer::Response(200, "{\"a\":1}");
    if (path == "/moved") return LocalHttpServer::Response(302, "", "Location: /ok\r\n");
    if (path == "/to-file") return LocalHttpServer::Response(302, "", "Location: " + FileUrl(secret) + "\r\n");
    return LocalHttpServer::Response(404, "not here");
  });
  ASSERT_TRUE(server.running());
  struct Case { std::string path; bool ok; long status; int code; std::string text; };
  // ok needs more than a finished transfer: the 404 has curl code 0 and still delivers its body,
  // yet it counts as a failure with an error message. The refused redirect keeps the 302 it had
  // received, next to curl's code 1.
  const Case cases[] = {
      {"/ok", true, 200, 0, "{\"a\":1}"},
      {"/moved", true, 200, 0, "{\"a\":1}"},
      {"/nothing", false, 404, 0, "not here"},
      {"/to-file", false, 302, 1, ""},  // a remote answer never reaches a local file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    WebRequest req = WebRequest::Get(server.Url(c.path));
    ASSERT_TRUE(WaitDone(req));
    const WebResult& r = req.result();
    EXPECT_EQ(r.ok, c.ok) << r.error;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.curlCode, c.code);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.error.empty(), c.ok);
  }
}

TEST(WebRequestTest, CancelEndsATransferThatHasNotFinished) {
  LocalHttpServer server([](const std::string&) { return std::nullopt; });  // never answers
  ASSERT_TRUE(server.running());

  WebRequest req = WebRequest::Get(server.Url("/slow"));
  // Waiting for the server to accept makes sure the cancel hits an open connection and not a
  // request that has yet to start.
  ASSERT_TRUE(Eventually([&] { return server.accepted() == 1; }));
  EXPECT_FALSE(req.done());
  req.Cancel();
  // No waiting here: the request has to be done, with its result readable, as soon as Cancel()
  // returns. Code 42 is curl's abort by callback.
  EXPECT_TRUE(req.done());
  EXPECT_TRUE(req.result().cancelled);
  EXPECT_FALSE(req.result().ok);
  EXPECT_EQ(req.result().curlCode, 42);
  EXPECT_TRUE(Eventually([&] { return server.closedByClient() == 1; }));

  {
    // The counters run on from the first request, so this connection is the second one accepted
    // and the second one closed.
    WebRequest dropped = WebRequest::Get(server.Url("/slow"));
    ASSERT_TRUE(Eventually([&] { return server.accepted() == 2; }));
  }  // destroyed while waiting for the answer
  EXPECT_TRUE(Eventually([&] { return server.closedByClient() == 2; }));
}

namespace {
class Reader : public Component {
 public:
  std::string url;
  std::optional<WebResult> got;
  int64_t startFrame = -1, endFrame = -1;
  Task Read() {
    startFrame = engine().time().frameCount;
    WebRequest req = WebRequest::Get(url);
    // The lambda refers to req, which lives in the coroutine frame and so stays valid while the
    // task is suspended between frames.
    co_await WaitUntil{[&] { return req.done(); }};
    endFrame = engine().time().frameCount;
    // Set last, so whoever sees got filled can also rely on endFrame.
    got = req.result();
  }
};
}  // namespace

TEST(WebRequestTest, ATaskWaitsForTheAnswerInTheFrameLoop) {
  ScratchFolder dir;
  const auto file = dir.Write("qv.txt", "{\"x\": true}");
  Engine engine;
  auto* reader = engine.CreateObject("Reader")->AddComponent<Reader>();
  reader->url = FileUrl(file);
  reader->StartTask(reader->Read());
  // The condition itself drives the frame loop: each poll steps the engine once, which gives the
  // waiting task its chance to resume.
  ASSERT_TRUE(Eventually([&] {
    engine.Step();
    return reader->got.has_value();
  }));
  EXPECT_TRUE(reader->got->ok);
  EXPECT_EQ(reader->got->text, "{\"x\": true}");
  // Equal frames are allowed, since a small local file may be ready before the task first waits.
  EXPECT_GE(reader->endFrame, reader->startFrame);
}

TEST(WebRequestTest, ProgressRisesToOneAndAFileTakesTheAnswer) {
  ScratchFolder dir;
  const std::string body(64 * 1024, 'p');
  LocalHttpServer server([&](const std::string& path) -> std::optional<std::string> {
    return path == "/big" ? LocalHttpServer::Response(200, body) : LocalHttpServer::Response(404, "");
  });
  ASSERT_TRUE(server.running());
  // The answer must arrive slowly enough for the 2 ms polling below to catch progress between its
  // end points.
  server.SetPace(8 * 1024, 20);

  WebRequest req = WebRequest::Get(server.Url("/big"), {.outputFile = (dir / "out.bin").string()});
  std::vector<float> seen;
  while (!req.done()) {
    // Only changes are recorded, so the size of seen counts distinct steps of progress and not the
    // number of polls.
    if (seen.empty() || seen.back() != req.progress()) seen.push_back(req.progress());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(req.result().ok) << req.result().error;
  EXPECT_EQ(req.progress(), 1.0f);
  EXPECT_EQ(req.bytesTotal(), std::int64_t(body.size()));
  EXPECT_EQ(req.bytesReceived(), body.size());
  EXPECT_EQ(req.result().bytesReceived, body.size());
  EXPECT_EQ(req.result().text, "") << "the answer went to the file";
  EXPECT_GE(seen.size(), 3u) << "progress is seen between 0 and 1";
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  std::ifstream in(dir / "out.bin", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), body);

  // file:// reports its size too; an output file that cannot be made fails the request.
  const auto local = dir.Write("local.bin", std::string(1000, 'l'));
  WebRequest file = WebRequest::Get(FileUrl(local));
  ASSERT_TRUE(WaitDone(file));
  EXPECT_EQ(file.bytesTotal(), 1000);
  EXPECT_EQ(file.progress(), 1.0f);
  // The source file is readable, so the failure comes from the output side alone: its folder does
  // not exist, and curl's write error, 23, is reported with progress still at 0.
  WebRequest unwritable = WebRequest::Get(FileUrl(local), {.outputFile = (dir / "no/such/folder/x").string()});
  ASSERT_TRUE(WaitDone(unwritable));
  EXPECT_FALSE(unwritable.result().ok);
  EXPECT_EQ(unwritable.result().curlCode, 23);
  EXPECT_EQ(unwritable.progress(), 0.0f);
}
