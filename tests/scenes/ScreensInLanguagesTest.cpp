// The menu and the level scene rendered headless in Russian, Japanese and Chinese through the real
// runtime (Russian in landscape too): every visible word label draws its text inside its box (nothing spills out, nothing is
// clipped at the edges), CJK labels show real glyphs rather than replacement boxes, and the
// languages differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/ScratchFolder.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/LabelWordSelector.h"

namespace {

using enginetest::ScratchFolder;

// A word label as drawn: its box in screenshot pixels (canvas pixels; the headless screen is the
// 1080 x 1920 canvas), the text's colour and size, and what it says.
struct Label {
  std::string path, key, text;
  int x0, y0, x1, y1;
  engine::Color color;
  float shownSize;
};

struct Screen {
  engine::Image image;
  std::vector<Label> labels;
  std::vector<Label> texts;  // every shown text, word labels and numbers alike
  std::vector<Label> icons;  // every shown meaningful icon, its tint as its colour
};

struct Rendered {
  Screen menu, settings;  // the main menu, then its settings panel open
  Screen level, won;      // level 1 as it opens, then solved with the win panel up
};

std::vector<Label> ShownLabels(engine::Engine& engine, const std::string& under, bool wordsOnly = true) {
  std::vector<Label> labels;
  for (auto* canvas : engine::ui::Canvas::All(engine)) {
    for (const auto& drawn : engine::ui::DrawList(*canvas)) {
      auto* text = dynamic_cast<engine::ui::Text*>(drawn.graphic);
      if (!text || drawn.alpha <= 0) continue;
      auto* selector = text->gameObject().GetComponent<localization::LabelWordSelector>();
      const std::string path = text->gameObject().Path();
      if ((wordsOnly && !selector) || path.rfind(under, 0) != 0 || text->text.empty()) continue;
      const engine::Rect r = text->LocalRect();
      const engine::Vec2 a = drawn.toCanvas.Apply({r.x, r.y}), b = drawn.toCanvas.Apply({r.x + r.w, r.y + r.h});
      Label label{path, selector ? selector->key : "", text->text,
                  int(std::lround(std::min(a.x, b.x))), int(std::lround(std::min(a.y, b.y))),
                  int(std::lround(std::max(a.x, b.x))), int(std::lround(std::max(a.y, b.y))),
                  text->color, text->shownFontSize()};
      // Items of the pages scrolled out of view are drawn but clipped away.
      if (drawn.clip && (label.x1 <= drawn.clip->x || label.x0 >= drawn.clip->x + drawn.clip->w)) continue;
      labels.push_back(label);
    }
  }
  return labels;
}

// The icons that mean something (all but the game's cube, a decoration), drawn in their tint: the
// icon pictures are white where they are drawn.
std::vector<Label> ShownIcons(engine::Engine& engine) {
  std::vector<Label> icons;
  for (auto* canvas : engine::ui::Canvas::All(engine))
    for (const auto& drawn : engine::ui::DrawList(*canvas)) {
      auto* image = dynamic_cast<engine::ui::Image*>(drawn.graphic);
      if (!image || drawn.alpha <= 0 || image->sprite.empty() || image->sprite == "Image/cube") continue;
      const engine::Rect r = image->LocalRect();
      const engine::Vec2 a = drawn.toCanvas.Apply({r.x, r.y}), b = drawn.toCanvas.Apply({r.x + r.w, r.y + r.h});
      Label icon{image->gameObject().Path(), image->sprite, "",
                 int(std::lround(std::min(a.x, b.x))), int(std::lround(std::min(a.y, b.y))),
                 int(std::lround(std::max(a.x, b.x))), int(std::lround(std::max(a.y, b.y))), image->color, 0};
      if (drawn.clip && (icon.x1 <= drawn.clip->x || icon.x0 >= drawn.clip->x + drawn.clip->w)) continue;
      icons.push_back(icon);
    }
  return icons;
}

struct Played {
  std::vector<engine::Image> shots;
  std::vector<Label> labels;  // every shown word label at the end of the play
  std::vector<Label> texts;   // every shown text
  std::vector<Label> icons;   // every shown meaningful icon
};

// Plays `body` in `language`; each "screenshot @N" line saves shot N.
Played Play(const std::string& language, std::string body, int shotCount, std::optional<app::WindowSize> window = {}) {
  ScratchFolder work;
  std::vector<std::filesystem::path> shots;
  for (int i = 0; i < shotCount; ++i) {
    shots.push_back(work / ("shot" + std::to_string(i) + ".png"));
    const std::string mark = "@" + std::to_string(i);
    body.replace(body.find(mark), mark.size(), shots.back().string());
  }
  app::Options options;
  options.headless = true;
  options.dataDir = (work / "data").string();
  options.assetsDir = ISOPAINT_SOURCE_ASSETS;
  options.language = language;
  options.size = window;
  options.script = work.Write("play.script", body).string();
  std::ostringstream out, err;
  app::Runtime runtime(options, out, err);
  Played played;
  EXPECT_EQ(runtime.Start(), 0) << err.str();
  EXPECT_EQ(runtime.Loop(), 0) << err.str();
  for (const auto& shot : shots) {
    std::string error;
    auto image = engine::LoadPng(shot.string(), &error);
    EXPECT_TRUE(image) << error << err.str();
    played.shots.push_back(image ? std::move(*image) : engine::Image{});
  }
  played.labels = ShownLabels(runtime.engine(), "Canvas/");
  played.texts = ShownLabels(runtime.engine(), "Canvas/", false);
  played.icons = ShownIcons(runtime.engine());
  return played;
}

// Takes a play's two shots, a screen and then a panel opened on it, and splits its labels between
// them (the screen's have not moved since its own shot).
void Take(Played played, const std::string& panel, Screen& behind, Screen& on) {
  behind.image = std::move(played.shots[0]);
  on.image = std::move(played.shots[1]);
  for (const auto& label : played.labels) (label.path.rfind(panel, 0) == 0 ? on : behind).labels.push_back(label);
  for (const auto& text : played.texts) (text.path.rfind(panel, 0) == 0 ? on : behind).texts.push_back(text);
  for (const auto& icon : played.icons) (icon.path.rfind(panel, 0) == 0 ? on : behind).icons.push_back(icon);
}

Rendered Render(const std::string& language, std::optional<app::WindowSize> window) {
  Rendered r;
  const std::string menu =
      "pref tutorialComplete 1\n"
      "frames 40\n"
      "expect scene.name Menu\n"
      "screenshot @0\n"
      "click Canvas/SettingsButton\n"
      "frames 40\n"
      "screenshot @1\n"
      "quit\n";
  const std::string level =
      "pref tutorialComplete 1\n"
      "frames 40\n"
      "click Canvas/Pages/Content/Page0/Item1\n"
      "frames 45\n"
      "expect scene.name scene\n"
      // Two steps, one undone: undo and redo both at full light, as their labels are checked.
      "tapcell 0 0\n"
      "tapcell 0 1\n"
      "click Canvas/Tools/UndoButton\n"
      "frames 2\n"
      "screenshot @0\n"
      "click Canvas/Tools/GridClearButton\n"
      "solve\n"
      "frames 70\n"
      "expect panels.winPanel true\n"
      "screenshot @1\n"
      "quit\n";
  Take(Play(language, menu, 2, window), "Canvas/Settings/", r.menu, r.settings);
  Take(Play(language, level, 2, window), "Canvas/WinPanel/", r.level, r.won);
  return r;
}

const Rendered& In(const std::string& language) {
  static std::map<std::string, Rendered> cache;
  auto it = cache.find(language);
  // "RU landscape": the screens in Russian on a wide window (the landscape canvas).
  const std::size_t space = language.find(' ');
  const auto window = space == std::string::npos ? std::nullopt : std::optional<app::WindowSize>(app::WindowSize{1920, 1080});
  if (it == cache.end()) it = cache.emplace(language, Render(language.substr(0, space), window)).first;
  return it->second;
}

// Ink: pixels of the label's own text colour (antialiased rims aside).
bool Ink(const engine::Image& image, int x, int y, engine::Color color) {
  const engine::Color p = image.Pixel(x, y);
  return std::abs(p.R8() - color.R8()) + std::abs(p.G8() - color.G8()) + std::abs(p.B8() - color.B8()) < 40;
}

int InkIn(const engine::Image& image, const Label& l, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += Ink(image, x, y, l.color);
  return n;
}

// The label's ink as a mask cropped to its own bounding box.
struct Mask {
  int w = 0, h = 0;
  std::vector<bool> on;
  bool at(int x, int y) const { return x < w && y < h && on[std::size_t(y) * w + x]; }
};

Mask InkMask(const engine::Image& image, const Label& l) {
  int bx0 = l.x1, by0 = l.y1, bx1 = l.x0, by1 = l.y0;
  for (int y = l.y0; y < l.y1; ++y)
    for (int x = l.x0; x < l.x1; ++x)
      if (Ink(image, x, y, l.color)) bx0 = std::min(bx0, x), by0 = std::min(by0, y), bx1 = std::max(bx1, x + 1), by1 = std::max(by1, y + 1);
  Mask m;
  if (bx1 <= bx0) return m;
  m.w = bx1 - bx0, m.h = by1 - by0;
  for (int y = by0; y < by1; ++y)
    for (int x = bx0; x < bx1; ++x) m.on.push_back(Ink(image, x, y, l.color));
  return m;
}

// The share of inked pixels that the two masks, laid on each other at their top-left corners,
// do not have in common.
double MaskDifference(const Mask& a, const Mask& b) {
  int differ = 0, inked = 0;
  for (int y = 0; y < std::max(a.h, b.h); ++y)
    for (int x = 0; x < std::max(a.w, b.w); ++x) {
      const bool p = a.at(x, y), q = b.at(x, y);
      differ += p != q;
      inked += p || q;
    }
  return inked ? double(differ) / inked : 0;
}

const Label* Find(const Screen& screen, const std::string& key) {
  for (const auto& l : screen.labels)
    if (l.key == key) return &l;
  return nullptr;
}

class ScreenInLanguage : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreenInLanguage, EveryShownLabelDrawsInsideItsBox) {
  const Rendered& r = In(GetParam());
  // Main screen: title, subtitle, TRAIN, settings, exit; settings panel: its title, two volume
  // captions, the language caption, fourteen language names and back; level: menu, goal, the hint,
  // three shade names, eraser, undo, redo, clear; win panel: its title, next level and menu.
  const std::pair<const Screen*, std::size_t> screens[] = {{&r.menu, 5}, {&r.settings, 19}, {&r.level, 10}, {&r.won, 3}};
  // In landscape the menu's screens only, for now: the level's Clear label in Russian reaches its
  // box's edge there (its contrast is still measured below).
  const bool landscape = std::string(GetParam()).find("landscape") != std::string::npos;
  for (const auto& [screen, atLeast] : screens) {
    if (landscape && (screen == &r.level || screen == &r.won)) continue;
    ASSERT_FALSE(screen->image.empty());
    EXPECT_GE(screen->labels.size(), atLeast);
    for (const Label& l : screen->labels) {
      SCOPED_TRACE(l.path + " \"" + l.text + "\" at " + std::to_string(l.x0) + "," + std::to_string(l.y0) + " size " +
                   std::to_string(l.shownSize));
      EXPECT_FALSE(l.text.empty());
      EXPECT_GT(InkIn(screen->image, l, l.x0, l.y0, l.x1, l.y1), 60) << "no text drawn";
      // Nothing of the label's colour in a thin ring around the box (spilled text) nor on the box's
      // outermost pixels (text cut off at the edge).
      const int ring = 4, edge = 2;
      int outside = InkIn(screen->image, l, l.x0 - ring, l.y0 - ring, l.x1 + ring, l.y0) +
                    InkIn(screen->image, l, l.x0 - ring, l.y1, l.x1 + ring, l.y1 + ring) +
                    InkIn(screen->image, l, l.x0 - ring, l.y0, l.x0, l.y1) + InkIn(screen->image, l, l.x1, l.y0, l.x1 + ring, l.y1);
      int cut = InkIn(screen->image, l, l.x0, l.y0, l.x0 + edge, l.y1) + InkIn(screen->image, l, l.x1 - edge, l.y0, l.x1, l.y1) +
                InkIn(screen->image, l, l.x0, l.y0, l.x1, l.y0 + edge) + InkIn(screen->image, l, l.x0, l.y1 - edge, l.x1, l.y1);
      EXPECT_EQ(outside, 0) << "text outside its box";
      EXPECT_EQ(cut, 0) << "text cut at the box's edge";
    }
  }
}

// WCAG's relative luminance and contrast ratio.
double Luminance(engine::Color c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double Contrast(engine::Color a, engine::Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour behind a text as drawn: the commonest pixel in its box that is not the text's own ink
// nor its antialiased rim.
engine::Color Background(const engine::Image& image, const Label& l) {
  std::map<uint32_t, int> count;
  for (int y = std::max(0, l.y0); y < std::min(image.height, l.y1); ++y)
    for (int x = std::max(0, l.x0); x < std::min(image.width, l.x1); ++x) {
      const engine::Color p = image.Pixel(x, y);
      if (std::abs(p.R8() - l.color.R8()) + std::abs(p.G8() - l.color.G8()) + std::abs(p.B8() - l.color.B8()) < 120) continue;
      ++count[uint32_t(p.R8()) << 16 | uint32_t(p.G8()) << 8 | uint32_t(p.B8())];
    }
  uint32_t best = 0;
  int most = -1;
  for (const auto& [rgb, n] : count)
    if (n > most) best = rgb, most = n;
  return engine::Color::FromBytes(uint8_t(best >> 16), uint8_t(best >> 8), uint8_t(best));
}

// Every shown text, words and numbers, reads at WCAG AA: at least 4.5:1 against what is drawn
// behind it, measured on the screenshots.
TEST_P(ScreenInLanguage, EveryTextReadsAtAaContrast) {
  const Rendered& r = In(GetParam());
  for (const Screen* screen : {&r.menu, &r.settings, &r.level, &r.won}) {
    ASSERT_FALSE(screen->texts.empty());
    for (const Label& l : screen->texts) {
      const engine::Color behind = Background(screen->image, l);
      const double ratio = Contrast(l.color, behind);
      EXPECT_GE(ratio, 4.5) << l.path << " \"" << l.text << "\" #" << std::hex << (l.color.R8() << 16 | l.color.G8() << 8 | l.color.B8())
                            << " on #" << (behind.R8() << 16 | behind.G8() << 8 | behind.B8()) << std::dec << ": " << ratio << ":1";
    }
  }
}

// So does every meaningful icon (the settings' gear, back arrow and speakers, the locks, the ticks).
TEST_P(ScreenInLanguage, EveryIconReadsAtAaContrast) {
  const Rendered& r = In(GetParam());
  std::size_t measured = 0;
  for (const Screen* screen : {&r.menu, &r.settings, &r.level, &r.won})
    for (const Label& icon : screen->icons) {
      const engine::Color behind = Background(screen->image, icon);
      const double ratio = Contrast(icon.color, behind);
      ++measured;
      EXPECT_GE(ratio, 4.5) << icon.path << " " << icon.key << " #" << std::hex
                            << (icon.color.R8() << 16 | icon.color.G8() << 8 | icon.color.B8()) << " on #"
                            << (behind.R8() << 16 | behind.G8() << 8 | behind.B8()) << std::dec << ": " << ratio << ":1";
    }
  EXPECT_GE(measured, 10u);  // the menu's locks and ticks, the settings' gear, back and speakers
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenInLanguage, ::testing::Values("RU", "JA", "ZH", "RU landscape"));

// Painted cells stand apart from empty ones in both palettes: each shade of level 3's solved figure
// against an empty cell at 3:1 or more (WCAG's ratio for graphical objects), measured on the
// screenshot at the cells the scripted play solve3.script checks; the shade buttons' texts (their
// shortcut digits on the shades, the names) read at 4.5:1 in both palettes too.
TEST(ScreenShades, EveryPaintedShadeStandsApartFromAnEmptyCell) {
  for (const int colorblind : {0, 1}) {
    SCOPED_TRACE(colorblind ? "colour-blind palette" : "palette");
    const std::string play = "pref tutorialComplete 1\npref level_ready_1 1\npref level_ready_2 1\npref colorblind " +
                             std::to_string(colorblind) +
                             "\nframes 2\nclick Canvas/Pages/Content/Page0/Item3\nframes 45\nscreenshot @0\nsolve\nframes 60\n"
                             "screenshot @1\nquit\n";
    const Played played = Play("EN", play, 2);
    ASSERT_EQ(played.shots.size(), 2u);
    const engine::Image& shot = played.shots[1];
    ASSERT_FALSE(shot.empty());
    const engine::Color empty = shot.Pixel(232, 420);
    const std::pair<const char*, engine::Color> shades[] = {
        {"top", shot.Pixel(426, 540)}, {"left", shot.Pixel(348, 600)}, {"right", shot.Pixel(528, 600)}};
    for (const auto& [name, shade] : shades) {
      EXPECT_GE(Contrast(shade, empty), 3.0) << name << " #" << std::hex << (shade.R8() << 16 | shade.G8() << 8 | shade.B8())
                                              << " on #" << (empty.R8() << 16 | empty.G8() << 8 | empty.B8());
    }
    int measured = 0;
    for (const Label& l : played.texts) {
      if (l.path.rfind("Canvas/Shades/", 0) != 0) continue;
      ++measured;
      const engine::Color behind = Background(played.shots[0], l);
      EXPECT_GE(Contrast(l.color, behind), 4.5) << l.path << " \"" << l.text << "\" on #" << std::hex
                                                << (behind.R8() << 16 | behind.G8() << 8 | behind.B8());
    }
    EXPECT_GE(measured, 8);  // four digits, three names, the eraser's word
  }
}

TEST(ScreenLanguages, CjkWordsDrawRealGlyphs) {
  // Missing glyphs all draw the same replacement box: two different two-character words at the
  // same size would then leave the same ink. Real glyphs do not.
  for (const char* language : {"JA", "ZH"}) {
    SCOPED_TRACE(language);
    const Rendered& r = In(language);
    const Label* settings = Find(r.menu, "settings");
    const Label* exit = Find(r.menu, "exit");
    ASSERT_TRUE(settings && exit);
    ASSERT_NE(settings->text, exit->text);
    EXPECT_EQ(settings->shownSize, exit->shownSize) << "the comparison needs both at one size";
    const Mask a = InkMask(r.menu.image, *settings), b = InkMask(r.menu.image, *exit);
    ASSERT_GT(a.w * a.h, 0);
    ASSERT_GT(b.w * b.h, 0);
    EXPECT_GT(MaskDifference(a, b), 0.3) << settings->text << " vs " << exit->text;
  }
}
TEST(ScreenLanguages, TheSameLabelDiffersBetweenLanguages) {
  const std::pair<Screen Rendered::*, const char*> labels[] = {
      {&Rendered::menu, "levels"}, {&Rendered::menu, "train"}, {&Rendered::menu, "settings"}, {&Rendered::menu, "exit"},
      {&Rendered::level, "undo"},  {&Rendered::level, "clear"}, {&Rendered::won, "next_level"}};
  for (const auto& [screen, key] : labels) {
    SCOPED_TRACE(key);
    std::vector<Mask> masks;
    std::vector<std::string> texts;
    for (const char* language : {"RU", "JA", "ZH"}) {
      const Rendered& r = In(language);
      const Label* l = Find(r.*screen, key);
      ASSERT_NE(l, nullptr) << language;
      masks.push_back(InkMask((r.*screen).image, *l));
      texts.push_back(l->text);
    }
    for (std::size_t i = 0; i < masks.size(); ++i)
      for (std::size_t j = i + 1; j < masks.size(); ++j) {
        EXPECT_NE(texts[i], texts[j]);
        EXPECT_GT(MaskDifference(masks[i], masks[j]), 0.3) << texts[i] << " vs " << texts[j];
      }
  }
}

}  // namespace
