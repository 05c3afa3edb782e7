// SaveProgress: marks the won level as completed: "level_ready_" + number := 1 in the prefs store,
// which opens the next item on the level list.
//
//   Save()   connected to the win state's winEvent and completeGameEvent. The number is the
//            selection state's; a level scene opened without one (straight from the command line)
//            uses its LevelRun's number, and with neither nothing is stored.
#pragma once

#include "engine/core/Object.h"

namespace puzzle {

class SaveProgress : public engine::Component {
 public:
  void Save();
};

}  // namespace puzzle
