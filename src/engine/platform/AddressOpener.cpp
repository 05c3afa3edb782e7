/*
 * Hands http/https addresses and local files to the desktop's xdg-open, or only records them when
 * headless. OpenAddress and OpenLocalFile first ask AddressRefusal or LocalFileRefusal for a
 * reason to refuse, then look up the engine system and call its Open. AttachAddressOpener must
 * have run before, otherwise both log a warning and return false. Started children are kept by pid
 * and collected in BeginFrame.
 */
#include "engine/AddressOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

// The cast to unsigned matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
// there and count as below 0x20. As 195 it passes.
bool HasControlCharacter(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return true;
  }
  return false;
}

// Only the text is lowered, and only A to Z, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

class AddressOpenerSystem final : public EngineSystem {
 public:
  explicit AddressOpenerSystem(bool record) : record_(record) {}
  ~AddressOpenerSystem() override { Reap(); }

  // Children that ended are collected each frame, so none stays a zombie for long.
  void BeginFrame(Engine&) override { Reap(); }

  bool Open(const std::string& target, const char* what) {
    if (record_) {
      opened_.push_back(target);
      LogInfo(std::string("opener: recorded ") + what + " \"" + target + "\" (headless)");
      return true;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The handler reads nothing from the game's standard input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    char program[] = "xdg-open";
    std::string argument = target;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, which is why rc goes to
    // strerror. The target is one argv entry that no shell parses. Zero means the child was
    // started, not that anything was shown.
    const int rc = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      LogWarning(std::string("opener: cannot start xdg-open for ") + what + " \"" + target +
                 "\": " + std::strerror(rc));
      return false;
    }
    children_.push_back(pid);
    opened_.push_back(target);
    LogInfo(std::string("opener: opened ") + what + " \"" + target + "\"");
    return true;
  }

  const std::vector<std::string>& opened() const { return opened_; }

 private:
  void Reap() {
    // waitpid gives 0 while a child still runs, and that pid stays listed. ECHILD means there is
    // nothing left to wait for. Asking pid by pid leaves the process's other children alone.
    std::erase_if(children_, [](pid_t pid) {
      int status = 0;
      const pid_t r = waitpid(pid, &status, WNOHANG);
      return r == pid || (r < 0 && errno == ECHILD);
    });
  }

  bool record_;
  std::vector<std::string> opened_;
  std::vector<pid_t> children_;
};

AddressOpenerSystem* Find(const Engine& engine) { return engine.GetSystem<AddressOpenerSystem>(); }

}  // namespace

// An empty string means accepted. The empty test must come first, as front() needs a character.
std::string AddressRefusal(std::string_view address) {
  if (address.empty()) return "empty address";
  if (HasControlCharacter(address)) return "control characters in the address";
  if (address.front() == '-') return "begins with \"-\"";
  std::string_view rest;
  if (StartsWithNoCase(address, "http://"))
    rest = address.substr(7);
  else if (StartsWithNoCase(address, "https://"))
    rest = address.substr(8);
  else
    return "not an absolute http or https address";
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
    return "no host in the address";
  return {};
}

std::string LocalFileRefusal(const std::filesystem::path& file) {
  const std::string text = file.string();
  if (text.empty()) return "empty path";
  if (HasControlCharacter(text)) return "control characters in the path";
  if (!file.is_absolute()) return "not an absolute path";
  // With an error_code a failed lookup yields false instead of throwing, so it ends as a refusal.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return "not an existing regular file";
  return {};
}

void AttachAddressOpener(Engine& engine, bool headless) {
  // A second call changes nothing: the first headless choice stays.
  if (Find(engine)) return;
  engine.AddSystem(std::make_unique<AddressOpenerSystem>(headless));
}

bool OpenAddress(Engine& engine, std::string_view address) {
  if (const std::string why = AddressRefusal(address); !why.empty()) {
    LogWarning("opener: refused \"" + Printable(address) + "\": " + why);
    return false;
  }
  auto* opener = Find(engine);
  if (!opener) {
    // Logged without Printable, since AddressRefusal has already turned away control characters.
    LogWarning("opener: refused \"" + std::string(address) + "\": no address opener in this run");
    return false;
  }
  return opener->Open(std::string(address), "address");
}

bool OpenLocalFile(Engine& engine, const std::filesystem::path& file) {
  if (const std::string why = LocalFileRefusal(file); !why.empty()) {
    LogWarning("opener: refused file \"" + Printable(file.string()) + "\": " + why);
    return false;
  }
  auto* opener = Find(engine);
  if (!opener) {
    LogWarning("opener: refused file \"" + file.string() + "\": no address opener in this run");
    return false;
  }
  return opener->Open(file.string(), "file");
}

// Returns a copy that holds local files too, because Open appends both kinds to one list.
std::vector<std::string> OpenedAddresses(const Engine& engine) {
  const auto* opener = Find(engine);
  return opener ? opener->opened() : std::vector<std::string>{};
}

}  // namespace engine
