/*
 * Shows captured log lines in a window redrawn every frame, and decides when lines are captured.
 * Start claims the single-instance slot, takes the settings and shows the console if enabled;
 * Update then refreshes the settings and handles the toggle key and the shake, and OnGUI draws
 * from a copy of the lists in ConsoleLogs. SetVisible changes visibility and the log subscription
 * together, so setting the field alone would show a window that gets no new lines. An instance
 * that loses the slot sets duplicate_ and stays inert.
 */
#include "logging/QvLoggerConsole.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FirstInstance.h"
#include "engine/core/Resources.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Gui.h"
#include "logging/ConsoleLogs.h"
#include "logging/QvLogger.h"

namespace logging {

namespace {

// Weak, so the slot does not own the console; Start fills it through KeepFirstInstance and
// OnDestroy empties it.
engine::Weak<QvLoggerConsole> gInstance;

// Exceptions share the red of errors; a kind without its own case is drawn white.
engine::Color RowColor(engine::LogType type) {
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Exception: return engine::Color::FromBytes(0xFF, 0x40, 0x40);
    case engine::LogType::Warning: return engine::Color::FromBytes(0xFF, 0xE0, 0x40);
    default: return engine::Color::White();
  }
}

// The screen the overlay draws on: the canvas in force.
engine::Vec2 Screen() { return engine::Gui::Size(); }

}  // namespace

QvLoggerConsole* QvLoggerConsole::Instance() { return gInstance.get(); }

void QvLoggerConsole::ClearLogs() { ConsoleLogs::Clear(); }

// The values repeat the header's initial ones, so the two must change together.
void QvLoggerConsole::ResetProcessState() {
  customCodeEnable = false;
  customCodeIsInit = false;
  ccEnableConsole = false;
  ccFontSize = 25;
  ccUseTimestamp = false;
  ccLightweightConsole = false;
  ccToggleKey = engine::KeyCode::BackQuote;
  ccShakeAcceleration = 5;
  QvLogger::UnsubscribeHandleLog();
  QvLogger::consoleWantsTimestamp = false;
  ConsoleLogs::Drop();
  gInstance.reset();
}

// Works from the previous rectangle, so x and y, and with them a drag, carry over; a zero height
// marks a window not laid out yet. On a 1920 by 1080 canvas a fresh full-screen window starts as
// 1880 by 1040, the banner is 1880 / 15 = 125.3 and the height becomes 1080 - 40 - 125.3 = 914.7.
// Half size halves the height in portrait and the width in landscape.
engine::Rect QvLoggerConsole::Layout(engine::Vec2 screen, engine::Rect rect, WindowSize size, float& banner) {
  if (rect.h == 0) rect = {kMargin, kMargin, screen.x - 2 * kMargin, screen.y - 2 * kMargin};
  if (screen.x < screen.y) {
    banner = rect.h / 15;
    rect.h = size == WindowSize::HalfSize ? screen.y / 2 - 2 * kMargin : screen.y - 2 * kMargin - banner;
  } else {
    banner = rect.w / 15;
    rect.w = (size == WindowSize::HalfSize ? screen.x / 2 : screen.x) - 2 * kMargin;
    rect.h = screen.y - 2 * kMargin - banner;
  }
  return rect;
}

// The width of 10000 means the full window, since DrawWindow cuts it to the window's width; the
// height stays as taken from the canvas here.
void QvLoggerConsole::Awake() { titleBarRect = {0, 0, 10000, Screen().x / 20}; }

void QvLoggerConsole::Start() {
  if (!engine::KeepFirstInstance(*this, gInstance)) {
    duplicate_ = true;
    return;
  }
  if (customCodeEnable) {
    enableConsole = ccEnableConsole;
    fontSize = ccFontSize;
    useTimestamp = ccUseTimestamp;
    lightweight = ccLightweightConsole;
    toggleKey = ccToggleKey;
    shakeAcceleration = ccShakeAcceleration;
  }
  // Published before the enabled check, so the logger knows the setting even when the console
  // starts switched off.
  QvLogger::consoleWantsTimestamp = useTimestamp;
  if (!enableConsole) {
    QvLogger::UnsubscribeHandleLog();
    return;
  }
  SetVisible(true);
  DecodeImages();
}

void QvLoggerConsole::OnDestroy() {
  // A duplicate's destruction must not end the subscription that the surviving console depends on.
  if (duplicate_ || gInstance.get() != this) return;
  QvLogger::UnsubscribeHandleLog();
  QvLogger::consoleWantsTimestamp = false;
  gInstance.reset();
}

// Runs every frame while customCodeEnable is set, so a value written straight to one of these
// fields lasts only until the next Update.
void QvLoggerConsole::TakePushedSettings() {
  if (enableConsole != ccEnableConsole) enableConsole = ccEnableConsole;
  if (fontSize != ccFontSize) fontSize = ccFontSize;
  if (useTimestamp != ccUseTimestamp) useTimestamp = ccUseTimestamp;
  if (lightweight != ccLightweightConsole) lightweight = ccLightweightConsole;
  if (toggleKey != ccToggleKey) toggleKey = ccToggleKey;
  if (shakeAcceleration != ccShakeAcceleration) shakeAcceleration = ccShakeAcceleration;
}

void QvLoggerConsole::SetVisible(bool shown) {
  visible = shown;
  if (shown)
    QvLogger::SubscribeHandleLog();
  else
    QvLogger::UnsubscribeHandleLog();
}

void QvLoggerConsole::DecodeImages() {
  // Both images are needed to stop here; if one failed, each later showing loads both again and
  // repeats the warning. A failed image stays null and DrawControls leaves it out.
  if (imagesDecoded()) return;
  auto decode = [this](const char* name) -> std::shared_ptr<engine::Texture> {
    const auto bytes = engine().resources().LoadBytes(std::string("Image/") + name);
    std::string error;
    auto texture = bytes ? engine::Texture::FromPng(*bytes, &error) : nullptr;
    if (!texture)
      engine::LogWarning(std::string("QvLoggerConsole: Image/") + name + (bytes ? " is not a PNG: " + error : " is missing"));
    return texture;
  };
  checkboxTrue_ = decode("checkbox_true");
  checkboxFalse_ = decode("checkbox_false");
}

void QvLoggerConsole::Update() {
  if (duplicate_) return;
  if (customCodeEnable) TakePushedSettings();
  QvLogger::consoleWantsTimestamp = useTimestamp;
  if (!enableConsole) {
    // Switched off (also at run time): hidden, the lines dropped, and no longer subscribed.
    visible = false;
    // Unsubscribing first keeps the stream from refilling the lists after the drop. Switching the
    // console on again does not show it: visible stays false until the next toggle.
    QvLogger::UnsubscribeHandleLog();
    ConsoleLogs::Drop();
    return;
  }
  const engine::Input* input = engine::Input::Of(engine());
  if (!input) return;
  bool flip = input->GetKeyDown(toggleKey);
  const engine::Vec3 a = input->acceleration();
  // The squared length is compared with the setting as it stands, so the default 5 is passed at a
  // length of about 2.24.
  const bool over = a.x * a.x + a.y * a.y + a.z * a.z > shakeAcceleration;
  const double now = engine().time().realtimeSinceStartup;
  if (over && !shaking_ && now >= shakeReadyAt_) {
    flip = true;
    shakeReadyAt_ = now + kShakeCooldown;
  }
  // Recorded even when the cooldown refused the shake, so that shake is used up: the reading must
  // fall below the threshold and rise again to toggle.
  shaking_ = over;
  if (flip) {
    SetVisible(!visible);
    if (visible) DecodeImages();
  }
}

void QvLoggerConsole::OnGUI() {
  if (duplicate_ || !visible || !engine::Gui::Active()) return;
  const engine::Vec2 screen = Screen();
  if (lightweight) {
    DrawLines({kMargin, kMargin, screen.x / 2, screen.y - 2 * kMargin}, screen.x / 2);
    return;
  }
  DrawWindow(screen);
}

void QvLoggerConsole::DrawWindow(engine::Vec2 screen) {
  windowRect = Layout(screen, windowRect, windowSize, bannerSpace);
  // Dragged by the title bar: the moved rectangle becomes the window, kept on the screen.
  const engine::Rect bar{windowRect.x + titleBarRect.x, windowRect.y + titleBarRect.y,
                         std::min(titleBarRect.w, windowRect.w), titleBarRect.h};
  const engine::Vec2 moved = engine::Gui::Drag(bar, "##QvLoggerConsoleTitle");
  // The inner max keeps the upper bound from going below zero when the window is larger than the
  // canvas, which std::clamp does not allow. An 1880 wide window on a 1920 canvas can move between
  // x = 0 and 40.
  windowRect.x = std::clamp(windowRect.x + moved.x, 0.f, std::max(0.f, screen.x - windowRect.w));
  windowRect.y = std::clamp(windowRect.y + moved.y, 0.f, std::max(0.f, screen.y - windowRect.h));

  engine::Gui::Window window(windowRect, kTitle);
  const float s = windowRect.w / 15;
  const float inner = windowRect.w - 2 * kMargin;
  // The height leaves room for the title bar, the control row of height s and the margins; the row
  // then ends kMargin above the window's bottom edge.
  const engine::Rect list{windowRect.x + kMargin, windowRect.y + titleBarRect.h + kMargin / 2, inner,
                          windowRect.h - titleBarRect.h - s - 2 * kMargin};
  DrawLines(list, inner);
  DrawControls({list.x, list.y + list.h + kMargin / 2, inner, s});
}

void QvLoggerConsole::DrawControls(const engine::Rect& row) {
  using engine::Gui;
  const float s = row.h;
  // Half the row height, cut to a whole number: a row of 125.3 gives 62.
  const float font = static_cast<float>(static_cast<int>(s * 0.5f));
  float x = row.x;
  if (Gui::Button({x, row.y, s, s}, windowSize == WindowSize::FullScreen ? "FS##size" : "1/2##size", font))
    windowSize = windowSize == WindowSize::FullScreen ? WindowSize::HalfSize : WindowSize::FullScreen;
  x += s;

  // " Collapse" with the ticked or unticked box image, at least s wide.
  const float collapseWidth = std::max(s, s + font * 5.2f);
  // The button carries only an id; the box image and the text are drawn over it, so the whole
  // width reacts to a click.
  const engine::Rect collapse{x, row.y, collapseWidth, s};
  if (Gui::Button(collapse, "##Collapse", font)) isCollapsed = !isCollapsed;
  Gui::Tooltip(kCollapseTip, font);
  if (const auto& box = isCollapsed ? checkboxTrue_ : checkboxFalse_)
    Gui::Image({x + s * 0.15f, row.y + s * 0.15f, s * 0.7f, s * 0.7f}, *box);
  Gui::Label({x + s, row.y, collapseWidth - s, s}, std::string(" ") + kCollapse, font);
  x += collapseWidth;

  const float traceWidth = s + font * 5.6f;
  Gui::Toggle({x, row.y, traceWidth, s}, kStackTrace, showStackTrace, font);
  Gui::Tooltip(kStackTraceTip, font);
  x += traceWidth;

  // Takes what is left of the row, but at least a square, so it stays usable when the wider
  // controls before it fill the row.
  if (Gui::Button({x, row.y, std::max(s, row.x + row.w - x), s}, kClear, font)) ClearLogs();
  Gui::Tooltip(kClearTip, font);
}

void QvLoggerConsole::DrawLines(const engine::Rect& area, float) {
  const ConsoleLogs::Lists lists = ConsoleLogs::Snapshot();  // a copy: lines may arrive meanwhile
  const std::vector<Log>& entries = isCollapsed ? lists.collapsedLogs : lists.logs;
  std::vector<engine::Gui::Row> rows;
  rows.reserve(entries.size());
  for (const Log& e : entries) {
    engine::Gui::Row row;
    row.color = RowColor(e.type);
    // The trace replaces the message. A timestamp is left out of collapsed rows, which show the
    // repeat count as a badge instead.
    if (showStackTrace)
      row.text = e.stackTrace;
    else
      row.text = (!isCollapsed && useTimestamp ? e.timestamp : std::string()) + e.message;
    if (isCollapsed) row.badge = std::to_string(e.logCount);
    rows.push_back(std::move(row));
  }
  engine::Gui::ScrollList(area, rows, static_cast<float>(fontSize), true, windowRect.w / 20);
}

}  // namespace logging
