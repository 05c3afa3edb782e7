#include "engine/platform/sdl/SdlRenderBackend.h"

#include "engine/Log.h"

namespace engine::sdl {

SdlRenderBackend::~SdlRenderBackend() { DestroyRenderer(); }

void SdlRenderBackend::Adopt(SDL_Renderer* renderer) { renderer_ = renderer; }

void SdlRenderBackend::DestroyRenderer() {
  if (!renderer_) return;
  for (auto& [id, c] : cache_) SDL_DestroyTexture(c.texture);
  cache_.clear();
  SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

void SdlRenderBackend::Clear(Color c) {
  SDL_SetRenderDrawColor(renderer_, c.R8(), c.G8(), c.B8(), c.A8());
  SDL_RenderClear(renderer_);
}

void SdlRenderBackend::SetClip(std::optional<Rect> clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r{int(clip->x), int(clip->y), int(clip->w), int(clip->h)};
  SDL_RenderSetClipRect(renderer_, &r);
}

SDL_Texture* SdlRenderBackend::Upload(const Texture& texture) {
  auto it = cache_.find(texture.id());
  if (it != cache_.end() && it->second.version == texture.version()) return it->second.texture;
  const Image& img = texture.image();
  SDL_Texture* t = nullptr;
  if (it != cache_.end()) {
    int w = 0, h = 0;
    SDL_QueryTexture(it->second.texture, nullptr, nullptr, &w, &h);
    if (w == img.width && h == img.height) t = it->second.texture;
    else SDL_DestroyTexture(it->second.texture);
  }
  if (!t) {
    t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!t) {
      LogError(std::string("texture upload failed: ") + SDL_GetError());
      if (it != cache_.end()) cache_.erase(it);
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
  cache_[texture.id()] = {texture.lifetime(), t, texture.version()};
  return t;
}

void SdlRenderBackend::Geometry(std::span<const RenderVertex> vertices, std::span<const int> indices, Color color,
                                const Texture* texture) {
  SDL_Texture* tex = texture ? Upload(*texture) : nullptr;
  if (texture && !tex) return;
  // One colour for every vertex: the software rasterizer is several times faster on uniform colour.
  const SDL_Color c{color.R8(), color.G8(), color.B8(), color.A8()};
  vertices_.resize(vertices.size());
  for (std::size_t k = 0; k < vertices.size(); ++k)
    vertices_[k] = {{vertices[k].position.x, vertices[k].position.y}, c, {vertices[k].uv.x, vertices[k].uv.y}};
  if (!tex) {
    const SDL_BlendMode want = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (want != blend_) SDL_SetRenderDrawBlendMode(renderer_, blend_ = want);
  }
  if (SDL_RenderGeometry(renderer_, tex, vertices_.data(), int(vertices_.size()), indices.data(), int(indices.size())) != 0)
    LogError(std::string("SDL_RenderGeometry: ") + SDL_GetError());
}

Image SdlRenderBackend::ReadPixels() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Image img{w, h, std::vector<uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  // The clip limits nothing here, but the viewport would: it is never changed, so it is the whole target.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0) {
    LogError(std::string("SDL_RenderReadPixels: ") + SDL_GetError());
    return {};
  }
  return img;
}

void SdlRenderBackend::Present() {
  SDL_RenderPresent(renderer_);
  if (++framesSincePurge_ >= 60) PurgeDeadTextures();
}

void SdlRenderBackend::PurgeDeadTextures() {
  framesSincePurge_ = 0;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.alive.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::sdl
