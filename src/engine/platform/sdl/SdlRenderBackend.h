// The one drawing path: an SDL_Renderer, whether it draws into a window or an offscreen surface.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/RenderBackend.h"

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

  SDL_Renderer* renderer() const { return renderer_; }
  std::size_t cachedTextures() const { return cache_.size(); }

 protected:
  // Takes ownership of the renderer (destroyed before the subclass's own resources).
  void Adopt(SDL_Renderer* renderer);
  void DestroyRenderer();

 private:
  SDL_Texture* Upload(const Texture& texture);
  void PurgeDeadTextures();

  SDL_Renderer* renderer_ = nullptr;
  struct Cached {
    std::weak_ptr<const char> alive;
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
  };
  std::unordered_map<uint64_t, Cached> cache_;
  std::vector<SDL_Vertex> vertices_;
  SDL_BlendMode blend_ = SDL_BLENDMODE_INVALID;
  int framesSincePurge_ = 0;
};

}  // namespace engine::sdl
