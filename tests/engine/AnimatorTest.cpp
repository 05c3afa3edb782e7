/*
 * Drives the Animator component through real scene loading: controllers are written as JSON,
 * placed on a root object by LoadAnimator and then advanced frame by frame with Steps. Parameter
 * calls only change what the next engine step will see, so the tests set a trigger or bool, step,
 * and then read the current state and the values the tracks wrote. Recorder turns the start and
 * end signals into one ordered list, which shows transitions that begin and finish within a single
 * frame. The last suite sends broken controllers through the same loader and reads the captured
 * error line.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/Canvas.h"
#include "engine/LogCapture.h"

using namespace engine;

namespace {

// One root "A" carrying the animator, a UI child "A/Panel" and a plain child "A/Panel/Dot".
GameObject* LoadAnimator(Engine& engine, const std::string& controller, bool unscaled = false,
                         const std::string& name = "A") {
  // Runs on every load, even twice within one test, so registering again has to be harmless.
  RegisterAnimator();
  // The name and the controller are pasted in as raw text: the name must need no JSON escaping,
  // and the controller must be one complete JSON value.
  const std::string scene = R"({"objects": [{"name": ")" + name + R"(", "components": [
      {"type": "Animator", "unscaled": )" + (unscaled ? "true" : "false") + R"(, "controller": )" + controller + R"(}],
      "children": [{"name": "Panel", "rect": {"position": [0, 0], "size": [100, 100]},
                    "children": [{"name": "Dot", "transform": {"position": [1, 2, 3]}}]}]}]})";
  // A refused controller fails the whole scene load, and the null result is what the
  // bad-controller suite checks for.
  if (!LoadSceneText(engine, "animator.json", scene)) return nullptr;
  // The root is looked up by name, so two animators in one engine need different names, as "Game"
  // and "Real" have in the time scale test.
  return engine.FindPath(name);
}

// Both signals append to the same list, because two separate lists would lose the order between
// one state's end and the next one's start. The connected lambdas hold this object's address, so
// it must stay in place, neither moved nor gone, for as long as the animator can fire.
struct Recorder {
  std::vector<std::string> events;
  void Listen(Animator& a) {
    a.stateStarted.Connect([this](const std::string& s) { events.push_back("+" + s); });
    a.stateEnded.Connect([this](const std::string& s) { events.push_back("-" + s); });
  }
};

void Steps(Engine& engine, int frames) {
  for (int k = 0; k < frames; ++k) engine.Step();
}

}  // namespace

// No default is named in this controller, so the animator starts in the first state listed,
// Closed.
TEST(Animator, TriggersMoveBetweenStatesAndWaitUntilConsumedOrReset) {
  Engine engine;
  GameObject* o = LoadAnimator(engine, R"({
    "parameters": {"Open": "trigger", "Close": "trigger"},
    "states": {"Closed": {}, "Opened": {}},
    "transitions": [{"from": "Closed", "to": "Opened", "trigger": "Open"},
                    {"from": "Opened", "to": "Closed", "trigger": "Close"}]})");
  ASSERT_NE(o, nullptr);
  auto* a = o->GetComponent<Animator>();
  engine.Step();
  EXPECT_EQ(a->currentState(), "Closed");

  a->SetTrigger("Open");
  engine.Step();
  EXPECT_EQ(a->currentState(), "Opened");
  EXPECT_FALSE(a->IsTriggerSet("Open")) << "the transition consumes its trigger";

  // No transition from Opened uses Open: the trigger waits, and fires on the way back.
  a->SetTrigger("Open");
  // Five frames rather than one, so that a trigger which quietly expired after a frame or two
  // would be noticed.
  Steps(engine, 5);
  EXPECT_EQ(a->currentState(), "Opened");
  EXPECT_TRUE(a->IsTriggerSet("Open"));
  a->SetTrigger("Close");
  // One step runs Opened to Closed to Opened. The state name looks untouched afterwards, so only
  // the two cleared triggers prove that both transitions ran.
  engine.Step();
  EXPECT_EQ(a->currentState(), "Opened") << "Close leads to Closed, where the waiting Open leads back at once";
  EXPECT_FALSE(a->IsTriggerSet("Open"));
  EXPECT_FALSE(a->IsTriggerSet("Close"));

  // A reset trigger is gone.
  a->SetTrigger("Close");
  // The reset must come before any step, since a step in between would already take the transition
  // to Closed.
  a->ResetTrigger("Close");
  Steps(engine, 3);
  EXPECT_EQ(a->currentState(), "Opened");

  // Unknown names are reported and change nothing.
  enginetest::LogCapture log;
  // A name of the wrong kind is treated like an unknown one: each of these two calls logs one
  // warning, which gives the count of 2.
  a->SetTrigger("Nope");
  a->SetBool("Open", true);  // a trigger, not a bool
  EXPECT_EQ(log.Of(LogType::Warning).size(), 2u);
  EXPECT_FALSE(a->IsTriggerSet("Nope"));
}

// The three "when" sets exclude one another, so the order of the transitions does not decide the
// outcome: Visible false gives Hidden, Visible with Big gives Huge, and Visible without Big gives
// Shown. Their conditions stay true frame after frame, so without the rule against re-entry the
// current state would restart on every step.
TEST(Animator, BoolConditionsHoldWhileTrueAndAnyStateTransitionsNeverReenterTheirTarget) {
  Engine engine;
  GameObject* o = LoadAnimator(engine, R"({
    "parameters": {"Visible": false, "Big": true},
    "states": {"Hidden": {}, "Shown": {}, "Huge": {}},
    "transitions": [{"from": "*", "to": "Shown", "when": {"Visible": true, "Big": false}},
                    {"from": "*", "to": "Huge", "when": {"Visible": true, "Big": true}},
                    {"from": "*", "to": "Hidden", "when": {"Visible": false}}]})");
  ASSERT_NE(o, nullptr);
  auto* a = o->GetComponent<Animator>();
  Recorder r;
  // Loading has already entered the default state, so the recorded list opens with an end and has
  // no "+Hidden" before it.
  r.Listen(*a);
  EXPECT_TRUE(a->GetBool("Big")) << "the declared start value";
  Steps(engine, 3);
  EXPECT_EQ(a->currentState(), "Hidden");
  EXPECT_EQ(r.events, (std::vector<std::string>{"-Hidden"})) << "Hidden ends once and is not entered again";

  a->SetBool("Visible", true);
  Steps(engine, 3);
  EXPECT_EQ(a->currentState(), "Huge");
  a->SetBool("Big", false);
  engine.Step();
  EXPECT_EQ(a->currentState(), "Shown");
  a->SetBool("Visible", false);
  engine.Step();
  EXPECT_EQ(a->currentState(), "Hidden");
  // The last pair, "+Hidden" and "-Hidden", comes from a single step: a state without a duration
  // ends in the same frame that enters it, yet stays current until a transition leaves it.
  EXPECT_EQ(r.events, (std::vector<std::string>{"-Hidden", "+Huge", "-Huge", "+Shown", "-Shown", "+Hidden", "-Hidden"}));
}

TEST(Animator, ExitTimesChainCarryingLeftoverTimeAndReportStartsAndEndsInOrder) {
  Engine engine;  // 1/60 s frames
  GameObject* o = LoadAnimator(engine, R"({
    "parameters": {"Go": "trigger"},
    "default": "Wait",
    "states": {"A": {"duration": 0.5}, "B": {"duration": 0.25}, "C": {}, "Wait": {}},
    "transitions": [{"from": "Wait", "to": "A", "trigger": "Go"},
                    {"from": "A", "to": "B", "exitTime": true},
                    {"from": "B", "to": "C", "exitTime": true}]})");
  ASSERT_NE(o, nullptr);
  auto* a = o->GetComponent<Animator>();
  Recorder r;
  r.Listen(*a);
  a->Play("Wait");  // restarts the default: its end is reported, then its start
  a->SetTrigger("Go");
  engine.Step();  // Wait ends and A starts on the trigger, with none of this frame's time
  ASSERT_EQ(a->currentState(), "A");
  EXPECT_EQ(a->stateTime(), 0.f);

  // 29 frames are 0.483 s, just short of A's 0.5 s. The next two make 31 frames, or 0.517 s, which
  // is past it and leaves about 0.017 s for B.
  Steps(engine, 29);
  EXPECT_EQ(a->currentState(), "A");
  Steps(engine, 2);
  EXPECT_EQ(a->currentState(), "B");
  EXPECT_NEAR(a->stateTime(), 31 / 60.f - 0.5f, 1e-4) << "the time past A's end is B's";
  Steps(engine, 13);  // 44 frames: 0.733 s of the 0.75 s of A and B
  EXPECT_EQ(a->currentState(), "B");
  // 46 frames are 0.767 s, past the 0.75 s that A and B last together.
  Steps(engine, 2);
  EXPECT_EQ(a->currentState(), "C");
  // Wait ends twice, once for the restart by Play and once when the trigger leaves it. C has no
  // duration, so its end follows its start without a further transition.
  EXPECT_EQ(r.events, (std::vector<std::string>{"-Wait", "+Wait", "-Wait", "+A", "-A", "+B", "-B", "+C", "-C"}));
}

// Opening names OutBack for the whole state, but a track's own ease wins over it. Opacity and the
// panel's position are Linear, while scale and the dot's position inherit OutBack, which is why
// the half-way checks read only the linear tracks.
TEST(Animator, TracksTweenFromTheirStartToTheirTargetsAndEndExactlyThere) {
  Engine engine;
  GameObject* o = LoadAnimator(engine, R"({
    "parameters": {"Open": "trigger", "Close": "trigger"},
    "states": {
      "Closed": {"tracks": [{"path": "Panel", "property": "active", "to": false}]},
      "Opening": {"duration": 1, "ease": "OutBack", "tracks": [
        {"path": "Panel", "property": "active", "to": true},
        {"path": "Panel", "property": "opacity", "from": 0, "to": 1, "ease": "Linear"},
        {"property": "scale", "from": 0.5, "to": [2, 3]},
        {"path": "Panel", "property": "position", "to": [40, -80], "ease": "Linear"},
        {"path": "Panel/Dot", "property": "position", "from": [0, 0, 0], "to": [10, 20, 30]}]},
      "Closing": {"duration": 0.5, "tracks": [{"path": "Panel", "property": "active", "to": false},
                                               {"path": "Panel", "property": "opacity", "to": 0}]}},
    "transitions": [{"from": "Closed", "to": "Opening", "trigger": "Open"},
                    {"from": "Opening", "to": "Closing", "trigger": "Close"},
                    {"from": "Closing", "to": "Closed", "exitTime": true}]})");
  ASSERT_NE(o, nullptr);
  GameObject* panel = o->FindChild("Panel");
  GameObject* dot = o->FindChild("Panel/Dot");
  // The scene gives Panel no CanvasGroup. This one arrives after the controller has loaded, so the
  // opacity tracks must act on a component that did not exist when they were read.
  auto* group = panel->AddComponent<ui::CanvasGroup>();
  auto* a = o->GetComponent<Animator>();
  engine.Step();
  EXPECT_FALSE(panel->activeSelf()) << "a false active track applies at the end of its state";

  a->SetTrigger("Open");
  // The frame that takes the transition gives the new state no time, so the tracks show exactly
  // their "from" values. The single number 0.5 fills all three scale axes.
  engine.Step();
  EXPECT_TRUE(panel->activeSelf()) << "a true active track applies at the start";
  EXPECT_EQ(group->alpha, 0.f);
  EXPECT_EQ(o->transform.localScale, (Vec3{0.5f, 0.5f, 0.5f}));
  // 30 frames are 0.5 s of the 1 s state. Linear tracks are then half way: opacity 0.5, and the
  // position between [0, 0] and [40, -80] at [20, -40].
  Steps(engine, 30);  // half way
  EXPECT_NEAR(group->alpha, 0.5f, 1e-3);
  EXPECT_NEAR(panel->rect()->anchoredPosition.x, 20.f, 0.1f);
  EXPECT_NEAR(panel->rect()->anchoredPosition.y, -40.f, 0.1f);
  // 61 frames are 1.017 s, beyond the duration, so the exact comparisons below hold only if
  // progress stops at the end and does not overshoot. Opening stays current because its one way
  // out needs a trigger.
  Steps(engine, 31);
  EXPECT_EQ(a->currentState(), "Opening");
  EXPECT_EQ(group->alpha, 1.f);
  EXPECT_EQ(o->transform.localScale, (Vec3{2, 3, 1})) << "[x, y] scales keep z at 1; OutBack ends on its target";
  EXPECT_EQ(panel->rect()->anchoredPosition, (Vec2{40, -80}));
  EXPECT_EQ(dot->transform.localPosition, (Vec3{10, 20, 30}));

  a->SetTrigger("Close");
  // The first step only enters Closing, so 16 steps give it 15 frames, or 0.25 s of its 0.5 s.
  // Opacity started at the 1 that Opening left behind and is now half way to 0.
  Steps(engine, 16);
  EXPECT_NEAR(group->alpha, 0.5f, 0.02f) << "without \"from\", a track starts from the value it finds";
  // The panel must stay active while it fades; hiding it at the start of Closing would make the
  // fade invisible.
  EXPECT_TRUE(panel->activeSelf());
  // This brings Closing to 30 frames, its full 0.5 s, so the exit time passes on to Closed.
  Steps(engine, 15);
  EXPECT_EQ(a->currentState(), "Closed");
  EXPECT_EQ(group->alpha, 0.f);
  EXPECT_FALSE(panel->activeSelf());
}

TEST(Animator, TimeScaleZeroPausesGameTimeAnimatorsButNotUnscaledOnes) {
  Engine engine;
  const std::string controller = R"({"states": {"A": {"duration": 0.5, "tracks": [{"property": "scale", "to": 3}]},
                                                "B": {}},
                                     "transitions": [{"from": "A", "to": "B", "exitTime": true}]})";
  auto* game = LoadAnimator(engine, controller, false, "Game")->GetComponent<Animator>();
  auto* real = LoadAnimator(engine, controller, true, "Real")->GetComponent<Animator>();
  engine.time().timeScale = 0;
  // 60 frames are 1 s of unscaled time, twice the length of A, so the unscaled animator has had
  // ample time to reach B while the other has received none.
  Steps(engine, 60);
  EXPECT_EQ(game->currentState(), "A");
  EXPECT_EQ(game->stateTime(), 0.f);
  EXPECT_EQ(game->gameObject().transform.localScale, (Vec3{1, 1, 1}));
  EXPECT_EQ(real->currentState(), "B");
  EXPECT_EQ(real->gameObject().transform.localScale, (Vec3{3, 3, 3}));
  engine.time().timeScale = 1;
  // 31 frames at normal scale are 0.517 s, enough for the paused animator to finish A from where
  // it stood, at time 0.
  Steps(engine, 31);
  EXPECT_EQ(game->currentState(), "B");
}

TEST(Animator, ListenersMayTakeOverFromInsideAnEventAndSelfHidingAnimatorsRestartWhenShown) {
  Engine engine;
  GameObject* o = LoadAnimator(engine, R"({
    "parameters": {"Go": "trigger"},
    "states": {"Idle": {}, "Run": {"duration": 0.1}, "Done": {},
               "Vanish": {"tracks": [{"property": "active", "to": false}]}},
    "transitions": [{"from": "Idle", "to": "Run", "trigger": "Go"},
                    {"from": "Run", "to": "Done", "exitTime": true},
                    {"from": "Done", "to": "Vanish", "trigger": "Go"}]})");
  ASSERT_NE(o, nullptr);
  auto* a = o->GetComponent<Animator>();
  Recorder r;
  r.Listen(*a);
  bool redirect = true;
  // This listener is connected after the recorder, which is expected to log "-Run" before the
  // nested Play logs "+Idle". The flag is captured by reference so that the second round below can
  // let Run continue to Done.
  a->stateEnded.Connect([&](const std::string& s) {
    if (s == "Run" && redirect) a->Play("Idle");
  });
  a->SetTrigger("Go");
  Steps(engine, 10);
  EXPECT_EQ(a->currentState(), "Idle") << "the exit-time transition to Done yields to the listener's Play";
  // "-Run" appears once: a Play called from within a state's end event must not report that end a
  // second time.
  EXPECT_EQ(r.events, (std::vector<std::string>{"-Idle", "+Run", "-Run", "+Idle", "-Idle"}));

  redirect = false;
  a->SetTrigger("Go");
  Steps(engine, 10);
  EXPECT_EQ(a->currentState(), "Done");
  a->SetTrigger("Go");
  // A single step enters Vanish and also ends it, as it has no duration, and a false active track
  // applies at the end.
  engine.Step();
  EXPECT_FALSE(o->activeSelf()) << "Vanish hid its own object";
  EXPECT_EQ(a->currentState(), "Vanish");
  // No step follows before the check, so enabling the object must itself put the animator back
  // into its default state.
  o->SetActive(true);
  EXPECT_EQ(a->currentState(), "Idle") << "enabling starts the default state again";
}

// The controller mixes the forms that are easy to lose when writing: an ease on both the state and
// a track, a number and a vector as targets, an explicit "at", and an any-state transition with a
// trigger and a bool together.
TEST(Animator, ControllersWriteBackToTheSameJson) {
  Engine engine;
  GameObject* o = LoadAnimator(engine, R"({
    "parameters": {"Open": "trigger", "Visible": true}, "default": "B",
    "states": {"A": {"duration": 0.25, "ease": "InOutSine", "tracks": [
                 {"path": "Panel", "property": "opacity", "from": 0.5, "to": 1, "ease": "OutBack"},
                 {"property": "active", "to": true, "at": "end"},
                 {"property": "scale", "to": [1, 2, 3]}]},
               "B": {}},
    "transitions": [{"from": "*", "to": "A", "trigger": "Open", "when": {"Visible": false}},
                    {"from": "A", "to": "B", "exitTime": true}]})");
  ASSERT_NE(o, nullptr);
  const std::string written = Registry::Instance().ToJson(*o->GetComponent<Animator>());
  // ToJson gives {"type": "Animator", "controller": {...}, "unscaled": ...}; read it back as a scene entry.
  Engine again;
  const std::string scene = R"({"objects": [{"name": "A", "components": [)" + written + R"(],
      "children": [{"name": "Panel"}]}]})";
  ASSERT_TRUE(LoadSceneText(again, "again.json", scene)) << written;
  // Compares one written text with another rather than with the literal above, so spacing and key
  // order in the literal do not matter.
  EXPECT_EQ(Registry::Instance().ToJson(*again.FindPath("A")->GetComponent<Animator>()), written);
  // Equality alone would also pass if both writes dropped the same member. A true active track
  // applies at the start unless told otherwise, so "end" has to be in the text.
  EXPECT_NE(written.find(R"("at":"end")"), std::string::npos) << written;
}

struct BadController {
  // Becomes the suffix of the generated test name, where gtest accepts only letters, digits and
  // underscores.
  const char* name;
  const char* controller;
  const char* reason;  // part of the error line
};

// gtest finds this by argument-dependent lookup, so it has to live in the same namespace as the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadController& c, std::ostream* os) { *os << c.name; }

class AnimatorBadController : public testing::TestWithParam<BadController> {};

TEST_P(AnimatorBadController, IsRefusedWithAReasonThatNamesThePlace) {
  Engine engine;
  // Capturing must begin before the load, since the error is logged while the scene is being read.
  enginetest::LogCapture log;
  EXPECT_EQ(LoadAnimator(engine, GetParam().controller), nullptr);
  const auto errors = log.Of(LogType::Error);
  ASSERT_FALSE(errors.empty());
  // Only the first error line counts, and it must carry both the reason and the field's path, so
  // that an author can find the place in the file.
  EXPECT_NE(errors.front().find(GetParam().reason), std::string::npos) << errors.front();
  EXPECT_NE(errors.front().find("Animator.controller"), std::string::npos) << errors.front();
}

// Reasons that start with a dot are paths inside the controller, with tracks counted from 0.
// BadEase looks for "OutBack" because the message is expected to list eases that do exist.
// DuplicateState repeats a key in one JSON object, which must be reported rather than letting one
// entry silently replace the other. Each text is only a fragment of the message, so the wording
// around it may change freely.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorBadController,
    testing::Values(
        BadController{"NoStates", R"({"states": {}})", "at least one state"},
        BadController{"UnknownTarget", R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "B", "exitTime": true}]})",
                      "no state \"B\""},
        BadController{"TriggerAsBool", R"({"parameters": {"T": "trigger"}, "states": {"A": {}},
                      "transitions": [{"from": "*", "to": "A", "when": {"T": true}}]})", "no bool \"T\""},
        BadController{"UndeclaredTrigger", R"({"states": {"A": {}, "B": {}},
                      "transitions": [{"from": "A", "to": "B", "trigger": "Go"}]})", "no trigger \"Go\""},
        BadController{"NoCondition", R"({"states": {"A": {}, "B": {}}, "transitions": [{"from": "A", "to": "B"}]})",
                      "needs a trigger"},
        BadController{"UnknownDefault", R"({"default": "Z", "states": {"A": {}}})", "default state \"Z\""},
        BadController{"DuplicateState", R"({"states": {"A": {}, "A": {}}})", "two states are named \"A\""},
        BadController{"UnknownProperty", R"({"states": {"A": {"tracks": [{"property": "colour", "to": 1}]}}})",
                      ".states.A.tracks[0].property"},
        BadController{"MissingTo", R"({"states": {"A": {"tracks": [{"property": "scale"}]}}})", "needs \"to\""},
        BadController{"OpacityAsVector", R"({"states": {"A": {"tracks": [{"property": "opacity", "to": [1, 1]}]}}})",
                      ".states.A.tracks[0].to"},
        BadController{"BadEase", R"({"states": {"A": {"ease": "Bouncy"}}})", "OutBack"},
        BadController{"NegativeDuration", R"({"states": {"A": {"duration": -1}}})", ".states.A.duration"},
        BadController{"UnknownMember", R"({"states": {"A": {"length": 1}}})", ".states.A.length"},
        BadController{"ActiveWithEase", R"({"states": {"A": {"tracks": [{"property": "active", "to": true, "ease": "Linear"}]}}})",
                      ".states.A.tracks[0].ease"}),
    [](const testing::TestParamInfo<BadController>& info) { return std::string(info.param.name); });
