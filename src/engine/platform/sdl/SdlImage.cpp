// PNG through SDL2_image.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

namespace {
// Converts between PNG data and RGBA images through SDL surfaces. Both ways in, from memory or
// from a path, open an SDL stream and meet in ReadPng, which checks the signature, then the
// claimed size, and only then decodes and copies the pixels out. Both ways out wrap the image's
// own bytes in a surface and save that, to a path or into a growing memory sink. Failures come
// back as an empty or false result, with the reason in `error` when the caller passed one.
std::optional<Image> FromSurface(SDL_Surface* loaded, std::string* error) {
  if (!loaded) {
    if (error) *error = IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) {
    if (error) *error = SDL_GetError();
    return std::nullopt;
  }
  // Widened before multiplying, so the byte count is not computed in int.
  Image img{s->w, s->h, std::vector<uint8_t>(static_cast<std::size_t>(s->w) * s->h * 4)};
  SDL_LockSurface(s);
  // Copied row by row because a surface's pitch may be larger than width * 4, while the image is
  // tightly packed.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&img.rgba[static_cast<std::size_t>(y) * s->w * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<std::size_t>(s->w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return img;
}

// The size in the header (IHDR, always the first chunk) decides before the decoder allocates:
// a small file may claim 20000 x 20000 pixels, 1.6 GB once decoded.
bool SizeAllowed(SDL_RWops* rw, std::string* error) {
  // 8 bytes of signature, 4 of chunk length, 4 of chunk type, then width at 16 and height at 20,
  // both big-endian.
  unsigned char head[24];
  const Sint64 start = SDL_RWtell(rw);
  const bool read = SDL_RWread(rw, head, 1, sizeof head) == sizeof head;
  // Rewound even after a short read, since the decoder must start at the signature.
  SDL_RWseek(rw, start, RW_SEEK_SET);
  if (!read || std::memcmp(head + 12, "IHDR", 4) != 0) {
    if (error) *error = "not a PNG (no IHDR header)";
    return false;
  }
  auto be32 = [&](int at) {
    return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) | head[at + 3];
  };
  const uint32_t w = be32(16), h = be32(20);
  // Zero sides are refused too. The product is taken in 64 bits: two sides that each pass may
  // still make too many pixels together.
  if (w == 0 || h == 0 || w > uint32_t(kMaxPngSide) || h > uint32_t(kMaxPngSide) ||
      static_cast<long long>(w) * h > kMaxPngPixels) {
    if (error)
      *error = "PNG of " + std::to_string(w) + " x " + std::to_string(h) + " pixels refused (at most " +
               std::to_string(kMaxPngSide) + " a side)";
    return false;
  }
  return true;
}

// A surface view of the image's bytes (no copy); the image must outlive it.
SDL_Surface* View(const Image& image, std::string* error) {
  if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    if (error) *error = "empty or malformed image";
    return nullptr;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                                      32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s && error) *error = SDL_GetError();
  return s;
}

// The memory file EncodePng writes into. `pos` may lie beyond the end after a seek; the next write
// fills the gap with zeros.
struct Sink {
  std::vector<uint8_t> bytes;
  std::size_t pos = 0;
};

size_t SinkWrite(SDL_RWops* ctx, const void* data, size_t size, size_t num) {
  auto* sink = static_cast<Sink*>(ctx->hidden.unknown.data1);
  const std::size_t n = size * num;
  // Grows only when the write passes the end: at pos 6 of 8 bytes, writing 4 resizes to 10, while
  // writing 2 overwrites in place.
  if (sink->pos + n > sink->bytes.size()) sink->bytes.resize(sink->pos + n);
  std::memcpy(sink->bytes.data() + sink->pos, data, n);
  sink->pos += n;
  return num;
}
Sint64 SinkSeek(SDL_RWops* ctx, Sint64 offset, int whence) {
  auto* sink = static_cast<Sink*>(ctx->hidden.unknown.data1);
  const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(sink->pos) : Sint64(sink->bytes.size());
  // A target before the start fails and leaves the position as it was.
  if (base + offset < 0) return -1;
  sink->pos = std::size_t(base + offset);
  return Sint64(sink->pos);
}
Sint64 SinkSize(SDL_RWops* ctx) { return Sint64(static_cast<Sink*>(ctx->hidden.unknown.data1)->bytes.size()); }
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int SinkClose(SDL_RWops* ctx) {
  // Frees the stream alone; the Sink belongs to EncodePng's stack.
  SDL_FreeRW(ctx);
  return 0;
}

// Reads the PNG that `rw` holds and closes it; `notPng` is the error for anything else.
std::optional<Image> ReadPng(SDL_RWops* rw, const std::string& notPng, std::string* error) {
  if (!IMG_isPNG(rw)) {
    SDL_RWclose(rw);
    if (error) *error = notPng;
    return std::nullopt;
  }
  if (!SizeAllowed(rw, error)) {
    SDL_RWclose(rw);
    return std::nullopt;
  }
  SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
  // The loader leaves the stream open, so it is closed here whether or not decoding worked.
  SDL_RWclose(rw);
  return FromSurface(loaded, error);
}

}  // namespace

std::optional<Image> DecodePng(std::span<const uint8_t> bytes, std::string* error) {
  if (bytes.empty()) {
    if (error) *error = "no bytes";
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw) {
    if (error) *error = "not a PNG";
    return std::nullopt;
  }
  return ReadPng(rw, "not a PNG", error);
}

std::optional<std::vector<uint8_t>> EncodePng(const Image& image, std::string* error) {
  SDL_Surface* s = View(image, error);
  if (!s) return std::nullopt;
  Sink sink;
  SDL_RWops* rw = SDL_AllocRW();
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &sink;
  rw->write = SinkWrite;
  rw->read = SinkRead;
  rw->seek = SinkSeek;
  rw->size = SinkSize;
  rw->close = SinkClose;
  // The 1 hands the stream over: it is closed through SinkClose, on failure as well.
  const int rc = IMG_SavePNG_RW(s, rw, 1);
  SDL_FreeSurface(s);
  if (rc != 0) {
    if (error) *error = IMG_GetError();
    return std::nullopt;
  }
  return std::move(sink.bytes);
}

bool SavePng(const Image& image, const std::string& path, std::string* error) {
  SDL_Surface* s = View(image, error);
  if (!s) return false;
  const int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0 && error) *error = IMG_GetError();
  return rc == 0;
}

std::optional<Image> LoadPng(const std::string& path, std::string* error) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    if (error) *error = SDL_GetError();
    return std::nullopt;
  }
  return ReadPng(rw, path + " is not a PNG", error);
}

}  // namespace engine
