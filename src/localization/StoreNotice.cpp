/*
 * Turns the state of the preferences store into a timed notice on a panel. Start handles a store
 * that cannot save, the writeFailed event handles later failures, and both go through Show, which
 * sets the deadline Update checks. The static announcedUntil_ carries the first kind's deadline
 * across scenes.
 */
#include "localization/StoreNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "localization/LabelWordSelector.h"

namespace localization {

void StoreNotice::Start() {
  Hide();
  engine::Prefs& prefs = engine().prefs();
  connection_ = prefs.writeFailed.Connect([this](const std::string&) {
    if (engine().prefs().CanSave()) Show("progress_not_saved");
  });
  subscribed_ = true;
  const double now = engine().time().realtimeSinceStartup;
  if (!prefs.CanSave() && announcedUntil_ < 0) {
    announcedUntil_ = now + seconds;
    Show("progress_read_only");
  } else if (!prefs.CanSave() && now < announcedUntil_) {
    // Announced in the scene before, a moment ago: the same notice stays up for its time.
    Show("progress_read_only");
    // Show has just granted a full period; a notice due to end at 5 and shown again at 3 must
    // still end at 5, not 8.
    until_ = announcedUntil_;
  }
}

void StoreNotice::Update() {
  if (!shownKey.empty() && engine().time().realtimeSinceStartup >= until_) Hide();
}

void StoreNotice::OnDestroy() {
  if (subscribed_) engine().prefs().writeFailed.Disconnect(connection_);
  subscribed_ = false;
}

void StoreNotice::Show(const std::string& key) {
  shownKey = key;
  until_ = engine().time().realtimeSinceStartup + seconds;
  if (label) label->SetKey(key);
  if (panel) panel->SetActive(true);
}

void StoreNotice::Hide() {
  shownKey.clear();
  if (panel) panel->SetActive(false);
}

}  // namespace localization
