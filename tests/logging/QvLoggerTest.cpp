/*
 * Tests the logger and the lists behind the console without an engine object or a window. QvLogger
 * puts a prefix, and on request a time stamp, before a line and sends it to the engine's log.
 * HandleLog splits the stamp off again and stores the line in ConsoleLogs, once in the list of
 * recent lines and once in the collapsed list that counts repeats. Subscription, lists and
 * switches are process-wide, so tests would affect each other without the fixture's reset.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/LogCapture.h"
#include "logging/ConsoleLogs.h"
#include "logging/QvLogger.h"
#include "logging/QvLoggerConsole.h"

using engine::LogType;
using logging::ConsoleLogs;
using logging::QvLogger;
using logging::QvLoggerConsole;

namespace {

// Every test starts and ends with empty lists, no subscription and the loader's switches off.
class QvLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Unsubscribing comes first: a line delivered after the drop would create the lists again.
  static void Reset() {
    QvLogger::UnsubscribeHandleLog();
    ConsoleLogs::Drop();
    QvLoggerConsole::customCodeEnable = false;
    QvLoggerConsole::customCodeIsInit = false;
    QvLogger::consoleWantsTimestamp = false;
  }
  static std::vector<std::string> Messages(const std::vector<logging::Log>& list) {
    std::vector<std::string> out;
    for (const auto& l : list) out.push_back(l.message);
    return out;
  }
};

TEST_F(QvLoggerTest, PrefixGetsOneFinalSpaceAndLevelsKeepTheirKinds) {
  struct Case { const char* given; const char* used; };
  // The space is added when it is missing and not doubled when it is there, while an empty prefix
  // stays empty.
  for (const Case c : {Case{"QvEvents:", "QvEvents: "}, Case{"QvEvents: ", "QvEvents: "}, Case{"", ""}}) {
    SCOPED_TRACE(c.given);
    // A new capture for each prefix keeps the line count at four and the indexes below valid.
    enginetest::LogCapture capture;
    const QvLogger logger = QvLogger::GetInstance(c.given);
    EXPECT_EQ(logger.logPrefix(), c.used);
    logger.Log("a");
    logger.LogWarning("b");
    logger.LogError("c");
    logger.LogException(std::runtime_error("d"));
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 4u);
    const std::string p = c.used;
    EXPECT_EQ(lines[0].text, p + "a");
    EXPECT_EQ(lines[0].type, LogType::Log);
    EXPECT_EQ(lines[1].text, p + "b");
    EXPECT_EQ(lines[1].type, LogType::Warning);
    EXPECT_EQ(lines[2].text, p + "c");
    EXPECT_EQ(lines[2].type, LogType::Error);
    // An exception is written as its type name, a colon and its what() text, after the prefix like
    // any other line.
    EXPECT_EQ(lines[3].text, p + "std::runtime_error: d");
    EXPECT_EQ(lines[3].type, LogType::Exception);
  }
  EXPECT_EQ(QvLogger::Logger().logPrefix(), "");
}

TEST_F(QvLoggerTest, NullExceptionWritesNothing) {
  enginetest::LogCapture capture;
  // Rethrowing an empty exception_ptr is undefined behaviour, so this case has to be caught before
  // the logger tries to find out the type.
  QvLogger::Logger().LogException(std::exception_ptr());
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(QvLoggerTest, TimestampIsSplitOnlyFromTheExactBracketedForm) {
  struct Case { const char* text; const char* stamp; const char* message; };
  // A stamp is accepted only with real calendar values: month 13 and 29 February 2023 stay part of
  // the message, while 29 February 2024 is split off because 2024 is a leap year.
  const Case cases[] = {
      {"[2024-01-01 12:00:00] hello", "[2024-01-01 12:00:00] ", "hello"},
      {"[2024-01-01 12:00:00] ", "[2024-01-01 12:00:00] ", ""},
      // Shorter than the form, or the closing "] " missing: kept whole (this once read past the end).
      {"[2024-01-01 12:00:00]", "", "[2024-01-01 12:00:00]"},
      {"[2024-01-01 12:00:00]x rest", "", "[2024-01-01 12:00:00]x rest"},
      {"[2024-13-01 12:00:00] month 13", "", "[2024-13-01 12:00:00] month 13"},
      {"[2023-02-29 12:00:00] no leap day", "", "[2023-02-29 12:00:00] no leap day"},
      {"[2024-02-29 23:59:59] leap", "[2024-02-29 23:59:59] ", "leap"},
      {"short", "", "short"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The fixture resets between tests and not between cases, so each case drops the lists to find
    // its own line at index 0.
    ConsoleLogs::Drop();
    QvLogger::HandleLog(c.text, "", LogType::Log);
    const auto lists = ConsoleLogs::Snapshot();
    ASSERT_EQ(lists.logs.size(), 1u);
    EXPECT_EQ(lists.logs[0].timestamp, c.stamp);
    EXPECT_EQ(lists.logs[0].message, c.message);
  }
}

TEST_F(QvLoggerTest, ListsKeepThirtyAndCollapseCountsTheRecentRepeats) {
  QvLogger::HandleLog("same", "st", LogType::Warning);
  QvLogger::HandleLog("same", "st", LogType::Warning);
  // The stack trace is part of what makes a repeat: the same text with another stack gets its own
  // collapsed entry.
  QvLogger::HandleLog("same", "other stack", LogType::Warning);
  auto lists = ConsoleLogs::Snapshot();
  ASSERT_EQ(lists.collapsedLogs.size(), 2u);
  EXPECT_EQ(lists.collapsedLogs[0].logCount, 2);
  EXPECT_EQ(lists.collapsedLogs[1].logCount, 1);
  // The recent list holds every line separately, so its entries keep a count of 1.
  EXPECT_EQ(lists.logs[0].logCount, 1);

  // Thirty new texts push the three "same" lines out of the recent list and both of their entries
  // out of the collapsed one.
  for (int i = 0; i < 30; ++i) QvLogger::HandleLog("m" + std::to_string(i), "", LogType::Log);
  lists = ConsoleLogs::Snapshot();
  ASSERT_EQ(lists.logs.size(), 30u);
  EXPECT_EQ(lists.logs.front().message, "m0");
  EXPECT_EQ(lists.logs.back().message, "m29");
  ASSERT_EQ(lists.collapsedLogs.size(), 30u);
  EXPECT_EQ(lists.collapsedLogs.front().message, "m0");  // "same" was evicted to make room

  // A repeat of a known message finds its entry and evicts nothing (it used to shrink the list).
  for (int i = 0; i < 40; ++i) QvLogger::HandleLog("m29", "", LogType::Log);
  lists = ConsoleLogs::Snapshot();
  // The forty repeats have pushed m0 to m28 out of `logs`, yet their collapsed entries remain,
  // since just a new text makes room by evicting.
  EXPECT_EQ(lists.collapsedLogs.size(), 30u);
  EXPECT_EQ(lists.collapsedLogs.back().message, "m29");
  EXPECT_EQ(lists.collapsedLogs.back().logCount, 30);  // never above the length of `logs`

  ConsoleLogs::Clear();
  lists = ConsoleLogs::Snapshot();
  // Clearing empties the lists but keeps them in existence, unlike Drop.
  EXPECT_TRUE(lists.exist);
  EXPECT_TRUE(lists.logs.empty());
  EXPECT_TRUE(lists.collapsedLogs.empty());
}

TEST_F(QvLoggerTest, CountFallsBackToOneOnceTheRepeatsLeftTheRecentList) {
  QvLogger::HandleLog("x", "", LogType::Log);
  QvLogger::HandleLog("x", "", LogType::Log);
  // Thirty lines flush both "x" lines out of the recent list, but i % 3 gives just three texts, so
  // the collapsed list stays short and does not evict "x".
  for (int i = 0; i < 30; ++i) QvLogger::HandleLog("o" + std::to_string(i % 3), "", LogType::Log);
  QvLogger::HandleLog("x", "", LogType::Log);
  const auto lists = ConsoleLogs::Snapshot();
  ASSERT_EQ(Messages(lists.collapsedLogs), (std::vector<std::string>{"x", "o0", "o1", "o2"}));
  // The count is taken from the recent list, which now holds one "x", so it is 1 and not 3. The
  // entry itself keeps its old first place.
  EXPECT_EQ(lists.collapsedLogs[0].logCount, 1);
}

TEST_F(QvLoggerTest, WhileStartingLinesAreFedByHandOnlyWhenNotSubscribed) {
  const QvLogger logger = QvLogger::GetInstance("M:");
  logger.Log("before start-up");  // loader not running: not fed
  EXPECT_FALSE(ConsoleLogs::Snapshot().exist);

  // Enabled but not yet initialised means the loader is still starting. In that state the logger
  // hands its lines to the lists itself, because no subscription delivers them.
  QvLoggerConsole::customCodeEnable = true;
  logger.LogWarning("fed");
  logger.LogException(std::logic_error("boom"));
  auto lists = ConsoleLogs::Snapshot();
  ASSERT_EQ(lists.logs.size(), 2u);
  EXPECT_EQ(lists.logs[0].message, "M: fed");
  EXPECT_EQ(lists.logs[0].type, LogType::Warning);
  EXPECT_EQ(lists.logs[1].message, "M: std::logic_error: boom");
  EXPECT_EQ(lists.logs[1].type, LogType::Exception);

  // Subscribed during the delayed start: the stream delivers the line, and only once.
  QvLogger::SubscribeHandleLog();
  // The second call must change nothing: a double subscription, or feeding by hand on top of it,
  // would store "once" more than once.
  QvLogger::SubscribeHandleLog();
  logger.LogError("once");
  lists = ConsoleLogs::Snapshot();
  ASSERT_EQ(lists.logs.size(), 3u);
  EXPECT_EQ(lists.logs[2].message, "M: once");
  EXPECT_EQ(lists.logs[2].type, LogType::Error);

  QvLogger::UnsubscribeHandleLog();
  // With start-up finished and no subscription neither way is open, so the line is not collected
  // and the count stays at three.
  QvLoggerConsole::customCodeIsInit = true;
  logger.Log("after start-up, hidden");
  EXPECT_EQ(ConsoleLogs::Snapshot().logs.size(), 3u);
}

TEST_F(QvLoggerTest, TimestampOnlyWhileTheConsoleAsksAndSplitOffAgain) {
  QvLogger::SubscribeHandleLog();
  const QvLogger logger = QvLogger::GetInstance("T:");
  logger.Log("plain");
  // The same logger object is used before and after, so the flag is looked at for each line and
  // not when the logger is made.
  QvLogger::consoleWantsTimestamp = true;
  logger.Log("stamped");
  const auto lists = ConsoleLogs::Snapshot();
  ASSERT_EQ(lists.logs.size(), 2u);
  EXPECT_EQ(lists.logs[0].timestamp, "");
  EXPECT_EQ(lists.logs[0].message, "T: plain");
  // A bracket, 19 characters of date and time, the closing bracket and a space make 22.
  EXPECT_EQ(lists.logs[1].timestamp.size(), 22u);
  EXPECT_EQ(lists.logs[1].message, "T: stamped");
}

// Four threads write through the subscription while this one copies the lists, as a drawing
// console would. Each copy must respect the size limits even when taken in the middle of the
// writing.
TEST_F(QvLoggerTest, LinesFromOtherThreadsMeetADrawingMainThreadSafely) {
  QvLogger::SubscribeHandleLog();
  std::atomic<int> finished{0};
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([t, &finished] {
      // i % 40 gives each thread more different texts than the 30 entries the collapsed list can
      // hold, so entries are evicted and repeats counted at the same time.
      for (int i = 0; i < 2000; ++i) engine::LogInfo("thread " + std::to_string(t) + " line " + std::to_string(i % 40));
      ++finished;
    });
  // The main thread draws from copies meanwhile; every copy keeps the lists' rules.
  int copies = 0;
  while (finished < 4) {
    const auto lists = ConsoleLogs::Snapshot();
    ++copies;
    ASSERT_LE(lists.logs.size(), ConsoleLogs::kMaxEntries);
    ASSERT_LE(lists.collapsedLogs.size(), ConsoleLogs::kMaxEntries);
    for (const auto& l : lists.collapsedLogs) ASSERT_LE(l.logCount, 30);
  }
  // After the join no writer is left, so the final size is stable; 8000 lines have long filled the
  // recent list to its limit.
  for (auto& w : writers) w.join();
  EXPECT_GT(copies, 0);
  EXPECT_EQ(ConsoleLogs::Snapshot().logs.size(), ConsoleLogs::kMaxEntries);
}

}  // namespace
