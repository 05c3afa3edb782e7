/*
 * Turns one level into a PNG within a single engine frame. The command line is checked first, then
 * the level text is read and validated, and only after that is an engine created and the preview
 * scene loaded. The scene's generator builds the figure, its container is sized to the block, and
 * the camera is fitted to that container before the renderer is added and stepped. Failures return
 * early with a message on stderr.
 */
#include "app/LevelRender.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>
#include <optional>

#include "app/Registration.h"
#include "engine/render/Camera.h"
#include "engine/core/DataFolders.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/render/Render.h"
#include "engine/render/RenderBackend.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/Layout.h"
#include "puzzle/FaceMaterials.h"
#include "puzzle/FigureText.h"
#include "puzzle/GridPreviewGeneration.h"
#include "puzzle/LoadFigure.h"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr float kPixelsPerUnit = 96;
constexpr float kMargin = 0.5f;  // world units around the block
constexpr int kMaxSide = 8192;   // pixels: a figure larger than this is refused, not allocated

// Nine digits at most keep the value at or below 999999999, which fits an int, so stoi cannot
// throw. "007" gives 7; "-1" and "level5" give nullopt and are then taken as file names.
std::optional<int> LevelNumber(const std::string& arg) {
  if (arg.empty() || arg.size() > 9 || !std::all_of(arg.begin(), arg.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  return std::stoi(arg);
}

// Digits alone mean a bundled level, so a file named "12" has to be given as "./12". `label` is
// set before anything can fail, which lets the caller name the level in its message; `error` is
// set whenever the result is nullopt.
std::optional<std::string> ReadLevel(const std::string& arg, const fs::path& assets, std::string& label, std::string& error) {
  if (const auto number = LevelNumber(arg)) {
    label = puzzle::LoadFigure::ResourceName(*number);
    engine::ResourceError resourceError;
    auto text = engine::Resources(engine::ResourcesRoot(assets)).LoadText(label, &resourceError);
    if (!text) error = resourceError.message;
    return text;
  }
  label = arg;
  std::error_code ec;
  if (!fs::is_regular_file(arg, ec)) {
    error = "no such file";
    return std::nullopt;
  }
  auto text = engine::ReadWholeFile(arg);
  if (!text) {
    error = "cannot be read";
    return std::nullopt;
  }
  // Drops a UTF-8 byte order mark, which would otherwise reach the level parser as the first
  // characters of the figure.
  if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  return text;
}

int Usage(const std::string& why) {
  std::cerr << "isopaint level render: " << why << "\nusage: isopaint level render FILE|NUMBER --png OUT\n";
  return 2;
}

}  // namespace

int RunLevelRender(const std::vector<std::string>& args, const Options& options) {
  std::string level, out;
  for (std::size_t k = 0; k < args.size(); ++k) {
    // The word after --png is taken as it is, even when it starts with dashes, and a second --png
    // replaces the first.
    if (args[k] == "--png") {
      if (k + 1 >= args.size()) return Usage("--png needs a file name");
      out = args[++k];
    } else if (level.empty()) {
      level = args[k];
    } else {
      return Usage("unexpected \"" + args[k] + "\"");
    }
  }
  if (level.empty() || out.empty()) return Usage("missing arguments");

  std::string error;
  const auto assets = engine::FindAssetsFolder(options.assetsDir, &error);
  if (!assets) {
    std::cerr << "isopaint level render: " << error << "\n";
    return 1;
  }
  // "0" and "000" count as numbers too, so they are refused here as a bad command line before
  // ReadLevel looks for such a resource.
  if (const auto number = LevelNumber(level); number && *number < 1) {
    std::cerr << "isopaint level render: " << level << ": levels are numbered from 1, as on the menu\n";
    return 2;
  }
  std::string label;
  const auto text = ReadLevel(level, *assets, label, error);
  if (!text) {
    std::cerr << "isopaint level render: " << label << ": " << error << "\n";
    return 1;
  }
  const puzzle::LevelText parsed = puzzle::ReadLevelText(*text);
  if (parsed.status == puzzle::LevelText::Status::Malformed) {
    std::cerr << "isopaint level render: " << label << " is malformed: " << parsed.error << "\n";
    return 1;
  }
  if (parsed.entries.empty()) {
    std::cerr << "isopaint level render: " << label << " has no figure\n";
    return 1;
  }
  // A picture of a level the game could never be won on would pass for a good one.
  if (const auto faults = puzzle::CheckLevelText(*text); !faults.empty()) {
    std::cerr << "isopaint level render: " << label << " fails level check:";
    // A fault with a negative index is printed without an entry number.
    for (const auto& f : faults) std::cerr << (f.index >= 0 ? " entry " + std::to_string(f.index) + ":" : std::string()) << " " << f.message << ";";
    std::cerr << "\n";
    return 1;
  }

  RegisterAllTypes();
  engine::Engine engine;
  const engine::SceneEntry entry{"LevelPreview", (engine::ScenesFolder(*assets) / "LevelPreview.json").string(), {}};
  if (!engine::LoadSceneFile(engine, entry)) {
    std::cerr << "isopaint level render: " << entry.file << " cannot be loaded\n";
    return 1;
  }
  auto* generator = engine.FindObjectOfType<puzzle::GridPreviewGeneration>();
  auto* loader = engine.FindObjectOfType<puzzle::LoadFigure>();
  auto* camera = engine.FindObjectOfType<engine::Camera>();
  // The first grid slot is dereferenced below, so an empty list and a null slot are both refused
  // here.
  if (!generator || !loader || !camera || generator->grid.empty() || !generator->grid[0]) {
    std::cerr << "isopaint level render: " << entry.file << " needs a GridPreviewGeneration with a container, a LoadFigure and a Camera\n";
    return 1;
  }
  // The materials come from the scene's LoadFigure, so the picture follows whatever the scene file
  // sets there.
  const puzzle::FaceMaterials faces{loader->topMaterial, loader->leftMaterial, loader->rightMaterial, loader->clearMaterial};
  puzzle::TriangleList figure;
  for (const auto& e : parsed.entries) figure.emplace_back(e.i, e.j, e.direction, faces.Of(e.face));
  // The generator's line and column counts are read only after this call, once the figure has been
  // handed over.
  generator->Create(figure);

  // The container takes exactly the block; the camera looks at its centre.
  engine::GameObject* container = generator->grid[0];
  const auto* layout = container->GetComponent<engine::ui::GridLayout>();
  // Without a GridLayout the cell has the measures of an equilateral triangle of side 1: its
  // height, about 0.866, across and half a side, 0.5, down.
  const engine::Vec2 cell = layout ? layout->cellSize : engine::Vec2{std::sqrt(3.f) / 2, 0.5f};
  // The 2 adds the border cell at both ends. With the fallback cell, 4 columns and 3 lines give a
  // block of 6 x 0.866 = 5.196 by 5 x 0.5 = 2.5 units.
  const engine::Vec2 block{float(generator->countColumn + 2) * cell.x, float(generator->countLine + 2) * cell.y};
  if (auto* rt = container->rect()) rt->sizeDelta = block;
  // Has to follow the new size, so that the cells are laid out within it, and precede the reading
  // of the container's position for the camera.
  engine::ui::ResolveLayout(*container);
  // Triangles reach half a cell above the top line and below the bottom one.
  const engine::Vec2 view{block.x + 2 * kMargin, block.y + cell.y + 2 * kMargin};
  // Rounded up so that no part of the view is lost. The 5.196 by 2.5 block above gives a view of
  // 6.196 by 4 units, hence 595 x 384 pixels.
  const int width = int(std::ceil(view.x * kPixelsPerUnit)), height = int(std::ceil(view.y * kPixelsPerUnit));
  if (width > kMaxSide || height > kMaxSide) {
    std::cerr << "isopaint level render: " << label << ": the figure is too large to draw (" << width << " x " << height << ")\n";
    return 1;
  }
  camera->gameObject().transform.localPosition = {container->WorldPosition().x, container->WorldPosition().y, 0};
  // Half the view height: 4 units give 2. The target was sized from the same view, so its
  // proportions match to within a pixel.
  camera->orthographicSize = view.y / 2;

  auto backend = engine::CreateHeadlessBackend(width, height, &error);
  if (!backend) {
    std::cerr << "isopaint level render: no offscreen target: " << error << "\n";
    return 1;
  }
  engine::RendererSettings settings;
  settings.canvasSize = {float(width), float(height)};
  // The engine takes ownership, and `renderer` is a borrowed pointer that must not outlive it. The
  // step below has to come before the screenshot, as it runs the one frame in which the figure is
  // drawn.
  auto* renderer = engine.AddSystem(std::make_unique<engine::Renderer>(std::move(backend), settings));
  engine.Step();
  if (!renderer->Screenshot(out, &error)) {
    std::cerr << "isopaint level render: " << out << ": " << error << "\n";
    return 1;
  }
  std::cout << out << ": " << label << ", " << generator->countLine << " x " << generator->countColumn << " figure, "
            << width << " x " << height << " pixels\n";
  return 0;
}

}  // namespace app
