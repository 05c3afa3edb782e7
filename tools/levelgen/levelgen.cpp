// levelgen: draws the voxel models of a models file as level figures and writes the level files.
//
//   isopaint_levelgen [--models FILE] [--out DIR] [--png DIR] [--list | --curve]
//
// Model n becomes DIR/n.json (default: the game's Levels folder), written only when every model
// reads and fits the playing grid. --png also writes DIR/n.png previews and DIR/page-p.png, the
// twelve levels of page p side by side; --list only prints; --curve prints the difficulty curve
// (cells and faces per level, the means of each page) and its faults, writing nothing.
// Exit codes: 0 written (or a steady curve), 1 a model is malformed or does not fit or the curve
// drops, 2 a bad command line or I/O.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "levelgen/PngPreview.h"
#include "levelgen/VoxelFigure.h"

namespace {

namespace fs = std::filesystem;

bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out.flush());
}

int Usage() {
  std::cerr << "usage: isopaint_levelgen [--models FILE] [--out DIR] [--png DIR] [--list | --curve]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path models = ISOPAINT_LEVELGEN_MODELS;
  fs::path out = fs::path(ISOPAINT_SOURCE_ASSETS) / "resources" / "Levels";
  std::optional<fs::path> png;
  bool list = false, curve = false;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    const bool hasValue = k + 1 < argc;
    if (arg == "--models" && hasValue) models = argv[++k];
    else if (arg == "--out" && hasValue) out = argv[++k];
    else if (arg == "--png" && hasValue) png = argv[++k];
    else if (arg == "--list") list = true;
    else if (arg == "--curve") curve = true;
    else return Usage();
  }

  std::ifstream in(models, std::ios::binary);
  if (!in) {
    std::cerr << "isopaint_levelgen: cannot read " << models << "\n";
    return 2;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const levelgen::ModelFile file = levelgen::ReadModels(text);
  if (!file.error.empty()) {
    std::cerr << models.string() << ": " << file.error << "\n";
    return 1;
  }
  const levelgen::Generated generated = levelgen::GenerateLevels(file.models);
  for (const auto& e : generated.errors) std::cerr << models.string() << ": " << e << "\n";
  if (!generated.errors.empty()) return 1;

  if (curve) {
    std::cout << "level\tcells\tfaces\tname\n";
    for (const auto& level : generated.levels)
      std::cout << level.number << "\t" << level.cells << "\t" << level.faces << "\t" << level.name << "\n";
    const auto means = levelgen::PageMeans(generated.levels);
    for (std::size_t p = 0; p < means.size(); ++p)
      std::cout << "page " << p + 1 << "\tmean " << means[p].cells << " cells\t" << means[p].faces << " faces\n";
    const auto faults = levelgen::CurveFaults(generated.levels);
    for (const auto& f : faults) std::cerr << "curve: " << f << "\n";
    std::cout << (faults.empty() ? "steady: no level drops by more than " : "NOT steady: drops beyond ")
              << levelgen::kMaxCellDrop << " cells or " << levelgen::kMaxFaceDrop << " face\n";
    return faults.empty() ? 0 : 1;
  }

  std::vector<levelgen::Image> pictures;
  for (const auto& level : generated.levels) {
    std::cout << level.number << "\t" << level.name << "\t" << level.cubes << " cubes\t" << level.cells << " cells\t"
              << level.faces << " faces\t" << level.figure.lines << "x" << level.figure.columns << "\n";
    if (list) continue;
    const fs::path file = out / (std::to_string(level.number) + ".json");
    if (!WriteFile(file, level.text)) {
      std::cerr << "isopaint_levelgen: cannot write " << file << "\n";
      return 2;
    }
    if (!png) continue;
    pictures.push_back(levelgen::DrawPreview(level.figure.entries, level.figure.lines, level.figure.columns));
    if (!WriteFile(*png / (std::to_string(level.number) + ".png"), levelgen::EncodePng(pictures.back()))) {
      std::cerr << "isopaint_levelgen: cannot write into " << *png << "\n";
      return 2;
    }
  }
  constexpr std::size_t kPage = 12;
  for (std::size_t first = 0; first < pictures.size(); first += kPage) {
    const std::vector<levelgen::Image> page(pictures.begin() + static_cast<std::ptrdiff_t>(first),
                                            pictures.begin() + static_cast<std::ptrdiff_t>(std::min(first + kPage, pictures.size())));
    if (!WriteFile(*png / ("page-" + std::to_string(first / kPage + 1) + ".png"), levelgen::EncodePng(levelgen::Sheet(page, 6)))) {
      std::cerr << "isopaint_levelgen: cannot write into " << *png << "\n";
      return 2;
    }
  }
  return 0;
}
