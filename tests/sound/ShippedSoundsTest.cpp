// The shipped sound files as a player hears them: effects that rise from and fall to silence (no
// click at either end), and music in 44.1 kHz stereo whose end runs into its start without a jump.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Wav {
  int rate = 0;
  int channels = 0;
  std::vector<int> samples;  // interleaved
  int At(std::size_t frame, int channel) const { return samples[frame * std::size_t(channels) + std::size_t(channel)]; }
  std::size_t Frames() const { return channels ? samples.size() / std::size_t(channels) : 0; }
};

// The 16-bit PCM files the sound tool writes: a RIFF header, "fmt " and "data" chunks.
Wav Read(const std::string& name) {
  const auto path = std::filesystem::path(ISOPAINT_SOURCE_ASSETS) / "resources" / "Sounds" / (name + ".wav");
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};
  auto u16 = [&](std::size_t at) { return unsigned(b[at] | b[at + 1] << 8); };
  auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  Wav w;
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF") return w;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
    const std::size_t size = u32(at + 4);
    if (id == "fmt " && u16(at + 8) == 1 && u16(at + 22) == 16) {
      w.channels = int(u16(at + 10));
      w.rate = int(u32(at + 12));
    } else if (id == "data") {
      for (std::size_t k = at + 8; k + 1 < at + 8 + size && k + 1 < b.size(); k += 2)
        w.samples.push_back(int(int16_t(uint16_t(u16(k)))));
    }
    at += 8 + size + (size & 1);
  }
  return w;
}

TEST(ShippedSounds, EffectsStartAndEndAtZeroAfterShortFades) {
  for (const char* name : {"paint", "tap", "undo", "redo", "page", "locked", "win", "fanfare"}) {
    SCOPED_TRACE(name);
    const Wav w = Read(name);
    ASSERT_EQ(w.channels, 1);
    ASSERT_EQ(w.rate, 22050);
    ASSERT_GT(w.Frames(), 1000u);
    EXPECT_EQ(w.samples.front(), 0);
    EXPECT_EQ(w.samples.back(), 0);
    // The first and last half millisecond stay well below the sound's peak: a fade, not a step.
    int peak = 0;
    for (int v : w.samples) peak = std::max(peak, std::abs(v));
    const std::size_t edge = std::size_t(w.rate) / 2000;
    for (std::size_t k = 0; k < edge; ++k) {
      EXPECT_LT(std::abs(w.samples[k]), peak / 5) << "sample " << k;
      EXPECT_LT(std::abs(w.samples[w.samples.size() - 1 - k]), peak / 5) << "sample " << k << " from the end";
    }
  }
}

TEST(ShippedSounds, MusicIsStereoAt44100AndLoopsWithoutASeam) {
  const Wav w = Read("music");
  ASSERT_EQ(w.channels, 2);
  ASSERT_EQ(w.rate, 44100);
  ASSERT_GT(w.Frames(), std::size_t(10 * w.rate));
  bool wide = false;
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c == 0 ? "left" : "right");
    double steps = 0;
    for (std::size_t k = 0; k + 1 < w.Frames(); ++k) steps += std::abs(w.At(k + 1, c) - w.At(k, c));
    const double meanStep = steps / double(w.Frames() - 1);
    EXPECT_GT(meanStep, 10.0) << "the music is not silent";
    // Played as a loop, the last frame is followed by the first: that step is an ordinary one.
    EXPECT_LT(std::abs(w.At(0, c) - w.At(w.Frames() - 1, c)), 3 * meanStep);
  }
  for (std::size_t k = 0; k < w.Frames() && !wide; k += 97) wide = std::abs(w.At(k, 0) - w.At(k, 1)) > 1000;
  EXPECT_TRUE(wide) << "both channels carry the same signal: not stereo";
}

}  // namespace
