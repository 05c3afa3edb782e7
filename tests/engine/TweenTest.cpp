/*
 * Runs tweens by calling Step() a fixed number of times, then reads the outcome from object
 * transforms, callbacks and the count of live tweens. The first three tests each build their own
 * Engine, so no tween or time scale carries over from one to the next. The last test calls
 * Evaluate directly and needs no engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Tween.h"

using namespace engine;

TEST(Tween, MovesScalesAndRotatesToTheTargetThenCompletes) {
  Engine engine;
  GameObject* o = engine.CreateObject("O");
  int done = 0;
  engine.tweens().Move(o, {10, 20, 0}, 0.5f, {.ease = Ease::Linear, .onComplete = [&] { ++done; }});
  engine.tweens().Scale(o, {2, 2, 2}, 0.5f);
  engine.tweens().Rotate(o, {0, 0, 90}, 0.5f);
  // Fifteen steps bring the linear 0.5 s move to x = 5, half of 10, so one step counts as 1/60 s
  // and the next fifteen finish it.
  for (int k = 0; k < 15; ++k) engine.Step();
  EXPECT_NEAR(o->transform.localPosition.x, 5.f, 1e-4);
  EXPECT_EQ(done, 0);
  for (int k = 0; k < 15; ++k) engine.Step();
  EXPECT_EQ(o->transform.localPosition, (Vec3{10, 20, 0}));
  EXPECT_EQ(o->transform.localScale, (Vec3{2, 2, 2}));
  EXPECT_EQ(o->transform.localEulerAngles.z, 90.f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST(Tween, GameTimeTweensWaitForTimeScaleRealTimeOnesDoNot) {
  Engine engine;
  float game = 0, real = 0;
  engine.tweens().Value(0, 1, 0.5f, [&](float v) { game = v; });
  engine.tweens().Value(0, 1, 0.5f, [&](float v) { real = v; }, {.realtime = true});
  engine.time().timeScale = 0;
  // Thirty steps make up the full 0.5 s of real time; with timeScale at 0 the first tween gets
  // none of it and stays at 0.
  for (int k = 0; k < 30; ++k) engine.Step();
  EXPECT_EQ(game, 0.f);
  EXPECT_EQ(real, 1.f);
}

TEST(Tween, CancelStopsWithoutCompletingAndTweensDieWithTheirTarget) {
  Engine engine;
  GameObject* o = engine.CreateObject("O");
  bool completed = false;
  TweenHandle h = engine.tweens().Move(o, {10, 0, 0}, 1.f, {.onComplete = [&] { completed = true; }});
  engine.Step();
  h.Cancel();
  const float stoppedAt = o->transform.localPosition.x;
  // Ninety steps outlast the 1 s tween, so one that still ran would have moved the object and
  // completed.
  for (int k = 0; k < 90; ++k) engine.Step();
  EXPECT_EQ(o->transform.localPosition.x, stoppedAt);
  EXPECT_FALSE(completed);

  engine.tweens().Scale(o, {3, 3, 3}, 1.f);
  engine.Destroy(o);
  engine.Step();
  engine.Step();  // the tween notices its target is gone and must not touch freed memory
  EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST(Tween, EasingsStartAtZeroAndEndAtOne) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                 Ease::InOutCubic, Ease::InOutSine, Ease::OutBack, Ease::OutElastic}) {
    EXPECT_NEAR(Evaluate(e, 0.f), 0.f, 1e-5) << static_cast<int>(e);
    EXPECT_NEAR(Evaluate(e, 1.f), 1.f, 1e-5) << static_cast<int>(e);
  }
  // PingPong stays out of the loop above because it peaks at the middle and is back at 0 at the
  // end.
  EXPECT_NEAR(Evaluate(Ease::PingPong, 0.5f), 1.f, 1e-5);
  EXPECT_NEAR(Evaluate(Ease::PingPong, 1.f), 0.f, 1e-5);
}
