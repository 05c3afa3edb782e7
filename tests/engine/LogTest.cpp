/*
 * Exercises the process-wide log stream: delivery to subscribers, the bounded history, level
 * parsing and filtering, and the stderr and file sinks. A line written with one of the Log
 * functions is kept in the history and handed to the subscribers, and a sink is detached by its
 * token like any other subscriber. Because the stream outlives each test, a test must unsubscribe
 * whatever it added, and checks on the history look only at lines the test wrote last or in
 * sufficient number.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "ScratchFolder.h"
#include "engine/core/Log.h"

using engine::LogStream;
using engine::LogType;

namespace {

// Unsubscribes at the end of the test even when an assertion returns early.
struct Subscription {
  LogStream::Token token;
  // The token from Subscribe is the only handle for taking the callback out again. Callbacks here
  // refer to locals of the test, so a Subscription must be declared after the variables its
  // callback uses.
  explicit Subscription(LogStream::Callback cb) : token(LogStream::Instance().Subscribe(std::move(cb))) {}
  ~Subscription() { LogStream::Instance().Unsubscribe(token); }
};

// The line ends are stripped, and a file that cannot be opened gives an empty list instead of an
// error.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(LogStream, SubscribersGetTextStackAndKindInSubscriptionOrder) {
  std::vector<std::string> seen;
  auto record = [&seen](const char* who) {
    // The inner lambda takes who by value, because the outer call's parameter is gone by the time
    // a line is delivered.
    return [&seen, who](const std::string& text, const std::string& stack, LogType type) {
      seen.push_back(std::string(who) + "|" + text + "|" + stack + "|" + std::to_string(static_cast<int>(type)));
    };
  };
  Subscription first(record("first"));
  Subscription second(record("second"));

  engine::LogException("boom", "at Foo()\nat Bar()");
  engine::LogWarning("careful");

  // Every subscriber sees one line before any sees the next. The trailing number is the LogType
  // value, 4 for an exception and 2 for a warning, and the warning's stack is empty.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "first|boom|at Foo()\nat Bar()|4", "second|boom|at Foo()\nat Bar()|4",
                      "first|careful||2", "second|careful||2"}));
}

TEST(LogStream, SubscriptionChangesDuringDeliveryApplyFromTheNextLine) {
  auto& stream = LogStream::Instance();
  std::vector<std::string> seen;
  // Declared before the callbacks, which read and set them by reference: self receives its token
  // only after Subscribe returns, but before the first line is logged.
  LogStream::Token self = 0, later = 0, added = 0;
  self = stream.Subscribe([&](const std::string& text, const std::string&, LogType) {
    seen.push_back("self:" + text);
    // The callback goes on using its captures after this call, so the stream must keep a running
    // callback alive even once it is unsubscribed.
    stream.Unsubscribe(self);
    stream.Unsubscribe(later);  // not yet called in this delivery: must not be called now
    added = stream.Subscribe([&](const std::string& t, const std::string&, LogType) { seen.push_back("added:" + t); });
  });
  later = stream.Subscribe([&](const std::string& text, const std::string&, LogType) { seen.push_back("later:" + text); });

  engine::LogInfo("one");
  engine::LogInfo("two");
  stream.Unsubscribe(added);
  engine::LogInfo("three");

  // "one" reaches only self, although later was still subscribed when delivery began and added
  // joined during it. "two" reaches only added, and "three" nobody.
  EXPECT_EQ(seen, (std::vector<std::string>{"self:one", "added:two"}));
}

// The callback logs from inside a delivery. Delivering that line back to it would never end, so it
// is called once, while the history still receives both lines in order.
TEST(LogStream, SubscriberThatLogsDoesNotRecurseAndItsLineIsKept) {
  int calls = 0;
  Subscription echo([&](const std::string& text, const std::string&, LogType) {
    ++calls;
    engine::LogError("echo of " + text);
  });

  engine::LogInfo("original");

  EXPECT_EQ(calls, 1);
  EXPECT_EQ(LogStream::Instance().Recent(2), (std::vector<std::string>{"original", "echo of original"}));
}

TEST(LogStream, RecentKeepsTheLastTwoHundredLinesOldestFirst) {
  // The history may hold lines from earlier tests. 250 lines exceed its capacity of 200, so those
  // are all pushed out and 50 to 249 remain.
  for (int i = 0; i < 250; ++i) engine::LogInfo("recent " + std::to_string(i));

  // Asking for more than is kept returns what there is.
  const auto all = LogStream::Instance().Recent(1000);
  ASSERT_EQ(all.size(), LogStream::kRecentLines);
  EXPECT_EQ(all.front(), "recent 50");
  EXPECT_EQ(all.back(), "recent 249");
  EXPECT_EQ(LogStream::Instance().Recent(2), (std::vector<std::string>{"recent 248", "recent 249"}));
  EXPECT_TRUE(LogStream::Instance().Recent(0).empty());
}

TEST(LogStream, LinesFromTwoThreadsAllArriveWhileOneIsDelivering) {
  std::atomic<int> delivered{0};
  // The callback may run on either thread, hence the atomic counter.
  Subscription count([&](const std::string&, const std::string&, LogType) {
    delivered.fetch_add(1);
    std::this_thread::yield();  // widen the window in which the other thread writes
  });

  constexpr int kEach = 2000;
  std::thread background([] {
    for (int i = 0; i < kEach; ++i) engine::LogInfo("bg");
  });
  for (int i = 0; i < kEach; ++i) engine::LogInfo("main");
  background.join();

  // A guard against recursion that merely asked whether a delivery was in progress would lose
  // lines from the other thread. All 4000 must have arrived once both writers are done, with no
  // further log call to push them out.
  EXPECT_EQ(delivered.load(), 2 * kEach);
  EXPECT_EQ(LogStream::Instance().Recent(1000).size(), LogStream::kRecentLines);
}

TEST(LogLevels, ParseAndFilter) {
  struct Case { const char* text; engine::LogLevel level; };
  for (const Case c : {Case{"error", engine::LogLevel::Error}, Case{"warning", engine::LogLevel::Warning},
                       Case{"info", engine::LogLevel::Info}, Case{"off", engine::LogLevel::Off}}) {
    engine::LogLevel out = engine::LogLevel::Off;
    // The starting value must differ from the expected one, or a parser that returned true without
    // writing the result would pass.
    if (c.level == engine::LogLevel::Off) out = engine::LogLevel::Info;
    EXPECT_TRUE(engine::ParseLogLevel(c.text, out)) << c.text;
    EXPECT_EQ(out, c.level) << c.text;
  }
  // Names must match exactly: a capital letter, a shortened word or a trailing space is refused.
  for (const char* bad : {"", "Error", "verbose", "warn "}) {
    engine::LogLevel out = engine::LogLevel::Warning;
    EXPECT_FALSE(engine::ParseLogLevel(bad, out)) << bad;
    EXPECT_EQ(out, engine::LogLevel::Warning) << "a failed parse must leave the value alone";
  }

  // Rows: Error, Assert, Warning, Log, Exception.
  struct Row { engine::LogLevel level; bool shows[5]; };
  // The columns follow the numeric order of LogType, because the loop below casts the column index
  // to it. Exceptions and asserts show at the same levels as errors.
  const Row rows[] = {
      {engine::LogLevel::Error, {true, true, false, false, true}},
      {engine::LogLevel::Warning, {true, true, true, false, true}},
      {engine::LogLevel::Info, {true, true, true, true, true}},
      {engine::LogLevel::Off, {false, false, false, false, false}},
  };
  for (const Row& row : rows) {
    for (int kind = 0; kind < 5; ++kind) {
      EXPECT_EQ(engine::LevelShows(row.level, static_cast<LogType>(kind)), row.shows[kind])
          << "level " << static_cast<int>(row.level) << " kind " << engine::LogTypeName(static_cast<LogType>(kind));
    }
  }
}

TEST(LogSinks, StderrSinkPrefixesTheKindAndHonoursItsLevel) {
  const auto token = engine::AttachStderrSink(engine::LogLevel::Warning);
  testing::internal::CaptureStderr();
  engine::LogInfo("quiet line");
  engine::LogWarning("loud line");
  engine::LogException("thrown", "frame 1");
  const std::string out = testing::internal::GetCapturedStderr();
  LogStream::Instance().Unsubscribe(token);

  // The info line is below the sink's level and leaves no trace. The stack follows the exception
  // on a line of its own, without a prefix.
  EXPECT_EQ(out, "[warning] loud line\n[exception] thrown\nframe 1\n");

  // A sink that is off still returns a token, and it has to be unsubscribed like the others.
  const auto off = engine::AttachStderrSink(engine::LogLevel::Off);
  testing::internal::CaptureStderr();
  engine::LogError("nobody hears this");
  const std::string silent = testing::internal::GetCapturedStderr();
  LogStream::Instance().Unsubscribe(off);
  EXPECT_EQ(silent, "");
}

TEST(LogSinks, FileSinkWritesStampedLinesAndRotatesWithinBounds) {
  enginetest::ScratchFolder dir;
  const auto path = dir / "logs/isopaint.log";  // the sink creates the folder
  // Small enough to force several rotations: a line takes 37 to 39 bytes, so the 120 lines come to
  // about 4500 bytes, and a file holds about 26 of them.
  constexpr std::size_t kMax = 1000;
  const auto token = engine::AttachFileSink(path.string(), kMax);
  ASSERT_NE(token, 0u);
  for (int i = 0; i < 120; ++i) engine::LogWarning("line " + std::to_string(i));
  LogStream::Instance().Unsubscribe(token);

  const auto rotated = std::filesystem::path(path.string() + ".1");
  ASSERT_TRUE(std::filesystem::exists(rotated));
  EXPECT_LE(std::filesystem::file_size(path), kMax);
  EXPECT_LE(std::filesystem::file_size(rotated), kMax);

  const std::regex shape(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \[warning\] line (\d+))");
  std::vector<int> numbers;
  // The rotated file comes first because it holds the older lines, and the numbers must rise
  // across the boundary.
  for (const auto& file : {rotated, path}) {
    for (const auto& line : ReadLines(file)) {
      std::smatch m;
      ASSERT_TRUE(std::regex_match(line, m, shape)) << line;
      numbers.push_back(std::stoi(m[1]));
    }
  }
  // The two files hold an unbroken tail ending at the last line: nothing lost at a rotation.
  ASSERT_FALSE(numbers.empty());
  EXPECT_EQ(numbers.back(), 119);
  // The first number is not checked, because earlier rotations have replaced the oldest lines. A
  // gap or a repeat between neighbours would mean a line lost or written twice.
  for (std::size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], numbers[i - 1] + 1);
}

TEST(LogSinks, FileSinkAppendsToAnExistingLog) {
  enginetest::ScratchFolder dir;
  const auto path = dir.Write("old.log", "earlier run\n");
  const auto token = engine::AttachFileSink(path.string());
  engine::LogInfo("this run");
  LogStream::Instance().Unsubscribe(token);

  const auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "earlier run");
  // The time stamp before this varies, so only the end of the line is compared.
  EXPECT_TRUE(lines[1].ends_with(" [log] this run")) << lines[1];
}

TEST(LogSinks, FileSinkThatCannotOpenReturnsNoTokenAndWarns) {
  enginetest::ScratchFolder dir;
  const auto blocker = dir.Write("file", "x");  // a file where the folder would be
  // Has to subscribe before the attempt, since the warning is logged while AttachFileSink runs.
  enginetest::LogCapture capture;
  // 0 stands for no subscription, so there is nothing to unsubscribe afterwards.
  EXPECT_EQ(engine::AttachFileSink((blocker / "isopaint.log").string()), 0u);
  const auto warnings = capture.Of(LogType::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("isopaint.log"), std::string::npos) << warnings[0];
}
