// Prefs: the player's small persistent settings, by key.
//
//   Prefs                 the interface the game uses
//   MemoryPrefs           in memory only (unit tests)
//   SqlitePrefs           one SQLite file; a value set is on disk when the call returns
//   OpenPrefs(dataDir)    <dataDir>/prefs.sqlite, creating the folder
//
// A key holds one value, an int or a float. Setting either kind replaces whatever the key held.
// Reading with the other kind gives the default: GetInt on a float key returns `def`, and
// GetFloat on an int key returns `def` (no silent conversion).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct PrefEntry {
  std::string key;
  std::variant<int, float> value;
  bool operator==(const PrefEntry&) const = default;
};

class Prefs {
 public:
  virtual ~Prefs() = default;

  virtual int GetInt(const std::string& key, int def = 0) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual float GetFloat(const std::string& key, float def = 0) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual std::vector<PrefEntry> All() = 0;  // sorted by key (byte order), for state dumps
};

class MemoryPrefs final : public Prefs {
 public:
  int GetInt(const std::string& key, int def = 0) override;
  void SetInt(const std::string& key, int value) override;
  float GetFloat(const std::string& key, float def = 0) override;
  void SetFloat(const std::string& key, float value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  std::vector<PrefEntry> All() override;

 private:
  std::vector<PrefEntry> entries_;  // kept sorted by key
};

// Opening never fails and never throws. A file that is not a prefs store (not SQLite, corrupt, or
// holding tables of another layout) is moved aside to "<path>.damaged-YYYYMMDD-HHMMSS" (with its
// -wal and -shm, and a "-N" suffix if that name is taken), one error line is logged, and a fresh
// store begins. If no store can be opened on disk, it runs in memory and logs an error.
class SqlitePrefs final : public Prefs {
 public:
  explicit SqlitePrefs(const std::string& path);
  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  int GetInt(const std::string& key, int def = 0) override;
  void SetInt(const std::string& key, int value) override;
  float GetFloat(const std::string& key, float def = 0) override;
  void SetFloat(const std::string& key, float value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  std::vector<PrefEntry> All() override;

  bool OnDisk() const { return onDisk_; }                             // false: in-memory fallback
  const std::string& DamagedCopy() const { return damagedCopy_; }     // where a bad file went, or ""

 private:
  using Value = std::variant<int, float>;
  // Opens `target` (a path or ":memory:"); on failure says why, and whether the file itself is bad.
  bool OpenAt(const std::string& target, std::string& problem, bool& damaged);
  void Close();
  std::optional<Value> Lookup(const std::string& key);
  void Store(const std::string& key, const Value& value);
  void Report(const char* what, const std::string& key);

  std::string path_;
  std::string damagedCopy_;
  bool onDisk_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
};

// Creates `dataDir` if needed and opens "prefs.sqlite" inside it; in memory (with an error line)
// when the folder cannot be made.
std::unique_ptr<Prefs> OpenPrefs(const std::string& dataDir);

}  // namespace engine
