// The scene-facing players: loops, random one-shots, and the pause on focus loss.
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "sound/ApplicationPause.h"
#include "sound/LoopController.h"
#include "sound/MusicPlayer.h"
#include "sound/OneShot.h"
#include "sound/OneShotRandom.h"

namespace {

using soundtest::SoundFixture;

// Plays sounds through a one-template pool and checks which pooled players are in use and which
// sources are really sounding, two things that can differ. A controller takes a player from the
// pool when it plays; the player goes back by its own timer, after a stop, or by hand through
// DestroyObj. Returned players stay in the pool's list for reuse, so the tests can go on reading
// their sources. Music runs on a source of its own outside the pool.
class SoundComponentsTest : public SoundFixture {
 protected:
  // The template has to exist before the pool, which receives it in its list. The engine itself is
  // already set up by the base fixture's constructor.
  void SetUp() override {
    tick = PlayerTemplate("Tick");
    pool = Pool({{tick, 1}});
  }
  template <class T>
  T* On(const std::string& name) {
    return engine.CreateObject(name)->AddComponent<T>();
  }
  engine::GameObject* tick = nullptr;
  sound::SoundPool* pool = nullptr;
};

TEST_F(SoundComponentsTest, ALoopRunsOnceUntilStoppedAndStopsWithItsController) {
  auto* loop = On<sound::LoopController>("Machine");
  loop->clip = Clip(0.2);
  loop->soundPlayerTemplate = tick;

  // Stopping before any run must be harmless, as the controller holds no player yet.
  loop->StopSound();  // nothing runs: nothing happens
  EXPECT_EQ(InUse(*pool), 0u);

  loop->RunSound();
  loop->RunSound();
  EXPECT_TRUE(loop->isActive);
  EXPECT_EQ(pool->objectsList().size(), 1u) << "a second RunSound takes no second player";
  // The pointer is kept past StopSound to see the source fall silent; that works because the
  // player returns to the pool instead of being destroyed.
  sound::SoundPlayer* player = loop->soundPlayer_Shot.get();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->source()->loop);

  // 0.6 s is 36 frames. A one-shot of this 0.2 s clip would be back in the pool by then.
  Seconds(0.6);  // three times the clip: a loop has no return timer
  EXPECT_EQ(InUse(*pool), 1u);
  EXPECT_TRUE(player->source()->isPlaying());

  loop->StopSound();
  EXPECT_FALSE(loop->isActive);
  EXPECT_FALSE(player->source()->isPlaying());
  EXPECT_EQ(InUse(*pool), 1u) << "the player goes back on the next frame";
  Frames(1);
  EXPECT_EQ(InUse(*pool), 0u);

  // A scene change destroys the controller; its loop must not play on in the surviving pool.
  loop->RunSound();
  engine.Destroy(&loop->gameObject());
  // A stopped player needs one frame to go back, so two are stepped here after the controller's
  // destruction.
  Frames(2);
  EXPECT_EQ(InUse(*pool), 0u);
}

TEST_F(SoundComponentsTest, ARandomOneShotPlaysByChanceAndPicksUniformly) {
  auto a = Clip(0.1, "A"), b = Clip(0.1, "B"), c = Clip(0.1, "C");
  auto* shot = On<sound::OneShotRandom>("Random");
  shot->clip = {a, b, c};
  shot->soundPlayerTemplate = tick;

  struct Case {
    float chance, draw;
    bool plays;
  };
  // A sound plays when the draw is not above the chance, with equality included: 0.5 against 0.5
  // plays and 0.51 does not. So chance 0 still plays on a draw of exactly 0.
  for (const Case& k : {Case{1.f, 0.f, true}, Case{1.f, 0.999f, true}, Case{1.f, 1.f, true}, Case{0.f, 0.f, true},
                        Case{0.f, 0.001f, false}, Case{0.5f, 0.5f, true}, Case{0.5f, 0.51f, false}}) {
    shot->chancePlay = k.chance;
    // The lambda refers to the loop's current case, so it is valid only within this pass; it is
    // replaced before the next PlaySound.
    shot->random = [&k] { return k.draw; };
    shot->PlaySound();
    EXPECT_EQ(InUse(*pool), k.plays ? 1u : 0u) << "chance " << k.chance << ", draw " << k.draw;
    // No frame is stepped here, so no timer can return the player. Freeing it by hand lets the
    // next case count from zero.
    for (auto* o : pool->objectsList()) pool->DestroyObj(o);
  }

  // The second draw picks the clip: thirds of [0, 1], the top end included.
  shot->chancePlay = 1;
  // The same fixed draw answers both questions, and with chance 1 it always passes the first. 0.34
  // lies just above one third and gives the second clip; a draw of 1 must give the last clip and
  // not an index past the end.
  for (const auto& [draw, expected] : std::vector<std::pair<float, std::string>>{{0.f, "A"}, {0.34f, "B"}, {0.99f, "C"}, {1.f, "C"}}) {
    shot->random = [draw = draw] { return draw; };
    shot->PlaySound();
    // Entry 0 is the player just used, because it was returned after the previous draw and is
    // taken again.
    auto* player = pool->objectsList()[0]->GetComponent<sound::SoundPlayer>();
    EXPECT_EQ(player->source()->clip->name(), expected) << "draw " << draw;
    pool->DestroyObj(&player->gameObject());
  }

  shot->clip.clear();
  shot->PlaySound();
  EXPECT_EQ(InUse(*pool), 0u) << "an empty list plays nothing";
}

// Focus loss and a system pause pause every playing sound player; nothing resumes them, focus
// coming back does not pause again, and the music (not a pool player) plays on.
TEST_F(SoundComponentsTest, FocusLossPausesEveryActivePlayerButNotTheMusic) {
  On<sound::ApplicationPause>("Pause");
  auto* music = engine.CreateObject("Music");
  // The clip and loop flag are set before the batch ends, and the source is already playing right
  // after it, without a frame in between.
  engine.BeginBatch();
  auto* musicSource = music->AddComponent<engine::AudioSource>();
  musicSource->clip = Clip(5);
  musicSource->loop = true;
  music->AddComponent<sound::MusicPlayer>();
  engine.EndBatch();
  ASSERT_TRUE(musicSource->isPlaying());

  auto* shot = On<sound::OneShot>("Button");
  shot->clip = Clip(2);
  shot->soundPlayerTemplate = tick;
  auto* loop = On<sound::LoopController>("Machine");
  loop->clip = Clip(0.5);
  loop->soundPlayerTemplate = tick;
  shot->PlaySound();
  shot->PlaySound();
  loop->RunSound();
  Frames(1);  // players subscribe when they start
  // Two overlapping one-shots and one loop need three players, so the pool has grown beyond its
  // single prepared one.
  ASSERT_EQ(InUse(*pool), 3u);
  std::vector<engine::AudioSource*> sources;
  for (auto* o : pool->objectsList()) {
    sources.push_back(o->GetComponent<engine::AudioSource>());
    ASSERT_TRUE(sources.back()->isPlaying());
  }

  engine.NotifyFocus(true);
  for (auto* s : sources) EXPECT_TRUE(s->isPlaying()) << "gaining the focus pauses nothing";

  engine.NotifyFocus(false);
  for (auto* s : sources) EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(musicSource->isPlaying());

  engine.NotifyFocus(true);
  Seconds(0.3);
  for (auto* s : sources) EXPECT_FALSE(s->isPlaying()) << "nothing resumes a paused player";
  // With the 0.3 s before, 2.3 s have passed, more than the 2 s clip. The return timer therefore
  // runs on while the source is paused, and a paused one-shot does not hold its player for good.
  Seconds(2.0);
  EXPECT_EQ(InUse(*pool), 1u) << "the paused one-shots still went back; the loop waits for StopSound";

  // A system pause does the same for a player started afterwards.
  shot->PlaySound();
  Frames(1);
  engine::AudioSource* started = nullptr;
  // The loop's player is still active but paused, so both conditions are needed to find the player
  // just started.
  for (auto* o : pool->objectsList())
    if (auto* s = o->GetComponent<engine::AudioSource>(); o->activeSelf() && s->isPlaying()) started = s;
  ASSERT_NE(started, nullptr);
  engine.NotifyPause(false);
  EXPECT_TRUE(started->isPlaying()) << "resuming from a system pause pauses nothing";
  engine.NotifyPause(true);
  EXPECT_FALSE(started->isPlaying());
}

TEST_F(SoundComponentsTest, TheFirstMusicPlayerWinsAndKeepsPlaying) {
  // Both objects are built the same way, each in its own batch, so the order of the two calls
  // alone decides which player wins.
  auto make = [&](const std::string& name) {
    engine.BeginBatch();
    auto* o = engine.CreateObject(name);
    auto* source = o->AddComponent<engine::AudioSource>();
    source->clip = Clip(5);
    source->loop = true;
    auto* player = o->AddComponent<sound::MusicPlayer>();
    engine.EndBatch();
    return std::pair{player, source};
  };
  auto [first, firstSource] = make("Music");
  auto [second, secondSource] = make("Music2");
  EXPECT_EQ(sound::MusicPlayer::Instance(), first);
  EXPECT_TRUE(first->gameObject().survivesSceneChange());
  // Checked before a frame passes: the second source must not be heard even briefly, though its
  // object is removed only with the next frame. After that frame, second and secondSource must not
  // be used any more.
  EXPECT_FALSE(secondSource->isPlaying()) << "the newcomer is silenced at once";
  Frames(1);
  EXPECT_EQ(engine.Find("Music2"), nullptr);
  EXPECT_TRUE(firstSource->isPlaying());
}

}  // namespace
