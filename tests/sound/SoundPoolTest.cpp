// The pool: copies made in advance, reuse before growth, returns now and after game time, and the
// one-shot timer that hands a player back when its clip has played.
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "sound/OneShot.h"

namespace {

using soundtest::SoundFixture;

class SoundPoolTest : public SoundFixture {
 protected:
  sound::OneShot* Shot(std::shared_ptr<engine::AudioClip> clip, engine::GameObject* templ) {
    auto* shot = engine.CreateObject("Button")->AddComponent<sound::OneShot>();
    shot->clip = std::move(clip);
    shot->soundPlayerTemplate = templ;
    return shot;
  }
};

TEST_F(SoundPoolTest, CopiesAreMadeInAdvanceReusedAndTheFirstPoolWins) {
  auto* tick = PlayerTemplate("Tick");
  auto* chime = PlayerTemplate("Chime");
  auto* pool = Pool({{tick, 2}, {chime, 1}});
  ASSERT_EQ(sound::SoundPool::Instance(), pool);
  EXPECT_TRUE(pool->gameObject().survivesSceneChange());

  const auto objects = pool->objectsList();
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0]->name(), "Tick");
  EXPECT_EQ(objects[2]->name(), "Chime");
  for (auto* o : objects) {
    EXPECT_EQ(o->parent(), &pool->gameObject());
    EXPECT_FALSE(o->activeSelf()) << "copies made in advance wait free";
  }
  EXPECT_EQ(pool->stateList(), std::vector<bool>({false, false, false}));

  // The first free copy of that name is handed out, then the next; the other name is untouched.
  EXPECT_EQ(pool->CreateObj("Tick"), objects[0]);
  EXPECT_EQ(pool->CreateObj("Tick"), objects[1]);
  EXPECT_TRUE(objects[0]->activeSelf());
  EXPECT_EQ(pool->stateList(), std::vector<bool>({true, true, false}));

  EXPECT_EQ(pool->CreateObj("Nothing"), nullptr);
  EXPECT_EQ(pool->objectsList().size(), 3u);

  engine::GameObject* stranger = engine.CreateObject("Tick");
  EXPECT_FALSE(pool->DestroyObj(stranger));
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_EQ(pool->stateList(), std::vector<bool>({true, true, false}));

  EXPECT_TRUE(pool->DestroyObj(objects[1]));
  EXPECT_FALSE(objects[1]->activeSelf());
  EXPECT_EQ(pool->CreateObj("Tick", {3, 4, 0}, {0, 0, 90}), objects[1]);
  EXPECT_FLOAT_EQ(objects[1]->WorldPosition().x, 3);
  EXPECT_FLOAT_EQ(objects[1]->WorldPosition().y, 4);
  EXPECT_FLOAT_EQ(objects[1]->transform.localEulerAngles.z, 90);

  auto* second = Pool({{tick, 4}}, "SecondPool");
  EXPECT_EQ(sound::SoundPool::Instance(), pool);
  EXPECT_FALSE(second->gameObject().activeSelf());
  EXPECT_TRUE(second->objectsList().empty()) << "a losing pool makes no copies";
  Frames(1);
  EXPECT_EQ(engine.Find("SecondPool"), nullptr);
}

// With two copies made in advance, a third overlapping one-shot grows the pool; once the clips
// have played every copy is free again and later requests reuse them.
TEST_F(SoundPoolTest, OverlappingOneShotsGrowThePoolWhichKeepsTheNewCopy) {
  auto* tick = PlayerTemplate("Tick");
  auto* pool = Pool({{tick, 2}});
  auto* shot = Shot(Clip(0.25), tick);
  for (int k = 0; k < 3; ++k) shot->PlaySound();
  EXPECT_EQ(pool->objectsList().size(), 3u);
  EXPECT_EQ(InUse(*pool), 3u);

  Seconds(0.4);
  EXPECT_EQ(InUse(*pool), 0u);
  EXPECT_EQ(pool->objectsList().size(), 3u) << "pool objects are never destroyed";

  for (int k = 0; k < 3; ++k) shot->PlaySound();
  EXPECT_EQ(pool->objectsList().size(), 3u);
  EXPECT_EQ(InUse(*pool), 3u);
}

// A clip of 1.5 s frees its player 1.5 s of game time after it started: not while the game's
// time scale is 0, and the frozen player's pitch is 0 (silent) until time runs again.
TEST_F(SoundPoolTest, AOneShotIsReturnedAfterItsClipInGameTime) {
  auto* tick = PlayerTemplate("Tick");
  auto* pool = Pool({{tick, 1}});
  auto* shot = Shot(Clip(1.5), tick);
  shot->gameObject().transform.localPosition = {5, 6, 0};
  shot->PlaySound();
  engine::GameObject* player = pool->objectsList()[0];
  EXPECT_FLOAT_EQ(player->WorldPosition().x, 5);
  auto* source = player->GetComponent<engine::AudioSource>();
  EXPECT_TRUE(source->isPlaying());

  Seconds(0.5);
  engine.time().timeScale = 0;
  Seconds(3.0);
  EXPECT_EQ(InUse(*pool), 1u) << "a frozen game keeps its one-shots";
  EXPECT_FLOAT_EQ(source->pitch, 0.f);

  engine.time().timeScale = 1;
  Frames(1);
  EXPECT_FLOAT_EQ(source->pitch, 1.f);
  Seconds(0.9);  // 1.4 s of game time in all
  EXPECT_EQ(InUse(*pool), 1u);
  Seconds(0.2);  // 1.6 s
  EXPECT_EQ(InUse(*pool), 0u);
  EXPECT_FALSE(player->activeSelf());
}

TEST_F(SoundPoolTest, PitchFollowsASlowTimeScaleOnly) {
  auto* tick = PlayerTemplate("Tick");
  auto* pool = Pool({{tick, 1}});
  Shot(Clip(5), tick)->PlaySound();
  auto* source = pool->objectsList()[0]->GetComponent<engine::AudioSource>();
  for (const auto& [scale, pitch] : std::vector<std::pair<float, float>>{{1.f, 1.f}, {0.6f, 1.f}, {0.5f, 0.5f}, {0.2f, 0.2f}, {2.f, 1.f}}) {
    engine.time().timeScale = scale;
    Frames(1);
    EXPECT_FLOAT_EQ(source->pitch, pitch) << "time scale " << scale;
  }
}

// A timed return belongs to the use it was asked for: once the player went back early and was
// handed out again, the old timer must not take it from its new user.
TEST_F(SoundPoolTest, AStaleTimedReturnLeavesTheNextUseAlone) {
  auto* tick = PlayerTemplate("Tick");
  auto* pool = Pool({{tick, 1}});
  engine::GameObject* player = pool->CreateObj("Tick");
  pool->DestroyObj(player, 0.5f);
  EXPECT_TRUE(pool->DestroyObj(player));
  EXPECT_EQ(pool->CreateObj("Tick"), player);
  Seconds(1.0);
  EXPECT_EQ(InUse(*pool), 1u);
  EXPECT_TRUE(player->activeSelf());

  pool->DestroyObj(player, 0.5f);
  Seconds(0.6);
  EXPECT_EQ(InUse(*pool), 0u);
}

TEST_F(SoundPoolTest, AFollowingPlayerTracksItsTargetUntilTheTargetDies) {
  auto* tick = PlayerTemplate("Tick");
  auto* pool = Pool({{tick, 1}});
  auto* shot = Shot(Clip(2), tick);
  shot->PlaySound();
  engine::GameObject* player = pool->objectsList()[0];
  shot->gameObject().transform.localPosition = {10, -2, 0};
  Frames(1);
  EXPECT_FLOAT_EQ(player->WorldPosition().x, 10);
  EXPECT_FLOAT_EQ(player->WorldPosition().y, -2);

  engine.Destroy(&shot->gameObject());
  Frames(2);
  EXPECT_FALSE(player->GetComponent<sound::FollowToTarget>()->isRun);
  EXPECT_FLOAT_EQ(player->WorldPosition().x, 10) << "the player stays where its target was";
  EXPECT_EQ(InUse(*pool), 1u) << "the sound plays on to its end";
}

TEST_F(SoundPoolTest, AnUnknownTemplatePlaysNothing) {
  auto* tick = PlayerTemplate("Tick");
  auto* pool = Pool({{tick, 1}});
  auto* other = PlayerTemplate("Other");
  Shot(Clip(1), other)->PlaySound();
  Shot(Clip(1), nullptr)->PlaySound();
  EXPECT_EQ(pool->objectsList().size(), 1u);
  EXPECT_EQ(InUse(*pool), 0u);
}

}  // namespace
