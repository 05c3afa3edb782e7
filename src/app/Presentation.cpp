#include "app/Presentation.h"

#include "app/DisplayMode.h"
#include "app/InputCommands.h"
#include "app/Script.h"
#include "app/UiCommands.h"
#include "engine/core/Engine.h"
#include "engine/ui/Gui.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/input/Pointer.h"
#include "engine/render/Render.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/UiSystem.h"

namespace app {

// Systems run in the order added: input is read first, then pointer notifications go out (both in
// BeginFrame), the renderer draws after LateUpdate and presents at the end of the frame.
void AttachPresentation(engine::Engine& engine, const Options& options) {
  std::string error;
  std::unique_ptr<engine::RenderBackend> target;
  if (!options.headless) {
    engine::WindowSettings window;
    if (options.size) window.width = options.size->width, window.height = options.size->height;
    target = engine::CreateWindowBackend(window, &error);
    if (!target) engine::LogWarning("no window (" + error + "): drawing offscreen");
  }
  if (!target) {
    // Headless defaults to the reference canvas itself, so screen pixels are canvas pixels.
    const int w = options.size ? options.size->width : int(engine::kReferenceCanvas.x);
    const int h = options.size ? options.size->height : int(engine::kReferenceCanvas.y);
    target = engine::CreateHeadlessBackend(w, h, &error);
    if (!target) {
      engine::LogError("no offscreen target: " + error);
      return;
    }
  }

  auto* input = engine.AddSystem(std::make_unique<engine::Input>(engine::CreateSdlInputBackend(), &engine));
  if (!options.language.empty()) input->SetLanguageOverride(options.language);
  AttachDisplayMode(engine);  // after input, so this frame's keys are read
  engine.AddSystem(std::make_unique<engine::PointerDispatcher>(engine));
  engine::ui::InstallUi(engine);  // layout after LateUpdate, and the UI raycaster
  engine.AddSystem(std::make_unique<engine::Renderer>(std::move(target)));
  if (auto fonts = engine::CreateFontService(&error))
    engine.AddSystem(std::move(fonts));
  else
    engine::LogError("text disabled: " + error);
  engine::AttachGuiOverlay(engine);

  RegisterInputCommands(ScriptCommands::Global());
  RegisterUiCommands(ScriptCommands::Global());
}

}  // namespace app
