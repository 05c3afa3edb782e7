// The analytics module's logger (prefix "Tallimo: "), made on first use; the bridge's debug lines
// and failures go through it, as the event manager's lines will.
#pragma once

#include "logging/QvLogger.h"

namespace analytics {

const logging::QvLogger& AnalyticsLog();

}  // namespace analytics
