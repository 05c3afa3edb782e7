// The downloader's size, speed and time texts.
#include <gtest/gtest.h>

#include <limits>

#include "content/LoadingTexts.h"

using namespace content;

// The unit is chosen before rounding: 1048575 bytes are 1023.999 KB, still below one MB, and round
// to "1024 KB". GB is the last unit, so 5 * 1024^4 bytes show as 5120 GB.
TEST(LoadingTextsTest, SizeTakesTheLargestUnitThatKeepsTheQuotientAboveOne) {
  struct Case { double bytes; const char* text; };
  const Case cases[] = {
      {0, "0 B"},          {500, "500 B"},         {1023, "1023 B"},         {1024, "1 KB"},
      {1500, "1.46 KB"},   {5 * 1024 * 1024, "5 MB"}, {1048575, "1024 KB"},  {1048576, "1 MB"},
      {3.5 * 1024 * 1024 * 1024, "3.5 GB"}, {5.0 * 1024 * 1024 * 1024 * 1024, "5120 GB"},
  };
  for (const auto& c : cases) EXPECT_EQ(SizeText(ConvertSize(c.bytes)), c.text) << c.bytes;
}

TEST(LoadingTextsTest, SpeedAndTimeComeFromBytesPerSecond) {
  struct Case {
    double progress, bytes, seconds;
    const char *speed, *time;
  };
  // In the first row half of 5 MB in 2.01 s is 1.24 MB/s, shown as 1.2, and the other 2.5 MB take
  // 2.01 s more, shown as 00:02.
  const Case cases[] = {
      {0.5, 5 * 1024 * 1024, 2.01, "1.2 MB/s", "00:02"},  // the worked example
      {0.5, 2048, 1.01, "1 KB/s", "00:01"},   // a kilobyte package: kilobytes, not 1024 times off
      {0.25, 100 * 1024 * 1024, 1.01, "24.8 MB/s", "00:03"},
      {0.1, 1048575, 3.01, "34 KB/s", "00:27"},
      {0.01, 600 * 1024 * 1024, 10.01, "613.8 KB/s", "16:31"},  // 0.6 MB/s is shown in KB/s
      {0, 5 * 1024 * 1024, 1.01, "0 KB/s", "--:--"},  // nothing yet: no speed, no estimate
      {0.5, 0, 1.01, "0 KB/s", "--:--"},              // size unknown
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    const double v = SpeedBytesPerSecond(c.progress, c.bytes, 1, c.seconds);
    EXPECT_EQ(SpeedText(v), c.speed);
    EXPECT_EQ(TimeText(c.progress, c.bytes, 1, v), c.time);
  }
  // Half of 1e12 bytes at 0.001 bytes per second would take 5e14 seconds, so no time is shown. An
  // infinite speed gives none either.
  EXPECT_EQ(TimeText(0.5, 1e12, 1, 1e-3), "--:--") << "an estimate beyond all waiting";
  EXPECT_EQ(TimeText(0.5, 1000, 1, std::numeric_limits<double>::infinity()), "--:--");
}
