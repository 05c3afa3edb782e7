/*
 * Describes the sound components to the engine's registry, so that scene data can name a type and
 * set its members by text. Each block pairs a type name with a function that receives a
 * TypeBuilder: Field ties a name to a data member, Operation ties one to a method. The names are
 * plain strings with no link to the C++ identifiers, so renaming a member in C++ leaves the scene
 * files valid, while changing a string breaks the files that use it.
 */
#include "sound/SoundTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/ui/Slider.h"
#include "sound/ApplicationPause.h"
#include "sound/AudioVolumeManager.h"
#include "sound/AutoDestroy.h"
#include "sound/FollowToTarget.h"
#include "sound/LoopController.h"
#include "sound/MusicPlayer.h"
#include "sound/OneShot.h"
#include "sound/OneShotRandom.h"
#include "sound/SettingsInitManager.h"
#include "sound/SettingsStateBut.h"
#include "sound/SoundPlayer.h"
#include "sound/SoundPool.h"
#include "sound/SoundValues.h"

namespace sound {

using engine::TypeBuilder;

void RegisterSoundTypes() {
  // Bound by reference, so the registrations land in the shared registry and not in a copy.
  auto& r = engine::Registry::Instance();

  r.Register<engine::AudioSource>("AudioSource", [](TypeBuilder<engine::AudioSource>& t) {
    // The clip and mixer group fields rely on the ValueTraits specializations declared in
    // SoundValues.h, so that header has to be included before these lines use them.
    t.Field("clip", &engine::AudioSource::clip);
    t.Field("playOnAwake", &engine::AudioSource::playOnAwake);
    t.Field("loop", &engine::AudioSource::loop);
    t.Field("volume", &engine::AudioSource::volume);
    t.Field("pitch", &engine::AudioSource::pitch);
    t.Field("mute", &engine::AudioSource::mute);
    t.Field("outputAudioMixerGroup", &engine::AudioSource::outputAudioMixerGroup);
    // Methods are passed as bare member pointers; giving one of them an overload may need a cast
    // here to pick the intended one.
    t.Operation("Play", &engine::AudioSource::Play);
    t.Operation("Pause", &engine::AudioSource::Pause);
    t.Operation("UnPause", &engine::AudioSource::UnPause);
    t.Operation("Stop", &engine::AudioSource::Stop);
  });

  // Only the templates are scene data. The pool's lists of created players, their states and their
  // use counts are private and change while the game runs, so they are not registered.
  r.Register<SoundPool>("SoundPool", [](TypeBuilder<SoundPool>& t) { t.Field("listTemplates", &SoundPool::listTemplates); });

  r.Register<SoundPlayer>("SoundPlayer", [](TypeBuilder<SoundPlayer>& t) {
    t.Field("followToTarget", &SoundPlayer::followToTarget);
    t.Field("autoDestroy", &SoundPlayer::autoDestroy);
    t.Operation("Stop", &SoundPlayer::Stop);
  });

  r.Register<AutoDestroy>("AutoDestroy", [](TypeBuilder<AutoDestroy>& t) { t.Operation("RunTimer", &AutoDestroy::RunTimer); });

  r.Register<FollowToTarget>("FollowToTarget", [](TypeBuilder<FollowToTarget>& t) {
    t.Field("isRun", &FollowToTarget::isRun);
    t.Operation("Run", &FollowToTarget::Run);
    t.Operation("Stop", &FollowToTarget::Stop);
  });

  // The fields taken from PooledSound are inherited. PooledSound is not registered as a type in
  // this function, so OneShot, OneShotRandom and LoopController each list its two fields again; a
  // new shared field has to be added to all three.
  r.Register<OneShot>("OneShot", [](TypeBuilder<OneShot>& t) {
    t.Field("audioMixerGroup", &PooledSound::audioMixerGroup);
    t.Field("clip", &OneShot::clip);
    t.Field("soundPlayerTemplate", &PooledSound::soundPlayerTemplate);
    t.Operation("PlaySound", &OneShot::PlaySound);
  });

  r.Register<OneShotRandom>("OneShotRandom", [](TypeBuilder<OneShotRandom>& t) {
    t.Field("audioMixerGroup", &PooledSound::audioMixerGroup);
    t.Field("clip", &OneShotRandom::clip);
    t.Field("soundPlayerTemplate", &PooledSound::soundPlayerTemplate);
    t.Field("chancePlay", &OneShotRandom::chancePlay);
    t.Operation("PlaySound", &OneShotRandom::PlaySound);
  });

  r.Register<LoopController>("LoopController", [](TypeBuilder<LoopController>& t) {
    t.Field("audioMixerGroup", &PooledSound::audioMixerGroup);
    t.Field("clip", &LoopController::clip);
    t.Field("soundPlayerTemplate", &PooledSound::soundPlayerTemplate);
    t.Field("isActive", &LoopController::isActive);
    t.Operation("RunSound", &LoopController::RunSound);
    t.Operation("StopSound", &LoopController::StopSound);
  });

  r.Register<ApplicationPause>("ApplicationPause", [](TypeBuilder<ApplicationPause>& t) {
    t.Operation("OnInterstitialImpression", &ApplicationPause::OnInterstitialImpression);
  });

  // Registered with no fields or operations: the name alone lets a scene refer to the component.
  r.Register<MusicPlayer>("MusicPlayer", [](TypeBuilder<MusicPlayer>&) {});

  r.Register<AudioVolumeManager>("AudioVolumeManager", [](TypeBuilder<AudioVolumeManager>& t) {
    t.Field("mixer", &AudioVolumeManager::mixer);
    t.Field("nameGroup", &AudioVolumeManager::nameGroup);
    t.Field("buttons", &AudioVolumeManager::buttons);
    t.Operation("Init", &AudioVolumeManager::Init);
  });

  r.Register<SettingsStateBut>("SettingsStateBut", [](TypeBuilder<SettingsStateBut>& t) {
    t.Field("slider", &SettingsStateBut::slider);
    t.Field("activeImage", &SettingsStateBut::activeImage);
    t.Field("deactiveImage", &SettingsStateBut::deactiveImage);
    t.Operation("Press", &SettingsStateBut::Press);
  });

  r.Register<SettingsInitManager>("SettingsInitManager", [](TypeBuilder<SettingsInitManager>& t) {
    t.Field("audioVolumeManagers", &SettingsInitManager::audioVolumeManagers);
  });
}

}  // namespace sound
