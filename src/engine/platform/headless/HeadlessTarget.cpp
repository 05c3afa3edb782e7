// The headless target: SDL's software renderer drawing into a surface in memory. It needs no
// display and no video subsystem, and the surface keeps the last frame for captures.
#include "engine/platform/sdl/SdlRenderBackend.h"

namespace engine {
namespace sdl {
namespace {

class HeadlessBackend final : public SdlRenderBackend {
 public:
  HeadlessBackend(SDL_Surface* surface, SDL_Renderer* renderer) : surface_(surface) { Adopt(renderer); }
  ~HeadlessBackend() override {
    DestroyRenderer();
    SDL_FreeSurface(surface_);
  }
  Vec2 PixelSize() override { return {float(surface_->w), float(surface_->h)}; }
  bool KeepsFrameAfterPresent() const override { return true; }
  // A new surface and a software renderer for it; textures are uploaded again as they are drawn.
  bool Resize(int width, int height) override {
    SDL_Surface* surface = NewSurface(width, height, nullptr);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
      if (surface) SDL_FreeSurface(surface);
      return false;
    }
    DestroyRenderer();
    SDL_FreeSurface(surface_);
    surface_ = surface;
    Adopt(renderer);
    Invalidate();
    return true;
  }
  static SDL_Surface* NewSurface(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
      if (error) *error = "headless target size must be positive";
      return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface && error) *error = std::string("offscreen surface: ") + SDL_GetError();
    return surface;
  }

 protected:
  uint32_t TargetFormat() const override { return surface_->format->format; }

 private:
  SDL_Surface* surface_;
};

}  // namespace
}  // namespace sdl

std::unique_ptr<RenderBackend> CreateHeadlessBackend(int width, int height, std::string* error) {
  SDL_Surface* surface = sdl::HeadlessBackend::NewSurface(width, height, error);
  if (!surface) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    if (error) *error = std::string("software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<sdl::HeadlessBackend>(surface, renderer);
}

}  // namespace engine
