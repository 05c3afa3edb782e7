// StoreNotice: tells the player, in their language, when progress cannot be kept.
//
//   panel      shown while a notice is up (its label carries a LabelWordSelector)
//   label      the word selector on the panel's text
//   seconds    how long a notice stays up, in real time (default 5)
//   shownKey   the word key on screen now, or "" (for state dumps)
//
// A store that cannot save at all (read-only, or only in memory) is announced once per process,
// with "progress_read_only", in whichever scene comes first (a scene change while it is up
// keeps it up for the rest of its time). A write that fails on a store that
// can otherwise save (a full disk: the value is kept and retried) shows "progress_not_saved" each
// time it happens, so a win that was not stored never passes for one.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace localization {

class LabelWordSelector;

class StoreNotice : public engine::Component {
 public:
  engine::GameObject* panel = nullptr;
  LabelWordSelector* label = nullptr;
  float seconds = 5;
  std::string shownKey;

  static void ResetProcessState() { announcedUntil_ = -1; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Show(const std::string& key);
  void Hide();

  static inline double announcedUntil_ = -1;  // when the once-a-run notice ends; -1: not yet shown
  double until_ = 0;
  bool subscribed_ = false;
  engine::Event<const std::string&>::Connection connection_ = 0;
};

}  // namespace localization
