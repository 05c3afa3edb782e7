/*
 * Keeps the logger in a function-local static, so its construction is thread-safe and callers
 * share one object.
 */
#include "analytics/bridge/AnalyticsLog.h"

namespace analytics {

const logging::QvLogger& AnalyticsLog() {
  static const logging::QvLogger logger = logging::QvLogger::GetInstance("Tallimo: ");
  return logger;
}

}  // namespace analytics
