// The versioned download cache: content packages kept on disk by address and version.
//
//   DownloadCache cache(DownloadCache::DefaultRoot());   $XDG_CACHE_HOME/isopaint, else ~/.cache/isopaint
//   cache.Check(address, version)     is that version of that address stored (error: the cache is unreadable)
//   PackageDownload d(cache, {address, version, checksum}); ... d.Poll() once a frame ... d.done()
//
// Layout: <root>/<key>/address holds the address; <root>/<key>/<version>/ holds "package" (the
// verified archive), "content/" (its files unpacked) and "scenes" (its scene entries, one a line,
// in archive order). <key> is a hash of the address.
//
// A download goes to a temporary name in <key>/, is verified (CRC-32 when a checksum is given),
// unpacked into a temporary folder beside it, and only then renamed to <key>/<version>: a killed
// process or a dropped connection leaves only temporaries, which the next fetch of that address
// removes, never a version that Check trusts. A stored version is verified again when it is taken
// from the cache. Storing a version removes the other versions of the same address; other
// addresses are never touched.
//
// Untrusted answers: a package with no checksum is refused from a remote address (http, https) and
// taken with a warning from a local one (file://); wrong checksums, truncated or failed transfers
// and bad archives (see ContentPackage.h) are refused, and nothing of them stays in the cache.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ContentPackage.h"
#include "engine/core/WebRequest.h"

namespace engine {

// The folder from the given values (a null, empty or relative XDG_CACHE_HOME counts as unset).
std::filesystem::path UserCacheFolderFrom(const char* xdgCacheHome, const char* home);

// zlib's CRC-32 of a whole file; nullopt when it cannot be read.
std::optional<std::uint32_t> FileCrc32(const std::filesystem::path& file);

class DownloadCache {
 public:
  explicit DownloadCache(std::filesystem::path root) : root_(std::move(root)) {}
  static std::filesystem::path DefaultRoot();  // empty when neither variable gives a folder

  const std::filesystem::path& root() const { return root_; }

  struct CheckResult {
    bool cached = false;
    std::string error;  // the cache could not be read: neither trust it nor clear it
  };
  CheckResult Check(const std::string& address, int version) const;

  std::filesystem::path AddressFolder(const std::string& address) const;
  std::filesystem::path VersionFolder(const std::string& address, int version) const;

  // Removes every version but `keep` of this address, and its temporaries. Errors are returned
  // ("" when all went).
  std::string RemoveOtherVersions(const std::string& address, int keep) const;

 private:
  std::filesystem::path root_;
};

struct PackageRequest {
  std::string address;     // file://, http:// or https://
  int version = 1;
  std::uint32_t checksum = 0;  // 0: not verified (refused for a remote address)
  WebRequestOptions transfer{.timeoutSeconds = 0, .maxBytes = std::size_t{512} << 20};
  PackageLimits limits;
};

class PackageDownload {
 public:
  enum class State { Downloading, Done, Failed };

  // Takes the stored version when it is there and sound, else starts the transfer.
  PackageDownload(const DownloadCache& cache, PackageRequest request);
  ~PackageDownload();
  PackageDownload(const PackageDownload&) = delete;
  PackageDownload& operator=(const PackageDownload&) = delete;

  // Once a frame: when the transfer has ended, verifies, unpacks and stores it.
  void Poll();

  State state() const { return state_; }
  bool done() const { return state_ != State::Downloading; }
  bool fromCache() const { return fromCache_; }
  bool downloading() const { return request_.valid() && state_ == State::Downloading; }
  float progress() const;  // 1 once done well; the transfer's progress before that
  std::uint64_t bytesReceived() const { return request_.valid() ? request_.bytesReceived() : 0; }

  const std::string& error() const { return error_; }      // set when Failed
  const std::string& warning() const { return warning_; }  // an unverified local package
  const std::string& cleanupError() const { return cleanupError_; }  // old versions that would not go
  const std::filesystem::path& contentFolder() const { return content_; }  // set when Done
  const std::vector<std::string>& scenes() const { return scenes_; }       // scene entries, archive order

 private:
  bool TakeFromCache();
  void Finish();
  void Fail(std::string error);

  const DownloadCache& cache_;
  PackageRequest req_;
  WebRequest request_;
  std::filesystem::path partFile_, tempFolder_;
  State state_ = State::Downloading;
  bool fromCache_ = false;
  std::string error_, warning_, cleanupError_;
  std::filesystem::path content_;
  std::vector<std::string> scenes_;
};

}  // namespace engine
