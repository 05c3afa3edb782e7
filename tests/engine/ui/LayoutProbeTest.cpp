// The layout probe on a small screen built in code: each fault it must find, and the layers it
// must not confuse with overlaps.
#include <gtest/gtest.h>

#include "LayoutProbe.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"

namespace {

using namespace uitest;

// Screens are built from buttons at known places, and the probe's messages are compared by path
// and box. Positions are offsets from the parent's centre with y up, while the boxes in the
// messages have y down, so a button at (0, 0) on the 1080 x 1920 root is reported at (440, 910).
class LayoutProbeScene : public UiScene {
 protected:
  GameObject* AddButton(const std::string& name, GameObject* parent, Vec2 position, Vec2 size = {200, 100}) {
    auto* o = AddRect(name, parent, {.position = position, .size = size});
    o->AddComponent<ui::Image>();
    o->AddComponent<Button>();
    return o;
  }
  // Steps a frame before probing, so objects added or changed since the last call have their
  // rectangles resolved first.
  std::vector<std::string> Problems(const std::vector<std::string>& ignored = {}) {
    engine.Step();
    return layoutprobe::ProbeLayout(engine, ignored).problems;
  }
};

TEST_F(LayoutProbeScene, ACleanScreenHasNoProblemsAndListsItsControls) {
  auto* a = AddButton("A", root, {-150, 0});
  AddButton("B", root, {150, 0});
  auto* label = AddRect("Label", a, {.size = {180, 80}})->AddComponent<Text>();  // inside its button: fine
  label->text = "ok";
  AddImage("Backdrop", root, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {}}, Color::White());  // no control
  engine.Step();
  const auto probe = layoutprobe::ProbeLayout(engine);
  EXPECT_TRUE(probe.problems.empty()) << layoutprobe::Lines(probe.problems);
  EXPECT_EQ(probe.canvas, (Vec2{1080, 1920}));
  // A, B and the label inside A count as controls; the backdrop does not. The label lies within
  // its own button, yet that pair is not reported as an overlap.
  ASSERT_EQ(probe.controls.size(), 3u);
  const auto* b = layoutprobe::Find(probe, "Canvas/B");
  ASSERT_NE(b, nullptr);
  EXPECT_NEAR(b->box.x, 540 + 150 - 100, 0.01);
  EXPECT_NEAR(b->box.y, 960 - 50, 0.01);
}

TEST_F(LayoutProbeScene, FindsControlsOutsideTheCanvasAndOverlappingPairs) {
  AddButton("A", root, {0, 0});
  // B covers x 590 to 790 and y 870 to 970, A covers x 440 to 640 and y 910 to 1010, so they share
  // an area of 50 x 60.
  AddButton("B", root, {150, 40});                        // over A
  AddButton("Off", root, {500, 0});                        // past the right edge (540 + 500 + 100)
  auto* group = AddRect("Row", root, {.position = {0, -600}, .size = {600, 200}});
  AddButton("C", group, {0, 0});
  // C is centred at y 960 + 600 = 1560 and D at 1610, both 100 high, so they share 50 pixels
  // although they have different parents.
  AddButton("D", root, {0, -650});                         // over C, from another branch
  const auto problems = Problems();
  // The order matters to the checks below: the control that leaves the canvas comes first, then
  // the overlapping pairs.
  ASSERT_EQ(problems.size(), 3u) << layoutprobe::Lines(problems);
  EXPECT_NE(problems[0].find("Canvas/Off"), std::string::npos);
  EXPECT_NE(problems[0].find("leaves the canvas"), std::string::npos);
  EXPECT_NE(problems[1].find("Canvas/A (440, 910, 200 x 100) overlaps Canvas/B"), std::string::npos) << problems[1];
  EXPECT_NE(problems[2].find("Canvas/Row/C"), std::string::npos);
  EXPECT_NE(problems[2].find("Canvas/D"), std::string::npos);
}

TEST_F(LayoutProbeScene, APanelOverTheScreenIsALayerButItsOwnControlsStillCount) {
  AddButton("Under", root, {0, 0});
  auto* panel = AddRect("Panel", root, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {}});
  auto* dim = AddImage("Dim", panel, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {}}, Color::White());
  AddButton("Ok", panel, {0, 0});
  // Under, Ok and Cancel overlap one another. While the dimming image takes the pointer, Under
  // belongs to a lower layer and only Ok with Cancel is a fault.
  AddButton("Cancel", panel, {100, 0});
  auto problems = Problems();
  ASSERT_EQ(problems.size(), 1u) << layoutprobe::Lines(problems);
  EXPECT_NE(problems[0].find("Canvas/Panel/Ok (440, 910, 200 x 100) overlaps Canvas/Panel/Cancel"), std::string::npos);
  // A full-size branch that lets the pointer through is no layer: what it holds is compared.
  dim->raycastTarget = false;
  // Without the layer the three pairs are Under with Ok, Under with Cancel and Ok with Cancel.
  // Ignoring the panel afterwards leaves Under alone, with nothing to overlap.
  EXPECT_EQ(Problems().size(), 3u);
  // Ignored prefixes are left out entirely.
  EXPECT_EQ(Problems({"Canvas/Panel"}).size(), 0u);
}

TEST_F(LayoutProbeScene, ControlsScrolledAwayAreNotShownAndHalfScrolledOnesAreCutOff) {
  auto* view = AddRect("View", root, {.size = {400, 300}});
  view->AddComponent<ui::Image>();
  auto* content = AddRect("Content", view, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = {1200, 300}});
  view->AddComponent<ScrollRect>()->content = content;
  // The view covers x 340 to 740 and the content starts at its left edge, with its centre at 340 +
  // 600 = 940. This button is centred at 540 and spans 440 to 640, well inside.
  AddButton("Here", content, {-400, 0});
  AddButton("Away", content, {400, 1000});   // far outside the view and the canvas
  EXPECT_TRUE(Problems().empty()) << layoutprobe::Lines(Problems());
  // Centred at 740, it spans x 640 to 840, so the view's edge cuts it in half. It also touches the
  // right edge of Here at 640, and the single problem expected shows that touching is no overlap.
  AddButton("Half", content, {-200, 0});  // straddles the view's right edge
  const auto problems = Problems();
  ASSERT_EQ(problems.size(), 1u) << layoutprobe::Lines(problems);
  EXPECT_NE(problems[0].find("Canvas/View/Content/Half is cut off by its scroll view"), std::string::npos);
}

}  // namespace
