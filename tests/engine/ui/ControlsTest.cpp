// Controls driven through the real pointer path: Input::Inject → dispatcher → UI raycaster → control.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Tween.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"

namespace uitest {
namespace {

constexpr Color kGrey = Color::FromBytes(120, 120, 120);
constexpr Vec2 kCentre{540, 960};

// Base for the control tests below. Buttons made through AddButton share the one clicks counter,
// so a test with several of them checks the total.
class Controls : public UiScene {
 protected:
  // A 300 x 100 button at the canvas centre, counting its clicks.
  Button* AddButton(const std::string& name, GameObject* parent = nullptr, const RectPlacement& placement = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}}) {
    AddImage(name, parent, placement, kGrey);
    // The image's object is looked up again by its path, with the canvas root standing in for a
    // missing parent. Names must therefore be unique among siblings, or the Button could land on
    // another object.
    auto* b = root->engine().FindPath((parent ? parent->Path() : root->Path()) + "/" + name)->AddComponent<Button>();
    b->onClick.Connect([this] { ++clicks; });
    return b;
  }
  int clicks = 0;
};

// One row of the click table: setup changes the scene after the button exists and before the tap,
// and clicks is the count expected afterwards.
struct ClickCase {
  const char* name;
  std::function<void(Controls&, Button&)> setup;
  int clicks;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// Exposes the fixture's helpers to the table's set-up functions.
class ClickTable : public Controls, public ::testing::WithParamInterface<ClickCase> {
 public:
  using Controls::AddImage;
  using Controls::AddRect;
  GameObject* Root() { return root; }
};

TEST_P(ClickTable, TapOnTheButtonCentre) {
  Button* button = AddButton("Ok");
  GetParam().setup(*this, *button);
  Tap(kCentre);
  EXPECT_EQ(clicks, GetParam().clicks);
}

// Stretches an image over the whole canvas. It is added after the button and so lies above it; its
// colour has alpha 0, which shows that raycastTarget, not visibility, decides whether it takes the
// tap.
GameObject* Cover(ClickTable& t, bool raycastTarget) {
  auto* img = t.AddImage("Cover", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}}, Color::FromBytes(0, 0, 0, 0));
  img->raycastTarget = raycastTarget;
  return &img->gameObject();
}

const ClickCase kClickCases[] = {
    {"interactable", [](Controls&, Button&) {}, 1},
    {"not interactable", [](Controls&, Button& b) { b.interactable = false; }, 0},
    {"inactive", [](Controls&, Button& b) { b.gameObject().SetActive(false); }, 0},
    {"group not interactable", [](Controls&, Button& b) { b.gameObject().AddComponent<CanvasGroup>()->interactable = false; }, 0},
    {"parent group at alpha 0", [](Controls& c, Button& b) {
       // The cast holds because only ClickTable tests run this table. The panel fills the canvas,
       // so the button keeps its place at the centre after the move and the group's alpha is the
       // only reason for the missing click.
       auto& t = static_cast<ClickTable&>(c);
       auto* panel = t.AddRect("Panel", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
       panel->AddComponent<CanvasGroup>()->alpha = 0;
       b.gameObject().SetParent(panel);
     }, 0},
    {"covered by a transparent image above", [](Controls& c, Button&) { Cover(static_cast<ClickTable&>(c), true); }, 0},
    {"covered by a non-target image", [](Controls& c, Button&) { Cover(static_cast<ClickTable&>(c), false); }, 1},
    {"covered, cover's group lets rays through", [](Controls& c, Button&) {
       // The image is still a raycast target here; its group alone takes it out of the hit test.
       Cover(static_cast<ClickTable&>(c), true)->AddComponent<CanvasGroup>()->blocksRaycasts = false;
     }, 1},
    {"a second canvas below", [](Controls& c, Button&) {
       auto& t = static_cast<ClickTable&>(c);
       auto* other = t.Root()->engine().CreateObject("Under");
       other->AddRect();
       // A lower sortOrder puts this canvas under the button's, so its image does not get the tap
       // although it was created later.
       other->AddComponent<Canvas>()->sortOrder = -1;
       auto* img = other->AddComponent<ui::Image>();
       img->color = kGrey;
     }, 1},
    {"a second canvas above", [](Controls& c, Button&) {
       auto* other = static_cast<ClickTable&>(c).Root()->engine().CreateObject("Over");
       other->AddRect();
       // The higher sortOrder wins over the button's canvas, and again a fully transparent image
       // is enough to block.
       other->AddComponent<Canvas>()->sortOrder = 1;
       other->AddComponent<ui::Image>()->color = Color::FromBytes(0, 0, 0, 0);
     }, 0},
};

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique, so "not interactable" becomes "not_interactable". Two case names that differ only in
// punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Button, ClickTable, ::testing::ValuesIn(kClickCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

TEST_F(Controls, ButtonTintsItsImageWhilePressedAndWhenDisabled) {
  Button* b = AddButton("Ok");
  auto* img = b->gameObject().GetComponent<ui::Image>();
  Frames(1);
  EXPECT_EQ(img->tint(), b->normalColor);
  Inject(InjectedEvent::Kind::FingerDown, kCentre);
  Frames(1);
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(img->tint(), b->pressedColor);
  // The tint multiplies the image's own colour, so the expected pixel is the product of both. One
  // byte step of difference is allowed for rounding.
  const Color drawn = renderer->Capture().Pixel(540, 960), want = kGrey * b->pressedColor;
  EXPECT_NEAR(drawn.R8(), want.R8(), 1);
  EXPECT_NEAR(drawn.G8(), want.G8(), 1);
  Inject(InjectedEvent::Kind::FingerUp, kCentre);
  Frames(1);
  EXPECT_EQ(img->tint(), b->normalColor);
  EXPECT_EQ(clicks, 1);
  b->interactable = false;
  Frames(1);
  EXPECT_EQ(img->tint(), b->disabledColor);
}

TEST_F(Controls, ADragThatStartsOnAButtonDoesNotClickIt) {
  AddButton("Ok");
  // The pointer comes up 100 units away, still within the 300-wide button, so it is the drag and
  // not the release point that suppresses the click.
  Drag(kCentre, kCentre + Vec2{100, 0}, 5);
  EXPECT_EQ(clicks, 0);
  Drag(kCentre, kCentre + Vec2{3, 0}, 2);  // under the drag threshold: still a tap
  EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, ToggleFlipsOnEachClickAndShowsItsCheckmark) {
  auto* box = AddImage("Box", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100}}, kGrey);
  auto* check = AddImage("Check", &box->gameObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {40, 40}}, Color::FromBytes(0, 200, 0));
  // The mark lies over the box's centre, where the taps land; as a non-target it leaves the hit to
  // the box that carries the Toggle.
  check->raycastTarget = false;
  auto* toggle = box->gameObject().AddComponent<Toggle>();
  toggle->checkmark = &check->gameObject();
  std::vector<bool> seen;
  toggle->onValueChanged.Connect([&](bool on) { seen.push_back(on); });
  Frames(1);
  EXPECT_FALSE(check->gameObject().activeSelf());
  Tap(kCentre);
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(check->gameObject().activeSelf());
  EXPECT_EQ(renderer->Capture().Pixel(540, 960), Color::FromBytes(0, 200, 0));
  Tap(kCentre);
  EXPECT_FALSE(toggle->isOn);
  EXPECT_FALSE(check->gameObject().activeSelf());
  toggle->SetIsOnWithoutNotify(true);
  // Two entries for three changes: the last one went through SetIsOnWithoutNotify.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

class SliderControl : public Controls {
 protected:
  // A 400 x 40 track over canvas x 340..740 at the centre line, with a fill and a 20-wide handle.
  void SetUp() override {
    Controls::SetUp();
    auto* track = AddImage("Slider", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 40}}, kGrey);
    fill = AddImage("Fill", &track->gameObject(), {{0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {0, 0}}, Color::FromBytes(0, 150, 0));
    fill->raycastTarget = false;
    handle = &AddImage("Handle", &track->gameObject(), {{0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {20, 0}}, Color::White())->gameObject();
    slider = track->gameObject().AddComponent<Slider>();
    // The slider places both parts itself: the fill grows from width 0 at the left edge, and the
    // handle is centred on the point that matches the value.
    slider->fillRect = &fill->gameObject();
    slider->handleRect = handle;
    slider->onValueChanged.Connect([this](float v) { values.push_back(v); });
  }
  Slider* slider = nullptr;
  ui::Image* fill = nullptr;
  GameObject* handle = nullptr;
  std::vector<float> values;
};

TEST_F(SliderControl, DraggingAlongTheTrackSetsTheValueAndMovesTheHandle) {
  Frames(1);
  // At value 0 the handle covers x 330 to 350, so a press at 360 hits the bare track and jumps to
  // (360 - 340) / 400 = 0.05. The end at 640 gives 300 / 400 = 0.75, hence the handle centre and
  // the 300-wide fill checked below.
  Drag({360, 960}, {640, 960}, 6);
  EXPECT_NEAR(slider->value, 0.75f, 0.003f);
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.front(), 20.f / 400.f, 0.003f) << "the press on the track jumps there first";
  EXPECT_EQ(values.back(), slider->value);
  Frames(1);
  EXPECT_NEAR(CanvasBox(*handle).Center().x, 640, 0.5f);
  EXPECT_NEAR(CanvasBox(fill->gameObject()).w, 300, 0.5f);
  // The pointer ends 260 units beyond the track's right edge at 740, and the value stops at
  // exactly 1.
  Drag({640, 960}, {1000, 960}, 4);  // past the end
  EXPECT_EQ(slider->value, 1.f);
}

TEST_F(SliderControl, GrabbingTheHandleKeepsItsOffsetFromThePointer) {
  slider->SetValue(0.5f);  // handle centred at x 540
  Frames(1);
  // Drops anything SetValue reported, so that front() is the first value caused by the drag.
  values.clear();
  // The handle covers 530 to 550 and is grabbed 5 units right of its centre. Five moves of 20
  // units each add 0.05, from 0.5 to 0.75; had the press jumped to the pointer, the value would
  // have started from 0.5125.
  Drag({545, 960}, {645, 960}, 5);
  EXPECT_NEAR(slider->value, 0.75f, 0.003f);
  EXPECT_NEAR(values.front(), 0.5f + 20.f / 400.f, 0.003f) << "the press alone did not move it";
}

TEST_F(SliderControl, WholeNumbersRoundAndATapJumpsToTheTrackPoint) {
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  Frames(1);
  // A point 37% along a range of 0 to 10 is 3.7, which rounds to 4. Press and release together
  // report it only once.
  Tap({340 + 0.37f * 400, 960});
  EXPECT_EQ(slider->value, 4);
  EXPECT_EQ(values, (std::vector<float>{4}));
  slider->interactable = false;
  Tap({340 + 0.9f * 400, 960});
  EXPECT_EQ(slider->value, 4);
}

class ScrollControl : public Controls {
 protected:
  // A full-width 600-high view; its content holds three 1080-wide pages side by side, a button on page 0.
  void SetUp() override {
    Controls::SetUp();
    view = AddImage("View", nullptr, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {0, 600}}, kGrey)->gameObject().AddComponent<ScrollRect>();
    // Anchored and pivoted at the top left, so the content's x is 0 on page 0, -1080 on page 1 and
    // -2160 on page 2.
    content = AddRect("Content", &view->gameObject(), {{0, 1}, {0, 1}, {0, 1}, {}, {3240, 600}});
    auto* grid = content->AddComponent<GridLayout>();
    grid->columns = 3;
    grid->cellSize = {1080, 600};
    // The pages need no placement of their own, because the grid gives them position and size.
    for (int k = 0; k < 3; ++k) AddImage("Page" + std::to_string(k), content, {}, Color::FromBytes(40, 40, 60 + 60 * k));
    AddButton("Ok", engine.FindPath("Canvas/View/Content/Page0"));
    view->content = content;
    view->snapToPages = true;
    view->onPageChanged.Connect([this](int p) { pages.push_back(p); });
    // Runs the layout once, so the pages have their places before a test starts to drag.
    Frames(1);
  }
  float ContentX() { return content->rect()->anchoredPosition.x; }
  ScrollRect* view = nullptr;
  GameObject* content = nullptr;
  std::vector<int> pages;
};

TEST_F(ScrollControl, ReleasePastHalfAPageSnapsToTheNextAndReportsIt) {
  // 600 units to the left is more than half of a 1080-wide page (540), so the release picks page
  // 1. The page is reported at release, before the snap has finished.
  Drag({900, 960}, {300, 960}, 6);
  EXPECT_EQ(view->page(), 1);
  EXPECT_EQ(pages, (std::vector<int>{1}));
  EXPECT_GT(ContentX(), -1080) << "the snap is animated";
  Frames(30);
  EXPECT_FLOAT_EQ(ContentX(), -1080);
  EXPECT_EQ(pages, (std::vector<int>{1}));
}

TEST_F(ScrollControl, AShortDragSnapsBackAndAtTheEdgesTheContentStops) {
  // 200 units stay below the 540 needed for a page change, so the content returns and nothing is
  // reported.
  Drag({600, 960}, {400, 960}, 4);
  Frames(30);
  EXPECT_FLOAT_EQ(ContentX(), 0);
  EXPECT_TRUE(pages.empty());
  Drag({300, 960}, {900, 960}, 4);  // towards a page before the first
  // Checked with no frames in between: the content is already at the edge when the drag ends and
  // has nothing to spring back from.
  EXPECT_FLOAT_EQ(ContentX(), 0);
  EXPECT_TRUE(pages.empty());
}

TEST_F(ScrollControl, ADragStartingOnAButtonInsideScrollsInsteadOfClicking) {
  // kCentre is the middle of the button on page 0. The 700-unit drag must go to the scroll view
  // around it, which then turns to page 1.
  Drag(kCentre, kCentre - Vec2{700, 0}, 6);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(pages, (std::vector<int>{1}));
  Frames(30);
  EXPECT_FLOAT_EQ(ContentX(), -1080);
}

TEST_F(ScrollControl, SetPageAnimatesThereAndClampsToThePages) {
  view->SetPage(2);
  Frames(30);
  EXPECT_FLOAT_EQ(ContentX(), -2160);
  // Page 7 is clamped to the last page, 2, which is already current, so it adds no report.
  // JumpToPage then arrives at once, without frames to animate.
  view->SetPage(7);
  view->JumpToPage(0);
  EXPECT_FLOAT_EQ(ContentX(), 0);
  EXPECT_EQ(pages, (std::vector<int>{2, 0}));
}

TEST_F(ScrollControl, ContentOutsideTheViewIsNeitherDrawnNorHit) {
  // A button sticking out above the view: only its part inside the view takes taps.
  auto* b = AddButton("Tall", engine.FindPath("Canvas/View/Content/Page0"), {{0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {300, -100}, {200, 400}});
  b->onClick.Connect([] {});
  Frames(1);
  // The button's bottom edge is 100 below the view's top, at y 760, and its height of 400 puts the
  // top at y 360. Only y 660 to 760 is inside the view, so a tap at 700 counts while one 5 units
  // below the button's top does not.
  const Rect box = CanvasBox(b->gameObject());
  ASSERT_LT(box.y, 660) << "the case needs a button that leaves the view (top at y 660)";
  EXPECT_EQ(renderer->Capture().Pixel(int(box.Center().x), int(box.y) + 5), kBackdrop);
  Tap({box.Center().x, box.y + 5});
  EXPECT_EQ(clicks, 0);
  Tap({box.Center().x, 700});
  EXPECT_EQ(clicks, 1);
}

class InputFieldControl : public Controls {
 protected:
  void SetUp() override {
    Controls::SetUp();
    auto* bg = AddImage("Field", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 80}}, kGrey);
    auto* label = AddRect("Text", &bg->gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}})->AddComponent<Text>();
    placeholder = AddRect("Placeholder", &bg->gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    placeholder->AddComponent<Text>()->text = "Add";
    field = bg->gameObject().AddComponent<InputField>();
    field->textComponent = label;
    field->placeholder = placeholder;
    field->onEndEdit.Connect([this](const std::string& s) { ended.push_back(s); });
    field->onValueChanged.Connect([this](const std::string& s) { changes.push_back(s); });
    Frames(1);
  }
  // The whole string travels in one event, so it causes at most one value change however many
  // characters it holds.
  void Type(const std::string& utf8) {
    input->Inject({InjectedEvent::Kind::Text, 0, {}, KeyCode::None, utf8});
    Frames(1);
  }
  // Press and release fall in separate frames, so each call is one complete keystroke.
  void Key(KeyCode k) {
    input->Inject({InjectedEvent::Kind::KeyDown, 0, {}, k, {}});
    Frames(1);
    input->Inject({InjectedEvent::Kind::KeyUp, 0, {}, k, {}});
    Frames(1);
  }
  InputField* field = nullptr;
  GameObject* placeholder = nullptr;
  std::vector<std::string> ended, changes;
};

TEST_F(InputFieldControl, ClickFocusesTypingEditsAndEnterEndsTheEdit) {
  Type("ignored");  // not focused yet
  EXPECT_EQ(field->text, "");
  EXPECT_TRUE(placeholder->activeSelf());
  Tap(kCentre);
  ASSERT_TRUE(field->focused());
  EXPECT_FALSE(placeholder->activeSelf());
  Type("héllo 你");
  EXPECT_EQ(field->text, "héllo 你");
  // Each Backspace removes a whole character, not a byte: the first takes the three UTF-8 bytes of
  // the last character, the second the space.
  Key(KeyCode::Backspace);
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text, "héllo");
  Key(KeyCode::Return);
  EXPECT_FALSE(field->focused());
  EXPECT_EQ(ended, (std::vector<std::string>{"héllo"}));
  // One entry per edit; the text typed before the focus and the Return key add none.
  EXPECT_EQ(changes, (std::vector<std::string>{"héllo 你", "héllo ", "héllo"}));
  EXPECT_EQ(field->textComponent->text, "héllo");
}

TEST_F(InputFieldControl, APressElsewhereEndsTheEditAndTheLimitHolds) {
  field->characterLimit = 3;
  Tap(kCentre);
  // Input over the limit is cut to what fits, not refused as a whole.
  Type("abcdef");
  EXPECT_EQ(field->text, "abc");
  // The field covers x 340 to 740 and y 920 to 1000, so this press lands outside it.
  Tap({100, 100});
  EXPECT_FALSE(field->focused());
  EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
  Type("x");
  EXPECT_EQ(field->text, "abc");
}

}  // namespace
}  // namespace uitest
