// The decorative animations: the sprite loop, the glow flicker and the bobbing pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ShellScene.h"
#include "engine/LogCapture.h"
#include "engine/ui/Image.h"
#include "shell/AnimManager.h"
#include "shell/BeggarAnimation.h"
#include "shell/EffectButton.h"

namespace {

using engine::GameObject;
using engine::ui::Image;
using shell::BeggarAnimation;

// The sprite shown, frame by frame, folded into runs: what a player sees and for how long.
struct Shown {
  std::string sprite;
  int frames;
};

class SpriteLoop : public shelltest::ShellScene {
 protected:
  std::vector<Shown> Watch(Image* image, int frames) {
    std::vector<Shown> runs;
    for (int k = 0; k < frames; ++k) {
      engine.Step();
      if (!runs.empty() && runs.back().sprite == image->sprite)
        ++runs.back().frames;
      else
        runs.push_back({image->sprite, 1});
    }
    return runs;
  }

  // Image first, then the loop, so the loop finds its image when it wakes.
  BeggarAnimation* Add(int count, float delay) {
    GameObject* o = engine.CreateObject("Beggar");
    o->AddRect();
    image = o->AddComponent<Image>();
    auto* loop = o->AddComponent<shell::BeggarAnimation>();
    loop->delay = delay;
    for (int k = 0; k < count; ++k) loop->images.push_back("s" + std::to_string(k));
    return loop;
  }

  Image* image = nullptr;
};

struct LoopCase {
  int count;
  std::vector<std::string> shown;  // the runs of two cycles and the start of a third
};
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.count << " images"; }

class SpriteLoopOrder : public SpriteLoop, public ::testing::WithParamInterface<LoopCase> {};

}  // namespace

TEST_P(SpriteLoopOrder, ShowsTheImagesUpAndBackDownToTwo) {
  const auto& c = GetParam();
  Add(c.count, 0.25f);  // 15 frames each
  const std::vector<Shown> runs = Watch(image, 15 * 40);
  std::vector<std::string> shown;
  for (const Shown& r : runs) shown.push_back(r.sprite);
  shown.resize(std::min(shown.size(), c.shown.size()));
  EXPECT_EQ(shown, c.shown);
  if (c.count > 1) {
    for (std::size_t k = 0; k + 1 < runs.size(); ++k) EXPECT_EQ(runs[k].frames, 15) << "run " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, SpriteLoopOrder,
    ::testing::Values(LoopCase{5, {"s0", "s1", "s2", "s3", "s4", "s3", "s2", "s0", "s1", "s2", "s3", "s4", "s3", "s2", "s0"}},
                      LoopCase{4, {"s0", "s1", "s2", "s3", "s2", "s0", "s1", "s2", "s3", "s2", "s0"}},
                      LoopCase{3, {"s0", "s1", "s2", "s0", "s1", "s2", "s0"}},
                      LoopCase{2, {"s0", "s1", "s0", "s1", "s0"}},
                      LoopCase{1, {"s0"}},
                      LoopCase{0, {""}}),
    [](const auto& info) { return std::to_string(info.param.count) + "Images"; });

TEST_F(SpriteLoop, WaitsInGameTimeAndStartsOverWhenReEnabled) {
  BeggarAnimation* loop = Add(5, 0.25f);
  Frames(20);
  ASSERT_EQ(image->sprite, "s1");
  engine.time().timeScale = 0;
  Frames(60);
  EXPECT_EQ(image->sprite, "s1") << "paused game, paused loop";
  engine.time().timeScale = 1;

  loop->SetEnabled(false);
  Frames(60);
  EXPECT_EQ(image->sprite, "s1");
  loop->SetEnabled(true);
  EXPECT_EQ(image->sprite, "s0");
  Frames(16);
  EXPECT_EQ(image->sprite, "s1");
}

namespace {

class Glow : public shelltest::ShellScene {};

}  // namespace

TEST_F(Glow, FlickersWithinItsBoundsInRealTimeUntilDisabled) {
  GameObject* o = engine.CreateObject("Glow");
  o->AddRect();
  auto* image = o->AddComponent<Image>();
  image->color.a = 0.2f;  // starts dim: the first fade brings it into range within 0.1 s
  auto* glow = o->AddComponent<shell::EffectButton>();
  Frames(12);  // that first fade, which may end a frame or two late, and then some

  engine.time().timeScale = 0;  // real time: a paused game still flickers
  float low = 1, high = 0;
  int changes = 0;
  float last = image->color.a;
  for (int k = 0; k < 600; ++k) {
    engine.Step();
    low = std::min(low, image->color.a);
    high = std::max(high, image->color.a);
    if (image->color.a != last) ++changes;
    last = image->color.a;
  }
  EXPECT_GE(low, 0.75f);
  EXPECT_LE(high, 1.f);
  EXPECT_GT(high - low, 0.1f) << "it spans its range";
  EXPECT_GT(changes, 300) << "a fade lasts at most six frames";

  glow->SetEnabled(false);
  const float frozen = image->color.a;
  Frames(30);
  EXPECT_EQ(image->color.a, frozen) << "no fade outlives the component";
  glow->SetEnabled(true);
  Frames(30);
  EXPECT_NE(image->color.a, frozen);
}

namespace {

// elem_0 is a world object resting at y 100; elem_1 a UI object resting at anchored y -30.
class Bobbing : public shelltest::ShellScene {
 protected:
  void SetUp() override {
    Load(R"({"objects": [
      {"name": "Anim", "components": [{"type": "AnimManager", "elem_0": {"object": "Star"}, "elem_1": {"object": "Coin"}}]},
      {"name": "Star", "transform": {"position": [7, 100, 2]}},
      {"name": "Coin", "rect": {"position": [4, -30]}}]})");
    star = engine.FindPath("Star");
    coin = engine.FindPath("Coin");
    manager = Get<shell::AnimManager>("Anim");
    engine.Step();  // the loop starts with the object
    start = engine.time().time;
  }

  // Runs frames until `seconds` of game time passed since the loop started.
  void At(double seconds) {
    while (engine.time().time - start < seconds - 1e-9) engine.Step();
  }
  float StarY() const { return star->transform.localPosition.y; }
  float CoinY() const { return coin->rect()->anchoredPosition.y; }

  GameObject* star = nullptr;
  GameObject* coin = nullptr;
  shell::AnimManager* manager = nullptr;
  double start = 0;
};

struct Sample {
  double t;
  float star, coin;
};

}  // namespace

TEST_F(Bobbing, OneElementAfterTheOtherRisesFiftyAndSinksBack) {
  // Easing out, a quarter of the way in time is three quarters of the way up; easing in, a
  // quarter of the way down. A frame of slack (up to 200 units/s at the steepest) is allowed.
  const Sample samples[] = {
      {0.25, 137.5f, -30}, {0.5, 150, -30},      {0.75, 137.5f, -30}, {1.0, 100, -30},  {2.4, 100, -30},
      {2.75, 100, 7.5f},   {3.0, 100, 20},       {3.25, 100, 7.5f},   {3.5, 100, -30},  {4.9, 100, -30},
      {5.25, 137.5f, -30}, {5.5, 150, -30},      {6.0, 100, -30},     {7.75, 100, 7.5f}, {10.0, 100, -30},
  };
  for (const Sample& s : samples) {
    At(s.t);
    SCOPED_TRACE(s.t);
    EXPECT_NEAR(StarY(), s.star, 4.f);
    EXPECT_NEAR(CoinY(), s.coin, 4.f);
  }
  EXPECT_FLOAT_EQ(star->transform.localPosition.x, 7);
  EXPECT_FLOAT_EQ(star->transform.localPosition.z, 2);
  EXPECT_FLOAT_EQ(coin->rect()->anchoredPosition.x, 4);
}

TEST_F(Bobbing, StoppingMidWayPutsTheElementBackSoItNeverDrifts) {
  At(0.25);
  ASSERT_GT(StarY(), 120);
  manager->SetEnabled(false);
  EXPECT_FLOAT_EQ(StarY(), 100);
  Frames(60);
  EXPECT_FLOAT_EQ(StarY(), 100) << "the rise stopped with the component";

  manager->SetEnabled(true);
  start = engine.time().time;
  At(0.5);
  EXPECT_NEAR(StarY(), 150, 1.f) << "starts over from the resting height";
  At(5.5);
  EXPECT_NEAR(StarY(), 150, 1.f);
  At(6.0);
  EXPECT_FLOAT_EQ(StarY(), 100);

  engine.time().timeScale = 0;  // game time: a paused game holds still
  At(0);
  const float y = CoinY();
  Frames(120);
  EXPECT_FLOAT_EQ(CoinY(), y);
}

TEST(BobbingWithoutElements, WarnsAndDoesNotSpin) {
  shell::RegisterShellTypes();
  engine::Engine engine;
  enginetest::LogCapture log;
  engine.CreateObject("Anim")->AddComponent<shell::AnimManager>();
  engine.Step();  // would never return if the loop ran without waits
  EXPECT_EQ(log.Of(engine::LogType::Warning).size(), 1u);
}
