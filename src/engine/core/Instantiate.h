// Template copies.
//
//   Instantiate(templ, parent)   copies the tree under `templ` as a child of `parent` (a root when null)
//
// The copy carries names, active flags, layers, transforms, rectangles and every component of a
// registered type with its registered fields. References that point inside the copied tree
// (objects, components, in lists too) point at the copy; references outside are kept. The events
// wired by the scene file (or by an earlier copy) are wired again on the copy, remapped the same
// way. The copy's root is active when the template's root is active in itself: templates sit under
// an inactive hidden root, which the copy does not inherit. The copy's components wake once the
// whole copy is built. A component of an unregistered type is left out with an error line.
#pragma once

namespace engine {

class GameObject;

GameObject* Instantiate(const GameObject& templ, GameObject* parent = nullptr);

}  // namespace engine
