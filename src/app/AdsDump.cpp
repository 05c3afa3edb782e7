/*
 * Registers a provider that writes the advertising layer's current state as one JSON object.
 * Nothing is read at registration: the lambda captures nothing and looks up the static fields, the
 * manager, the audio system and the no-internet window on each call. Objects that may be absent
 * are tested before use, so a dump also works without them.
 */
#include "app/AdsDump.h"

#include "ads/Internet.h"
#include "ads/PauseController.h"
#include "ads/QvEvents.h"
#include "app/Dump.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace app {

void RegisterAdsDump() {
  DumpProviders::Global().Add("ads", [](engine::Engine& engine, rapidjson::Value& out,
                                        rapidjson::Document::AllocatorType& allocator) {
    using ads::QvEvents;
    out.SetObject();
    const QvEvents* q = QvEvents::Instance.get();
    const std::string level = q ? q->currentLevel : std::string();
    out.AddMember("isInit", QvEvents::isInit, allocator);
    // The local level ends with this call, so the allocator overload is used to copy its
    // characters into the document; a stored pointer would dangle.
    out.AddMember("currentLevel", rapidjson::Value(level.c_str(), static_cast<rapidjson::SizeType>(level.size()), allocator),
                  allocator);
    out.AddMember("ListenerReady", QvEvents::ListenerReady, allocator);
    out.AddMember("shown", QvEvents::shown, allocator);
    out.AddMember("firstShow", QvEvents::firstShow, allocator);
    out.AddMember("indexStatus", QvEvents::indexStatus, allocator);
    out.AddMember("isInternet", ads::InternetChecker::isInternet, allocator);
    out.AddMember("needToPause", ads::PauseController::needToPause, allocator);
    out.AddMember("previousTimeScale", double(ads::PauseController::previousTimeScale), allocator);
    // The engine's global audio pause, which the pause controller holds during an interstitial.
    const auto* audio = engine.GetSystem<engine::AudioSystem>();
    // Without an audio system this reports false, the same as for one that is not paused.
    out.AddMember("audioPaused", audio && audio->paused(), allocator);
    const auto* window = ads::InternetCheckerMessageManager::Instance(engine);
    out.AddMember("noInternetShown", window && window->isShowMessage, allocator);
  });
}

}  // namespace app
