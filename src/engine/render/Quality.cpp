/*
 * Keeps the process-wide quality level, texture limit and memory override, and shrinks images by
 * repeated halving.
 */
#include "engine/render/Quality.h"

#include <sys/sysinfo.h>

#include <algorithm>
#include <atomic>


namespace engine {

namespace {

std::atomic<int> gLevel{2};
std::atomic<int> gTextureLimit{0};
// Unlike the two atomics above, a plain optional: setting it must not overlap a read on another
// thread.
std::optional<std::int64_t> gMemoryOverride;

// Odd sides round down: width 5 gives 2, and column 4 is not read. A side of 1 stays 1, its boxes
// then holding fewer than four pixels.
Image Halve(const Image& in) {
  Image out;
  out.width = std::max(1, in.width / 2);
  out.height = std::max(1, in.height / 2);
  out.rgba.assign(std::size_t(out.width) * out.height * 4, 0);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int ch = 0; ch < 4; ++ch) {
        int sum = 0, n = 0;
        for (int sy = 2 * y; sy < std::min(2 * y + 2, in.height); ++sy)
          for (int sx = 2 * x; sx < std::min(2 * x + 2, in.width); ++sx, ++n)
            sum += in.rgba[(std::size_t(sy) * in.width + sx) * 4 + ch];
        // Adding n / 2 rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3. The max
        // avoids dividing by zero when the input has no pixels.
        out.rgba[(std::size_t(y) * out.width + x) * 4 + ch] = static_cast<uint8_t>((sum + n / 2) / std::max(n, 1));
      }
  return out;
}

}  // namespace

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> levels{"Low", "Medium", "High"};
  return levels;
}

int QualitySettings::GetQualityLevel() { return gLevel; }

int QualitySettings::SetQualityLevel(int index, bool) {
  gLevel = std::clamp(index, 0, static_cast<int>(names().size()) - 1);
  return gLevel;
}

int QualitySettings::masterTextureLimit() { return gTextureLimit; }

int QualitySettings::SetMasterTextureLimit(int limit) {
  gTextureLimit = std::clamp(limit, 0, kMaxTextureLimit);
  return gTextureLimit;
}

Image QualitySettings::ReduceForLimit(Image image) { return ReduceForLimit(std::move(image), gTextureLimit); }

Image QualitySettings::ReduceForLimit(Image image, int limit) {
  // Stops early at 1 x 1. With limit 3, 8 x 2 becomes 4 x 1, 2 x 1, then 1 x 1.
  for (int step = 0; step < limit && (image.width > 1 || image.height > 1); ++step) image = Halve(image);
  return image;
}

std::int64_t DeviceMemoryMB() {
  if (gMemoryOverride) return *gMemoryOverride;
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  // totalram counts units of mem_unit bytes; widening first keeps the product in 64 bits.
  return static_cast<std::int64_t>(info.totalram) * info.mem_unit / (1024 * 1024);
}

void SetDeviceMemoryOverride(std::optional<std::int64_t> megabytes) { gMemoryOverride = megabytes; }

void ResetQualityState() {
  gLevel = 2;
  gTextureLimit = 0;
  gMemoryOverride.reset();
}

}  // namespace engine
