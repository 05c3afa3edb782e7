/*
 * Looks the scene up by name at Start and again in Open, so Open does nothing for an unregistered
 * name.
 */
#include "content/ContentSceneLink.h"

#include "engine/core/Engine.h"

namespace content {

void ContentSceneLink::Start() {
  if (engine().SceneIndex(sceneName) < 0) gameObject().SetActive(false);
}

void ContentSceneLink::Open() {
  if (engine().SceneIndex(sceneName) >= 0) engine().LoadScene(sceneName);
}

}  // namespace content
