/*
 * Draws triangle figures into RGB images in memory, tiles several on one sheet and encodes an
 * image as PNG text with zlib. DrawPreview and Sheet both return an Image that EncodePng accepts.
 * They all rely on one layout: rows from the top down, three bytes a pixel, no padding between
 * rows.
 */
#include "levelgen/PngPreview.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace levelgen {

namespace {

using puzzle::Face;
using Rgb = std::array<unsigned char, 3>;

constexpr double kSide = 36.0;                         // pixels per triangle side
constexpr double kWidth = kSide * 0.8660254037844386;  // a cell is √3/2 wide ...
constexpr double kHeight = kSide * 0.5;                // ... and 1/2 high

Rgb Shade(Face face) {
  switch (face) {
    case Face::Top: return {236, 214, 150};
    case Face::Left: return {92, 140, 196};
    case Face::Right: return {44, 70, 112};
    default: return {226, 226, 226};
  }
}

struct Point {
  double x, y;
};

// Cross product whose sign tells which side of the line a-b the point lies on; zero means on the
// line.
double EdgeSide(Point a, Point b, Point p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Does no bounds check, so callers must keep x and y inside the image. In a picture 4 wide, pixel
// (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
void Set(Image& image, int x, int y, Rgb c) {
  std::copy(c.begin(), c.end(), image.rgb.begin() + (static_cast<std::size_t>(y) * image.width + x) * 3);
}

Image Blank(int width, int height, Rgb c) {
  Image image{width, height, std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 3)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) Set(image, x, y, c);
  return image;
}

// Most significant byte first, as PNG requires: 300 becomes 00 00 01 2C.
void Append32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// The length counts the data alone, while the CRC covers the four type letters as well.
void Chunk(std::string& png, const char* type, const std::string& data) {
  Append32(png, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  png += body;
  Append32(png, static_cast<std::uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace

// Later entries paint over earlier ones. A figure of 10 lines and 10 columns gives 375 x 234
// pixels: 12 * 31.18 rounded up, and 13 * 18.
Image DrawPreview(const std::vector<puzzle::FigureEntry>& entries, int lines, int columns) {
  Image image = Blank(static_cast<int>(std::ceil((columns + 2) * kWidth)),
                      static_cast<int>(std::ceil((lines + 3) * kHeight)), {255, 255, 255});
  for (const auto& e : entries) {
    // The mesh's triangle is one unit high, twice the cell height, so it reaches half a cell
    // into the lines above and below; the one-cell border leaves room for that.
    const Point c{(e.j + 1.5) * kWidth, (e.i + 1.5) * kHeight};
    // Clear cells shrink a little so the gaps show the lattice; painted cells stay whole.
    const double inset = (e.face == Face::Top || e.face == Face::Left || e.face == Face::Right) ? 0.0 : 1.5;
    // For a clear cell, hw is 15.59 - 1.5 = 14.09 and hh is 18 - 3 = 15.
    const double hw = kWidth / 2 - inset, hh = kSide / 2 - 2 * inset;
    const bool right = e.direction == puzzle::Triangle::Direction::Right;
    const double back = right ? -hw : hw;  // the vertical edge is on the side opposite the tip
    const std::array<Point, 3> v = {Point{c.x + back, c.y - hh}, Point{c.x + back, c.y + hh}, Point{c.x - back, c.y}};
    const Rgb colour = Shade(e.face);
    // Scans only the triangle's bounding box, clamped to the image because Set does not check; the
    // + 2 makes up for truncation and the exclusive bound.
    for (int y = std::max(0, static_cast<int>(c.y - hh)); y < std::min(image.height, static_cast<int>(c.y + hh) + 2); ++y)
      for (int x = std::max(0, static_cast<int>(c.x - hw)); x < std::min(image.width, static_cast<int>(c.x + hw) + 2); ++x) {
        const Point p{x + 0.5, y + 0.5};
        const double d0 = EdgeSide(v[0], v[1], p), d1 = EdgeSide(v[1], v[2], p), d2 = EdgeSide(v[2], v[0], p);
        // Left and right triangles wind in opposite directions, so all signs may be positive or
        // all negative. Counting zero as inside keeps shared edges free of gaps.
        if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) Set(image, x, y, colour);
      }
  }
  return image;
}

// Every cell fits the largest picture plus a 2-pixel margin on each side. perRow must be at least
// 1; five pictures at 3 per row take (5 + 2) / 3 = 2 rows, and an empty list gives a single grey
// pixel.
Image Sheet(const std::vector<Image>& pictures, int perRow) {
  int cellW = 1, cellH = 1;
  for (const auto& p : pictures) {
    cellW = std::max(cellW, p.width + 4);
    cellH = std::max(cellH, p.height + 4);
  }
  const int count = static_cast<int>(pictures.size());
  const int rows = std::max(1, (count + perRow - 1) / perRow);
  Image sheet = Blank(cellW * std::min(std::max(count, 1), perRow), cellH * rows, {160, 160, 160});
  for (int k = 0; k < count; ++k) {
    const Image& p = pictures[static_cast<std::size_t>(k)];
    const int ox = (k % perRow) * cellW + 2, oy = (k / perRow) * cellH + 2;
    // Copies row by row because the sheet's rows are longer than the picture's.
    for (int y = 0; y < p.height; ++y)
      std::copy_n(p.rgb.begin() + static_cast<std::ptrdiff_t>(y) * p.width * 3, p.width * 3,
                  sheet.rgb.begin() + (static_cast<std::ptrdiff_t>(oy + y) * sheet.width + ox) * 3);
  }
  return sheet;
}

std::string EncodePng(const Image& image) {
  std::string raw;
  raw.reserve(static_cast<std::size_t>(image.height) * (image.width * 3 + 1));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // filter: none
    raw.append(reinterpret_cast<const char*>(image.rgb.data()) + static_cast<std::size_t>(y) * image.width * 3,
               static_cast<std::size_t>(image.width) * 3);
  }
  // compressBound gives the worst-case size; compress then overwrites packedSize with the real
  // length, to which the buffer is cut.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
           static_cast<uLong>(raw.size()));
  packed.resize(packedSize);

  std::string header;
  Append32(header, static_cast<std::uint32_t>(image.width));
  Append32(header, static_cast<std::uint32_t>(image.height));
  // The explicit 5 is needed because the text holds zero bytes, which would otherwise end it after
  // two.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, deflate, no filter set, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", "");
  return png;
}

}  // namespace levelgen
