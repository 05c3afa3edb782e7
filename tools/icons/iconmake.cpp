// Writes the game's icons:       isopaint_icons assets/resources/Image
// or the desktop's icon theme:   isopaint_icons --app ID DIR   (DIR/NxN/apps/ID.png for each size)
#include <cstdio>
#include <filesystem>
#include <string>

#include "Icons.h"

namespace {

// Creates the parent folders first, so an icon theme's nested size folders need not exist
// beforehand.
bool Save(const icons::NamedIcon& icon, const std::filesystem::path& path) {
  std::string error;
  std::filesystem::create_directories(path.parent_path());
  if (!engine::SavePng(icon.image, path.string(), &error)) {
    std::fprintf(stderr, "%s: %s\n", path.string().c_str(), error.c_str());
    return false;
  }
  std::printf("%s %dx%d\n", path.string().c_str(), icon.image.width, icon.image.height);
  return true;
}

}  // namespace

// Stops at the first icon that cannot be saved and returns 1, leaving those already written in
// place; a wrong argument count returns 2.
int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--app") {
    const std::string id = argv[2];
    // With ID `paint` and DIR `out`, the icon named 48x48 goes to out/48x48/apps/paint.png.
    for (const auto& icon : icons::DrawAppIcons())
      if (!Save(icon, std::filesystem::path(argv[3]) / icon.name / "apps" / (id + ".png"))) return 1;
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: isopaint_icons OUTDIR | isopaint_icons --app ID DIR\n");
    return 2;
  }
  for (const auto& icon : icons::DrawIcons())
    if (!Save(icon, std::filesystem::path(argv[1]) / (icon.name + ".png"))) return 1;
  return 0;
}
