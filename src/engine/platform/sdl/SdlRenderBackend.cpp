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

// A texture drawn unscaled into a screen-aligned rectangle, unmirrored: the part of the texture it
// shows (a blit), or nullopt.
struct Blit {
  Quad quad;
  SDL_Rect src;
};
std::optional<Blit> UnscaledBlit(std::span<const RenderVertex> v, std::span<const int> indices, int tw, int th) {
  const auto quad = AxisAlignedQuad(v, indices);
  if (!quad) return std::nullopt;
  const RenderVertex &tl = v[quad->tl], &tr = v[quad->tr], &br = v[quad->br], &bl = v[quad->bl];
  if (tl.uv.x != bl.uv.x || tr.uv.x != br.uv.x || tl.uv.y != tr.uv.y || bl.uv.y != br.uv.y) return std::nullopt;
  if (!(tl.uv.x < br.uv.x && tl.uv.y < br.uv.y)) return std::nullopt;
  const int sx0 = int(tl.uv.x * tw), sy0 = int(tl.uv.y * th), sx1 = int(br.uv.x * tw), sy1 = int(br.uv.y * th);
  const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
  if (src.w <= 0 || src.h <= 0) return std::nullopt;
  const int x0 = int(tl.position.x), y0 = int(tl.position.y), x1 = int(br.position.x), y1 = int(br.position.y);
  const bool unscaled = quad->diagonalTlBr
                            ? std::abs((br.position.x - tl.position.x) - (br.uv.x - tl.uv.x) * float(tw)) < 1e-3f &&
                                  std::abs((br.position.y - tl.position.y) - (br.uv.y - tl.uv.y) * float(th)) < 1e-3f
                            : x1 - x0 == src.w && y1 - y0 == src.h;
  if (!unscaled) return std::nullopt;
  return Blit{*quad, src};
}

// Rectangles as SDL_Rect with an empty result kept empty (w or h 0).
SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}
bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) { return !Empty(Intersection(a, b)); }
bool Inside(const SDL_Rect& a, const SDL_Rect& outer) {
  return a.x >= outer.x && a.y >= outer.y && a.x + a.w <= outer.x + outer.w && a.y + a.h <= outer.y + outer.h;
}
long long Area(const SDL_Rect& r) { return Empty(r) ? 0 : (long long)r.w * r.h; }

// Every pixel a call with these screen bounds can write, with a pixel to spare for the rasterizer's
// rounding, within the clip in force.
SDL_Rect Reach(const Rect& box, const std::optional<SDL_Rect>& clip, const SDL_Rect& screen) {
  const int x0 = int(std::floor(box.x)) - 1, y0 = int(std::floor(box.y)) - 1;
  const int x1 = int(std::ceil(box.x + box.w)) + 1, y1 = int(std::ceil(box.y + box.h)) + 1;
  const SDL_Rect r = Intersection({x0, y0, x1 - x0, y1 - y0}, screen);
  return clip ? Intersection(r, *clip) : r;
}

}  // namespace

SdlRenderBackend::~SdlRenderBackend() { DestroyRenderer(); }

void SdlRenderBackend::Adopt(SDL_Renderer* renderer) {
  renderer_ = renderer;
  blend_ = SDL_BLENDMODE_INVALID;
  clip_.reset();
  clipEmpty_ = false;
  snapshotValid_ = false;
  last_.clear();
  holding_ = false;  // nothing to compare with: the next frame is drawn as it comes
}

void SdlRenderBackend::Invalidate() {
  redrawAll_ = true;
  if (frame_.calls.empty()) holding_ = false;  // between frames: the coming one already draws whole
}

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
  if (c.texture) SDL_DestroyTexture(c.texture);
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
  if (texture)
    call.textureId = texture->id(), call.textureVersion = texture->version(), call.textureW = texture->width(),
    call.textureH = texture->height();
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
  // A frame's first call: nothing held yet can reach a texture that died (a scene change's labels),
  // so their copies go now, before the new scene's are made.
  if (k == 0 && Texture::Ended() != endedAtPurge_) PurgeDeadTextures();
  frame_.calls.push_back(call);
  if (!differs_ && !(k < last_.calls.size() && Same(frame_, frame_.calls[k], last_, last_.calls[k]))) {
    differs_ = true;
    firstDifference_ = k;
    // A target that keeps its pixels waits for the whole frame: it may redraw only the damage.
    if (holding_ && !KeepsFrameAfterPresent()) Diverge(k);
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
      if (damage_) {  // a clear ignores the clip: it is a fill of the damage only
        SDL_RenderSetClipRect(renderer_, damage_);
        SetBlend(SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, call.color.r, call.color.g, call.color.b, call.color.a);
        SDL_RenderFillRect(renderer_, damage_);
        DoClip(clip_);
      } else {
        DoClear(call.color);
      }
      break;
    case Call::Kind::Clip: DoClip(call.hasClip ? std::optional<SDL_Rect>(call.clip) : std::nullopt); break;
    case Call::Kind::Draw: {
      if (clipEmpty_) break;
      if (damage_) {
        const Rect& b = call.box;
        if (b.x > float(damage_->x + damage_->w) + 1 || b.x + b.w < float(damage_->x) - 1 ||
            b.y > float(damage_->y + damage_->h) + 1 || b.y + b.h < float(damage_->y) - 1)
          break;
      }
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
  // A target that keeps its pixels redraws damage instead: it spares itself the snapshot's memory.
  if (!KeepsFrameAfterPresent() && at >= kWorthKeeping && (!usable || at - snapshotAt_ >= kWorthKeeping)) {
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
  std::optional<SDL_Rect> applied = clip;
  if (damage_) applied = clip ? Intersection(*clip, *damage_) : *damage_;
  // SDL takes an empty rectangle for no clip at all: draws under it are skipped instead.
  clipEmpty_ = applied && Empty(*applied);
  SDL_RenderSetClipRect(renderer_, applied ? &*applied : nullptr);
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
  Cached& c = Entry(texture);
  if (c.texture && c.version == texture.version()) return c.texture;
  const int w = texture.width(), h = texture.height();
  if (c.texture && !Fits(c.texture, w, h)) {
    SDL_DestroyTexture(c.texture);
    c.texture = nullptr;
  }
  if (!c.texture && !(c.texture = CreateTexture(w, h))) return nullptr;
  SDL_UpdateTexture(c.texture, nullptr, PixelsOf(texture), w * 4);
  TrimScratch();
  c.version = texture.version();
  return c.texture;
}

// The texture's own RGBA, or (for a mask or a PNG's bytes) its pixels spelled out into the scratch.
const uint8_t* SdlRenderBackend::PixelsOf(const Texture& texture) {
  if (const uint8_t* rgba = texture.rgba()) return rgba;
  texture.CopyRgba(tintScratch_);
  return tintScratch_.data();
}

// Labels are spelled out here each time they change, so a label-sized buffer stays for the next;
// one a sprite or a big label needed would otherwise sit unused for the rest of the run.
void SdlRenderBackend::TrimScratch() {
  constexpr std::size_t kKeptBytes = 64 * 1024;
  if (tintScratch_.capacity() > kKeptBytes) std::vector<uint8_t>().swap(tintScratch_);
}

SdlRenderBackend::Cached& SdlRenderBackend::Entry(const Texture& texture) {
  auto [it, added] = cache_.try_emplace(texture.id());
  if (added) it->second.alive = texture.lifetime();
  return it->second;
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
  // Only the tinted copy is uploaded: a label drawn in one colour keeps one copy of its pixels here.
  Cached& c = Entry(texture);
  if (c.tinted && c.tint == key && c.tintedVersion == texture.version()) return c.tinted;
  const int w = texture.width(), h = texture.height();
  if (c.tinted && !Fits(c.tinted, w, h)) {
    SDL_DestroyTexture(c.tinted);
    c.tinted = nullptr;
  }
  if (!c.tinted && !(c.tinted = CreateTexture(w, h))) return nullptr;
  const uint32_t m[4] = {tint.r, tint.g, tint.b, tint.a};
  const std::size_t n = static_cast<std::size_t>(w) * h * 4;
  tintScratch_.resize(n);
  const uint8_t* source = PixelsOf(texture);  // may be the scratch itself: multiplied in place then
  for (std::size_t k = 0; k < n; k += 4)
    for (int ch = 0; ch < 4; ++ch) tintScratch_[k + ch] = uint8_t(source[k + ch] * m[ch] / 255);
  SDL_UpdateTexture(c.tinted, nullptr, tintScratch_.data(), w * 4);
  TrimScratch();
  c.tint = key;
  c.tintedVersion = texture.version();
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
  const auto blit = UnscaledBlit(v, indices, texture.width(), texture.height());
  if (!blit) return false;
  const RenderVertex &tl = v[blit->quad.tl], &br = v[blit->quad.br];
  const SDL_Rect src = blit->src;
  const int x0 = int(tl.position.x), y0 = int(tl.position.y);
  const Quad* quad = &blit->quad;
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
  if (holding_ && !frame_.calls.empty()) DrawHeld();  // the pixels are asked for mid-frame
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

void SdlRenderBackend::FinishCalls() {
  if (finished_) return;
  finished_ = true;
  const bool unchanged = holding_ && !differs_ && frame_.calls.size() == last_.calls.size();
  if (unchanged) return;
  if (!differs_ && frame_.calls.size() != last_.calls.size()) differs_ = true, firstDifference_ = frame_.calls.size();
  if (holding_ && !RedrawDamage()) DrawHeld();
  holding_ = false;
}

void SdlRenderBackend::Present() {
  const bool heldWhole = holding_ && !differs_ && frame_.calls.size() == last_.calls.size();
  FinishCalls();
  lastUnchanged_ = heldWhole;
  if (!lastUnchanged_) {
    FlushClear();
    if (trace_) TraceEnd();
    SDL_RenderPresent(renderer_);
  }
  if (differs_ && firstDifference_ < snapshotAt_) snapshotValid_ = false;  // drawn past a changed call
  std::swap(frame_, last_);
  frame_.clear();
  differs_ = false;
  finished_ = false;
  holding_ = !(redrawAll_ || !tracePath_.empty());
  redrawAll_ = false;
  lastClear_ = 0;
  if (++framesSincePurge_ >= 60) PurgeDeadTextures();
}

void SdlRenderBackend::DrawHeld() {
  const std::size_t n = frame_.calls.size(), at = differs_ ? std::min(firstDifference_, n) : n;
  Diverge(at);
  Run(at, n);
}

// Redraws only the rectangles the changed calls reach in this frame and in the last, when the
// target still shows the last frame and both frames made the same kinds of calls. False leaves the
// frame to be drawn whole.
bool SdlRenderBackend::RedrawDamage() {
  constexpr std::size_t kMostRectangles = 4;
  const std::size_t n = frame_.calls.size();
  if (!KeepsFrameAfterPresent() || n != last_.calls.size()) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const SDL_Rect screen{0, 0, w, h};
  damageRects_.clear();
  std::optional<SDL_Rect> clipNow, clipBefore;
  bool cleared = false, clipped = false, clipsAgree = true;
  for (std::size_t k = 0; k < n; ++k) {
    const Call &x = frame_.calls[k], &y = last_.calls[k];
    if (x.kind != y.kind) return false;
    switch (x.kind) {
      case Call::Kind::Clear:
        if (!Same(frame_, x, last_, y)) return false;
        cleared = true;
        break;
      case Call::Kind::Clip:
        clipNow = x.hasClip ? std::optional<SDL_Rect>(x.clip) : std::nullopt;
        clipBefore = y.hasClip ? std::optional<SDL_Rect>(y.clip) : std::nullopt;
        clipped = true;
        clipsAgree = clipNow.has_value() == clipBefore.has_value() &&
                     (!clipNow || std::memcmp(&*clipNow, &*clipBefore, sizeof(SDL_Rect)) == 0);
        break;
      case Call::Kind::Draw:
        if (!cleared || !clipped) return false;  // each rectangle is drawn from a clear up, in known clips
        if (clipsAgree && Same(frame_, x, last_, y)) break;
        for (const SDL_Rect& r : {Reach(x.box, clipNow, screen), Reach(y.box, clipBefore, screen)})
          if (!Empty(r)) damageRects_.push_back(r);
        break;
    }
  }
  // Overlapping rectangles become one, and so do the closest while there are too many; a call
  // that may sample its texture differently when clipped widens the rectangle it reaches into.
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t i = 0; i < damageRects_.size() && !changed; ++i)
      for (std::size_t j = i + 1; j < damageRects_.size() && !changed; ++j)
        if (Overlap(damageRects_[i], damageRects_[j])) {
          damageRects_[i] = Union(damageRects_[i], damageRects_[j]);
          damageRects_.erase(damageRects_.begin() + std::ptrdiff_t(j));
          changed = true;
        }
    if (!changed && damageRects_.size() > kMostRectangles) {
      std::size_t bi = 0, bj = 1;
      long long best = -1;
      for (std::size_t i = 0; i < damageRects_.size(); ++i)
        for (std::size_t j = i + 1; j < damageRects_.size(); ++j)
          if (const long long grow = Area(Union(damageRects_[i], damageRects_[j])) - Area(damageRects_[i]) - Area(damageRects_[j]);
              best < 0 || grow < best)
            best = grow, bi = i, bj = j;
      damageRects_[bi] = Union(damageRects_[bi], damageRects_[bj]);
      damageRects_.erase(damageRects_.begin() + std::ptrdiff_t(bj));
      changed = true;
    }
    if (changed) continue;
    std::optional<SDL_Rect> clip;
    for (std::size_t k = 0; k < n && !changed; ++k) {
      const Call& c = frame_.calls[k];
      if (c.kind == Call::Kind::Clip) clip = c.hasClip ? std::optional<SDL_Rect>(c.clip) : std::nullopt;
      if (c.kind != Call::Kind::Draw || !c.texture) continue;
      const SDL_Rect r = Reach(c.box, clip, screen);
      if (Empty(r)) continue;
      for (SDL_Rect& d : damageRects_)
        if (Overlap(r, d) && !Inside(r, d) &&
            !UnscaledBlit({&frame_.vertices[c.firstVertex], c.vertexCount}, {frame_.indices.data() + c.firstIndex, c.indexCount},
                          c.textureW, c.textureH)) {
          d = Union(d, r);
          changed = true;
          break;
        }
    }
  }
  long long area = 0;
  for (const SDL_Rect& d : damageRects_) area += Area(d);
  if (area * 5 > (long long)w * h * 3) return false;  // most of the target: the whole frame costs about as much
  holding_ = false;
  for (const SDL_Rect& d : damageRects_) {
    damage_ = &d;
    Run(0, n);
  }
  damage_ = nullptr;
  DoClip(clipNow);
  return true;
}

void SdlRenderBackend::PurgeDeadTextures() {
  framesSincePurge_ = 0;
  endedAtPurge_ = Texture::Ended();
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
  std::vector<uint8_t> px;
  texture.CopyRgba(px);
  if (tint != 0xFFFFFFFFu) {
    const uint32_t m[4] = {tint & 0xFF, tint >> 8 & 0xFF, tint >> 16 & 0xFF, tint >> 24};
    for (std::size_t k = 0; k < px.size(); k += 4)
      for (int ch = 0; ch < 4; ++ch) px[k + ch] = uint8_t(px[k + ch] * m[ch] / 255);
  }
  auto& out = trace_->out;
  out.PutOp(trace::Op::Texture);
  out.Put(int32_t(key)), out.Put(int32_t(texture.width())), out.Put(int32_t(texture.height()));
  out.Put(px.data(), px.size());
  return key;
}

}  // namespace engine::sdl
