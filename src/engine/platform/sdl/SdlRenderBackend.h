// The one drawing path: an SDL_Renderer, whether it draws into a window or an offscreen surface.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/platform/sdl/FrameTrace.h"
#include "engine/render/RenderBackend.h"

namespace engine::sdl {

class SdlRenderBackend : public RenderBackend {
 public:
  ~SdlRenderBackend() override;

  void Clear(Color color) override;
  void SetClip(std::optional<Rect> clip) override;
  void Geometry(std::span<const RenderVertex> vertices, std::span<const int> indices, Color color,
                const Texture* texture) override;
  Image ReadPixels() override;
  void Present() override;
  bool TraceNextFrame(const std::string& path) override;

  SDL_Renderer* renderer() const { return renderer_; }
  std::size_t cachedTextures() const { return cache_.size(); }

 protected:
  // Takes ownership of the renderer (destroyed before the subclass's own resources).
  void Adopt(SDL_Renderer* renderer);
  void DestroyRenderer();

 private:
  struct Cached {
    std::weak_ptr<const char> alive;
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    SDL_Texture* tinted = nullptr;  // the texture multiplied by `tint` (RGBA bytes, low to high)
    uint32_t tint = 0;
  };

  SDL_Texture* Upload(const Texture& texture);
  SDL_Texture* Tinted(const Texture& texture, SDL_Color tint);
  SDL_Texture* CreateTexture(int width, int height);
  static bool Fits(SDL_Texture* texture, int width, int height);
  static void DestroyCached(Cached& cached);
  void SetBlend(SDL_BlendMode mode);
  void FlushClear();
  bool CoversTarget(Vec2 topLeft, Vec2 bottomRight) const;
  // Fast paths for screen-aligned rectangles; false leaves the draw to SDL_RenderGeometry.
  bool FillQuad(std::span<const RenderVertex> vertices, std::span<const int> indices, SDL_Color color);
  bool BlitQuad(std::span<const RenderVertex> vertices, std::span<const int> indices, const Texture& texture,
                SDL_Color color);
  void PurgeDeadTextures();
  // The trace of the frame being recorded (see FrameTrace.h); all no-ops while none is.
  void TraceBegin();
  void TraceEnd();
  int TraceTexture(const Texture& texture, uint32_t tint);

  SDL_Renderer* renderer_ = nullptr;
  std::unordered_map<uint64_t, Cached> cache_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<uint8_t> tintScratch_;
  std::optional<SDL_Color> pendingClear_;
  std::optional<SDL_Rect> clip_;
  SDL_BlendMode blend_ = SDL_BLENDMODE_INVALID;
  int framesSincePurge_ = 0;
  std::string tracePath_;
  struct Trace {
    trace::Writer out;
    std::map<std::tuple<uint64_t, uint64_t, uint32_t>, int> keys;  // (texture id, version, tint) -> key
  };
  std::unique_ptr<Trace> trace_;
};

}  // namespace engine::sdl
