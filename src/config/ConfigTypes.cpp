/*
 * Registers five component types under text names, together with the fields the registry may reach
 * by name. The names are spelled apart from the member pointers, so renaming a C++ member does not
 * change its registered name.
 */
#include "config/ConfigTypes.h"

#include "config/CustomQualitySetup.h"
#include "config/ParserTweeker.h"
#include "config/QvParseJsonConfig.h"
#include "config/StartParser.h"
#include "config/WebParseJsonConfig.h"
#include "engine/core/Registry.h"

namespace config {

void RegisterConfigTypes() {
  using namespace ConfigsParser;
  auto& r = engine::Registry::Instance();
  // The empty builder registers the type with no fields.
  r.Register<WebParseJsonConfig>("WebParseJsonConfig", [](engine::TypeBuilder<WebParseJsonConfig>&) {});
  r.Register<QvConfigsParser::QvParseJsonConfig>("QvParseJsonConfig",
                                                 [](engine::TypeBuilder<QvConfigsParser::QvParseJsonConfig>&) {});
  r.Register<CustomQualitySetup>("CustomQualitySetup", [](engine::TypeBuilder<CustomQualitySetup>& t) {
    // The preset list is not registered as a field: ApplyPresets fills it at run time.
    t.Field("CustomMode", &CustomQualitySetup::CustomMode);
    t.Field("testInfo", &CustomQualitySetup::testInfo);
  });
  r.Register<ParserTweeker>("ParserTweeker", [](engine::TypeBuilder<ParserTweeker>& t) {
    // These are the component's own fields; its Publish copies them into the static `current`.
    t.Field("shallUseDebug", &ParserTweeker::shallUseDebug);
    t.Field("shallDestroy", &ParserTweeker::shallDestroy);
    t.Field("timeToDestroy", &ParserTweeker::timeToDestroy);
  });
  r.Register<StartParser>("StartParser", [](engine::TypeBuilder<StartParser>& t) {
    t.Field("automaticlyLoadNextScene", &StartParser::automaticlyLoadNextScene);
    t.Field("parsingIsFinished", &StartParser::parsingIsFinished);
  });
}

}  // namespace config
