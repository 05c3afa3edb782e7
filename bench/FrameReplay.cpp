// The bare yardstick: a plain SDL program (no engine) that replays a frame the game recorded
// (Renderer backend's TraceNextFrame, see FrameTrace.h), the same SDL calls on the same kind of
// target, frame after frame. The game's figures are compared with these (bench/ratios.sh).
//
//   FrameReplay TRACE [--frames N | --seconds S] [--window] [--check]
//
// Headless (default) draws into a software renderer on a surface of the recorded size, like the
// game; --window into a window of that size with the game's renderer flags (accelerated, vsync).
// --check prints "differing_pixels D" (the worse of the first two replayed frames against the
// game's: the first is drawn from the file, later ones from the ops kept of it); then one line
// "fps F p50_ms A p99_ms B frames N allocations_per_frame K". Writes "first frame presented" to
// stderr right after the first present, the mark bench/StartTimer waits for.
#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <istream>
#include <new>
#include <string>
#include <vector>

#include "CountAllocations.h"
#include "engine/platform/sdl/FrameTrace.h"


namespace {

using namespace engine::sdl::trace;

int Usage() {
  std::fprintf(stderr, "usage: FrameReplay TRACE [--frames N | --seconds S] [--window] [--check]\n");
  return 2;
}

template <class T, class R>
T Read(R& r) {
  T value{};
  r.Get(&value, sizeof value);
  return value;
}

// Reads a trace file once, keeping a copy of what it read: the first run draws from the file and
// keeps the ops to replay, every later run draws from that copy. Texture pixels and the recorded
// frame are cut from the copy, so the yardstick holds no more than a bare program would.
class FileReader {
 public:
  FileReader(std::istream& in, std::vector<uint8_t>& kept) : in_(in), kept_(kept) {}
  bool Get(void* out, std::size_t size) {
    if (!ok_ || !in_.read(static_cast<char*>(out), std::streamsize(size))) return ok_ = false;
    const auto* p = static_cast<const uint8_t*>(out);
    kept_.insert(kept_.end(), p, p + size);
    return true;
  }
  const uint8_t* Take(std::size_t size) {
    scratch_.resize(size);
    return Get(scratch_.data(), size) ? scratch_.data() : nullptr;
  }
  bool Skip(std::size_t size) {
    if (ok_ && !in_.ignore(std::streamsize(size))) ok_ = false;
    return ok_;
  }
  bool ok() const { return ok_; }

 private:
  std::istream& in_;
  std::vector<uint8_t>& kept_;
  std::vector<uint8_t> scratch_;
  bool ok_ = true;
};

struct Replay {
  SDL_Renderer* renderer = nullptr;
  std::vector<uint8_t> ops;  // what the file held, without pixels
  std::vector<SDL_Texture*> textures;
  std::vector<uint8_t> frame;  // the game's pixels, kept for --check only
  int width = 0, height = 0, frameW = 0, frameH = 0;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  SDL_Texture* Tex(int32_t key) const { return key >= 0 && std::size_t(key) < textures.size() ? textures[key] : nullptr; }

  // The header; false when the file is no frame trace.
  bool ReadHeader(std::istream& in) {
    char magic[4];
    uint32_t version = 0;
    in.read(magic, 4).read(reinterpret_cast<char*>(&version), 4);
    in.read(reinterpret_cast<char*>(&width), 4).read(reinterpret_cast<char*>(&height), 4);
    return in && std::memcmp(magic, kMagic, 4) == 0 && version == kVersion && width > 0 && height > 0;
  }

  // The first frame, drawn from the rest of the file; it creates the textures (kept for later
  // frames, as the game's are).
  bool RunFirst(std::istream& in, bool keepFrame) {
    FileReader r(in, ops);
    const bool done = Run(r, true, keepFrame);
    ops.shrink_to_fit();
    return done;
  }
  bool RunAgain() {
    Reader r(ops.data(), ops.size());
    return Run(r, false, false);
  }

  template <class R>
  bool Run(R& r, bool first, bool keepFrame) {
    while (r.ok()) {
      const std::size_t opStart = ops.size();
      const Op op = static_cast<Op>(Read<uint8_t>(r));
      switch (op) {
        case Op::Clear: {
          const auto c = Read<SDL_Color>(r);
          SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
          SDL_RenderClear(renderer);
          break;
        }
        case Op::Clip: {
          const auto has = Read<uint8_t>(r);
          const auto rect = Read<SDL_Rect>(r);
          SDL_RenderSetClipRect(renderer, has ? &rect : nullptr);
          break;
        }
        case Op::Blend: SDL_SetRenderDrawBlendMode(renderer, static_cast<SDL_BlendMode>(Read<int32_t>(r))); break;
        case Op::Color: {
          const auto c = Read<SDL_Color>(r);
          SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
          break;
        }
        case Op::FillF: {
          const auto rect = Read<SDL_FRect>(r);
          SDL_RenderFillRectF(renderer, &rect);
          break;
        }
        case Op::Fill: {
          const auto rect = Read<SDL_Rect>(r);
          SDL_RenderFillRect(renderer, &rect);
          break;
        }
        case Op::CopyF: {
          const auto key = Read<int32_t>(r);
          const auto src = Read<SDL_Rect>(r);
          const auto dst = Read<SDL_FRect>(r);
          SDL_RenderCopyF(renderer, Tex(key), &src, &dst);
          break;
        }
        case Op::Copy: {
          const auto key = Read<int32_t>(r);
          const auto src = Read<SDL_Rect>(r);
          const auto dst = Read<SDL_Rect>(r);
          SDL_RenderCopy(renderer, Tex(key), &src, &dst);
          break;
        }
        case Op::Geometry: {
          // Copied out as they come: the file gives no alignment, and a Take lasts until the next read.
          const auto key = Read<int32_t>(r);
          const auto n = std::max(Read<int32_t>(r), 0);
          const uint8_t* v = r.Take(std::size_t(n) * sizeof(SDL_Vertex));
          if (!v) return false;
          vertices.resize(std::size_t(n));
          std::memcpy(vertices.data(), v, vertices.size() * sizeof(SDL_Vertex));
          const auto m = std::max(Read<int32_t>(r), 0);
          const uint8_t* idx = r.Take(std::size_t(m) * sizeof(int));
          if (!idx) return false;
          indices.resize(std::size_t(m));
          std::memcpy(indices.data(), idx, indices.size() * sizeof(int));
          SDL_RenderGeometry(renderer, Tex(key), vertices.data(), n, indices.data(), m);
          break;
        }
        case Op::Texture: {
          const auto key = Read<int32_t>(r);
          const auto w = Read<int32_t>(r), h = Read<int32_t>(r);
          if (!first || key < 0 || w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
          const uint8_t* px = r.Take(std::size_t(w) * std::size_t(h) * 4);
          SDL_Texture* t = px ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h) : nullptr;
          if (!t) return false;
          SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
          SDL_UpdateTexture(t, nullptr, px, w * 4);
          if (textures.size() <= std::size_t(key)) textures.resize(std::size_t(key) + 1, nullptr);
          textures[std::size_t(key)] = t;
          ops.resize(opStart);
          break;
        }
        case Op::Frame: {
          frameW = Read<int32_t>(r), frameH = Read<int32_t>(r);
          if (!first || frameW <= 0 || frameH <= 0 || frameW > 16384 || frameH > 16384) return false;
          const std::size_t size = std::size_t(frameW) * std::size_t(frameH) * 4;
          if (keepFrame) {
            frame.resize(size);
            if (!r.Get(frame.data(), size)) return false;
          } else if (!r.Skip(size)) {
            return false;
          }
          ops.resize(opStart);
          break;
        }
        case Op::Present: break;  // presented by the caller, after an optional read-back
        case Op::End: return true;
        default: return false;
      }
    }
    return false;
  }

  long DifferingPixels() {
    if (frame.empty()) return -1;
    std::vector<uint8_t> px(frame.size());
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), frameW * 4) != 0) return -1;
    long differing = 0;
    for (std::size_t k = 0; k < px.size(); k += 4)
      if (std::memcmp(&px[k], &frame[k], 4) != 0) ++differing;
    return differing;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  long frames = 0;
  double seconds = 0;
  bool window = false, check = false;
  for (int k = 2; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--frames" && k + 1 < argc) frames = std::atol(argv[++k]);
    else if (a == "--seconds" && k + 1 < argc) seconds = std::atof(argv[++k]);
    else if (a == "--window") window = true;
    else if (a == "--check") check = true;
    else return Usage();
  }
  if (frames <= 0 && seconds <= 0) seconds = 3;

  Replay replay;
  std::ifstream in(argv[1], std::ios::binary);
  if (!replay.ReadHeader(in)) {
    std::fprintf(stderr, "FrameReplay: %s is not a frame trace\n", argv[1]);
    return 1;
  }
  SDL_Surface* surface = nullptr;
  SDL_Window* win = nullptr;
  if (window) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "SDL video: %s\n", SDL_GetError()), 1;
    win = SDL_CreateWindow("replay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, replay.width, replay.height,
                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    replay.renderer = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  } else {
    surface = SDL_CreateRGBSurfaceWithFormat(0, replay.width, replay.height, 32, SDL_PIXELFORMAT_RGBA32);
    replay.renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  }
  if (!replay.renderer) return std::fprintf(stderr, "FrameReplay: no renderer: %s\n", SDL_GetError()), 1;

  std::vector<double> times;
  times.reserve(1 << 20);
  const auto start = std::chrono::steady_clock::now();
  long allocationsBefore = 0;
  long differing = -1;  // the first frame, drawn from the file, and the second, from the kept copy
  for (long n = 0;; ++n) {
    if (frames > 0 && n >= frames) break;
    if (seconds > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds) break;
    if (n == 1) allocationsBefore = bench::Allocations();
    const auto t0 = std::chrono::steady_clock::now();
    if (!(n == 0 ? replay.RunFirst(in, check) : replay.RunAgain())) {
      std::fprintf(stderr, "FrameReplay: %s is damaged\n", argv[1]);
      return 1;
    }
    if (check && n <= 1) differing = std::max(differing, replay.DifferingPixels());
    SDL_RenderPresent(replay.renderer);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    if (n == 0) std::fprintf(stderr, "first frame presented\n");
  }
  if (check) std::printf("differing_pixels %ld\n", differing);
  const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long steady = long(times.size()) - 1;
  const double allocs = steady > 0 ? double(bench::Allocations() - allocationsBefore) / double(steady) : 0;
  std::vector<double> sorted(times.begin() + (times.size() > 1 ? 1 : 0), times.end());
  std::sort(sorted.begin(), sorted.end());
  auto pct = [&](double p) { return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, std::size_t(p * double(sorted.size())))]; };
  std::printf("fps %.1f p50_ms %.3f p99_ms %.3f frames %zu allocations_per_frame %.1f\n",
              total > 0 ? double(times.size()) / total : 0, pct(0.5), pct(0.99), times.size(), allocs);
  for (SDL_Texture* t : replay.textures)
    if (t) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(replay.renderer);
  if (surface) SDL_FreeSurface(surface);
  if (win) SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
