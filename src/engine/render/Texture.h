// Pictures in memory and on disk.
//
//   Image                 RGBA8 pixels, row-major, top row first
//   Texture::FromPixels   a drawable picture from RGBA pixels (kept on the CPU; the renderer caches
//                         its own GPU/SDL copy and refreshes it when `version` changes)
//   Texture::FromMask     a picture in one colour whose opacity varies (text), kept as one byte a
//                         pixel instead of four; image() spells its pixels out when first asked
//   Texture::FromPng      a picture from PNG bytes, halved as the master texture limit says at this
//                         call (Quality.h); keeps the bytes, not the pixels: the first CopyRgba
//                         takes the pixels decoded here, later ones and the first image() decode
//                         again; nullptr and `error` set when they are not a PNG
//   DecodePng/EncodePng   PNG bytes <-> Image
//   SavePng/LoadPng       the same through a file
//
// The PNG codec lives in the platform layer (SDL2_image); this header is all the rest of the code sees.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  bool empty() const { return width <= 0 || height <= 0; }
  // The pixel at (x, y), y down from the top row; transparent black outside the image.
  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
};

class Texture {
 public:
  // `rgba` must hold width * height * 4 bytes; nullptr otherwise.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
  static std::shared_ptr<Texture> FromImage(Image image);
  static std::shared_ptr<Texture> FromPng(std::span<const uint8_t> bytes, std::string* error = nullptr);
  // Every pixel `tone` (its alpha ignored) at the opacity in `alpha` (width * height bytes); nullptr otherwise.
  static std::shared_ptr<Texture> FromMask(int width, int height, Color tone, std::vector<uint8_t> alpha);

  int width() const { return width_; }
  int height() const { return height_; }
  const Image& image() const;
  // The RGBA pixels into `out` (resized), for a renderer's upload, without keeping a copy here.
  void CopyRgba(std::vector<uint8_t>& out) const;
  // The RGBA pixels when the texture holds them as such, else nullptr (then use CopyRgba).
  const uint8_t* rgba() const { return source_ == Source::Pixels ? image_.rgba.data() : nullptr; }

  // Replaces the pixels (size may change); the renderer uploads them again before the next draw.
  void SetImage(Image image);

  // Identity and change counter for the renderer's cache.
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }
  // Expires with the texture, so caches can drop their copies.
  std::weak_ptr<const char> lifetime() const { return lifetime_; }
  // How many textures have ended so far in the process: a cache need look for expired copies only
  // when it has moved.
  static uint64_t Ended();

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

 private:
  // What the texture keeps: the RGBA pixels, or a smaller form they are spelled out from when needed.
  enum class Source : uint8_t {
    Pixels,  // image_
    Mask,    // packed_: one opacity byte a pixel, every pixel tone_
    Png,     // packed_: the PNG's bytes, decoded and halved `halvings_` times
  };

  explicit Texture(Image image);
  Image DecodedPng() const;

  int width_ = 0, height_ = 0;
  Source source_ = Source::Pixels;
  mutable Image image_;           // the pixels; unless Pixels, a copy filled at the first image()
  std::vector<uint8_t> packed_;
  mutable std::vector<uint8_t> firstUpload_;  // Png: the pixels decoded at creation, until first asked for
  uint8_t tone_[3] = {};
  int halvings_ = 0;
  uint64_t id_;
  uint64_t version_ = 1;
  std::shared_ptr<const char> lifetime_ = std::make_shared<const char>(0);
};

using TextureRef = std::shared_ptr<Texture>;

// PNG codec (platform-implemented). Errors carry a reason. A PNG whose header claims more than
// kMaxPngSide pixels a side or kMaxPngPixels in all is refused before any pixel is decoded.
inline constexpr int kMaxPngSide = 8192;
inline constexpr long long kMaxPngPixels = 8192LL * 8192LL;
std::optional<Image> DecodePng(std::span<const uint8_t> bytes, std::string* error = nullptr);
std::optional<std::vector<uint8_t>> EncodePng(const Image& image, std::string* error = nullptr);
bool SavePng(const Image& image, const std::string& path, std::string* error = nullptr);
std::optional<Image> LoadPng(const std::string& path, std::string* error = nullptr);

}  // namespace engine
