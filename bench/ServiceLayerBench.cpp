// The cost of one QvLogger line with the console hidden and shown (a line must never show in a
// frame: under 2 us hidden), and of reading each shipped configuration file.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "config/QvParseJsonConfig.h"
#include "logging/ConsoleLogs.h"
#include "logging/QvLogger.h"

namespace {

namespace qv = config::QvConfigsParser;

// Reads the whole file in binary mode, so the size of the returned text is the file's byte count,
// which the parse benchmarks multiply into their throughput. A file that cannot be opened comes
// back as an empty string.
std::string Shipped(const char* name) {
  std::ifstream in(std::string(ISOPAINT_SOURCE_ASSETS) + "/data/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void BM_QvLoggerLine(benchmark::State& state) {
  const bool visible = state.range(0) != 0;
  // Arg(0) runs with no subscription and Arg(1) with one. Subscribing before the loop keeps it out
  // of the timed part, and the unsubscribe and drop after it keep one run's handler from carrying
  // over into the next.
  if (visible) logging::QvLogger::SubscribeHandleLog();
  const auto logger = logging::QvLogger::GetInstance("QvEvents:");
  for (auto _ : state) logger.Log("interstitial shown, next one in 60 seconds");
  logging::QvLogger::UnsubscribeHandleLog();
  logging::ConsoleLogs::Drop();
  state.SetLabel(visible ? "console visible" : "console hidden");
}
BENCHMARK(BM_QvLoggerLine)->Arg(0)->Arg(1);

void BM_ParseProjectFile(benchmark::State& state) {
  const std::string text = Shipped("qv_project.txt");
  for (auto _ : state) {
    // A fresh store for each pass, so no pass parses into one already filled; building and
    // destroying it counts in the time.
    qv::QvProjectInfoInside store;
    benchmark::DoNotOptimize(qv::QvParseJsonConfig::parseProjectInfo(text, store));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseProjectFile);

void BM_ParseBuildFile(benchmark::State& state) {
  const std::string text = Shipped("qv_builds.txt");
  for (auto _ : state) {
    qv::QvBuildParamsInside store;
    benchmark::DoNotOptimize(qv::QvParseJsonConfig::parseBuildParams(text, store));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseBuildFile);

}  // namespace
