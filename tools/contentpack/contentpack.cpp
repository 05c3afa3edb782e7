// contentpack: builds the bonus pack, the content package the game ships.
//
//   isopaint_contentpack [--models FILE] [--scenes DIR] [--out DIR] [--version N]
//
// Defaults: tools/contentpack/bonus_models.txt, tools/contentpack/scenes and the game's
// assets/data/AssetBundles/Linux; version kShippedVersion. Writes DIR/package and DIR/info.json (size, version and
// the package's CRC-32). Exit codes: 0 written, 1 a source is faulty or cannot be written, 2 a bad
// command line.
#include <iostream>
#include <string>

#include "contentpack/BonusPack.h"

int main(int argc, char** argv) {
  std::string models = ISOPAINT_CONTENTPACK_SOURCES "/bonus_models.txt";
  std::string scenes = ISOPAINT_CONTENTPACK_SOURCES "/scenes";
  std::string out = ISOPAINT_SOURCE_ASSETS "/data/AssetBundles/Linux";
  int version = contentpack::kShippedVersion;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) {
      std::cerr << "usage: isopaint_contentpack [--models FILE] [--scenes DIR] [--out DIR] [--version N]\n";
      return 2;
    }
    const std::string value = argv[++i];
    if (arg == "--models") models = value;
    else if (arg == "--scenes") scenes = value;
    else if (arg == "--out") out = value;
    else if (arg == "--version" && !value.empty() && value.find_first_not_of("0123456789") == std::string::npos &&
             value.size() < 10)
      version = std::stoi(value);
    else {
      std::cerr << "isopaint_contentpack: unknown or bad option " << arg << " " << value << "\n";
      return 2;
    }
  }
  std::string error;
  const auto entries = contentpack::BonusEntries(models, scenes, error);
  if (!entries) {
    std::cerr << "isopaint_contentpack: " << error << "\n";
    return 1;
  }
  const auto written = contentpack::WritePackage(*entries, out, version, error);
  if (!written) {
    std::cerr << "isopaint_contentpack: " << error << "\n";
    return 1;
  }
  std::cout << out << "/package: " << entries->size() << " entries, " << written->size << " bytes, version "
            << version << ", checksum " << written->checksum << "\n";
  return 0;
}
