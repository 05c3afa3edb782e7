// The content package over loopback HTTP: a 20 MB package downloaded to a file and its CRC-32
// verified through the engine's web request (what the downloader does before it unpacks), against
// libcurl writing the same file and zlib's crc32 over it; and the whole store (download, verify,
// unpack, rename) for the record. Bytes per second are reported, so the ratio reads at a glance.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <zlib.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/LocalHttpServer.h"
#include "engine/ZipFixture.h"
#include "engine/core/DownloadCache.h"
#include "engine/core/WebRequest.h"

namespace {

namespace fs = std::filesystem;
using enginetest::LocalHttpServer;

constexpr std::size_t kSize = 20u << 20;

// A folder from mkdtemp, removed with everything in it at the end of the run.
struct Folder {
  fs::path path;
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "isopaint-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path operator/(const std::string& rel) const { return path / rel; }
};

// A stored (incompressible) package of kSize bytes, served by a loopback server for the whole run.
struct Served {
  Folder dir;
  std::string package;
  std::uint32_t crc = 0;
  std::unique_ptr<LocalHttpServer> server;

  Served() {
    std::string filler(kSize, '\0');
    std::uint32_t x = 2463534242u;
    for (char& c : filler) {
      x ^= x << 13, x ^= x >> 17, x ^= x << 5;
      c = char(x);
    }
    enginetest::WriteZip(dir / "package", {{"scenes/Big.json", "{}"}, {"resources/filler.bin", filler}});
    std::ifstream in(dir / "package", std::ios::binary);
    package.assign(std::istreambuf_iterator<char>(in), {});
    crc = *engine::FileCrc32(dir / "package");
    server = std::make_unique<LocalHttpServer>([this](const std::string&) -> std::optional<std::string> {
      return LocalHttpServer::Response(200, package);
    });
  }
};

Served& Shared() {
  static Served served;
  return served;
}

// zlib's crc32 over a file, read in 1 MiB pieces: the reference's half of the pair.
std::uint32_t ReferenceCrc(const fs::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  std::vector<unsigned char> buffer(1u << 20);
  uLong crc = crc32(0L, Z_NULL, 0);
  for (std::size_t n; f && (n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0;)
    crc = crc32(crc, buffer.data(), static_cast<uInt>(n));
  if (f) std::fclose(f);
  return static_cast<std::uint32_t>(crc);
}

void BM_CurlToFileThenCrc32(benchmark::State& state) {
  Served& s = Shared();
  const fs::path out = s.dir / "curl.bin";
  for (auto _ : state) {
    std::FILE* f = std::fopen(out.c_str(), "wb");
    CURL* e = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, s.server->Url("/package").c_str());
    curl_easy_setopt(e, CURLOPT_WRITEDATA, f);  // curl's own fwrite
    const CURLcode code = curl_easy_perform(e);
    curl_easy_cleanup(e);
    std::fclose(f);
    if (code != CURLE_OK || ReferenceCrc(out) != s.crc) state.SkipWithError("the reference transfer failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.package.size()));
}
BENCHMARK(BM_CurlToFileThenCrc32)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WebRequestToFileThenVerify(benchmark::State& state) {
  Served& s = Shared();
  const fs::path out = s.dir / "ours.bin";
  for (auto _ : state) {
    engine::WebRequest req = engine::WebRequest::Get(s.server->Url("/package"),
                                                     {.timeoutSeconds = 0, .maxBytes = 512u << 20, .outputFile = out.string()});
    // Polled as the frame loop polls it, at 1000 frames a second.
    while (!req.done()) {
      benchmark::DoNotOptimize(req.progress());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto crc = engine::FileCrc32(out);
    if (!req.result().ok || !crc || *crc != s.crc) state.SkipWithError("the download failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.package.size()));
}
BENCHMARK(BM_WebRequestToFileThenVerify)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole store: download, verify, unpack into a fresh cache, rename into place.
void BM_PackageDownloadWhole(benchmark::State& state) {
  Served& s = Shared();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path root = s.dir / ("cache" + std::to_string(round++));
    state.ResumeTiming();
    engine::DownloadCache cache(root);
    engine::PackageDownload d(cache, {.address = s.server->Url("/package"), .version = 1, .checksum = s.crc});
    while (!d.done()) {
      d.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (d.state() != engine::PackageDownload::State::Done) state.SkipWithError(d.error().c_str());
    state.PauseTiming();
    std::error_code ec;
    fs::remove_all(root, ec);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.package.size()));
}
BENCHMARK(BM_PackageDownloadWhole)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
