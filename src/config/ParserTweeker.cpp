/*
 * Passes the start parser's messages to the engine log, checking the published switch on each
 * Debug call.
 */
#include "config/ParserTweeker.h"

#include "engine/core/Log.h"

namespace config::ConfigsParser {

void ParserTweeker::Debug(std::string_view line) {
  if (current.shallUseDebug) engine::LogInfo(line);
}

void ParserTweeker::Error(std::string_view line) { engine::LogError(line); }

}  // namespace config::ConfigsParser
