// The bonus pack's loading screen in every language, through the real runtime: each caption shows
// its language's word at a size that fits its box (best fit stays above its floor, where text
// would be clipped).
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/LocalHttpServer.h"
#include "engine/ScratchFolder.h"
#include "engine/ui/Text.h"
#include "localization/LabelWordSelector.h"
#include "localization/Words.h"

namespace {

const char* const kLanguages[] = {"EN", "DE", "IT", "ES", "PT", "PL", "FR", "ZH", "JA", "RU", "KO", "TR", "DA", "NB"};

}  // namespace

TEST(ContentLoadingScreen, EveryCaptionShowsItsLanguagesWordAndFits) {
  std::map<std::string, std::string> english;
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    enginetest::ScratchFolder work;
    app::Options options;
    options.headless = true;
    options.dataDir = (work / "data").string();
    options.cacheDir = (work / "cache").string();
    options.assetsDir = ISOPAINT_SOURCE_ASSETS;
    options.language = language;
    // A server that never answers keeps the screen up for as long as the play looks at it.
    enginetest::LocalHttpServer server([](const std::string&) { return std::nullopt; });
    ASSERT_TRUE(server.running());
    options.assetBundles = server.Url("/Linux");
    // The language is chosen at boot; the loading screen comes after it, as in a real start.
    options.script =
        work.Write("play.script", "pref tutorialComplete 1\nframes 40\nexpect scene.name Menu\nscene ContentLoading\nframes 2\n")
            .string();
    std::ostringstream out, err;
    app::Runtime runtime(options, out, err);
    ASSERT_EQ(runtime.Start(), 0) << err.str();
    ASSERT_EQ(runtime.Loop(), 0) << err.str();
    engine::Engine& e = runtime.engine();
    ASSERT_EQ(e.activeScene().name, "ContentLoading");
    for (const char* path : {"Canvas/Title", "Canvas/Loading", "Canvas/Speed/Caption", "Canvas/Time/Caption"}) {
      SCOPED_TRACE(path);
      engine::GameObject* o = e.FindPath(path);
      ASSERT_NE(o, nullptr);
      auto* text = o->GetComponent<engine::ui::Text>();
      auto* selector = o->GetComponent<localization::LabelWordSelector>();
      ASSERT_TRUE(text && selector);
      EXPECT_EQ(text->text, localization::Words::GetWords(selector->key));
      EXPECT_FALSE(text->text.empty());
      EXPECT_GT(text->shownFontSize(), text->minFontSize) << "\"" << text->text << "\" is clipped";
      if (std::string(language) == "EN") {
        english[path] = text->text;
      } else {
        EXPECT_NE(text->text, english[path]) << "not translated";
      }
    }
  }
}
