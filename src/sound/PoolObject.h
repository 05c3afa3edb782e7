// One entry of the sound pool's template list: a sound-player template (its name is the pool key)
// and how many copies the pool makes in advance.
#pragma once

namespace engine {
class GameObject;
}

namespace sound {

struct PoolObject {
  engine::GameObject* templateObject = nullptr;  // "template" in scene files
  int initCount = 0;
};

}  // namespace sound
