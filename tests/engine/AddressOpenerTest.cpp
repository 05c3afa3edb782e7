/*
 * Checks which addresses and local files may be opened, and how they reach the system's xdg-open.
 * An opener is attached to an engine either headless, where accepted addresses are only recorded,
 * or live, where a process is started as well. Refusals return false, log a warning and leave the
 * record untouched, so most tests compare all three. The live tests put a small script in place of
 * xdg-open through PATH, and it writes its arguments to a file the test reads back.
 */
#include "engine/AddressOpener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/LogCapture.h"
#include "engine/ScratchFolder.h"

namespace {

using enginetest::LogCapture;
using enginetest::ScratchFolder;
using engine::LogType;

// The address is a std::string and not a C string, so the row with a NUL inside keeps its full
// length of 22: 20 characters of address, the NUL and the x.
struct RefusedCase {
  const char* label;
  std::string address;
};

TEST(AddressOpenerTest, RefusesAnythingButAnAbsoluteWebAddressWithOneWarningEach) {
  const RefusedCase cases[] = {
      {"empty", ""},
      {"relative", "pro/version"},
      {"rooted path", "/pro"},
      {"no scheme", "www.example.org/pro"},
      {"file address", "file:///etc/passwd"},
      {"other scheme", "javascript:alert(1)"},
      {"scheme only", "https://"},
      {"no host", "https:///etc/passwd"},
      {"leading dash", "--help"},
      {"dash before an address", "-https://example.org"},
      {"newline", "https://example.org/\nrm"},
      {"NUL inside", std::string("https://example.org/\0x", 22)},
      {"DEL", "https://example.org/\x7f"},
      {"tab", "https://example.org/\tx"},
  };
  engine::Engine engine;
  engine::AttachAddressOpener(engine, /*headless=*/true);
  for (const auto& c : cases) {
    // A fresh capture for each row, so the count of one warning belongs to that address alone.
    LogCapture log;
    EXPECT_FALSE(engine::OpenAddress(engine, c.address)) << c.label;
    const auto warnings = log.Of(LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u) << c.label;
    EXPECT_NE(warnings[0].find("opener: refused"), std::string::npos) << c.label;
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos) << c.label;  // one line, whatever came in
  }
  EXPECT_TRUE(engine::OpenedAddresses(engine).empty());
}

// The scheme is accepted in upper case too, and the address is recorded exactly as given, not
// lowercased. The refused one in the middle leaves no gap in the record.
TEST(AddressOpenerTest, HeadlessRecordsGoodAddressesInOrder) {
  engine::Engine engine;
  engine::AttachAddressOpener(engine, /*headless=*/true);
  EXPECT_TRUE(engine::OpenAddress(engine, "https://example.org/pro?x=1&y=2#top"));
  EXPECT_FALSE(engine::OpenAddress(engine, "file:///etc/passwd"));
  EXPECT_TRUE(engine::OpenAddress(engine, "HTTP://Example.org"));
  EXPECT_EQ(engine::OpenedAddresses(engine),
            (std::vector<std::string>{"https://example.org/pro?x=1&y=2#top", "HTTP://Example.org"}));
}

TEST(AddressOpenerTest, WithoutAnOpenerNothingOpensAndAWarningSaysSo) {
  engine::Engine engine;
  LogCapture log;
  EXPECT_FALSE(engine::OpenAddress(engine, "https://example.org"));
  EXPECT_EQ(log.Of(LogType::Warning).size(), 1u);
  EXPECT_TRUE(engine::OpenedAddresses(engine).empty());
}

TEST(AddressOpenerTest, LocalFilesOnlyByAbsolutePathToAnExistingFile) {
  ScratchFolder scratch;
  const auto picture = scratch.Write("shot.png", "png");
  engine::Engine engine;
  engine::AttachAddressOpener(engine, /*headless=*/true);
  LogCapture log;
  EXPECT_FALSE(engine::OpenLocalFile(engine, "shot.png"));
  EXPECT_FALSE(engine::OpenLocalFile(engine, scratch / "missing.png"));
  EXPECT_FALSE(engine::OpenLocalFile(engine, scratch.Path()));
  EXPECT_FALSE(engine::OpenLocalFile(engine, scratch.Path().string() + "/a\nb.png"));
  EXPECT_EQ(log.Of(LogType::Warning).size(), 4u);
  EXPECT_TRUE(engine::OpenLocalFile(engine, picture));
  EXPECT_EQ(engine::OpenedAddresses(engine), std::vector<std::string>{picture.string()});
}

// PATH points at a stand-in xdg-open for the life of the fixture.
class FakeHandler {
 public:
  explicit FakeHandler(const ScratchFolder& scratch, bool present) : out_(scratch / "args.txt") {
    // getenv gives null when PATH is unset, and building a string from null is undefined, hence
    // the check. The destructor puts the saved value back.
    const char* old = std::getenv("PATH");
    oldPath_ = old ? old : "";
    const auto bin = scratch / "bin";
    std::filesystem::create_directories(bin);
    if (present) {
      // One line per argument, then a line that says it ran to the end.
      ScratchFolder::WriteFile(bin / "xdg-open",
                               "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + out_.string() +
                                   "'; done\necho done >> '" + out_.string() + "'\n");
      // A newly written file is not executable, and the script could not be started without this.
      std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    }
    setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
    if (!present) setenv("PATH", bin.string().c_str(), 1);
  }
  ~FakeHandler() { setenv("PATH", oldPath_.c_str(), 1); }

  // The stand-in's record once it has finished; empty when it never ran in a few seconds.
  std::string WaitForRecord() const {
    // At most 500 waits of 10 ms, about five seconds. The record counts only once it ends in
    // "done", so a half-written file is never returned.
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(out_);
      std::stringstream text;
      text << in.rdbuf();
      if (text.str().ends_with("done\n")) return text.str();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

 private:
  std::filesystem::path out_;
  std::string oldPath_;
};

TEST(AddressOpenerTest, LaunchesTheHandlerWithTheAddressAsOneArgumentAndNoShell) {
  ScratchFolder scratch;
  FakeHandler handler(scratch, /*present=*/true);
  const std::string marker = (scratch / "pwned").string();
  // The address is full of shell syntax. If a shell read it, the touch commands would create the
  // marker file. If it were split at the space, the record would have more than one line before
  // "done".
  const std::string address = "https://example.org/a;touch${IFS}" + marker + "'$(touch " + marker + ")'`x` \"q\"";
  engine::Engine engine;
  engine::AttachAddressOpener(engine, /*headless=*/false);
  ASSERT_TRUE(engine::OpenAddress(engine, address));
  EXPECT_EQ(handler.WaitForRecord(), address + "\ndone\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_EQ(engine::OpenedAddresses(engine), std::vector<std::string>{address});
  engine.Step();  // reaps the finished child
}

// A failed start must return false and leave the record empty, so an address is recorded only
// after the handler could be started.
TEST(AddressOpenerTest, AMissingHandlerIsAWarningAndNothingCountsAsOpened) {
  ScratchFolder scratch;
  FakeHandler handler(scratch, /*present=*/false);
  engine::Engine engine;
  engine::AttachAddressOpener(engine, /*headless=*/false);
  LogCapture log;
  EXPECT_FALSE(engine::OpenAddress(engine, "https://example.org"));
  const auto warnings = log.Of(LogType::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("cannot start xdg-open"), std::string::npos);
  EXPECT_TRUE(engine::OpenedAddresses(engine).empty());
}

}  // namespace
