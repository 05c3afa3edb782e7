// The localization's member of the state dump:
//   "words": {"language": CODE}   the language the game's words are shown in
#pragma once

namespace app {

void RegisterLocalizationDump();

}  // namespace app
