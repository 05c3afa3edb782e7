/*
 * Holds one shared logger and one replaceable screen callback, with a mutex guarding the
 * callback's replacement and reading.
 */
#include "ads/bridge/BridgeSupport.h"

#include <mutex>

namespace ads {

namespace {

std::mutex gScreenMutex;

std::function<ScreenInfo()>& Source() {
  static std::function<ScreenInfo()> source;
  return source;
}

}  // namespace

const logging::QvLogger& EventsLog() {
  static const logging::QvLogger logger = logging::QvLogger::GetInstance("QvEvents: ");
  return logger;
}

void SetScreenSource(std::function<ScreenInfo()> source) {
  std::lock_guard lock(gScreenMutex);
  Source() = std::move(source);
}

ScreenInfo CurrentScreen() {
  std::function<ScreenInfo()> source;
  {
    // Only the copy is made under the lock, so a source that itself calls SetScreenSource does not
    // deadlock.
    std::lock_guard lock(gScreenMutex);
    source = Source();
  }
  return source ? source() : ScreenInfo{};
}

}  // namespace ads
