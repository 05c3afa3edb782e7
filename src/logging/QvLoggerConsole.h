// QvLoggerConsole: the on-screen log console, a plug-in of the start-up loader. It shows the
// console's lists (ConsoleLogs) in a window over the game; the back-quote key or a shake of the
// device shows and hides it, and it collects lines only while shown.
//
//   customCodeEnable / customCodeIsInit   the loader runs the console (settings from the cc
//                                         values) / start-up has finished
//   cc...                                 the settings the loader pushes every frame
//   Instance()                            the live console, or nullptr
//   ClearLogs()                           empty both lists
//   Layout(screen, windowRect, size, bannerSpace)
//                                         the window for this frame (canvas pixels)
//
// The first live console survives scene changes; a later one destroys its own object. Switching
// `enableConsole` off hides the console, drops the lists and ends the subscription to the log
// stream. A shake toggles on its rising edge only, then waits kShakeCooldown seconds of real time,
// so holding the device past the threshold does not flip the console every frame.
#pragma once

#include <atomic>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace engine {
class Texture;
}

namespace logging {

class QvLoggerConsole : public engine::Component {
 public:
  enum class WindowSize { FullScreen = 0, HalfSize = 1 };

  static inline std::atomic<bool> customCodeEnable{false};
  static inline std::atomic<bool> customCodeIsInit{false};
  static inline bool ccEnableConsole = false;
  static inline int ccFontSize = 25;
  static inline bool ccUseTimestamp = false;
  static inline bool ccLightweightConsole = false;
  static inline engine::KeyCode ccToggleKey = engine::KeyCode::BackQuote;
  static inline float ccShakeAcceleration = 5;

  static constexpr const char* kTitle = "QvLoggerConsole";
  static constexpr int kWindowId = 123456;
  static constexpr float kMargin = 20;
  static constexpr double kShakeCooldown = 0.5;
  static constexpr const char* kClear = "Clear";
  static constexpr const char* kClearTip = "Clear the contents of the console.";
  static constexpr const char* kStackTrace = "StackTrace";
  static constexpr const char* kStackTraceTip = "Show log stack traces.";
  static constexpr const char* kCollapse = "Collapse";
  static constexpr const char* kCollapseTip = "Hide repeated messages.";

  bool enableConsole = false;
  int fontSize = 25;
  bool useTimestamp = false;
  bool lightweight = false;
  engine::KeyCode toggleKey = engine::KeyCode::BackQuote;
  float shakeAcceleration = 5;
  bool visible = false;
  bool isCollapsed = false;
  bool showStackTrace = false;
  WindowSize windowSize = WindowSize::FullScreen;
  engine::Rect windowRect{};
  float bannerSpace = 0;
  engine::Vec2 scrollPosition{};
  engine::Rect titleBarRect{};

  static QvLoggerConsole* Instance();
  static void ClearLogs();
  static engine::Rect Layout(engine::Vec2 screen, engine::Rect windowRect, WindowSize size, float& bannerSpace);
  // Resets the process-wide switches and pushed values (tests and tools running many engines).
  static void ResetProcessState();

  bool imagesDecoded() const { return checkboxTrue_ && checkboxFalse_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;

 private:
  void TakePushedSettings();
  void SetVisible(bool shown);
  void DecodeImages();
  void DrawWindow(engine::Vec2 screen);
  void DrawControls(const engine::Rect& row);
  void DrawLines(const engine::Rect& area, float textWidth);

  bool duplicate_ = false;
  bool shaking_ = false;
  double shakeReadyAt_ = 0;
  std::shared_ptr<engine::Texture> checkboxTrue_;
  std::shared_ptr<engine::Texture> checkboxFalse_;
};

}  // namespace logging
