// Audio through the real mixer on SDL's dummy driver, which mixes in real time: waits are
// bounded real-time polls that step the engine, never a fixed sleep.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "ScratchFolder.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

namespace {

using Clock = std::chrono::steady_clock;

// A mono 16-bit PCM WAV of a 440 Hz sine.
std::string SineWav(double seconds, int rate = 22050) {
  const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
  std::string out;
  // WAV numbers are little-endian. Shifting the bytes out one at a time gives the same file
  // whatever the byte order of the machine.
  auto u32 = [&out](std::uint32_t v) { for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF)); };
  auto u16 = [&out](std::uint16_t v) { for (int k = 0; k < 2; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF)); };
  out += "RIFF";
  // The RIFF size leaves out the 8 bytes up to and including itself: 36 bytes of remaining header
  // plus 2 bytes per mono frame. For 0.2 s at 22050 Hz that is 4410 frames, so 36 + 8820.
  u32(36 + frames * 2);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second: one channel of 2-byte samples, so 44100 at the default rate. The next two
  // fields repeat the same layout as bytes per frame and bits per sample and must agree with it.
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(frames * 2);
  // The sample goes through int16_t first, because converting a negative floating-point value
  // straight to an unsigned type is undefined. The peak of 12000 stays well inside the 16-bit
  // range.
  for (std::uint32_t f = 0; f < frames; ++f)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * 440 * f / rate))));
  return out;
}

// Gives each test its own engine with a headless audio system, and a scratch folder for its sound
// files. Members are destroyed in reverse order, so the engine goes before the folder whose files
// a stream may still be reading.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AttachAudio(engine, /*headless=*/true);
    audio = engine.GetSystem<engine::AudioSystem>();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the pointer
    // without checking it.
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->hasDevice()) << "the dummy driver must open";
  }

  // Writes the WAV file and loads it back by its name without the extension. A second call with
  // the same name overwrites the file, so clips that must differ need their own names. A failed
  // load is reported here but still returns null.
  std::shared_ptr<engine::AudioClip> Clip(double seconds, const std::string& name = "Sounds/sine") {
    folder.Write(name + ".wav", SineWav(seconds));
    std::string error;
    auto clip = engine::AudioClip::FromResource(engine::Resources(folder.Path()), name, &error);
    EXPECT_NE(clip, nullptr) << error;
    return clip;
  }

  // A source built inside a batch, the way a scene builds it: fields are set before OnEnable.
  engine::AudioSource* Source(std::shared_ptr<engine::AudioClip> clip, bool playOnAwake = false, bool loop = false) {
    // Without the batch the component would be enabled inside AddComponent, and playOnAwake would
    // act on a source that has no clip yet.
    engine.BeginBatch();
    auto* source = engine.CreateObject("Speaker")->AddComponent<engine::AudioSource>();
    source->clip = std::move(clip);
    source->playOnAwake = playOnAwake;
    source->loop = loop;
    engine.EndBatch();
    return source;
  }

  // Steps frames until `done` holds or `limit` seconds of real time pass; returns the seconds
  // waited, or a negative value on timeout.
  double WaitUntil(const std::function<bool()>& done, double limit) {
    const auto start = Clock::now();
    for (;;) {
      engine.Step();
      const double waited = std::chrono::duration<double>(Clock::now() - start).count();
      // The condition is tested before the limit, so one that becomes true on the very last poll
      // still counts as success. At least one step always runs.
      if (done()) return waited;
      if (waited > limit) return -1;
      // The dummy driver mixes in real time on its own, so the loop has to let real time pass;
      // stepping frames alone would not move a sound forward.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // The condition never holds, so this keeps stepping for the full time and the timeout result is
  // dropped on purpose.
  void WaitFor(double seconds) { WaitUntil([] { return false; }, seconds); }

  // Relies on ChannelsOf listing the main voice first. It gives -1 when the source holds no
  // channel, which is also the case for a playing stream.
  int MainChannel(const engine::AudioSource& source) {
    const auto channels = audio->ChannelsOf(source);
    return channels.empty() ? -1 : channels.front();
  }

  enginetest::ScratchFolder folder;
  engine::Engine engine;
  // Fetched from the engine in SetUp and valid only as long as the engine is.
  engine::AudioSystem* audio = nullptr;
};

TEST_F(AudioSourceTest, ClipLoadsWithItsLengthAndBadDataIsRefused) {
  auto clip = Clip(0.2);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "Sounds/sine");
  EXPECT_NEAR(clip->length(), 0.2, 0.002);

  // Plain text, a WAV cut off inside its header, and no bytes at all. The error string is fresh on
  // each pass, so a message left by an earlier case cannot satisfy the check.
  for (const std::string& bytes : {std::string("not a sound at all"), SineWav(0.1).substr(0, 30), std::string()}) {
    std::string error;
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    EXPECT_EQ(engine::AudioClip::FromBytes(data, "Broken", &error), nullptr) << bytes.size() << " bytes";
    EXPECT_NE(error.find("\"Broken\""), std::string::npos) << error;
  }

  std::string error;
  EXPECT_EQ(engine::AudioClip::FromResource(engine::Resources(folder.Path()), "Sounds/missing", &error), nullptr);
  EXPECT_NE(error.find("Sounds/missing"), std::string::npos) << error;
}

TEST_F(AudioSourceTest, AClipIsDecodedAtItsFirstPlayOnly) {
  auto clip = Clip(0.2);
  ASSERT_NE(clip, nullptr);
  auto* native = clip->native();
  ASSERT_NE(native, nullptr);
  EXPECT_FALSE(native->decoded()) << "a clip that never plays must cost no decode";
  auto* source = Source(clip);
  // No step follows before the check: Play itself decodes a short clip, so a decode put off to the
  // end of the frame would fail here.
  source->Play();
  EXPECT_TRUE(native->decoded());
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, AMusicLongClipStreamsFromItsFileAndASecondVoiceOfItDecodesIt) {
  // Length decides how a clip is played: 4 s over kStreamedSeconds is streamed, while the clip 1 s
  // under it below is not.
  auto clip = Clip(engine::AudioClip::kStreamedSeconds + 4, "Sounds/music");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), engine::AudioClip::kStreamedSeconds + 4, 0.01);
  auto* native = clip->native();
  ASSERT_NE(native, nullptr);
  EXPECT_TRUE(native->streamed());
  EXPECT_FALSE(Clip(engine::AudioClip::kStreamedSeconds - 1, "Sounds/effect")->native()->streamed());

  auto* music = Source(clip, /*playOnAwake=*/true, /*loop=*/true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(audio->ChannelsOf(*music).empty()) << "the stream holds no mixer channel";
  ASSERT_GT(WaitUntil([&] { return music->time() > 0.05; }, 2.0), 0) << "the stream's time advances";
  EXPECT_FALSE(native->decoded()) << "a streamed clip is never decoded whole";

  audio->SetPaused(true);
  // One step lets the pause take effect before the time is sampled. The stream may then drift by
  // 0.03 s over a 0.3 s wait, a tenth of what it would advance if it were still running.
  engine.Step();
  const double at = music->time();
  WaitFor(0.3);
  EXPECT_TRUE(music->isPlaying()) << "paused, but still playing";
  EXPECT_NEAR(music->time(), at, 0.03) << "the stream stands still while the listener is paused";
  audio->SetPaused(false);
  music->Pause();
  EXPECT_FALSE(music->isPlaying());
  music->UnPause();
  EXPECT_TRUE(music->isPlaying());

  // The one stream is taken: a second voice of the clip plays it decoded, on a channel, from the
  // end of the frame; one stopped in the frame it began is never decoded.
  auto* copy = Source(clip);
  // Play and Stop happen without a step between them. The decode for a second voice waits until
  // the step, so by then there is nothing left to decode.
  copy->Play();
  EXPECT_TRUE(copy->isPlaying());
  copy->Stop();
  engine.Step();
  EXPECT_FALSE(native->decoded());
  auto* second = Source(clip);
  second->Play();
  EXPECT_TRUE(second->isPlaying());
  // The second voice already counts as playing but has no position yet, because its channel is
  // only started by the step that follows.
  EXPECT_EQ(second->time(), 0.0);
  engine.Step();
  EXPECT_TRUE(second->isPlaying());
  EXPECT_EQ(audio->ChannelsOf(*second).size(), 1u);
  EXPECT_TRUE(native->decoded());

  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  second->Stop();
  // The clip has been decoded by now, yet Play still prefers the free stream, as the empty channel
  // list shows.
  music->Play();  // the stream is free again
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(audio->ChannelsOf(*music).empty());
}

TEST_F(AudioSourceTest, AStreamedClipWhoseFileWentAwayPlaysAsSilenceWithOneErrorLine) {
  auto clip = Clip(engine::AudioClip::kStreamedSeconds + 1, "Sounds/gone");
  ASSERT_TRUE(clip && clip->native()->streamed());
  // The file goes away after loading, so the clip already knows its length and the failure shows
  // only when Play tries to open the stream.
  std::filesystem::remove(folder.Path() / "Sounds/gone.wav");
  enginetest::LogCapture log;
  auto* a = Source(clip);
  a->Play();
  // The second Play must fail without another log line; a sound triggered again and again would
  // otherwise flood the log.
  a->Play();
  EXPECT_FALSE(a->isPlaying());
  ASSERT_EQ(log.Of(engine::LogType::Error).size(), 1u);
  EXPECT_NE(log.Of(engine::LogType::Error)[0].find("Sounds/gone"), std::string::npos);
}

TEST_F(AudioSourceTest, PlaysUntilTheClipEnds) {
  auto* source = Source(Clip(0.15));
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // Taken while the sound plays, as the number is needed below to check that the channel itself
  // has stopped.
  const int channel = MainChannel(*source);
  ASSERT_GE(channel, 0);
  EXPECT_TRUE(audio->IsChannelPlaying(channel));

  double last = 0;
  bool monotonic = true;
  const double waited = WaitUntil([&] {
    const double t = source->time();
    // Time drops back to 0 when the clip ends, so a smaller value counts as a step backwards only
    // while the source is still playing.
    monotonic = monotonic && (t >= last || !source->isPlaying());
    last = std::max(last, t);
    return !source->isPlaying();
  }, 0.8);
  ASSERT_GT(waited, 0) << "still playing long after the clip's length";
  EXPECT_GT(waited, 0.1) << "ended well before the clip's length";
  EXPECT_TRUE(monotonic);
  EXPECT_GT(last, 0.05) << "time never advanced";
  EXPECT_LE(last, 0.15 + 1e-9);
  EXPECT_FALSE(audio->IsChannelPlaying(channel));
  EXPECT_EQ(source->time(), 0.0);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingPastTheClipLength) {
  auto* source = Source(Clip(0.05), /*playOnAwake=*/true, /*loop=*/true);
  EXPECT_TRUE(source->isPlaying()) << "playOnAwake starts it";
  bool alwaysPlaying = true, timeInRange = true;
  // The condition returns false throughout, so this polls for the full 0.25 s, about five passes
  // of the 0.05 s clip, and checks every frame on the way.
  WaitUntil([&] {
    alwaysPlaying = alwaysPlaying && source->isPlaying();
    timeInRange = timeInRange && source->time() >= 0 && source->time() < 0.05;
    return false;
  }, 0.25);
  EXPECT_TRUE(alwaysPlaying);
  EXPECT_TRUE(timeInRange) << "a looping clip's time wraps";

  const int channel = MainChannel(*source);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(audio->IsChannelPlaying(channel));
}

TEST_F(AudioSourceTest, GlobalPauseHoldsEveryVoiceAndResumeContinues) {
  // Long enough that a busy machine cannot play it out between Play and the pause.
  auto clip = Clip(0.5);
  auto* a = Source(clip);
  auto* held = Source(clip);
  a->Play();
  held->Play();
  // This source is paused on its own before the global pause. The two pauses must be kept apart,
  // or lifting the global one would also start this voice.
  held->Pause();
  EXPECT_FALSE(held->isPlaying());

  audio->SetPaused(true);
  auto* late = Source(clip);
  late->Play();  // played during the pause: starts held
  const double at = a->time();
  WaitFor(1.0);  // twice the clip's length
  EXPECT_TRUE(a->isPlaying()) << "paused, but still playing";
  EXPECT_TRUE(audio->IsChannelPlaying(MainChannel(*a)));
  // Exact equality, unlike the streamed case: the time of a voice on a channel must not move at
  // all during the pause.
  EXPECT_EQ(a->time(), at) << "time stands still while paused";
  EXPECT_TRUE(late->isPlaying());
  EXPECT_LE(late->time(), 0.03);

  audio->SetPaused(false);
  EXPECT_GT(WaitUntil([&] { return !a->isPlaying() && !late->isPlaying(); }, 2.0), 0) << "resume continues to the end";
  EXPECT_FALSE(held->isPlaying()) << "the source's own pause outlasts the global one";
  // A paused channel still reports itself as playing, which is how a held voice is told apart from
  // one that has ended and freed its channel.
  EXPECT_TRUE(audio->IsChannelPlaying(MainChannel(*held))) << "held, not ended";

  held->UnPause();
  EXPECT_TRUE(held->isPlaying());
  EXPECT_GT(WaitUntil([&] { return !held->isPlaying(); }, 2.0), 0);
}

TEST_F(AudioSourceTest, ChannelGainFollowsSourceGroupsAndListener) {
  engine::AudioMixer mixer;
  mixer.Expose(mixer.master(), "MasterVolume");
  auto music = mixer.AddGroup("Music", nullptr, "MusicVolume");
  auto* source = Source(Clip(0.05), false, /*loop=*/true);
  source->outputAudioMixerGroup = music;
  source->volume = 0.5f;
  source->Play();
  const int channel = MainChannel(*source);
  ASSERT_GE(channel, 0);
  // Checked before any step, so Play has to set the volume itself. A sound that started at full
  // volume and was corrected a frame later would be heard as a click.
  EXPECT_NEAR(audio->ChannelVolume(channel), 0.5f, 1.f / 128) << "right from the first sample";

  struct Step { std::function<void()> change; float volume; const char* what; };
  // Each entry builds on the ones before it: volume 0.5, then group, master and listener each
  // halve it, giving 0.25, 0.125 and 0.0625. The tolerance of 1/128 also covers -6 dB being 0.501
  // rather than exactly 0.5. Reordering the entries would change the expected values.
  const Step steps[] = {
      {[&] { mixer.SetFloat("MusicVolume", -6); }, 0.25f, "group -6 dB"},
      {[&] { mixer.SetFloat("MasterVolume", -6); }, 0.125f, "master -6 dB on top"},
      {[&] { audio->SetVolume(0.5f); }, 0.0625f, "listener volume on top"},
      {[&] { mixer.SetFloat("MasterVolume", -80); }, 0.f, "master silent"},
      {[&] { mixer.SetFloat("MasterVolume", 0); audio->SetVolume(1); source->mute = true; }, 0.f, "muted"},
      {[&] { source->mute = false; source->pitch = 0; }, 0.f, "pitch 0"},
      {[&] { source->pitch = 1; mixer.SetFloat("MusicVolume", 0); source->volume = 1; }, 1.f, "all unity"},
  };
  for (const auto& s : steps) {
    s.change();
    // Changes made while a sound plays reach its channel during the step, not at the moment of the
    // assignment.
    engine.Step();
    EXPECT_NEAR(audio->ChannelVolume(channel), s.volume, 1.f / 128) << s.what;
  }
  EXPECT_TRUE(source->isPlaying()) << "silencing is not stopping";
}

TEST_F(AudioSourceTest, PitchZeroIsSilentAndPitchTwoIsFaster) {
  auto* mute = Source(Clip(0.1, "Sounds/short"));
  mute->pitch = 0;
  mute->Play();
  engine.Step();
  EXPECT_TRUE(mute->isPlaying());
  EXPECT_EQ(audio->ChannelVolume(MainChannel(*mute)), 0.f);
  mute->Stop();

  auto* fast = Source(Clip(0.4, "Sounds/long"));
  fast->pitch = 2;
  fast->Play();
  // The upper bound of 0.34 s lies below the clip's own 0.4 s, so a pitch that was ignored would
  // fail, while leaving 0.14 s of slack over the expected 0.2 s for a busy machine.
  const double waited = WaitUntil([&] { return !fast->isPlaying(); }, 0.6);
  ASSERT_GT(waited, 0);
  EXPECT_LT(waited, 0.34) << "a 0.4 s clip at pitch 2 lasts 0.2 s";
  EXPECT_GT(waited, 0.12);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsTheSound) {
  auto clip = Clip(0.05);
  auto* source = Source(clip, /*playOnAwake=*/true, /*loop=*/true);
  int channel = MainChannel(*source);
  ASSERT_GE(channel, 0);

  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(audio->IsChannelPlaying(channel));
  source->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying()) << "playOnAwake plays again on enable";

  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->playOnAwake = false;
  source->gameObject().SetActive(true);
  EXPECT_FALSE(source->isPlaying()) << "without playOnAwake, enabling does not replay";
  {
    // The capture has its own scope, so the count covers only the Play on an inactive object,
    // which is refused with one warning.
    enginetest::LogCapture log;
    source->gameObject().SetActive(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Of(engine::LogType::Warning).size(), 1u);
    source->gameObject().SetActive(true);
  }

  source->Play();
  source->PlayOneShot(clip);
  // The channel numbers are copied before the object is destroyed, because the source pointer must
  // not be used after that. Both the main voice and the one-shot have to stop.
  const auto channels = audio->ChannelsOf(*source);
  ASSERT_EQ(channels.size(), 2u);
  engine.Destroy(&source->gameObject());
  engine.Step();
  for (int ch : channels) EXPECT_FALSE(audio->IsChannelPlaying(ch)) << "channel " << ch;
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheMainVoice) {
  auto* source = Source(Clip(0.05, "Sounds/main"), false, /*loop=*/true);
  auto shot = Clip(0.3, "Sounds/shot");
  source->volume = 0.5f;
  source->PlayOneShot(shot, 0.5f);
  EXPECT_TRUE(source->isPlaying()) << "a one-shot alone counts as playing";
  EXPECT_EQ(source->time(), 0.0) << "time is the main voice's";
  source->Play();
  auto channels = audio->ChannelsOf(*source);
  ASSERT_EQ(channels.size(), 2u);
  // The main voice is listed first although the one-shot began earlier. The one-shot's own scale
  // multiplies the source volume: 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(audio->ChannelVolume(channels[0]), 0.5f, 1.f / 128);
  EXPECT_NEAR(audio->ChannelVolume(channels[1]), 0.25f, 1.f / 128);

  source->Play();  // restarts the main voice only
  EXPECT_EQ(audio->ChannelsOf(*source).size(), 2u);

  // More voices than the mixer's starting channels: the pool grows.
  for (int k = 0; k < 40; ++k) source->PlayOneShot(shot, 0.1f);
  channels = audio->ChannelsOf(*source);
  // One main voice, the first one-shot and the 40 new ones. Restarting the main voice above added
  // none.
  EXPECT_EQ(channels.size(), 42u);
  // Sorting puts equal channel numbers next to each other, which is the only place adjacent_find
  // looks for duplicates.
  std::sort(channels.begin(), channels.end());
  EXPECT_EQ(std::adjacent_find(channels.begin(), channels.end()), channels.end()) << "a channel was shared";

  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  for (int ch : channels) EXPECT_FALSE(audio->IsChannelPlaying(ch));
}

TEST_F(AudioSourceTest, WithoutAWorkingSystemSourcesStaySilent) {
  auto clip = Clip(0.1);
  {
    enginetest::LogCapture log;
    engine::Engine second;
    engine::AttachAudio(second, true);
    auto* other = second.GetSystem<engine::AudioSystem>();
    EXPECT_FALSE(other->hasDevice()) << "the mixer is process-wide; one system drives it";
    EXPECT_EQ(log.Of(engine::LogType::Warning).size(), 1u);
    auto* source = second.CreateObject("Speaker")->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->Play();
    // Pausing the system without a device must not reach the shared mixer, or the first system's
    // sounds would be held as well.
    other->SetPaused(true);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio->hasDevice()) << "the second system must leave the first alone";
  }
  // An engine with no audio system attached at all: Play, stepping and reading the time must still
  // work and do nothing.
  engine::Engine bare;
  auto* source = bare.CreateObject("Speaker")->AddComponent<engine::AudioSource>();
  source->clip = clip;
  source->Play();
  bare.Step();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0);

  auto* mine = Source(clip);
  mine->Play();
  EXPECT_TRUE(mine->isPlaying()) << "the first system still plays";
}

// A window tries the real device first; when that fails it falls back to the dummy driver with a
// warning. Headless goes straight to the dummy driver, whatever the environment asks for.
TEST(AudioDevice, FallsBackToTheDummyDriver) {
  // The member initialisers run before the constructor body, so the old value is read before it is
  // overwritten. It is copied into a string because setenv may invalidate the pointer from getenv;
  // afterwards the pointer only tells whether the variable was set at all.
  struct DriverVariable {  // restored however the test ends
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    std::string value = saved ? saved : "";
    DriverVariable() { ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1); }
    ~DriverVariable() { saved ? ::setenv("SDL_AUDIODRIVER", value.c_str(), 1) : ::unsetenv("SDL_AUDIODRIVER"); }
  } variable;

  struct Case { bool headless; std::size_t warnings; };
  for (const auto& c : {Case{false, 1}, Case{true, 0}}) {
    enginetest::LogCapture log;
    {
      // The inner block destroys the engine before the log is read, so warnings from shutdown
      // count too. It also closes the mixer, which the next case needs to open for itself.
      engine::Engine engine;
      engine::AttachAudio(engine, c.headless);
      auto* audio = engine.GetSystem<engine::AudioSystem>();
      EXPECT_TRUE(audio->hasDevice()) << "headless " << c.headless;
      const std::string wav = SineWav(0.05);
      auto clip = engine::AudioClip::FromBytes(std::vector<std::uint8_t>(wav.begin(), wav.end()), "Beep");
      ASSERT_NE(clip, nullptr);
      auto* source = engine.CreateObject("Speaker")->AddComponent<engine::AudioSource>();
      source->clip = clip;
      source->Play();
      EXPECT_TRUE(source->isPlaying()) << "headless " << c.headless;
    }
    const auto warnings = log.Of(engine::LogType::Warning);
    EXPECT_EQ(warnings.size(), c.warnings) << "headless " << c.headless;
    if (!warnings.empty()) {
      EXPECT_NE(warnings[0].find("dummy"), std::string::npos) << warnings[0];
    }
  }
}

// No mixer is open outside the fixtures, so this is the no-device path.
TEST(AudioDevice, WithoutADeviceClipsLoadSilently) {
  // The length of a WAV can be worked out from its bytes without a device. Text that merely starts
  // like an Ogg file still loads, with length 0, instead of being refused, so a machine without
  // sound can still load its scenes.
  struct Case { std::string bytes; double length; };
  for (const auto& c : {Case{SineWav(0.25), 0.25}, Case{"OggS and then nonsense", 0.0}}) {
    std::string error;
    auto clip = engine::AudioClip::FromBytes(std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()), "Quiet", &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_NEAR(clip->length(), c.length, 1e-3);
    EXPECT_EQ(clip->native(), nullptr) << "nothing to play without a device";
  }
}

}  // namespace
