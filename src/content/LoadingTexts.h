// The downloader's texts: the package size with its unit, the speed and the time left.
//
//   ConvertSize(bytes)                      500 → 500 B, 1500 → 1.46 KB, 5 MiB → 5 MB, 1048575 → 1024 KB
//   SizeText(size)                          "1.46 KB"
//   SpeedBytesPerSecond(p, bytes, n, t)     p × bytes / (n × t): bytes per second, never a unit guess
//   SpeedText(bytesPerSecond)               "1.2 MB/s" above 1 MB/s (after rounding), else "350.5 KB/s"
//   TimeText(p, bytes, n, bytesPerSecond)   "MM:SS" of what is left; "--:--" while the speed is not
//                                           positive and finite
//   NumberText(x)                           the shortest text that reads back as x ("1", "1.46")
#pragma once

#include <cstdint>
#include <string>

namespace content {

enum class SizeUnit { B = 0, KB = 1, MB = 2, GB = 3 };

const char* SizeUnitName(SizeUnit unit);

struct PackageSize {
  double size = 0;  // in `unit`, rounded to two decimals
  SizeUnit unit = SizeUnit::B;
};

PackageSize ConvertSize(double bytes);
std::string SizeText(const PackageSize& size);

double SpeedBytesPerSecond(double progress, double bytes, int packagesCount, double seconds);
std::string SpeedText(double bytesPerSecond);
std::string TimeText(double progress, double bytes, int packagesCount, double bytesPerSecond);

// Rounds to `decimals` places, ties to even.
double RoundTo(double x, int decimals);
std::string NumberText(double x);

inline constexpr const char* kNoTime = "--:--";

}  // namespace content
