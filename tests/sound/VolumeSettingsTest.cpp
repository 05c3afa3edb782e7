// Stored volumes: read at start (missing means the slider's maximum), applied to the prefs store
// and the mixer, −80 at the slider's minimum, and the mute buttons that follow the slider.
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Slider.h"
#include "sound/AudioVolumeManager.h"
#include "sound/SettingsInitManager.h"
#include "sound/SettingsStateBut.h"

namespace {

using soundtest::SoundFixture;

class VolumeSettingsTest : public SoundFixture {
 protected:
  VolumeSettingsTest() {
    mixer->AddGroup("Music", nullptr, "MusicVolume");
    mixer->AddGroup("Effects", nullptr, "EffectsVolume");
  }

  struct Panel {
    engine::ui::Slider* slider;
    sound::AudioVolumeManager* manager;
    sound::SettingsStateBut* button;
    engine::GameObject* on;
    engine::GameObject* off;
  };

  // A volume slider (−80..0 dB) with its manager and a mute button, built as a scene builds them;
  // under `parent` (which may be inactive).
  Panel MakePanel(const std::string& key, engine::GameObject* parent = nullptr) {
    engine.BeginBatch();
    Panel p{};
    auto* sliderObject = engine.CreateObject(key + "Slider", parent);
    p.slider = sliderObject->AddComponent<engine::ui::Slider>();
    p.slider->minValue = -80;
    p.slider->maxValue = 0;
    p.slider->value = -20;  // the design position
    auto* buttonObject = engine.CreateObject(key + "Mute", parent);
    p.button = buttonObject->AddComponent<sound::SettingsStateBut>();
    p.on = engine.CreateObject("On", buttonObject);
    p.off = engine.CreateObject("Off", buttonObject);
    p.button->slider = p.slider;
    p.button->activeImage = p.on;
    p.button->deactiveImage = p.off;
    p.manager = sliderObject->AddComponent<sound::AudioVolumeManager>();
    p.manager->mixer = mixer;
    p.manager->nameGroup = key;
    p.manager->buttons = {p.button};
    engine.EndBatch();
    return p;
  }

  float Mixer(const std::string& key) const { return mixer->GetFloat(key).value_or(1234.f); }
  bool Muted(const Panel& p) const { return !p.on->activeSelf() && p.off->activeSelf(); }

  std::shared_ptr<engine::AudioMixer> mixer = std::make_shared<engine::AudioMixer>();
};

TEST_F(VolumeSettingsTest, AMissingVolumeIsTheMaximumAndAStoredOneIsRestored) {
  engine.prefs().SetFloat("EffectsVolume", -1.f);  // a real volume, not "missing"
  auto music = MakePanel("MusicVolume");
  auto effects = MakePanel("EffectsVolume");

  EXPECT_FLOAT_EQ(music.slider->value, 0.f);
  EXPECT_FLOAT_EQ(engine.prefs().GetFloat("MusicVolume", 99), 0.f);
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.f);
  EXPECT_FALSE(Muted(music));

  EXPECT_FLOAT_EQ(effects.slider->value, -1.f);
  EXPECT_FLOAT_EQ(Mixer("EffectsVolume"), -1.f);
  EXPECT_FLOAT_EQ(mixer->FindGroup("Effects")->volumeDecibels(), -1.f);
}

TEST_F(VolumeSettingsTest, MovingTheSliderStoresAndSendsWithMinus80AtTheMinimum) {
  auto music = MakePanel("MusicVolume");
  struct Case {
    float slider, sent;
    bool muted;
  };
  for (const Case& k : {Case{-30, -30, false}, Case{-80, -80, true}, Case{-79.5f, -79.5f, false}, Case{-200, -80, true},
                        Case{0, 0, false}}) {
    music.slider->SetValue(k.slider);
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat("MusicVolume", 99), k.sent) << "slider " << k.slider;
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), k.sent) << "slider " << k.slider;
    EXPECT_EQ(Muted(music), k.muted) << "slider " << k.slider;
  }

  // A slider whose minimum is above −80 still stores and sends −80 there.
  music.slider->minValue = -40;
  music.slider->SetValue(-40);
  EXPECT_FLOAT_EQ(engine.prefs().GetFloat("MusicVolume", 99), -80.f);
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), -80.f);
}

TEST_F(VolumeSettingsTest, TheMuteButtonTogglesBetweenTheMinimumAndTheMiddle) {
  auto effects = MakePanel("EffectsVolume");
  effects.button->Press();
  EXPECT_FLOAT_EQ(effects.slider->value, -80.f);
  EXPECT_FLOAT_EQ(engine.prefs().GetFloat("EffectsVolume", 99), -80.f);
  EXPECT_FLOAT_EQ(Mixer("EffectsVolume"), -80.f);
  EXPECT_TRUE(Muted(effects));

  effects.button->Press();
  EXPECT_FLOAT_EQ(effects.slider->value, -40.f);
  EXPECT_FLOAT_EQ(engine.prefs().GetFloat("EffectsVolume", 99), -40.f);
  EXPECT_FALSE(Muted(effects));
}

// A settings panel inactive at start never wakes its managers; the init manager applies the
// stored volumes anyway, and a later Awake of the panel does not follow the slider twice.
TEST_F(VolumeSettingsTest, AnInactivePanelIsAppliedAtStartByTheInitManager) {
  engine.prefs().SetFloat("MusicVolume", -80.f);
  engine.prefs().SetFloat("EffectsVolume", -12.f);
  auto* panel = engine.CreateObject("Settings");
  panel->SetActive(false);
  auto music = MakePanel("MusicVolume", panel);
  auto effects = MakePanel("EffectsVolume", panel);
  EXPECT_FLOAT_EQ(Mixer("EffectsVolume"), 0.f) << "nothing applied yet";

  auto* init = engine.CreateObject("Init")->AddComponent<sound::SettingsInitManager>();
  init->audioVolumeManagers = {music.manager, effects.manager};
  Frames(1);
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), -80.f);
  EXPECT_FLOAT_EQ(Mixer("EffectsVolume"), -12.f);
  EXPECT_FLOAT_EQ(effects.slider->value, -12.f);
  EXPECT_TRUE(Muted(music));

  panel->SetActive(true);  // the managers' Awake runs Init once more
  Frames(1);
  effects.manager->Init();
  EXPECT_EQ(effects.slider->onValueChanged.ListenerCount(), 2u) << "the manager and the mute button, once each";
  EXPECT_FLOAT_EQ(effects.slider->value, -12.f);
  effects.slider->SetValue(-6);
  EXPECT_FLOAT_EQ(engine.prefs().GetFloat("EffectsVolume", 99), -6.f);
}

}  // namespace
