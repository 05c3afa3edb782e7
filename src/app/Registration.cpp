/*
 * Calls the registration functions of the engine, puzzle, shell and other modules in one fixed
 * sequence, together with those for the application's own script commands and dump members.
 * Runtime::Start runs it before it creates the engine, so nothing called here can rely on one
 * being there. The commands and members that need the presentation layer are not in this list;
 * AttachPresentation adds its commands later in the same start-up.
 */
#include "app/Registration.h"

#include "ads/AdsTypes.h"
#include "analytics/AnalyticsTypes.h"
#include "app/AnalyticsDump.h"
#include "app/AdsDump.h"
#include "app/FlowDump.h"
#include "app/ConfigDump.h"
#include "app/ConsoleDump.h"
#include "app/ContentDump.h"
#include "app/DeviceDump.h"
#include "app/DisplayMode.h"
#include "app/Dump.h"
#include "app/FlowCommands.h"
#include "app/LocalizationDump.h"
#include "app/NativeServices.h"
#include "app/PluginsDump.h"
#include "app/ProgressDump.h"
#include "app/PuzzleCommands.h"
#include "app/Script.h"
#include "app/ShellDump.h"
#include "app/SolveCommand.h"
#include "app/SoundDump.h"
#include "config/ConfigTypes.h"
#include "content/ContentTypes.h"
#include "engine/core/Animator.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/RegisterUi.h"
#include "localization/LocalizationTypes.h"
#include "logging/LogPanelTypes.h"
#include "logging/LoggingTypes.h"
#include "puzzle/ProgressTypes.h"
#include "puzzle/PuzzleTypes.h"
#include "shell/DeviceTypes.h"
#include "shell/LoaderTypes.h"
#include "shell/ShellTypes.h"
#include "sound/SoundTypes.h"

namespace app {

// Each module's registration function is called from here, lowest layer first.
void RegisterAllTypes() {
  engine::RegisterRenderTypes();
  engine::ui::RegisterUiTypes();
  engine::RegisterAnimator();
  puzzle::RegisterPuzzleTypes();
  puzzle::RegisterProgressTypes();
  // Runtime later parses the script against these same global tables and passes the dump providers
  // to the script runner, so an entry has to be in the global tables to be of use to a script.
  // Functions called without arguments, such as RegisterPluginsDump, reach the global table
  // themselves.
  RegisterPuzzleCommands(ScriptCommands::Global(), DumpProviders::Global());
  localization::RegisterLocalizationTypes();
  shell::RegisterShellTypes();
  sound::RegisterSoundTypes();
  config::RegisterConfigTypes();
  RegisterShellDump();
  RegisterSoundDump();
  RegisterNativeCommands();
  RegisterDisplayDump();
  RegisterLocalizationDump();
  RegisterProgressDump();
  RegisterConfigDump();
  logging::RegisterLoggingTypes();
  shell::RegisterLoaderTypes();
  RegisterConsoleDump();
  RegisterPluginsDump();
  RegisterSolveCommand(ScriptCommands::Global());
  RegisterFlowCommands(ScriptCommands::Global());
  content::RegisterContentTypes();
  RegisterContentDump();
  RegisterContentCommands(ScriptCommands::Global());
  ads::RegisterAdsTypes();
  RegisterAdsDump();
  RegisterFlowDump();
  shell::RegisterDeviceTypes();
  logging::RegisterLogPanelTypes();
  RegisterDeviceDump();
  analytics::RegisterAnalyticsTypes();
  RegisterAnalyticsDump();
}

}  // namespace app
