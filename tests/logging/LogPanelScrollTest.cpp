// The log panel's list on a real canvas: it scrolls from its newest row (at the bottom) up to its
// oldest, its scroll bar's handle shows the part in view and follows, and dragging the handle
// scrolls the list while the rows take pointer input ("active").
#include <gtest/gtest.h>

#include <string>

#include "engine/Device.h"
#include "engine/ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiScene.h"
#include "logging/CreateUIPanel.h"

namespace {

using namespace uitest;
using logging::CreateUIPanel;

constexpr float kHandleInset = 2.5f;  // the sliding area is 5 px smaller than the bar, the handle 5 px larger

// Puts the panel on a UiScene canvas and compares boxes whose y grows downward. The list is taller
// than its view when it scrolls, so at the newest row its top lies above the view's top, and
// scrolling to older rows increases Content().y.
class LogPanelScroll : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    engine::AttachDevice(engine, {.dataFolder = scratch.Path()});
    engine.CreateObject("LogPanel")->AddComponent<CreateUIPanel>();
    // These frames run before a test looks up the panel's objects by path.
    Frames(2);
  }
  GameObject* Find(const std::string& path) { return engine.FindPath("ConsoleLogQv/" + path); }
  // SetIsOn is skipped when the toggle already has the wanted state, so a repeated call changes
  // nothing.
  void Active(bool on) {
    auto* toggle = Find("settingPanel/Toggle_active")->GetComponent<Toggle>();
    if (toggle->isOn != on) toggle->SetIsOn(on);
  }
  void Lines(int n) {
    // The prefix matters: the panel's filters drop lines that match none of them, and such lines
    // would add no rows.
    for (int k = 0; k < n; ++k) engine::LogInfo("Tallimo: line " + std::to_string(k));
    Frames(2);
  }
  Rect View() { return CanvasBox(*Find("ScrollRect")); }
  Rect Content() { return CanvasBox(*Find("ScrollRect/LogContainer")); }
  Rect Handle() { return CanvasBox(*Find("ScrollRect/Scrollbar/SlidingArea/Handle")); }
  Rect Area() { return CanvasBox(*Find("ScrollRect/Scrollbar/SlidingArea")); }
  // The handle is as long as the part of the list in view and as far down as that part.
  void ExpectHandleShowsTheView(const char* when) {
    const Rect v = View(), c = Content(), a = Area(), h = Handle();
    // With a view of 300, a list of 900 and a sliding area of 300, a third is shown and the handle
    // is 100 + 5 = 105 long. At the newest row value is 1 and the handle starts 200 - 2.5 below
    // the area's top. A list that fits takes the fixed values, which also avoids dividing by zero
    // when both heights are equal.
    const float shown = c.h > v.h ? v.h / c.h : 1.f;
    const float value = c.h > v.h ? (v.y - c.y) / (c.h - v.h) : 0.f;
    EXPECT_NEAR(h.h, a.h * shown + 2 * kHandleInset, 0.5f) << when;
    EXPECT_NEAR(h.y, a.y - kHandleInset + value * a.h * (1 - shown), 0.5f) << when;
  }
  Vec2 HandleCentre() { return Handle().Center(); }

  enginetest::ScratchFolder scratch;
};

TEST_F(LogPanelScroll, TheListScrollsUpToItsOldestRowAndTheHandleFollows) {
  Active(true);
  Lines(30);
  const Rect v = View();
  ASSERT_GT(Content().h, 2 * v.h) << "the case needs a list well taller than its view";
  EXPECT_FLOAT_EQ(Content().y + Content().h, v.y + v.h) << "the newest row at the bottom";
  ExpectHandleShowsTheView("at the start");
  EXPECT_NEAR(Handle().y + Handle().h, Area().y + Area().h + kHandleInset, 0.5f) << "the handle at the bottom";

  const float before = Content().y;
  Drag({800, 100}, {800, 200});
  EXPECT_FLOAT_EQ(Content().y, before + 100) << "a drag down shows older rows, as far as it went";
  ExpectHandleShowsTheView("scrolled a little");

  // The exact comparison after these drags holds because the list stops at its end and does not
  // overshoot.
  Drag({800, 20}, {800, 240});
  Drag({800, 20}, {800, 240});
  Drag({800, 20}, {800, 240});
  EXPECT_FLOAT_EQ(Content().y, v.y) << "the oldest row stops at the top";
  ExpectHandleShowsTheView("at the top");
  EXPECT_NEAR(Handle().y, Area().y - kHandleInset, 0.5f);

  // The list has moved down by at most 100 + 3 * 220 = 760, so four drags of 220, 880 in all, are
  // sure to reach the lower stop.
  for (int k = 0; k < 4; ++k) Drag({800, 240}, {800, 20});
  EXPECT_FLOAT_EQ(Content().y + Content().h, v.y + v.h) << "the newest row stops at the bottom";
  ExpectHandleShowsTheView("back at the bottom");
}

TEST_F(LogPanelScroll, DraggingTheHandleScrollsTheListWhileTheRowsTakePointerInput) {
  Lines(30);
  const float bottom = Content().y;
  Drag(HandleCentre(), HandleCentre() - Vec2{0, 60});
  EXPECT_FLOAT_EQ(Content().y, bottom) << "not \"active\": the handle takes no drag";

  Active(true);
  const Rect a = Area(), h = Handle();
  // The free way of the handle is the area less the handle without its insets: 300 - (105 - 5) =
  // 200 in the example above.
  const float travel = a.h - (h.h - 2 * kHandleInset);
  Drag(HandleCentre(), HandleCentre() - Vec2{0, travel / 2});
  EXPECT_NEAR(Content().y, bottom + (Content().h - View().h) / 2, 0.5f) << "half the way up: half the list";
  ExpectHandleShowsTheView("dragged half way");
  // The handle already stands half way up, so a full travel overshoots by half and must be held at
  // the end.
  Drag(HandleCentre(), HandleCentre() - Vec2{0, travel});
  EXPECT_FLOAT_EQ(Content().y, View().y) << "dragged past the top: the oldest row at the top";
  ExpectHandleShowsTheView("dragged to the top");
}

TEST_F(LogPanelScroll, AListThatFitsStaysAndItsHandleFillsTheBar) {
  Active(true);
  Lines(3);
  ASSERT_LT(Content().h, View().h);
  const Rect before = Content();
  // The drag starts 10 px inside the short list's own box, so it begins on the list and not on the
  // empty part of the view.
  Drag({800, before.y + 10}, {800, before.y + 110});
  Drag(HandleCentre(), HandleCentre() - Vec2{0, 100});
  EXPECT_FLOAT_EQ(Content().y, before.y);
  ExpectHandleShowsTheView("a short list");
  EXPECT_NEAR(Handle().h, Area().h + 2 * kHandleInset, 0.5f);
}

}  // namespace
