#include "puzzle/CreateCurrentFigure.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace puzzle {

IPreviewGenerator* CreateCurrentFigure::Generator() const {
  auto* generator = dynamic_cast<IPreviewGenerator*>(gridPreviewGeneration.get());
  if (!generator && gridPreviewGeneration)
    engine::LogError("CreateCurrentFigure: gridPreviewGeneration is not a preview generator");
  return generator;
}

void CreateCurrentFigure::Clear() {
  IPreviewGenerator* generator = Generator();
  if (!generator) return;
  for (engine::GameObject* container : generator->PreviewContainers()) {
    if (!container) continue;
    // A copy: detaching changes the list. Detached at once, so a Create in the same frame finds
    // the containers empty although destruction waits for the end of the frame; deactivated
    // first, so that leaving an inactive container does not wake the doomed cell.
    const std::vector<engine::GameObject*> children = container->children();
    for (engine::GameObject* child : children) {
      child->SetActive(false);
      child->SetParent(nullptr);
      engine().Destroy(child);
    }
  }
}

void CreateCurrentFigure::Create() {
  Clear();
  IPreviewGenerator* generator = Generator();
  FigureToMatrix* source = figureToaMatrix.get();
  if (!generator || !source) return;
  const TriangleList figure = source->GetMatrixFigure();
  if (!figure.empty()) generator->Create(figure);
}

}  // namespace puzzle
