// Content packages: the same bytes read as a package's info.json and unpacked as its zip archive.
// Neither reader crashes; an archive that unpacks keeps every file inside its folder, within the
// byte bound, and one that is refused leaves nothing behind.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzText.h"
#include "content/CustomResourcesManagerAssetBundles.h"
#include "engine/core/ContentPackage.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Work() {
  static const fs::path work = [] {
    std::string pattern = (fs::temp_directory_path() / "isopaint-fuzz-package-XXXXXX").string();
    return fs::path(::mkdtemp(pattern.data()) ? pattern : "/tmp");
  }();
  return work;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  content::CustomResourcesManagerAssetBundles description;
  description.ReadDescription(std::string(fuzz::Text(data, size)));
  FUZZ_CHECK(description.size >= 0);

  const fs::path zip = Work() / "package", out = Work() / "out";
  std::ofstream(zip, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  const engine::PackageLimits limits{.maxTotalBytes = 1u << 20, .maxEntries = 200};
  const engine::PackageContents got = engine::ExtractPackage(zip, out, limits);
  if (!got.ok) {
    FUZZ_CHECK(!fs::exists(out));
  } else {
    FUZZ_CHECK(got.totalBytes <= limits.maxTotalBytes);
    for (const std::string& entry : got.entries) FUZZ_CHECK(engine::CheckPackageEntryName(entry).empty());
    for (const auto& file : fs::recursive_directory_iterator(out)) {
      const std::string relative = fs::relative(file.path(), out).string();
      FUZZ_CHECK(!relative.starts_with(".."));
      FUZZ_CHECK(!file.is_symlink());
    }
  }
  std::error_code ec;
  fs::remove_all(out, ec);
  // Nothing but the input file may stand in the work folder: no entry escaped beside `out`.
  std::size_t left = 0;
  for (const auto& item : fs::directory_iterator(Work())) left += item.path() != zip;
  FUZZ_CHECK(left == 0);
  return 0;
}
