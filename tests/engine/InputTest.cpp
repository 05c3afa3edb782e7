// Input from the SDL queue and pointer dispatch, driven by real SDL events on the headless target.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "InputTestScene.h"

namespace inputtest {
namespace {

// Must differ from SDL_MOUSE_TOUCHID, the id SDL gives to touches it makes out of mouse events.
// Events with this id count as real fingers.
constexpr SDL_TouchID kScreen = 7;  // a touch device of the test's own

TEST_F(InputScene, OneTouchTapWithItsSyntheticMouseCopiesIsOneGesture) {
  AddTarget("A", {540, 960});
  PushFinger(SDL_FINGERDOWN, kScreen, 11, {540, 960});
  // SDL_TOUCH_MOUSEID marks mouse events that SDL derives from a touch. If input counted them, the
  // same tap would show up as a second pointer and touchCount would be 2.
  PushMouse(SDL_MOUSEMOTION, SDL_TOUCH_MOUSEID, {540, 960});
  PushMouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, {540, 960});
  engine.Step();
  EXPECT_EQ(input->touchCount(), 1);
  PushFinger(SDL_FINGERUP, kScreen, 11, {540, 960});
  PushMouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, {540, 960});
  engine.Step();
  EXPECT_EQ(log, (Log{"A:down 0", "A:up 0", "A:click 0"}));
  // The release still produced up and click in this Step, yet the lifted finger is no longer
  // counted once the Step returns.
  EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(InputScene, OneMouseClickWithSyntheticTouchCopiesIsOneGesture) {
  AddTarget("A", {540, 960});
  PushMouse(SDL_MOUSEBUTTONDOWN, 0, {540, 960});
  // This is the reverse case: SDL_MOUSE_TOUCHID marks a touch derived from the mouse, so the
  // finger event has to be dropped and the mouse event kept.
  PushFinger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, {540, 960});
  engine.Step();
  EXPECT_EQ(input->touchCount(), 1);  // the mouse is finger 0
  PushMouse(SDL_MOUSEBUTTONUP, 0, {540, 960});
  PushFinger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, {540, 960});
  engine.Step();
  EXPECT_EQ(log, (Log{"A:down 0", "A:up 0", "A:click 0"}));
}

TEST_F(InputScene, FingersGetIdsInDownOrderAndTheLowestFreeIdIsReused) {
  // No world target exists in this test, so presses on empty canvas end at the fallback handler.
  // It has no tag, which is why the log entries carry no prefix.
  auto* fallback = engine.CreateObject("Touch")->AddComponent<Recorder>();
  fallback->log = &log;
  dispatcher->AddFallbackHandler(fallback);
  // Platform finger ids in no particular order: pointer ids follow the order of going down.
  PushFinger(SDL_FINGERDOWN, kScreen, 50, {100, 100});
  PushFinger(SDL_FINGERDOWN, kScreen, 3, {200, 200});
  PushFinger(SDL_FINGERDOWN, kScreen, 99, {300, 300});
  engine.Step();
  ASSERT_EQ(input->touchCount(), 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(input->GetTouch(k)->fingerId, k);
    EXPECT_NEAR(input->GetTouch(k)->canvasPosition.x, 100.f * (k + 1), 0.01f);
    EXPECT_EQ(input->GetTouch(k)->phase, TouchPhase::Began);
  }
  EXPECT_EQ(log, (Log{"down 0", "down 1", "down 2"}));

  log.clear();
  PushFinger(SDL_FINGERUP, kScreen, 3, {200, 200});
  engine.Step();
  // Platform finger 3 went down second, so it is pointer 1. A fallback handler gets the click as
  // well as the up.
  EXPECT_EQ(log, (Log{"up 1", "click 1"}));
  EXPECT_EQ(input->touchCount(), 2);

  log.clear();
  PushFinger(SDL_FINGERDOWN, kScreen, 4, {400, 400});  // takes the freed id 1
  PushFinger(SDL_FINGERDOWN, kScreen, 5, {500, 500});  // the next free one is 3
  engine.Step();
  EXPECT_EQ(log, (Log{"down 1", "down 3"}));
  ASSERT_EQ(input->touchCount(), 4);
  // The touch list is ordered by pointer id, not by time of press: the new finger at x 400 sits at
  // index 1, ahead of pointer 2, which has been down longer.
  EXPECT_EQ(input->GetTouch(1)->fingerId, 1);
  EXPECT_NEAR(input->GetTouch(1)->canvasPosition.x, 400, 0.01f);
  // Finger 0 had no event in this Step, so its phase moves from Began to Stationary without any
  // input.
  EXPECT_EQ(input->GetTouch(0)->phase, TouchPhase::Stationary);
}

TEST_F(InputScene, DragBeginsOnlyPastTheThresholdFromThePress) {
  struct Case { float dx; Log expected; };
  const Case cases[] = {
      {9, {"A:down 0", "A:up 0", "A:click 0"}},
      {10.5f, {"A:down 0", "A:begindrag 0", "A:drag 0", "A:up 0", "A:enddrag 0"}},
  };
  AddTarget("A", {540, 960});
  SDL_FingerID finger = 1;
  for (const auto& c : cases) {
    log.clear();
    // Each row is a new platform finger, yet the log shows pointer 0 every time because the
    // previous row's release freed that id.
    ++finger;
    PushFinger(SDL_FINGERDOWN, kScreen, finger, {500, 960});
    // A Step after each event puts press, move and release into separate frames.
    engine.Step();
    PushFinger(SDL_FINGERMOTION, kScreen, finger, {500 + c.dx, 960});
    engine.Step();
    PushFinger(SDL_FINGERUP, kScreen, finger, {500 + c.dx, 960});
    engine.Step();
    EXPECT_EQ(log, c.expected) << "moved " << c.dx;
  }
}

TEST_F(InputScene, DragDeltaIsTheMoveSinceThePointersPreviousNotification) {
  auto* a = AddTarget("A", {540, 960});
  PushFinger(SDL_FINGERDOWN, kScreen, 1, {500, 960});
  engine.Step();
  // Traced from the press at 500: 505 is only 5 away and is silent, 520 starts the drag, and 530
  // continues it.
  for (float x : {505.f, 520.f, 530.f}) {  // the first move is under the threshold: no notification
    PushFinger(SDL_FINGERMOTION, kScreen, 1, {x, 960});
    engine.Step();
  }
  // Recorder stores only OnDrag data here, so begindrag adds no entry and the three moves leave
  // two. The check is an ASSERT because the lines below index into the vector.
  ASSERT_EQ(a->drags.size(), 2u);
  // A delta counted from the last move rather than the last notification would be 15 (520 - 505),
  // and the 5 pixels under the threshold would be lost to the handler.
  EXPECT_NEAR(a->drags[0].delta.x, 20, 0.01f);  // from the press at 500
  EXPECT_NEAR(a->drags[1].delta.x, 10, 0.01f);
  EXPECT_NEAR(a->drags[1].pressCanvasPosition.x, 500, 0.01f);
  EXPECT_TRUE(a->drags[1].dragging);
}

// A covers x 440 to 640. The press at 635 is 5 pixels inside its edge. Once pressed, A owns the
// gesture until release, and the pointer's later position matters only for the click.
TEST_F(InputScene, TheGestureStaysWithThePressTargetAndClicksOnlyOverIt) {
  AddTarget("A", {540, 960});
  auto* fallback = engine.CreateObject("Touch")->AddComponent<Recorder>();
  fallback->log = &log;
  fallback->tag = "F";
  dispatcher->AddFallbackHandler(fallback);
  // Pressed on A's right edge, dragged far away and released over nothing: all of it goes to A.
  PushFinger(SDL_FINGERDOWN, kScreen, 1, {635, 960});
  engine.Step();
  PushFinger(SDL_FINGERMOTION, kScreen, 1, {900, 300});
  engine.Step();
  PushFinger(SDL_FINGERUP, kScreen, 1, {900, 300});
  engine.Step();
  // The tag F never appears: a fresh press at (900, 300) would go to the fallback, but a gesture
  // under way is not handed over.
  EXPECT_EQ(log, (Log{"A:down 0", "A:begindrag 0", "A:drag 0", "A:up 0", "A:enddrag 0"}));
  // Released just outside A without a drag: no click.
  log.clear();
  PushFinger(SDL_FINGERDOWN, kScreen, 2, {635, 960});
  engine.Step();
  // 643 is 3 pixels outside A but only 8 from the press, below the drag threshold. The missing
  // click therefore comes from the release position and not from a drag.
  PushFinger(SDL_FINGERUP, kScreen, 2, {643, 960});
  engine.Step();
  EXPECT_EQ(log, (Log{"A:down 0", "A:up 0"}));
}

// The first tap at x 560 lies in both squares, Under (440 to 640) and Over (460 to 660), and the
// sorting order picks Over. The second at x 240 hits only the child, which has no handler, so the
// event climbs to Under.
TEST_F(InputScene, TopmostWorldTargetWinsAndAParentHandlerReceivesForItsChild) {
  AddTarget("Under", {540, 960}, 0);
  AddTarget("Over", {560, 960}, 1);
  auto* child = engine.CreateObject("Child", engine.Find("Under"));
  child->transform.localPosition = {-1.5f, 0, 0};  // 300 px left of Under's centre, in Under's scaled space
  // Scales multiply down the hierarchy: 0.5 of Under's 200 makes the child 100 wide, from x 190 to
  // 290, clear of Under's own square.
  child->transform.localScale = {0.5f, 0.5f, 1};
  auto* mr = child->AddComponent<MeshRenderer>();
  mr->mesh = Mesh::Builtin("quad");
  mr->material = std::make_shared<Material>();
  for (Vec2 p : {Vec2{560, 960}, Vec2{240, 960}}) {
    PushFinger(SDL_FINGERDOWN, kScreen, 1, p);
    // Down and up are queued before one Step, so a whole tap inside a single frame must still give
    // down, up and click in order.
    PushFinger(SDL_FINGERUP, kScreen, 1, p);
    engine.Step();
  }
  EXPECT_EQ(log, (Log{"Over:down 0", "Over:up 0", "Over:click 0", "Under:down 0", "Under:up 0", "Under:click 0"}));
}

// A raycaster registered above the world (as the UI's is) decides first; its hit blocks the world
// even when nothing on it handles pointers.
class FixedRaycaster : public IPointerRaycaster {
 public:
  // Returned for every position, so a test decides the outcome of the raycast directly. Null means
  // a miss and lets the next raycaster be asked.
  GameObject* hit = nullptr;
  GameObject* RaycastPointer(Vec2, Vec2) override { return hit; }
};

TEST_F(InputScene, HigherPriorityRaycasterIsAskedFirstAndBlocksWhatIsBelow) {
  AddTarget("World", {540, 960});
  // Ui stands at (100, 100), far from the tap at (540, 960), so it can receive the tap only
  // through uiCaster and not through the world raycast.
  auto* ui = AddTarget("Ui", {100, 100});
  // The panel has no handler on itself or on a parent. Hitting it must give an empty log, neither
  // falling through to World nor failing.
  auto* blocker = engine.CreateObject("Panel");
  FixedRaycaster uiCaster;
  dispatcher->AddRaycaster(&uiCaster, PointerDispatcher::kUiPriority);
  struct Case { GameObject* uiHit; Log expected; };
  const Case cases[] = {
      {&ui->gameObject(), {"Ui:down 0", "Ui:up 0", "Ui:click 0"}},
      {blocker, {}},
      {nullptr, {"World:down 0", "World:up 0", "World:click 0"}},
  };
  for (const auto& c : cases) {
    log.clear();
    uiCaster.hit = c.uiHit;
    PushFinger(SDL_FINGERDOWN, kScreen, 1, {540, 960});
    PushFinger(SDL_FINGERUP, kScreen, 1, {540, 960});
    engine.Step();
    EXPECT_EQ(log, c.expected);
  }
  // uiCaster is a local and dies before the fixture's engine, so it has to be taken out while it
  // still exists.
  dispatcher->RemoveRaycaster(&uiCaster);
}

TEST_F(InputScene, SwitchedOffTheDispatcherDeliversNothing) {
  AddTarget("A", {540, 960});
  dispatcher->SetEnabled(false);
  PushFinger(SDL_FINGERDOWN, kScreen, 1, {540, 960});
  engine.Step();
  PushFinger(SDL_FINGERMOTION, kScreen, 1, {700, 960});
  engine.Step();
  PushFinger(SDL_FINGERUP, kScreen, 1, {700, 960});
  engine.Step();
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(input->touchCount(), 0);  // input itself still runs

  // Switched off in the middle of a gesture: the rest of it is dropped, the next one arrives whole.
  dispatcher->SetEnabled(true);
  PushFinger(SDL_FINGERDOWN, kScreen, 2, {540, 960});
  engine.Step();
  // Turning the dispatcher off and on with no Step between is enough to forget the press. Finger
  // 2's release then finds no gesture and logs nothing.
  dispatcher->SetEnabled(false);
  dispatcher->SetEnabled(true);
  PushFinger(SDL_FINGERUP, kScreen, 2, {540, 960});
  engine.Step();
  PushFinger(SDL_FINGERDOWN, kScreen, 3, {540, 960});
  PushFinger(SDL_FINGERUP, kScreen, 3, {540, 960});
  engine.Step();
  // The first down belongs to finger 2, whose gesture was cut off. The second down, with its up
  // and click, is finger 3's.
  EXPECT_EQ(log, (Log{"A:down 0", "A:down 0", "A:up 0", "A:click 0"}));
}

TEST_F(InputScene, DestroyedFallbackHandlerIsNotCalled) {
  auto* keep = engine.CreateObject("Keep")->AddComponent<Recorder>();
  auto* gone = engine.CreateObject("Gone")->AddComponent<Recorder>();
  keep->log = gone->log = &log;
  keep->tag = "K";
  gone->tag = "G";
  dispatcher->AddFallbackHandler(keep);
  dispatcher->AddFallbackHandler(gone);
  // The handler is destroyed without being removed from the dispatcher first, so the dispatcher
  // itself must pass over it when the tap arrives.
  engine.Destroy(&gone->gameObject());
  engine.Step();
  PushFinger(SDL_FINGERDOWN, kScreen, 1, {50, 50});
  PushFinger(SDL_FINGERUP, kScreen, 1, {50, 50});
  engine.Step();
  EXPECT_EQ(log, (Log{"K:down 0", "K:up 0", "K:click 0"}));
}

TEST_F(InputScene, KeysArePressedOnceHeldAndReleasedWithTheirCodes) {
  PushKey(SDL_KEYDOWN, SDLK_a);
  PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
  PushKey(SDL_KEYDOWN, SDLK_UP);
  engine.Step();
  EXPECT_TRUE(input->GetKeyDown(KeyForChar('a')));
  EXPECT_TRUE(input->GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(int(KeyCode::Escape), 27);
  EXPECT_TRUE(input->GetKeyDown(KeyCode::UpArrow));
  // GetKeyDown holds only for the Step in which the key went down, while GetKey holds until the
  // release. A repeat event must not renew the first.
  PushKey(SDL_KEYDOWN, SDLK_a, true);  // auto-repeat is not a new press
  engine.Step();
  EXPECT_FALSE(input->GetKeyDown(KeyForChar('a')));
  EXPECT_TRUE(input->GetKey(KeyForChar('a')));
  PushKey(SDL_KEYUP, SDLK_a);
  engine.Step();
  EXPECT_TRUE(input->GetKeyUp(KeyForChar('a')));
  EXPECT_FALSE(input->GetKey(KeyForChar('a')));
  // Escape was never released, so it stays held through the later Steps that carried events for
  // another key.
  EXPECT_TRUE(input->GetKey(KeyCode::Escape));
}

// Letter case does not matter, and modifiers resolve to the left-hand key in the order written.
// One bad part voids the whole combo: "ctrl+" gives no keys at all, not LeftControl alone.
TEST(KeyNames, NamesAndCombosParse) {
  struct Case { const char* text; std::vector<KeyCode> keys; };
  const Case cases[] = {
      {"escape", {KeyCode::Escape}},
      {"backquote", {KeyCode::BackQuote}},
      {"Z", {KeyForChar('z')}},
      {"7", {static_cast<KeyCode>('7')}},
      {"left", {KeyCode::LeftArrow}},
      {"f12", {static_cast<KeyCode>(293)}},
      {"ctrl+z", {KeyCode::LeftControl, KeyForChar('z')}},
      {"ctrl+shift+left", {KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::LeftArrow}},
      {"f13", {}},
      {"ctrl+", {}},
      {"banana", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseKeyCombo(c.text), c.keys) << c.text;
  EXPECT_EQ(int(KeyCode::BackQuote), 96);
  EXPECT_EQ(int(KeyForChar('q')), 'q');
}

class FocusProbe : public Component {
 public:
  // Keeps every call in order, so two changes within one Step can be told from one.
  std::vector<bool> focus;
  void OnApplicationFocus(bool f) override { focus.push_back(f); }
};

TEST_F(InputScene, WindowFocusEventsReachComponents) {
  auto* probe = engine.CreateObject("Probe")->AddComponent<FocusProbe>();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  // SDL_PushEvent copies the event into the queue, so the same struct can be changed and pushed
  // again.
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&e);
  engine.Step();
  EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));
}

TEST_F(InputScene, LanguageIsTwoUpperCaseLettersAndCanBeOverridden) {
  EXPECT_EQ(input->language().size(), 2u);
  // The language here depends on the machine running the test, so only its form is checked.
  for (char c : input->language()) EXPECT_TRUE(c >= 'A' && c <= 'Z') << input->language();
  input->SetLanguageOverride("ru");
  engine.Step();
  EXPECT_EQ(input->language(), "RU");
  EXPECT_EQ(input->acceleration(), (Vec3{0, 0, 0}));  // no accelerometer here
}

// The first variable that is set decides, and everything after the language part is dropped:
// "de_DE.UTF-8" gives "de". In the last row LC_ALL names the C locale, so the answer is empty and
// LANG's German is not consulted.
TEST(SystemLanguageVariables, FollowTheLocalePrecedenceForMessages) {
  struct Case {
    const char *language, *lcAll, *lcMessages, *lang, *want;
  };
  const Case cases[] = {
      {nullptr, "de_DE.UTF-8", nullptr, "en_US.UTF-8", "de"},
      {nullptr, nullptr, "ru_RU.UTF-8", "en_US.UTF-8", "ru"},
      {nullptr, "fr_FR@euro", "ru_RU.UTF-8", nullptr, "fr"},
      {nullptr, nullptr, nullptr, "pt_BR.UTF-8", "pt"},
      {"it", "de_DE.UTF-8", nullptr, nullptr, "it"},  // LANGUAGE comes first
      {nullptr, "C.UTF-8", nullptr, "de_DE.UTF-8", ""},  // the C locale has no language
  };
  // The order must match that of the values array below, since both are indexed by the same k.
  const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved;
  // The values are copied because setenv may invalidate what getenv returned. nullopt keeps an
  // unset variable apart from one set to an empty text.
  for (const char* n : names) saved.push_back(std::getenv(n) ? std::optional<std::string>(std::getenv(n)) : std::nullopt);
  // One backend serves all rows, so PreferredLanguage has to read the environment on each call and
  // not once at creation.
  auto backend = engine::CreateSdlInputBackend();
  for (const Case& c : cases) {
    const char* values[] = {c.language, c.lcAll, c.lcMessages, c.lang};
    for (int k = 0; k < 4; ++k) values[k] ? ::setenv(names[k], values[k], 1) : ::unsetenv(names[k]);
    EXPECT_EQ(backend->PreferredLanguage(), c.want) << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
  }
  // Puts the process environment back for the tests that follow. The loop above uses EXPECT, which
  // does not return early, so a failing row cannot skip this.
  for (int k = 0; k < 4; ++k) saved[std::size_t(k)] ? ::setenv(names[k], saved[std::size_t(k)]->c_str(), 1) : ::unsetenv(names[k]);
}

// A window of half the reference size: screen positions are half the canvas positions.
class SmallScreenInput : public InputScene {
 protected:
  SmallScreenInput() : InputScene(540, 960) {}
};

// On this screen canvas (560, 1000) is screen (280, 500), so mixing up the two spaces shows. At
// full size they are equal and the other tests could not tell.
TEST_F(SmallScreenInput, PointerCarriesScreenAndCanvasPositions) {
  auto* a = AddTarget("A", {540, 960});
  PushFinger(SDL_FINGERDOWN, kScreen, 1, {560, 1000});
  engine.Step();
  EXPECT_EQ(log, (Log{"A:down 0"}));
  EXPECT_NEAR(a->last.position.x, 280, 0.01f);
  EXPECT_NEAR(a->last.position.y, 500, 0.01f);
  EXPECT_NEAR(a->last.canvasPosition.x, 560, 0.01f);
  EXPECT_NEAR(a->last.canvasPosition.y, 1000, 0.01f);
  // The threshold is in canvas pixels: 8 screen pixels are 16 canvas pixels.
  PushFinger(SDL_FINGERMOTION, kScreen, 1, {576, 1000});
  engine.Step();
  // A move of 8 would be under the threshold, so the drag starting here proves that the 16 canvas
  // pixels are what is compared.
  EXPECT_EQ(log, (Log{"A:down 0", "A:begindrag 0", "A:drag 0"}));
  EXPECT_NEAR(a->last.delta.x, 8, 0.01f);
  EXPECT_NEAR(a->last.canvasDelta.x, 16, 0.01f);
}

}  // namespace
}  // namespace inputtest
