// CreateUIPanel: builds, when it starts, the device console's interface in code and adds the
// DeviceConsole to it. Every text uses the engine's own fonts (DejaVu, which covers the Russian
// headings). Objects, from the canvas "ConsoleLogQv" (sort order 33):
//
//   ScrollRect                  black at 0.3, upper right, (-250, -125), 500 x 250, vertical
//     LogContainer              the rows: bottom-anchored, a vertical list fitted to its rows
//     Scrollbar/SlidingArea/Handle   the list's scroll bar: the handle shows the part in view and
//                               follows the list; while "active" it takes drags and scrolls the list
//     BtnSetting                opens settingPanel
//   ScaleWindows                a 30 x 30 handle on the list's lower left corner: dragging it resizes
//                               the list
//   settingPanel                hidden; the screen less 25 pixels a side: headings "Типы логов" and
//                               "Дополнительно", one switch per SETLOG entry ("Toggle_" + key; five in
//                               the left column, the rest in the right), BtnClose "X", BtnSave "Save"
//     .../Toggle_filter/Label/InputField   a new filter text ("Add"); the filter switches below it,
//                               at most kMaxFilterSwitches (a line says how many more are kept)
//
//   LogItem(engine, typelog)    a row "UILoG" with "TextLoG" and "TextStackLoG"; colour by typelog
//                               (2 warning yellow, 3 error red, 4 exception black, 6 assert teal,
//                               other grey); a click on it shows or hides the stack text
//   TypeLog(kind)               the typelog of a log kind
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
class Engine;
namespace ui {
class Image;
class Toggle;
}
}  // namespace engine

namespace logging {

class DeviceConsole;

class CreateUIPanel : public engine::Component {
 public:
  static constexpr int kMaxFilterSwitches = 40;

  // Process-wide references to the built interface (null until built, and after it goes).
  static inline engine::Weak<engine::GameObject> ConsoleLogQv, ScrollRect, LogContainer, ScaleWindows, SettingPanel;

  static engine::GameObject* LogItem(engine::Engine& engine, int typelog);
  static int TypeLog(engine::LogType kind);

  void Start() override;

  // Handlers of the settings panel (public for the tests that drive them like the toolkit does).
  void OnSettingSwitch(const std::string& key, engine::ui::Toggle& toggle);
  void OnFilterSwitch(const std::string& key, engine::ui::Toggle& toggle);
  void OnFilterEntered(std::string text);

 private:
  void BuildFilterList();
  void ShowFilterList(bool shown);
  DeviceConsole* console_ = nullptr;
  engine::ui::Image* handle_ = nullptr;  // the scroll bar's: catches the pointer while "active"
  engine::GameObject* filterLabel_ = nullptr;
  std::vector<engine::Weak<engine::GameObject>> filterList_;
};

}  // namespace logging
