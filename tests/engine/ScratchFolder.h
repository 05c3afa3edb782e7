// A fresh folder from mkdtemp for one test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace enginetest {

class ScratchFolder {
 public:
  ScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // An unset TMPDIR and an empty one both fall back to /tmp; an empty value used as it is would
    // put the folder directly under the filesystem root.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/isopaint-test-XXXXXX";
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and pattern holds
    // the real name only after the call.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    // The error_code form reports a failed removal through ec instead of throwing, which in a
    // destructor would end the test program.
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the same folder a second time, or while the other object still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& rel) const { return path_ / rel; }

  // Writes `bytes` to `rel`, creating the folders on the way.
  std::filesystem::path Write(const std::string& rel, std::string_view bytes) const {
    return WriteFile(path_ / rel, bytes);
  }

  static std::filesystem::path WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes can be read once
    // the function returns. Binary mode and the explicit size keep line ends and NULs unchanged.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }

  static std::string Read(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path path_;
};

}  // namespace enginetest
