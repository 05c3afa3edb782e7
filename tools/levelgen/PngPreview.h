// A picture of a figure as the player sees it, for checking a model by eye before shipping it.
#pragma once

#include <string>
#include <vector>

#include "puzzle/FigureText.h"

namespace levelgen {

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // width x height pixels, 3 bytes each, rows top to bottom
};

// The figure (lines x columns, row-major) with a one-cell border: painted cells in their face
// shade, clear cells as faint triangles so the lattice stays visible.
Image DrawPreview(const std::vector<puzzle::FigureEntry>& entries, int lines, int columns);

// Pictures side by side, `perRow` to a row, each in a cell of the largest one's size, so a whole
// page of levels can be looked over at once.
Image Sheet(const std::vector<Image>& pictures, int perRow);

std::string EncodePng(const Image& image);

}  // namespace levelgen
