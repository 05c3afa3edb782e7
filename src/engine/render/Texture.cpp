/*
 * Keeps a picture as RGBA pixels, as PNG bytes or as one opacity byte a pixel, and spells out RGBA
 * when it is asked for. The factories check sizes and return nullptr on a mismatch; CopyRgba
 * produces the pixels for the form in source_, and image() fills image_ through it once. SetImage
 * turns any form into plain pixels and raises the version.
 */
#include "engine/render/Texture.h"

#include "engine/render/Quality.h"

#include <atomic>

namespace engine {

Color Image::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  // Widened to size_t before multiplying, so a large y * width cannot overflow int.
  const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Image::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  p[0] = c.R8(), p[1] = c.G8(), p[2] = c.B8(), p[3] = c.A8();
}

namespace {
// Counts up from 1 atomically, so textures made on different threads get different ids.
uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
std::atomic<uint64_t> g_ended{0};
}  // namespace

// Relaxed order is enough for a bare count: it publishes no other data.
Texture::~Texture() { g_ended.fetch_add(1, std::memory_order_relaxed); }

uint64_t Texture::Ended() { return g_ended.load(std::memory_order_relaxed); }

Texture::Texture(Image image)
    : width_(image.width), height_(image.height), image_(std::move(image)), id_(NextTextureId()) {}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return nullptr;
  return FromImage(Image{width, height, std::move(rgba)});
}

std::shared_ptr<Texture> Texture::FromImage(Image image) {
  if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) return nullptr;
  return std::shared_ptr<Texture>(new Texture(std::move(image)));
}

std::shared_ptr<Texture> Texture::FromPng(std::span<const uint8_t> bytes, std::string* error) {
  // Decoded now to refuse what is not a PNG and to learn the size; the pixels are handed to the
  // first upload, which follows soon, rather than decoded again for it.
  auto image = DecodePng(bytes, error);
  if (!image) return nullptr;
  // Read once and kept in halvings_, so a later decode is reduced to the same size even if the
  // limit has changed since.
  const int halvings = QualitySettings::masterTextureLimit();
  auto texture = FromImage(QualitySettings::ReduceForLimit(std::move(*image), halvings));
  if (!texture) return nullptr;
  texture->firstUpload_ = std::move(texture->image_.rgba);
  // image_ must end up empty, as image() takes empty pixels to mean they are not spelled out yet.
  texture->image_ = Image{};
  texture->source_ = Source::Png;
  texture->packed_.assign(bytes.begin(), bytes.end());
  texture->halvings_ = halvings;
  return texture;
}

std::shared_ptr<Texture> Texture::FromMask(int width, int height, Color tone, std::vector<uint8_t> alpha) {
  if (width <= 0 || height <= 0 || alpha.size() != static_cast<std::size_t>(width) * height) return nullptr;
  auto texture = std::shared_ptr<Texture>(new Texture(Image{}));
  texture->width_ = width;
  texture->height_ = height;
  texture->source_ = Source::Mask;
  texture->packed_ = std::move(alpha);
  texture->tone_[0] = tone.R8(), texture->tone_[1] = tone.G8(), texture->tone_[2] = tone.B8();
  return texture;
}

// The bytes decoded once already; should they fail now (no memory), the texture turns transparent
// rather than hand a renderer fewer bytes than its size says.
Image Texture::DecodedPng() const {
  if (auto image = DecodePng(packed_)) {
    Image reduced = QualitySettings::ReduceForLimit(std::move(*image), halvings_);
    if (reduced.width == width_ && reduced.height == height_) return reduced;
  }
  return Image{width_, height_, std::vector<uint8_t>(static_cast<std::size_t>(width_) * height_ * 4, 0)};
}

void Texture::CopyRgba(std::vector<uint8_t>& out) const {
  switch (source_) {
    case Source::Pixels:
      out = image_.rgba;
      return;
    case Source::Png:
      if (!firstUpload_.empty()) {
        out = std::move(firstUpload_);
        firstUpload_ = {};
        return;
      }
      out = DecodedPng().rgba;
      return;
    case Source::Mask:
      // One byte becomes four: tone (255, 0, 0) with opacity 128 gives 255, 0, 0, 128.
      out.resize(packed_.size() * 4);
      for (std::size_t k = 0; k < packed_.size(); ++k) {
        uint8_t* p = &out[k * 4];
        p[0] = tone_[0], p[1] = tone_[1], p[2] = tone_[2], p[3] = packed_[k];
      }
      return;
  }
}

const Image& Texture::image() const {
  if (source_ != Source::Pixels && image_.rgba.empty()) {
    image_.width = width_, image_.height = height_;
    // If this comes before an upload it takes firstUpload_, and the upload then decodes the PNG
    // again.
    CopyRgba(image_.rgba);
  }
  return image_;
}

void Texture::SetImage(Image image) {
  width_ = image.width, height_ = image.height;
  image_ = std::move(image);
  source_ = Source::Pixels;
  // Swapping with an empty vector frees the old bytes, where clear() would keep the capacity.
  std::vector<uint8_t>().swap(packed_);
  firstUpload_ = {};
  // id_ stays the same, so the version is what tells a cache its copy is stale.
  ++version_;
}

}  // namespace engine
