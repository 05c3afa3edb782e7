// Registers the analytics components (EventManager with its settings and operations) with the
// component registry, and resets the module between runs in one process.
#pragma once

namespace analytics {

void RegisterAnalyticsTypes();
void ResetAnalyticsProcess();

}  // namespace analytics
