// A frame's SDL renderer calls written to a file, so a bare SDL program (bench/FrameReplay) can make
// exactly the same calls and be compared with the game frame for frame. Header-only: the replay
// program includes it without linking the engine.
//
// File: "IPFT" u32 version, i32 width, i32 height, then ops (u8 code + fields, little-endian as
// written by this machine), ending with Frame (the pixels the game's frame ended with) and End.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine::sdl::trace {

inline constexpr char kMagic[4] = {'I', 'P', 'F', 'T'};
inline constexpr uint32_t kVersion = 1;

enum class Op : uint8_t {
  Clear = 1,     // u8 r g b a: SDL_SetRenderDrawColor + SDL_RenderClear
  Clip = 2,      // u8 has, i32 x y w h: SDL_RenderSetClipRect
  Blend = 3,     // i32 mode: SDL_SetRenderDrawBlendMode
  Color = 4,     // u8 r g b a: SDL_SetRenderDrawColor
  FillF = 5,     // f32 x y w h: SDL_RenderFillRectF
  Fill = 6,      // i32 x y w h: SDL_RenderFillRect
  CopyF = 7,     // i32 texture, i32 src x y w h, f32 dst x y w h: SDL_RenderCopyF
  Copy = 8,      // i32 texture, i32 src x y w h, i32 dst x y w h: SDL_RenderCopy
  Geometry = 9,  // i32 texture (-1 none), i32 n, n x SDL_Vertex, i32 m, m x i32: SDL_RenderGeometry
  Texture = 10,  // i32 key, i32 w h, w*h*4 RGBA bytes: a static RGBA32 texture with blend mode BLEND
  Present = 11,  // SDL_RenderPresent
  Frame = 12,    // i32 w h, w*h*4 RGBA bytes: what the target held before Present
  End = 13,
};

class Writer {
 public:
  void Put(const void* data, std::size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
  }
  template <class T>
  void Put(const T& value) { Put(&value, sizeof value); }
  void PutOp(Op op) { Put(static_cast<uint8_t>(op)); }
  std::vector<uint8_t> bytes;
};

class Reader {
 public:
  Reader(const uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
  bool Get(void* out, std::size_t size) {
    if (std::size_t(end_ - p_) < size) return ok_ = false;
    std::memcpy(out, p_, size);
    p_ += size;
    return true;
  }
  template <class T>
  T Get() {
    T value{};
    Get(&value, sizeof value);
    return value;
  }
  const uint8_t* Take(std::size_t size) {
    if (std::size_t(end_ - p_) < size) return ok_ = false, nullptr;
    const uint8_t* at = p_;
    p_ += size;
    return at;
  }
  bool Skip(std::size_t size) { return Take(size) != nullptr; }
  bool ok() const { return ok_; }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
  bool ok_ = true;
};

}  // namespace engine::sdl::trace
