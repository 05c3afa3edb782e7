/*
 * Checks how loudness is computed, using mixers and sources on their own with no engine or audio
 * device. A volume is set in decibels through an exposed name and stored on its group; the group
 * turns it into a linear gain and multiplies it with those of its parents up to the master. A
 * source then multiplies its own volume with the gain of its group. The tables feed out-of-range,
 * infinite and NaN values to pin down where each stage clamps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

using engine::AudioMixer;
using engine::DecibelsToGain;

namespace {
// NaN compares false with everything, so a clamp built from plain comparisons can let it through.
// The tables below expect it to end up as silence.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

// Gain is 10 to the power of dB / 20, so -20 dB gives 0.1 and -40 dB gives 0.01. At -80 dB the
// formula would still give 0.0001, but the result there must be exactly 0.
TEST(AudioDecibels, ConvertsToLinearGain) {
  struct Case { float db; float gain; };
  const Case cases[] = {
      {0.f, 1.f},           {-6.f, 0.501187f},  {-20.f, 0.1f},     {-40.f, 0.01f},
      {-79.9f, 1.0116e-4f},                     // just above the floor still sounds
      {-80.f, 0.f},         {-100.f, 0.f},      {-kInf, 0.f},      {kNaN, 0.f},
      {6.f, 1.f},           {kInf, 1.f},        // no amplification past unity
  };
  for (const auto& c : cases) {
    const float gain = DecibelsToGain(c.db);
    // Silence has to be exact. The other cases use a relative tolerance of 0.1 %, because a fixed
    // one could hide an error in the -79.9 dB case, whose gain is only about 0.0001.
    if (c.gain == 0.f)
      EXPECT_EQ(gain, 0.f) << c.db << " dB";
    else
      EXPECT_NEAR(gain, c.gain, c.gain * 1e-3f) << c.db << " dB";
  }
}

TEST(AudioMixerGroup, ChainGainsMultiplyUpToMaster) {
  // A null parent puts a group directly under the master, and the master has no parameter until
  // Expose gives it one. Jingles ends up at 0.501 * 0.1 * 0.501, about 0.025.
  AudioMixer mixer;
  auto music = mixer.AddGroup("Music", nullptr, "MusicVolume");
  auto jingles = mixer.AddGroup("Jingles", music, "JingleVolume");
  auto effects = mixer.AddGroup("Effects", nullptr, "EffectsVolume");
  mixer.Expose(mixer.master(), "MasterVolume");

  ASSERT_TRUE(mixer.SetFloat("MasterVolume", -6));
  ASSERT_TRUE(mixer.SetFloat("MusicVolume", -20));
  ASSERT_TRUE(mixer.SetFloat("JingleVolume", -6));

  EXPECT_EQ(music->parent(), mixer.master().get());
  EXPECT_EQ(jingles->parent(), music.get());
  EXPECT_NEAR(mixer.master()->Gain(), DecibelsToGain(-6), 1e-6);
  EXPECT_NEAR(music->Gain(), DecibelsToGain(-6) * DecibelsToGain(-20), 1e-6);
  EXPECT_NEAR(jingles->Gain(), DecibelsToGain(-6) * DecibelsToGain(-20) * DecibelsToGain(-6), 1e-6);
  EXPECT_NEAR(effects->Gain(), DecibelsToGain(-6), 1e-6) << "a sibling's volume must not leak in";

  ASSERT_TRUE(mixer.SetFloat("MasterVolume", -80));
  EXPECT_EQ(jingles->Gain(), 0.f);
  EXPECT_EQ(effects->Gain(), 0.f);
}

TEST(AudioMixerGroup, ExposedParametersByName) {
  AudioMixer mixer;
  auto music = mixer.AddGroup("Music", nullptr, "MusicVolume");
  EXPECT_EQ(mixer.FindGroup("Music"), music);
  EXPECT_EQ(mixer.FindGroup("Master"), mixer.master());
  EXPECT_EQ(mixer.FindGroup("Voices"), nullptr);

  EXPECT_EQ(mixer.GetFloat("MusicVolume"), 0.f) << "groups start at unity";
  EXPECT_TRUE(mixer.SetFloat("MusicVolume", -10));
  EXPECT_EQ(mixer.GetFloat("MusicVolume"), -10.f);
  EXPECT_EQ(music->volumeDecibels(), -10.f);

  EXPECT_FALSE(mixer.SetFloat("musicvolume", -3)) << "names are exact";
  EXPECT_FALSE(mixer.GetFloat("Nope").has_value());
  EXPECT_EQ(mixer.GetFloat("MusicVolume"), -10.f);

  // Stored values are clamped to what the mixer can do, so GetFloat tells the truth.
  struct Case { float set; float stored; };
  // The stored range is -80 to 0 dB: 6 becomes 0, -100 becomes -80, and NaN goes to the silent end
  // rather than to full volume.
  for (const auto& c : {Case{6, 0}, Case{-100, -80}, Case{kNaN, -80}, Case{-kInf, -80}, Case{-0.5f, -0.5f}}) {
    mixer.SetFloat("MusicVolume", c.set);
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), c.stored) << "set " << c.set;
  }

  // Exposing again under a new name retires the old one.
  mixer.Expose(music, "Soundtrack");
  EXPECT_FALSE(mixer.GetFloat("MusicVolume").has_value());
  EXPECT_TRUE(mixer.SetFloat("Soundtrack", -3));
  EXPECT_EQ(music->volumeDecibels(), -3.f);
}

TEST(AudioMixerGroup, GroupOutlivesItsMixer) {
  std::shared_ptr<engine::AudioMixerGroup> music;
  {
    // The mixer is destroyed at the end of this block while the music group is still held. The
    // group must therefore keep its parent alive, or the master's -20 dB, a gain of 0.1, would be
    // lost.
    AudioMixer mixer;
    mixer.Expose(mixer.master(), "MasterVolume");
    mixer.SetFloat("MasterVolume", -20);
    music = mixer.AddGroup("Music");
  }
  EXPECT_NEAR(music->Gain(), 0.1f, 1e-6) << "the chain stays whole while a source holds a group";
}

TEST(AudioSourceGain, VolumeMuteAndPitchAndGroup) {
  AudioMixer mixer;
  auto music = mixer.AddGroup("Music", nullptr, "MusicVolume");
  mixer.SetFloat("MusicVolume", -6);

  struct Case { float volume; bool mute; float pitch; bool grouped; float gain; };
  // Volume is clamped to 0..1, so 1.5 counts as 1 and -1 as 0. A pitch of 0, below 0 or NaN
  // silences the source, while a pitch of 2 leaves the gain alone. The grouped case gives 0.5 *
  // 0.501, about 0.25.
  const Case cases[] = {
      {1, false, 1, false, 1},    {0.5f, false, 1, false, 0.5f}, {1.5f, false, 1, false, 1},
      {-1, false, 1, false, 0},   {kNaN, false, 1, false, 0},    {1, true, 1, false, 0},
      {1, false, 0, false, 0},    {1, false, -1, false, 0},      {1, false, kNaN, false, 0},
      {1, false, 2, false, 1},    {0.5f, false, 1, true, 0.5f * DecibelsToGain(-6)},
  };
  for (const auto& c : cases) {
    engine::AudioSource source;
    source.volume = c.volume;
    source.mute = c.mute;
    source.pitch = c.pitch;
    if (c.grouped) source.outputAudioMixerGroup = music;
    EXPECT_NEAR(source.EffectiveGain(), c.gain, 1e-6)
        << "volume " << c.volume << " mute " << c.mute << " pitch " << c.pitch << " grouped " << c.grouped;
  }
}
