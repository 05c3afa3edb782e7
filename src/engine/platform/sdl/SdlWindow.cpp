// The window target: a resizable, high-DPI aware SDL window with an accelerated (or software) renderer.
#include "engine/platform/sdl/SdlRenderBackend.h"

namespace engine {
namespace sdl {
namespace {

class WindowBackend final : public SdlRenderBackend {
 public:
  // The watch is added only after Adopt, so a callback already finds the renderer in place. SDL
  // keeps the raw `this` pointer, so the object must stay at this address until the destructor
  // removes the watch.
  WindowBackend(SDL_Window* window, SDL_Renderer* renderer) : window_(window) {
    Adopt(renderer);
    SDL_AddEventWatch(&WindowBackend::OnEvent, this);
  }
  // The order matters. The watch goes first so no event reaches an object being torn down, and the
  // renderer must go before its window. The base destructor runs after this body, too late for
  // that, hence the explicit DestroyRenderer.
  ~WindowBackend() override {
    SDL_DelEventWatch(&WindowBackend::OnEvent, this);
    DestroyRenderer();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  Vec2 PixelSize() override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer(), &w, &h);
    return {float(w), float(h)};
  }
  bool KeepsFrameAfterPresent() const override { return false; }
  bool SetFullscreen(bool on) override {
    // Success needs both a zero return and the flag reading back as requested.
    return SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0 && IsFullscreen() == on;
  }
  bool IsFullscreen() const override { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
  bool Resize(int width, int height) override {
    if (width <= 0 || height <= 0 || IsFullscreen()) return false;
    SDL_SetWindowSize(window_, width, height);
    Invalidate();
    return true;
  }

 protected:
  uint32_t TargetFormat() const override { return SDL_GetWindowPixelFormat(window_); }

 private:
  // What the window shows may be lost (uncovered, resized, restored): the next frame is drawn whole.
  static int OnEvent(void* self, SDL_Event* event) {
    auto* backend = static_cast<WindowBackend*>(self);
    // A watch sees every event SDL queues, including those of other windows, so the window ID is
    // compared as well.
    if (event->type == SDL_WINDOWEVENT && event->window.windowID == SDL_GetWindowID(backend->window_)) {
      switch (event->window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: backend->Invalidate(); break;
        default: break;
      }
    }
    // SDL ignores the result of an event watch; the event stays queued either way.
    return 0;
  }
  SDL_Window* window_;
};

}  // namespace
}  // namespace sdl

// Each failure undoes the earlier steps in reverse and returns null. On success the backend owns
// the window, the renderer and one reference to the video subsystem.
std::unique_ptr<RenderBackend> CreateWindowBackend(const WindowSettings& s, std::string* error) {
  auto fail = [error](const char* what) -> std::unique_ptr<RenderBackend> {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  // SDL reads this hint while video starts, so it has to be set before the init call.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
  SDL_Window* window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    // The message is built before the cleanup, whose SDL calls could replace the text SDL_GetError
    // returns.
    auto result = fail("SDL window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return result;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (s.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    auto result = fail("SDL renderer");
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return result;
  }
  return std::make_unique<sdl::WindowBackend>(window, renderer);
}

}  // namespace engine
