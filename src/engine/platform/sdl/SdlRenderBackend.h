// The one drawing path: an SDL_Renderer, whether it draws into a window or an offscreen surface.
//
// Draws only what changed. Every call of a frame is kept and compared with the same call of the
// frame before; while they agree nothing is drawn. A frame that agrees to its end is not drawn at
// all (the target still shows it; a window is not presented). At the first difference the target is
// brought to the state before it: from the snapshot, a texture holding the pixels after a prefix of
// calls that stayed the same (the world behind a changing UI, say), plus the calls after it, or from
// the first call; the rest of the frame is drawn as it comes. The result is the same pixels the
// calls would give drawn one by one, since the snapshot is drawn by the same rasterizer into the same
// pixel format and copied back unblended.
//
// A target that keeps its pixels after presenting (the offscreen surface) goes further when a frame
// makes the same calls as the last one with a few of them changed (a moving title, a blinking
// caret): only the rectangles those calls touched, in either frame, are drawn again, each by every
// call that reaches into it, clipped to it. Inside such a rectangle every pixel sees the calls that
// cover it in their order, so it ends as a whole redraw would leave it. Calls whose pixels could
// depend on the clip's edge (scaled textures) widen the rectangle until they lie inside it.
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
  void FinishCalls() override;
  void Present() override;
  bool TraceNextFrame(const std::string& path) override;
  bool LastFrameUnchanged() const override { return lastUnchanged_; }

  // The next frame is drawn call by call and presented (the window was exposed or resized).
  void Invalidate();

  SDL_Renderer* renderer() const { return renderer_; }
  std::size_t cachedTextures() const { return cache_.size(); }

 protected:
  // Takes ownership of the renderer (destroyed before the subclass's own resources); a renderer
  // adopted after DestroyRenderer starts from no state and draws its next frame whole.
  void Adopt(SDL_Renderer* renderer);
  void DestroyRenderer();
  // The target's pixel format, which the snapshot texture takes so copies are exact.
  virtual uint32_t TargetFormat() const = 0;

 private:
  // One call of the frame, as compared with the last frame's.
  struct Call {
    enum class Kind : uint8_t { Clear, Clip, Draw } kind;
    bool hasClip = false;
    SDL_Color color{};
    SDL_Rect clip{};
    const Texture* texture = nullptr;
    uint64_t textureId = 0, textureVersion = 0;
    int textureW = 0, textureH = 0;
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    Rect box{};  // screen bounds of the vertices
  };
  struct Frame {
    std::vector<Call> calls;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    void clear() { calls.clear(), vertices.clear(), indices.clear(); }
  };
  static bool Same(const Frame& a, const Call& x, const Frame& b, const Call& y);
  void Record(Call call, std::span<const RenderVertex> vertices = {}, std::span<const int> indices = {});
  void Run(std::size_t from, std::size_t to);  // draws calls [from, to) of this frame
  void RunCall(const Call& call);
  void Diverge(std::size_t at);
  void DrawHeld();  // draws the calls held back so far, whole
  bool RedrawDamage();
  void RestoreSnapshot();
  bool FillOnlyRepaintsClear(const Rect& box) const;

  void DoClear(SDL_Color color);
  void DoClip(std::optional<SDL_Rect> clip);
  void DoGeometry(std::span<const RenderVertex> vertices, std::span<const int> indices, SDL_Color color,
                  const Texture* texture);

  struct Cached {
    std::weak_ptr<const char> alive;
    SDL_Texture* texture = nullptr;  // made at the first untinted draw
    uint64_t version = 0;
    SDL_Texture* tinted = nullptr;  // the texture multiplied by `tint` (RGBA bytes, low to high)
    uint32_t tint = 0;
    uint64_t tintedVersion = 0;
  };

  Cached& Entry(const Texture& texture);
  SDL_Texture* Upload(const Texture& texture);
  const uint8_t* PixelsOf(const Texture& texture);
  SDL_Texture* Tinted(const Texture& texture, SDL_Color tint);
  void TrimScratch();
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

  Frame frame_, last_;
  bool holding_ = true;           // every call so far agrees with the last frame's: none drawn yet
  std::size_t firstDifference_ = 0;  // valid once !holding_ or when the frame is drawn call by call
  bool differs_ = false;
  bool finished_ = false;         // FinishCalls has drawn this frame's calls
  bool redrawAll_ = false;
  bool lastUnchanged_ = false;
  std::size_t running_ = 0;       // index of the call being drawn
  std::size_t lastClear_ = 0;     // index of the call whose colour the target was last cleared to
  SDL_Color clearColor_{};
  SDL_Texture* snapshot_ = nullptr;
  std::size_t snapshotAt_ = 0;    // the snapshot holds the pixels after calls [0, snapshotAt_)
  bool snapshotValid_ = false;
  std::optional<SDL_Rect> snapshotClip_;  // the state after the snapshot's calls
  std::size_t snapshotLastClear_ = 0;
  SDL_Color snapshotClearColor_{};
  int snapshotW_ = 0, snapshotH_ = 0;

  SDL_Renderer* renderer_ = nullptr;
  std::unordered_map<uint64_t, Cached> cache_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<uint8_t> tintScratch_;  // pixels on their way to an upload (TrimScratch)
  std::optional<SDL_Color> pendingClear_;
  std::optional<SDL_Rect> clip_;
  bool clipEmpty_ = false;        // SDL draws unclipped under an empty clip rectangle: nothing is drawn
  const SDL_Rect* damage_ = nullptr;  // while redrawing damage: the rectangle being redrawn
  std::vector<SDL_Rect> damageRects_;
  SDL_BlendMode blend_ = SDL_BLENDMODE_INVALID;
  int framesSincePurge_ = 0;
  uint64_t endedAtPurge_ = 0;
  std::string tracePath_;
  struct Trace {
    trace::Writer out;
    std::map<std::tuple<uint64_t, uint64_t, uint32_t>, int> keys;  // (texture id, version, tint) -> key
  };
  std::unique_ptr<Trace> trace_;
};

}  // namespace engine::sdl
