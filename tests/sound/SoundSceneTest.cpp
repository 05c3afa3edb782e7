// The sound components as scene files write them, with the shipped clips and mixer: references
// resolve, bad names fail the load with a reason, and the pool and music survive a scene change.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/LogCapture.h"
#include "SoundFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/Slider.h"
#include "sound/AudioVolumeManager.h"
#include "sound/MusicPlayer.h"
#include "sound/OneShot.h"

namespace {

using soundtest::SoundFixture;

// Both the load test and the scene-change test use this one scene. The template's "." references
// point at the object being built, so each pooled copy follows and returns itself. The pool asks
// for two copies, and "playOnAwake": false keeps them silent until a shot is played. The music and
// the slider name the same mixer, which lets a stored volume reach the music.
constexpr const char* kBoot = R"({
  "templates": {
    "SoundPlayer": {"components": [
      {"type": "AudioSource", "playOnAwake": false},
      {"type": "SoundPlayer", "followToTarget": {"object": "."}, "autoDestroy": {"object": "."}},
      {"type": "FollowToTarget"}, {"type": "AutoDestroy"}]}
  },
  "objects": [
    {"name": "SoundPool", "components": [
      {"type": "SoundPool", "listTemplates": [{"template": {"template": "SoundPlayer"}, "initCount": 2}]},
      {"type": "ApplicationPause"}]},
    {"name": "Music", "components": [
      {"type": "AudioSource", "clip": "Sounds/music", "loop": true, "playOnAwake": true,
       "outputAudioMixerGroup": {"mixer": "Sounds/Mixer", "group": "Music"}},
      {"type": "MusicPlayer"}]},
    {"name": "Tap", "components": [
      {"type": "OneShot", "clip": "Sounds/tap", "soundPlayerTemplate": {"template": "SoundPlayer"},
       "audioMixerGroup": {"mixer": "Sounds/Mixer", "group": "Effects"}}]},
    {"name": "MusicSlider", "rect": {"size": [600, 60]}, "components": [
      {"type": "Slider", "minValue": -80, "maxValue": 0, "value": 0},
      {"type": "AudioVolumeManager", "mixer": "Sounds/Mixer", "nameGroup": "MusicVolume"}]}
  ]
})";

class SoundSceneTest : public SoundFixture {};

TEST_F(SoundSceneTest, TheShippedClipsAndMixerLoadAndAOneShotPlaysThroughTheEffectsGroup) {
  // The volume has to be stored before the load, because the manager reads it at start. A value
  // other than 0 is needed: a missing key gives the slider's maximum, here 0, and the test could
  // not tell the two apart.
  engine.prefs().SetFloat("MusicVolume", -20.f);
  ASSERT_TRUE(engine::LoadSceneText(engine, "boot.json", kBoot));
  auto* pool = sound::SoundPool::Instance();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->objectsList().size(), 2u);

  auto* music = engine.Find("Music")->GetComponent<engine::AudioSource>();
  ASSERT_NE(music->clip, nullptr);
  EXPECT_NEAR(music->clip->length(), 24.0, 0.01);
  EXPECT_TRUE(music->isPlaying());
  // The volume manager and the music share one mixer: the stored −20 dB reaches the music group.
  EXPECT_FLOAT_EQ(music->outputAudioMixerGroup->volumeDecibels(), -20.f);
  // The gain matches the group's −20 dB alone, so this also fails if the source's own volume or a
  // parent group turns the music down further.
  EXPECT_NEAR(music->EffectiveGain(), engine::DecibelsToGain(-20.f), 1e-5);

  // The call goes through the registry by name, with an empty argument, so it also fails when
  // PlaySound is not registered as an operation of OneShot.
  ASSERT_TRUE(engine::Registry::Instance().CallOperation(*engine.Find("Tap")->GetComponent<sound::OneShot>(), "PlaySound", ""));
  // No copy is in use yet, so the shot takes the first one in the list.
  auto* player = pool->objectsList()[0]->GetComponent<sound::SoundPlayer>();
  EXPECT_TRUE(player->source()->isPlaying());
  EXPECT_EQ(player->source()->clip->name(), "Sounds/tap");
  EXPECT_EQ(player->source()->outputAudioMixerGroup->name(), "Effects");
}

// A wrong value or a group the mixer lacks is an authoring fault of the scene: the load fails.
TEST_F(SoundSceneTest, WrongClipValuesAndUnknownGroupsFailTheLoadWithTheirName) {
  // The value is a JSON fragment placed inside the AudioSource component; the reason is a part of
  // the error text that must appear in the log.
  struct Case {
    const char* value;
    const char* reason;
  };
  for (const Case& k : {Case{R"("clip": 3)", "audio clip name"},
                        Case{R"("outputAudioMixerGroup": {"mixer": "Sounds/Mixer", "group": "Voices"})", "no group \"Voices\""}}) {
    // A fresh capture for each case keeps errors[0] from being a line that the previous case
    // logged.
    enginetest::LogCapture log;
    const std::string scene = std::string(R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", )") +
                              k.value + "}]}]}";
    EXPECT_FALSE(engine::LoadSceneText(engine, "bad.json", scene)) << k.value;
    const auto errors = log.Of(engine::LogType::Error);
    ASSERT_FALSE(errors.empty()) << k.value;
    EXPECT_NE(errors[0].find(k.reason), std::string::npos) << errors[0];
    // A failed load must leave nothing behind, not even the object whose component was at fault.
    EXPECT_EQ(engine.Find("A"), nullptr);
  }
}

// A sound file or mixer that is not there costs only itself: silence, or the stand-in mixer's master.
TEST_F(SoundSceneTest, MissingClipsAndMixersAreOneLineAndAStandIn) {
  struct Case {
    const char* value;
    const char* reason;
  };
  for (const Case& k : {Case{R"("clip": "Sounds/nope")", "\"Sounds/nope\" not found"},
                        Case{R"("outputAudioMixerGroup": {"mixer": "Sounds/none", "group": "Music"})", "\"Sounds/none\" not found"}}) {
    enginetest::LogCapture log;
    // The same fragment goes into two AudioSource components of one object, so the file that is
    // not there is asked for twice in a single load.
    const std::string scene = std::string(R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", )") +
                              k.value + "}, {\"type\": \"AudioSource\", " + k.value + "}]}]}";
    EXPECT_TRUE(engine::LoadSceneText(engine, "bad.json", scene)) << k.value;
    const auto errors = log.Of(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u) << "one line for two references to the same file";
    EXPECT_NE(errors[0].find(k.reason), std::string::npos) << errors[0];
    engine::GameObject* a = engine.Find("A");
    ASSERT_NE(a, nullptr);
    auto* source = a->GetComponent<engine::AudioSource>();
    if (std::string(k.value).starts_with("\"clip\"")) {
      ASSERT_NE(source->clip, nullptr);
      EXPECT_EQ(source->clip->name(), "Sounds/nope");
      // The clip object keeps the requested name but has no sound data behind it, so code that
      // holds the clip need not check for a null pointer.
      EXPECT_EQ(source->clip->native(), nullptr);
    } else {
      ASSERT_NE(source->outputAudioMixerGroup, nullptr);
      EXPECT_EQ(source->outputAudioMixerGroup->name(), "Master");
    }
    // The next case creates another "A"; this one has to be gone by then, or Find could return the
    // wrong object.
    engine.Destroy(a);
    engine.Step();
  }
}

TEST_F(SoundSceneTest, ThePoolAndTheMusicSurviveASceneChangeThatBringsItsOwnCopies) {
  // Both entries load the same text, so the second scene brings a rival pool and a rival music
  // player. The ASSERT inside a lambda leaves only that lambda, not the test.
  engine.SetBuildList({{"boot", "", [](engine::Engine& e) { ASSERT_TRUE(engine::LoadSceneText(e, "boot.json", kBoot)); }},
                       {"next", "", [](engine::Engine& e) { ASSERT_TRUE(engine::LoadSceneText(e, "boot.json", kBoot)); }}});
  ASSERT_TRUE(engine.LoadSceneNow(0));
  auto* pool = sound::SoundPool::Instance();
  auto* music = sound::MusicPlayer::Instance();
  auto* source = music->gameObject().GetComponent<engine::AudioSource>();
  // The dummy driver mixes in real time: poll, bounded, until the music has advanced.
  for (int k = 0; k < 200 && source->time() < 0.1; ++k) {
    // At most 200 rounds of at least 5 ms each give the driver about a second before the loop
    // gives up.
    engine.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const double playedBefore = source->time();
  // The position must be clearly above zero before the change, otherwise a restart would be hard
  // to tell from music that went on.
  ASSERT_GE(playedBefore, 0.1);

  // The frames after the request let the change finish and the losing copies disappear before they
  // are counted.
  ASSERT_TRUE(engine.LoadScene(1));
  Frames(3);
  EXPECT_EQ(sound::SoundPool::Instance(), pool);
  EXPECT_EQ(sound::MusicPlayer::Instance(), music);
  EXPECT_EQ(engine.FindObjectsOfType<sound::SoundPool>().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<sound::MusicPlayer>().size(), 1u);
  EXPECT_TRUE(source->isPlaying());
  // The clip lasts about 24 s, so its loop cannot wrap the position back to the start within this
  // short test.
  EXPECT_GE(source->time(), playedBefore) << "the music went on without a restart";
  // Still two: the second scene's pool added no copies of its own to the surviving one.
  EXPECT_EQ(pool->objectsList().size(), 2u);
}

}  // namespace
