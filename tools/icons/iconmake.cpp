// Writes the game's icons: isopaint_icons assets/resources/Image
#include <cstdio>
#include <filesystem>
#include <string>

#include "Icons.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: isopaint_icons OUTDIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  for (const auto& icon : icons::DrawIcons()) {
    std::string error;
    const auto path = (dir / (icon.name + ".png")).string();
    if (!engine::SavePng(icon.image, path, &error)) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
    std::printf("%s %dx%d\n", path.c_str(), icon.image.width, icon.image.height);
  }
  return 0;
}
