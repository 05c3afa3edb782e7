// Every widget on one canvas, drawn, probed and saved as a screenshot (ui_gallery.png in the test
// temporary folder) for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"

namespace uitest {
namespace {

// The pixel probes compare with the panel and accent colours exactly; the two must stay different
// for the test to tell the slider's fill from its track.
constexpr Color kPanel = Color::FromBytes(46, 52, 64);
constexpr Color kAccent = Color::FromBytes(235, 160, 60);
constexpr Color kInk = Color::FromBytes(240, 240, 235);

class Gallery : public UiScene {
 protected:
  // The text is stretched over its parent, so the parent's rectangle alone decides where the label
  // goes and how much room it has.
  Text* Label(GameObject* parent, const std::string& s, float size, TextAnchor a = TextAnchor::MiddleCenter) {
    auto* t = AddRect("Label", parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}})->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->alignment = a;
    t->color = kInk;
    return t;
  }
  // Takes x and y from the parent's top left corner with y counting down; y is negated because
  // anchored positions count upwards.
  RectPlacement Top(float x, float y, float w, float h) { return {{0, 1}, {0, 1}, {0, 1}, {x, -y}, {w, h}}; }
};

TEST_F(Gallery, DrawsEveryWidgetWhereItIsLaidOut) {
  auto* title = AddRect("Title", nullptr, Top(40, 40, 1000, 120));
  auto* titleText = Label(title, "isopaint UI — Привет — 你好", 90);
  titleText->bestFit = true;

  auto* button = AddImage("Play", nullptr, Top(40, 200, 480, 140), kAccent);
  button->gameObject().AddComponent<Button>();
  Label(&button->gameObject(), "Play", 64)->bold = true;

  auto* box = AddImage("Sound", nullptr, Top(580, 220, 100, 100), kPanel);
  auto* check = AddImage("Check", &box->gameObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {60, 60}}, kAccent);
  auto* toggle = box->gameObject().AddComponent<Toggle>();
  toggle->checkmark = &check->gameObject();
  toggle->isOn = true;
  auto* soundLabel = AddRect("SoundLabel", nullptr, Top(700, 220, 340, 100));
  Label(soundLabel, "Sound", 48, TextAnchor::MiddleLeft);

  auto* track = AddImage("Volume", nullptr, Top(40, 400, 1000, 40), kPanel);
  auto* fill = AddImage("Fill", &track->gameObject(), {{0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {0, 0}}, kAccent);
  auto* handle = AddImage("Handle", &track->gameObject(), {{0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {40, 30}}, kInk);
  auto* slider = track->gameObject().AddComponent<Slider>();
  slider->fillRect = &fill->gameObject();
  slider->handleRect = &handle->gameObject();
  // Set directly before the first frame; 0.6 of the 1000-wide track gives the fill width of 600
  // checked below.
  slider->value = 0.6f;

  auto* field = AddImage("Name", nullptr, Top(40, 500, 1000, 100), kPanel);
  auto* input = field->gameObject().AddComponent<InputField>();
  input->textComponent = Label(&field->gameObject(), "", 48, TextAnchor::MiddleLeft);
  input->placeholder = &Label(&field->gameObject(), "Your name", 48, TextAnchor::MiddleLeft)->gameObject();

  auto* view = AddImage("Levels", nullptr, Top(40, 660, 1000, 620), kPanel)->gameObject().AddComponent<ScrollRect>();
  // Two pages of 1000 x 620 side by side, as wide as the grid below makes them, so one page fills
  // the view.
  auto* content = AddRect("Content", &view->gameObject(), Top(0, 0, 2000, 620));
  auto* pages = content->AddComponent<GridLayout>();
  pages->columns = 2;
  pages->cellSize = {1000, 620};
  for (int p = 0; p < 2; ++p) {
    auto* page = AddRect("Page" + std::to_string(p), content);
    auto* grid = page->AddComponent<GridLayout>();
    // Twelve items in four columns make three rows: 4 * 200 + 3 * 30 = 890 wide and 3 * 160 + 2 *
    // 30 = 540 high, which fits a page with room left for centring.
    grid->columns = 4;
    grid->cellSize = {200, 160};
    grid->spacing = {30, 30};
    grid->childAlignment = ChildAlignment::MiddleCenter;
    for (int k = 0; k < 12; ++k) {
      auto* item = AddImage("Level" + std::to_string(k), page, {}, k % 3 == 0 ? kAccent : Color::FromBytes(90, 100, 120));
      item->gameObject().AddComponent<Button>();
      // Numbering runs on across pages: 1 to 12 on the first, 13 to 24 on the second.
      Label(&item->gameObject(), std::to_string(p * 12 + k + 1), 72);
    }
  }
  view->content = content;
  view->snapToPages = true;

  auto* list = AddImage("Log", nullptr, Top(40, 1320, 1000, 0), kPanel);
  auto* column = list->gameObject().AddComponent<VerticalLayout>();
  column->padding = {20, 20, 20, 20};
  column->spacing = 10;
  column->childControlWidth = true;
  // The list starts with height 0 and gets its real height from its rows. The rows in turn have
  // width 0 and rely on childControlWidth to be stretched.
  list->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  for (const char* line : {"Level 3 complete", "Уровень 4 открыт", "第五关已解锁"}) {
    auto* row = AddRect("Row", &list->gameObject(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {0, 60}});
    Label(row, line, 44, TextAnchor::MiddleLeft);
  }
  auto* radial = AddImage("Timer", nullptr, Top(800, 1320, 240, 240), kAccent);
  radial->fillMethod = FillMethod::Radial360;
  radial->fillAmount = 0.7f;

  // Layouts, slider and toggle have to run before the capture, or the probes would read boxes that
  // are not yet in place.
  Frames(2);
  const engine::Image shot = renderer->Capture();
  const Rect play = CanvasBox(button->gameObject());
  // Probed near the corner, clear of the label drawn in the middle.
  EXPECT_EQ(shot.Pixel(int(play.x) + 10, int(play.y) + 10), kAccent);
  EXPECT_EQ(shot.Pixel(int(CanvasBox(check->gameObject()).Center().x), int(CanvasBox(check->gameObject()).Center().y)), kAccent);
  const Rect fillBox = CanvasBox(fill->gameObject());
  EXPECT_NEAR(fillBox.w, 600, 0.5f);
  // The 40-wide handle is centred on the fill's end at x 640 and covers 620 to 660, so probes 40
  // to either side miss it and see fill on the left and bare track on the right.
  EXPECT_EQ(shot.Pixel(int(fillBox.x + fillBox.w) - 40, int(fillBox.Center().y)), kAccent);
  EXPECT_EQ(shot.Pixel(int(fillBox.x + fillBox.w) + 40, int(fillBox.Center().y)), kPanel);
  EXPECT_NEAR(CanvasBox(list->gameObject()).h, 20 + 60 * 3 + 10 * 2 + 20, 0.5f);
  EXPECT_LE(titleText->shownFontSize(), 90);

  const std::string path = ::testing::TempDir() + "ui_gallery.png";
  std::string error;
  ASSERT_TRUE(renderer->Screenshot(path, &error)) << error;
  std::printf("gallery screenshot: %s\n", path.c_str());
  const auto back = LoadPng(path, &error);
  ASSERT_TRUE(back) << error;
  // No frame is stepped between the capture and the screenshot, so the PNG read back must match
  // the captured pixels byte for byte.
  EXPECT_EQ(back->rgba, shot.rgba);
}

}  // namespace
}  // namespace uitest
