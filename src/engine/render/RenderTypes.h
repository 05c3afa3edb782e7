// Registers the drawing components (Camera, MeshRenderer) for scene files.
//
//   MeshRenderer: "mesh" (a built-in mesh name: "triangle", "quad"), "material", "sortingOrder"
//   Camera: "orthographicSize", "depth", "cullingMask" (bit k draws layer k; all by default),
//           "viewport" ([x, y, w, h] normalized), "clear" (None | SolidColor), "background"
#pragma once

namespace engine {

void RegisterRenderTypes();

}  // namespace engine
