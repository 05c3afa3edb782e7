/*
 * Turns byte counts and progress into short display texts. Values are rounded by RoundTo first and
 * then printed by NumberText without padding zeros, and input that gives no usable number ends as
 * 0 or kNoTime instead of "inf" or "nan".
 */
#include "content/LoadingTexts.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace content {

const char* SizeUnitName(SizeUnit unit) {
  switch (unit) {
    case SizeUnit::B: return "B";
    case SizeUnit::KB: return "KB";
    case SizeUnit::MB: return "MB";
    case SizeUnit::GB: return "GB";
  }
  return "B";
}

double RoundTo(double x, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(x * scale) / scale;  // the default rounding mode: ties to even
}

std::string NumberText(double x) {
  if (!std::isfinite(x)) return "0";
  if (x == 0) x = 0;  // no "-0"
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

PackageSize ConvertSize(double bytes) {
  PackageSize out{bytes, SizeUnit::B};
  if (!std::isfinite(bytes) || bytes < 0) return {0, SizeUnit::B};
  while (out.size / 1024 >= 1 && out.unit < SizeUnit::GB) {
    const double quotient = out.size / 1024;
    out.unit = static_cast<SizeUnit>(static_cast<int>(out.unit) + 1);
    out.size = RoundTo(quotient, 2);
    // Tests the unrounded quotient: 1048575 / 1024 is 1023.999, which rounds to 1024, and without
    // this break the loop would turn it into 1 MB.
    if (quotient < 1024) break;
  }
  return out;
}

std::string SizeText(const PackageSize& size) { return NumberText(size.size) + " " + SizeUnitName(size.unit); }

double SpeedBytesPerSecond(double progress, double bytes, int packagesCount, double seconds) {
  // A zero packagesCount or time gives infinity or NaN, which becomes 0 below. Half of 1000000
  // bytes in 4 seconds gives 125000.
  const double v = progress * bytes / (double(packagesCount) * seconds);
  return std::isfinite(v) && v > 0 ? v : 0;
}

std::string SpeedText(double bytesPerSecond) {
  const double mb = bytesPerSecond / (1024.0 * 1024.0);
  // Compared after rounding: 1.04 MB/s rounds to 1 and so prints as 1065 KB/s.
  if (RoundTo(mb, 1) > 1) return NumberText(RoundTo(mb, 1)) + " MB/s";
  return NumberText(RoundTo(bytesPerSecond / 1024.0, 1)) + " KB/s";
}

std::string TimeText(double progress, double bytes, int packagesCount, double bytesPerSecond) {
  if (!std::isfinite(bytesPerSecond) || bytesPerSecond <= 0) return kNoTime;
  // With 10000000 bytes, progress 0.25, one package and 100000 bytes per second, 7500000 bytes are
  // left: 75 seconds, shown as 01:15.
  const double rest = bytes * (1 - progress / double(packagesCount));
  const double s = std::nearbyint(rest / bytesPerSecond);
  // Hours of waiting still print as minutes; a time beyond that is no estimate worth showing.
  if (!std::isfinite(s) || s > 1e9) return kNoTime;
  const long long whole = static_cast<long long>(s);
  // Progress above packagesCount makes the rest negative; minutes and seconds are then held at 0.
  const long long minutes = whole <= -60 ? 0 : whole / 60;
  const long long seconds = whole % 60 < 0 ? 0 : whole % 60;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", minutes < 0 ? 0 : minutes, seconds);
  return buffer;
}

}  // namespace content
