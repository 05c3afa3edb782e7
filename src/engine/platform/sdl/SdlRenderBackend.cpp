#include "engine/platform/sdl/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/sdl/FrameTrace.h"

namespace engine::sdl {

namespace {

// An axis-aligned rectangle drawn as two triangles: the vertex at each corner.
struct Quad {
  int tl, tr, br, bl;
  bool diagonalTlBr;  // the edge both triangles share
};

// Matches two triangles over four vertices that tile a screen-aligned rectangle of positive size.
std::optional<Quad> AxisAlignedQuad(std::span<const RenderVertex> v, std::span<const int> idx) {
  if (v.size() != 4 || idx.size() != 6) return std::nullopt;
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (const auto& p : v) {
    x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
    y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
  }
  if (!(x1 > x0 && y1 > y0)) return std::nullopt;
  int corner[4] = {-1, -1, -1, -1};  // tl, tr, br, bl
  for (int k = 0; k < 4; ++k) {
    const Vec2 p = v[k].position;
    const bool left = p.x == x0, right = p.x == x1, top = p.y == y0, bottom = p.y == y1;
    if (left == right || top == bottom) return std::nullopt;
    const int c = top ? (left ? 0 : 1) : (left ? 3 : 2);
    if (corner[c] >= 0) return std::nullopt;
    corner[c] = k;
  }
  // Both triangles use three different vertices and share exactly two: the diagonal.
  int uses[4] = {0, 0, 0, 0};
  for (int t = 0; t < 2; ++t) {
    const int a = idx[t * 3], b = idx[t * 3 + 1], c = idx[t * 3 + 2];
    if (a < 0 || a > 3 || b < 0 || b > 3 || c < 0 || c > 3 || a == b || b == c || a == c) return std::nullopt;
    ++uses[a], ++uses[b], ++uses[c];
  }
  const bool tlBr = uses[corner[0]] == 2 && uses[corner[2]] == 2 && uses[corner[1]] == 1 && uses[corner[3]] == 1;
  const bool trBl = uses[corner[1]] == 2 && uses[corner[3]] == 2 && uses[corner[0]] == 1 && uses[corner[2]] == 1;
  if (!tlBr && !trBl) return std::nullopt;
  return Quad{corner[0], corner[1], corner[2], corner[3], tlBr};
}

}  // namespace

SdlRenderBackend::~SdlRenderBackend() { DestroyRenderer(); }

void SdlRenderBackend::Adopt(SDL_Renderer* renderer) { renderer_ = renderer; }

void SdlRenderBackend::DestroyRenderer() {
  if (!renderer_) return;
  if (snapshot_) SDL_DestroyTexture(snapshot_);
  snapshot_ = nullptr;
  for (auto& [id, c] : cache_) DestroyCached(c);
  cache_.clear();
  SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

void SdlRenderBackend::DestroyCached(Cached& c) {
  SDL_DestroyTexture(c.texture);
  if (c.tinted) SDL_DestroyTexture(c.tinted);
  c.texture = c.tinted = nullptr;
}

// Held back until something else draws: an opaque fill of the whole target that comes first
// replaces it, so the frame's pixels are written once instead of twice.
// Calls of the frame ----------------------------------------------------------------------------

void SdlRenderBackend::Clear(Color c) {
  if (!tracePath_.empty() && !trace_) TraceBegin();
  Call call{Call::Kind::Clear};
  call.color = SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()};
  Record(call);
}

void SdlRenderBackend::SetClip(std::optional<Rect> clip) {
  Call call{Call::Kind::Clip};
  call.hasClip = clip.has_value();
  if (clip) call.clip = SDL_Rect{int(clip->x), int(clip->y), int(clip->w), int(clip->h)};
  Record(call);
}

void SdlRenderBackend::Geometry(std::span<const RenderVertex> vertices, std::span<const int> indices, Color color,
                                const Texture* texture) {
  if (vertices.empty()) return;
  Call call{Call::Kind::Draw};
  call.color = SDL_Color{color.R8(), color.G8(), color.B8(), color.A8()};
  call.texture = texture;
  if (texture) call.textureId = texture->id(), call.textureVersion = texture->version();
  float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
  for (const auto& v : vertices) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  call.box = {x0, y0, x1 - x0, y1 - y0};
  Record(call, vertices, indices);
}

bool SdlRenderBackend::Same(const Frame& a, const Call& x, const Frame& b, const Call& y) {
  if (x.kind != y.kind) return false;
  switch (x.kind) {
    case Call::Kind::Clear: return std::memcmp(&x.color, &y.color, sizeof x.color) == 0;
    case Call::Kind::Clip:
      return x.hasClip == y.hasClip && (!x.hasClip || std::memcmp(&x.clip, &y.clip, sizeof x.clip) == 0);
    case Call::Kind::Draw:
      return std::memcmp(&x.color, &y.color, sizeof x.color) == 0 && x.textureId == y.textureId &&
             x.textureVersion == y.textureVersion && x.vertexCount == y.vertexCount && x.indexCount == y.indexCount &&
             std::memcmp(&a.vertices[x.firstVertex], &b.vertices[y.firstVertex], x.vertexCount * sizeof(RenderVertex)) == 0 &&
             (x.indexCount == 0 ||
              std::memcmp(&a.indices[x.firstIndex], &b.indices[y.firstIndex], x.indexCount * sizeof(int)) == 0);
  }
  return false;
}

void SdlRenderBackend::Record(Call call, std::span<const RenderVertex> vertices, std::span<const int> indices) {
  call.firstVertex = uint32_t(frame_.vertices.size());
  call.vertexCount = uint32_t(vertices.size());
  frame_.vertices.insert(frame_.vertices.end(), vertices.begin(), vertices.end());
  call.firstIndex = uint32_t(frame_.indices.size());
  call.indexCount = uint32_t(indices.size());
  frame_.indices.insert(frame_.indices.end(), indices.begin(), indices.end());
  const std::size_t k = frame_.calls.size();
  frame_.calls.push_back(call);
  if (!differs_ && !(k < last_.calls.size() && Same(frame_, frame_.calls[k], last_, last_.calls[k]))) {
    differs_ = true;
    firstDifference_ = k;
    if (holding_) Diverge(k);
  }
  if (holding_) return;  // the target is ahead of the calls: it shows the last frame
  running_ = k;
  RunCall(frame_.calls[k]);
}

void SdlRenderBackend::Run(std::size_t from, std::size_t to) {
  for (running_ = from; running_ < to; ++running_) RunCall(frame_.calls[running_]);
}

void SdlRenderBackend::RunCall(const Call& call) {
  switch (call.kind) {
    case Call::Kind::Clear:
      lastClear_ = running_;
      clearColor_ = call.color;
      DoClear(call.color);
      break;
    case Call::Kind::Clip: DoClip(call.hasClip ? std::optional<SDL_Rect>(call.clip) : std::nullopt); break;
    case Call::Kind::Draw: {
      // A call held back is drawn later in the frame: its texture may have died since (its copy here too).
      if (call.texture)
        if (auto it = cache_.find(call.textureId); it != cache_.end() && it->second.alive.expired()) break;
      DoGeometry({&frame_.vertices[call.firstVertex], call.vertexCount},
                 {frame_.indices.data() + call.firstIndex, call.indexCount}, call.color, call.texture);
      break;
    }
  }
}

// Brings the target to the state after calls [0, at), which agree with the last frame's. A prefix
// long enough to be worth it goes into the snapshot on the way (or moves the snapshot on).
void SdlRenderBackend::Diverge(std::size_t at) {
  constexpr std::size_t kWorthKeeping = 16;  // calls; fewer cost less than copying the snapshot back
  holding_ = false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (snapshot_ && (w != snapshotW_ || h != snapshotH_)) snapshotValid_ = false;
  const bool usable = snapshotValid_ && snapshotAt_ <= at;
  if (!usable) snapshotValid_ = false;
  if (at >= kWorthKeeping && (!usable || at - snapshotAt_ >= kWorthKeeping)) {
    if (!snapshot_ || w != snapshotW_ || h != snapshotH_) {
      if (snapshot_) SDL_DestroyTexture(snapshot_);
      snapshot_ = SDL_CreateTexture(renderer_, TargetFormat(), SDL_TEXTUREACCESS_TARGET, w, h);
      if (snapshot_) SDL_SetTextureBlendMode(snapshot_, SDL_BLENDMODE_NONE);
      snapshotW_ = w, snapshotH_ = h;
    }
    if (snapshot_ && SDL_SetRenderTarget(renderer_, snapshot_) == 0) {
      SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);  // each target has its own clip
      if (usable) {
        DoClip(snapshotClip_);
        Run(snapshotAt_, at);
      } else {
        Run(0, at);
      }
      FlushClear();
      snapshotClip_ = clip_;
      snapshotLastClear_ = lastClear_;
      snapshotClearColor_ = clearColor_;
      snapshotAt_ = at;
      snapshotValid_ = true;
      SDL_SetRenderTarget(renderer_, nullptr);
      RestoreSnapshot();
      return;
    }
    LogWarning(std::string("render snapshot unavailable, frames are drawn whole: ") + SDL_GetError());
    if (snapshot_) SDL_DestroyTexture(snapshot_);
    snapshot_ = nullptr;
    snapshotValid_ = false;
  }
  if (snapshotValid_) {
    RestoreSnapshot();
    Run(snapshotAt_, at);
  } else {
    Run(0, at);
  }
}

void SdlRenderBackend::RestoreSnapshot() {
  pendingClear_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (SDL_RenderCopy(renderer_, snapshot_, nullptr, nullptr) != 0) LogError(std::string("SDL_RenderCopy: ") + SDL_GetError());
  DoClip(snapshotClip_);
  lastClear_ = snapshotLastClear_;
  clearColor_ = snapshotClearColor_;
}

// An opaque fill in the colour of the last clear over pixels nothing has drawn on since repaints
// them with the colour they have.
bool SdlRenderBackend::FillOnlyRepaintsClear(const Rect& box) const {
  for (std::size_t k = lastClear_ + 1; k < running_ && k < frame_.calls.size(); ++k) {
    const Call& c = frame_.calls[k];
    if (c.kind != Call::Kind::Draw) continue;
    if (c.box.x < box.x + box.w && box.x < c.box.x + c.box.w && c.box.y < box.y + box.h && box.y < c.box.y + c.box.h)
      return false;
  }
  return true;
}

// Drawing ----------------------------------------------------------------------------------------

void SdlRenderBackend::DoClear(SDL_Color c) { pendingClear_ = c; }

void SdlRenderBackend::FlushClear() {
  if (!pendingClear_) return;
  const SDL_Color c = *pendingClear_;
  pendingClear_.reset();
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
  if (trace_) trace_->out.PutOp(trace::Op::Clear), trace_->out.Put(c);
}

void SdlRenderBackend::DoClip(std::optional<SDL_Rect> clip) {
  clip_ = clip;
  SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
  if (trace_) {
    trace_->out.PutOp(trace::Op::Clip);
    trace_->out.Put(uint8_t(clip_ ? 1 : 0));
    trace_->out.Put(clip_.value_or(SDL_Rect{}));
  }
}

// Corners reaching past the target cover every pixel under either rounding FillQuad uses.
bool SdlRenderBackend::CoversTarget(Vec2 topLeft, Vec2 bottomRight) const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const bool rectCovers = topLeft.x <= 0 && topLeft.y <= 0 && bottomRight.x >= float(w) && bottomRight.y >= float(h);
  const bool clipCovers = !clip_ || (clip_->x <= 0 && clip_->y <= 0 && clip_->x + clip_->w >= w && clip_->y + clip_->h >= h);
  return rectCovers && clipCovers;
}

SDL_Texture* SdlRenderBackend::Upload(const Texture& texture) {
  auto it = cache_.find(texture.id());
  if (it != cache_.end() && it->second.version == texture.version()) return it->second.texture;
  const Image& img = texture.image();
  SDL_Texture* t = nullptr;
  if (it != cache_.end()) {
    if (Fits(it->second.texture, img.width, img.height)) t = it->second.texture;
    else SDL_DestroyTexture(it->second.texture);
    if (it->second.tinted) SDL_DestroyTexture(it->second.tinted);
  }
  if (!t) t = CreateTexture(img.width, img.height);
  if (!t) {
    if (it != cache_.end()) cache_.erase(it);
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
  cache_[texture.id()] = {texture.lifetime(), t, texture.version()};
  return t;
}

bool SdlRenderBackend::Fits(SDL_Texture* t, int width, int height) {
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  return w == width && h == height;
}

SDL_Texture* SdlRenderBackend::CreateTexture(int width, int height) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) {
    LogError(std::string("texture upload failed: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// The software renderer blits a colour-modulated texture through its generic per-pixel blitter,
// several times slower than a plain blend; a copy multiplied once (the same (c * m) / 255 as the
// modulation) is blitted instead and kept until the texture or the tint changes. Text is drawn
// white and tinted, so this is the usual case for labels.
SDL_Texture* SdlRenderBackend::Tinted(const Texture& texture, SDL_Color tint) {
  const uint32_t key = uint32_t(tint.r) | uint32_t(tint.g) << 8 | uint32_t(tint.b) << 16 | uint32_t(tint.a) << 24;
  if (key == 0xFFFFFFFFu) return Upload(texture);
  if (!Upload(texture)) return nullptr;
  Cached& c = cache_[texture.id()];
  if (c.tinted && c.tint == key) return c.tinted;
  const Image& img = texture.image();
  if (c.tinted && !Fits(c.tinted, img.width, img.height)) {
    SDL_DestroyTexture(c.tinted);
    c.tinted = nullptr;
  }
  if (!c.tinted && !(c.tinted = CreateTexture(img.width, img.height))) return nullptr;
  const uint32_t m[4] = {tint.r, tint.g, tint.b, tint.a};
  tintScratch_.resize(img.rgba.size());
  for (std::size_t k = 0; k < img.rgba.size(); k += 4)
    for (int ch = 0; ch < 4; ++ch) tintScratch_[k + ch] = uint8_t(img.rgba[k + ch] * m[ch] / 255);
  SDL_UpdateTexture(c.tinted, nullptr, tintScratch_.data(), img.width * 4);
  c.tint = key;
  return c.tinted;
}

void SdlRenderBackend::SetBlend(SDL_BlendMode mode) {
  if (mode == blend_) return;
  SDL_SetRenderDrawBlendMode(renderer_, blend_ = mode);
  if (trace_) trace_->out.PutOp(trace::Op::Blend), trace_->out.Put(int32_t(mode));
}

// The software renderer maps every pixel of a triangle through its edge functions (and blends
// through an intermediate surface), several times the cost of a rectangle fill. Opaque solid
// rectangles are handed over as fills covering exactly the pixels the triangles would: SDL turns a
// quad split along TL-BR into a float fill itself, while one split along TR-BL is rasterized from
// vertices truncated to whole pixels.
bool SdlRenderBackend::FillQuad(std::span<const RenderVertex> v, std::span<const int> indices, SDL_Color c) {
  if (c.a != 255) return false;  // blended fills round differently from blended triangles
  const auto quad = AxisAlignedQuad(v, indices);
  if (!quad) return false;
  const Vec2 tl = v[quad->tl].position, br = v[quad->br].position;
  if (pendingClear_ && CoversTarget(tl, br)) {
    pendingClear_ = c;
    return true;
  }
  if (std::memcmp(&c, &clearColor_, sizeof c) == 0 && FillOnlyRepaintsClear({tl.x, tl.y, br.x - tl.x, br.y - tl.y}))
    return true;
  FlushClear();
  SetBlend(SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  if (trace_) trace_->out.PutOp(trace::Op::Color), trace_->out.Put(c);
  if (quad->diagonalTlBr) {
    const SDL_FRect r{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
    if (SDL_RenderFillRectF(renderer_, &r) != 0) LogError(std::string("SDL_RenderFillRectF: ") + SDL_GetError());
    if (trace_) trace_->out.PutOp(trace::Op::FillF), trace_->out.Put(r);
  } else {
    const int x0 = int(tl.x), y0 = int(tl.y), x1 = int(br.x), y1 = int(br.y);
    if (x1 <= x0 || y1 <= y0) return true;
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    if (SDL_RenderFillRect(renderer_, &r) != 0) LogError(std::string("SDL_RenderFillRect: ") + SDL_GetError());
    if (trace_) trace_->out.PutOp(trace::Op::Fill), trace_->out.Put(r);
  }
  return true;
}

// A texture drawn unscaled into a screen-aligned rectangle, unmirrored, is a blit. Split along
// TL-BR, SDL itself turns the quad into this float copy; split along TR-BL (as a y-up transform
// leaves it) the triangle mapper would sample one texel short of the texture across the quad.
bool SdlRenderBackend::BlitQuad(std::span<const RenderVertex> v, std::span<const int> indices, const Texture& texture,
                                SDL_Color c) {
  const auto quad = AxisAlignedQuad(v, indices);
  if (!quad) return false;
  const RenderVertex &tl = v[quad->tl], &tr = v[quad->tr], &br = v[quad->br], &bl = v[quad->bl];
  if (tl.uv.x != bl.uv.x || tr.uv.x != br.uv.x || tl.uv.y != tr.uv.y || bl.uv.y != br.uv.y) return false;
  if (!(tl.uv.x < br.uv.x && tl.uv.y < br.uv.y)) return false;
  const int tw = texture.width(), th = texture.height();
  const int sx0 = int(tl.uv.x * tw), sy0 = int(tl.uv.y * th), sx1 = int(br.uv.x * tw), sy1 = int(br.uv.y * th);
  const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
  if (src.w <= 0 || src.h <= 0) return false;
  const int x0 = int(tl.position.x), y0 = int(tl.position.y), x1 = int(br.position.x), y1 = int(br.position.y);
  const bool unscaled = quad->diagonalTlBr
                            ? std::abs((br.position.x - tl.position.x) - (br.uv.x - tl.uv.x) * tw) < 1e-3f &&
                                  std::abs((br.position.y - tl.position.y) - (br.uv.y - tl.uv.y) * th) < 1e-3f
                            : x1 - x0 == src.w && y1 - y0 == src.h;
  if (!unscaled) return false;
  SDL_Texture* t = Tinted(texture, c);
  if (!t) return true;
  FlushClear();
  int rc = 0;
  const int32_t key = trace_ ? TraceTexture(texture, uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24) : -1;
  if (quad->diagonalTlBr) {
    const SDL_FRect dst{tl.position.x, tl.position.y, br.position.x - tl.position.x, br.position.y - tl.position.y};
    rc = SDL_RenderCopyF(renderer_, t, &src, &dst);
    if (trace_) trace_->out.PutOp(trace::Op::CopyF), trace_->out.Put(key), trace_->out.Put(src), trace_->out.Put(dst);
  } else {
    const SDL_Rect dst{x0, y0, src.w, src.h};
    rc = SDL_RenderCopy(renderer_, t, &src, &dst);
    if (trace_) trace_->out.PutOp(trace::Op::Copy), trace_->out.Put(key), trace_->out.Put(src), trace_->out.Put(dst);
  }
  if (rc != 0) LogError(std::string("SDL_RenderCopy: ") + SDL_GetError());
  return true;
}

void SdlRenderBackend::DoGeometry(std::span<const RenderVertex> vertices, std::span<const int> indices, SDL_Color c,
                                  const Texture* texture) {
  if (texture ? BlitQuad(vertices, indices, *texture, c) : FillQuad(vertices, indices, c)) return;
  SDL_Texture* tex = texture ? Upload(*texture) : nullptr;
  if (texture && !tex) return;
  FlushClear();
  // One colour for every vertex: the software rasterizer is several times faster on uniform colour.
  vertices_.resize(vertices.size());
  for (std::size_t k = 0; k < vertices.size(); ++k)
    vertices_[k] = {{vertices[k].position.x, vertices[k].position.y}, c, {vertices[k].uv.x, vertices[k].uv.y}};
  if (!tex) SetBlend(c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (SDL_RenderGeometry(renderer_, tex, vertices_.data(), int(vertices_.size()), indices.data(), int(indices.size())) != 0)
    LogError(std::string("SDL_RenderGeometry: ") + SDL_GetError());
  if (trace_) {
    const int32_t key = texture ? TraceTexture(*texture, 0xFFFFFFFFu) : -1;  // defined before the op using it
    trace_->out.PutOp(trace::Op::Geometry);
    trace_->out.Put(key);
    trace_->out.Put(int32_t(vertices_.size()));
    trace_->out.Put(vertices_.data(), vertices_.size() * sizeof(SDL_Vertex));
    trace_->out.Put(int32_t(indices.size()));
    trace_->out.Put(indices.data(), indices.size() * sizeof(int));
  }
}

Image SdlRenderBackend::ReadPixels() {
  if (holding_ && !frame_.calls.empty()) Diverge(frame_.calls.size());  // the pixels are asked for mid-frame
  FlushClear();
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
  lastUnchanged_ = holding_ && !differs_ && frame_.calls.size() == last_.calls.size();
  if (!lastUnchanged_) {
    if (!differs_ && frame_.calls.size() != last_.calls.size()) differs_ = true, firstDifference_ = frame_.calls.size();
    if (holding_) Diverge(frame_.calls.size());
    FlushClear();
    if (trace_) TraceEnd();
    SDL_RenderPresent(renderer_);
  }
  if (differs_ && firstDifference_ < snapshotAt_) snapshotValid_ = false;  // drawn past a changed call
  std::swap(frame_, last_);
  frame_.clear();
  differs_ = false;
  holding_ = !(redrawAll_ || !tracePath_.empty());
  redrawAll_ = false;
  lastClear_ = 0;
  if (++framesSincePurge_ >= 60) PurgeDeadTextures();
}

void SdlRenderBackend::PurgeDeadTextures() {
  framesSincePurge_ = 0;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.alive.expired()) {
      DestroyCached(it->second);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::sdl

namespace engine::sdl {

bool SdlRenderBackend::TraceNextFrame(const std::string& path) {
  tracePath_ = path;
  if (frame_.calls.empty())
    holding_ = false;  // the trace needs every call of its frame made
  else
    redrawAll_ = true;
  return true;
}

// The state the frame starts from is written first, so the replay starts from the same.
void SdlRenderBackend::TraceBegin() {
  trace_ = std::make_unique<Trace>();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  auto& out = trace_->out;
  out.Put(trace::kMagic, 4);
  out.Put(trace::kVersion);
  out.Put(int32_t(w)), out.Put(int32_t(h));
  out.PutOp(trace::Op::Blend), out.Put(int32_t(blend_ == SDL_BLENDMODE_INVALID ? SDL_BLENDMODE_NONE : blend_));
  out.PutOp(trace::Op::Clip), out.Put(uint8_t(clip_ ? 1 : 0)), out.Put(clip_.value_or(SDL_Rect{}));
}

void SdlRenderBackend::TraceEnd() {
  std::unique_ptr<Trace> t = std::move(trace_);
  const Image frame = ReadPixels();
  t->out.PutOp(trace::Op::Frame);
  t->out.Put(int32_t(frame.width)), t->out.Put(int32_t(frame.height));
  t->out.Put(frame.rgba.data(), frame.rgba.size());
  t->out.PutOp(trace::Op::Present);
  t->out.PutOp(trace::Op::End);
  std::ofstream file(tracePath_, std::ios::binary);
  file.write(reinterpret_cast<const char*>(t->out.bytes.data()), std::streamsize(t->out.bytes.size()));
  if (file)
    LogInfo("frame trace written: " + tracePath_);
  else
    LogError("frame trace " + tracePath_ + ": cannot be written");
  tracePath_.clear();
}

// The pixels exactly as uploaded: multiplied by the tint the way Tinted() does, or as they are.
int SdlRenderBackend::TraceTexture(const Texture& texture, uint32_t tint) {
  const auto id = std::make_tuple(texture.id(), texture.version(), tint);
  if (auto it = trace_->keys.find(id); it != trace_->keys.end()) return it->second;
  const int key = int(trace_->keys.size());
  trace_->keys[id] = key;
  const Image& img = texture.image();
  std::vector<uint8_t> px = img.rgba;
  if (tint != 0xFFFFFFFFu) {
    const uint32_t m[4] = {tint & 0xFF, tint >> 8 & 0xFF, tint >> 16 & 0xFF, tint >> 24};
    for (std::size_t k = 0; k < px.size(); k += 4)
      for (int ch = 0; ch < 4; ++ch) px[k + ch] = uint8_t(img.rgba[k + ch] * m[ch] / 255);
  }
  auto& out = trace_->out;
  out.PutOp(trace::Op::Texture);
  out.Put(int32_t(key)), out.Put(int32_t(img.width)), out.Put(int32_t(img.height));
  out.Put(px.data(), px.size());
  return key;
}

}  // namespace engine::sdl
