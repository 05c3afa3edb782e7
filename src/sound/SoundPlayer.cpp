/*
 * Plays a clip on the object's audio source and sees the player back into the pool. Both Play
 * overloads set the group and the volume, then meet in the private Start, which places the object,
 * sets up following, starts the voice and arms the return timer of a one-shot. A loop gets no
 * timer and waits for Stop. Awake has to find the source before any of this can sound.
 */
#include "sound/SoundPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "sound/ApplicationPause.h"
#include "sound/AutoDestroy.h"
#include "sound/FollowToTarget.h"
#include "sound/SoundPool.h"

namespace sound {

void SoundPlayer::Awake() {
  source_ = gameObject().GetComponent<engine::AudioSource>();
  // A reused player is reactivated by the pool; it must not replay its last clip on its own.
  if (source_) source_->playOnAwake = false;
}

void SoundPlayer::Start() { pauseConnection_ = ApplicationPause::pauseActive.Connect([this] { PauseStep(); }); }

void SoundPlayer::OnDestroy() {
  // A connection of 0 stands for none, as when the object is destroyed before Start() ran.
  if (pauseConnection_) ApplicationPause::pauseActive.Disconnect(pauseConnection_);
  pauseConnection_ = 0;
}

void SoundPlayer::PauseStep() {
  if (source_ && isActiveAndEnabled()) source_->Pause();
}

float SoundPlayer::PitchNow() const {
  const float scale = engine().time().timeScale;
  // A time scale of 0.3 gives pitch 0.3, while 0.6 and 2 both give 1.
  return scale > 0.5f ? 1.f : scale;
}

void SoundPlayer::LateUpdate() {
  if (source_) source_->pitch = PitchNow();
}

SoundPlayer* SoundPlayer::Play(std::shared_ptr<engine::AudioClip> clip, engine::GameObject* createPosition,
                               bool isFollowToTarget, bool isLoop, std::shared_ptr<engine::AudioMixerGroup> audioMixerGroup) {
  if (source_) {
    source_->outputAudioMixerGroup = std::move(audioMixerGroup);
    source_->volume = 1.f;  // a reused player may carry the volume of its last one-shot
  }
  return Start(std::move(clip), createPosition, isFollowToTarget, isLoop);
}

SoundPlayer* SoundPlayer::Play(std::shared_ptr<engine::AudioClip> clip, engine::GameObject* createPosition,
                               bool isFollowToTarget, float volume) {
  if (source_) {
    source_->outputAudioMixerGroup = nullptr;
    source_->volume = volume;
  }
  return Start(std::move(clip), createPosition, isFollowToTarget, false);
}

SoundPlayer* SoundPlayer::Start(std::shared_ptr<engine::AudioClip> clip, engine::GameObject* createPosition,
                                bool isFollowToTarget, bool isLoop) {
  if (createPosition) SetWorldPosition(gameObject(), WorldPosition3(*createPosition));
  if (followToTarget) {
    // A player that is still following from an earlier Play must drop that target when the new
    // call asks for none.
    if (isFollowToTarget && createPosition) followToTarget->Run(createPosition);
    else followToTarget->Stop();
  }
  // Read before the clip is moved into the source, which leaves this pointer empty.
  const double length = clip ? clip->length() : 0.0;
  if (source_) {
    source_->clip = std::move(clip);
    source_->loop = isLoop;
    source_->pitch = PitchNow();  // the rate is taken when the voice starts
    source_->Play();
  }
  // Without a clip the length is 0, so the player still goes back instead of staying in use.
  if (!isLoop && autoDestroy) autoDestroy->RunTimer(static_cast<float>(length));
  return this;
}

void SoundPlayer::Stop() {
  if (source_) source_->Stop();
  if (followToTarget) followToTarget->Stop();
  // A one-shot's own timer may still be pending after this; the pool's use count keeps it from
  // cutting off a later sound.
  if (auto* pool = SoundPool::Instance()) pool->DestroyObj(&gameObject(), 0.f);
}

}  // namespace sound
