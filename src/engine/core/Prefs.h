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
//
// A value that cannot be written (a read-only store, a full disk) is still kept for this run, so
// the game reads what it set; CanSave() and Unsaved() tell the player's side, `writeFailed` is
// raised with the key at each failed write, and Flush() tries the unsaved writes again.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Event.h"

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

  // False when nothing set from now on can reach the disk (a store opened read-only).
  virtual bool CanSave() const { return true; }
  // How many keys hold a value (or a deletion) that is not on disk yet.
  virtual std::size_t Unsaved() const { return 0; }
  // Writes what is unsaved; true when nothing is left unsaved.
  virtual bool Flush() { return true; }

  Event<const std::string&> writeFailed;
};

class MemoryPrefs final : public Prefs {
 public:
  // `canSave` false: stands in for a store that could not be opened (CanSave() says so).
  explicit MemoryPrefs(bool canSave = true) : canSave_(canSave) {}
  int GetInt(const std::string& key, int def = 0) override;
  void SetInt(const std::string& key, int value) override;
  float GetFloat(const std::string& key, float def = 0) override;
  void SetFloat(const std::string& key, float value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  std::vector<PrefEntry> All() override;
  bool CanSave() const override { return canSave_; }

 private:
  bool canSave_;
  std::vector<PrefEntry> entries_;  // kept sorted by key
};

// Opening never fails and never throws. A file that is not a prefs store (not SQLite, corrupt, or
// a prefs table of another shape) is moved aside to "<path>.damaged-YYYYMMDD-HHMMSS" (with its
// -wal and -shm, and a "-N" suffix if that name is taken), one error line is logged, and a fresh
// store begins. Tables of others beside ours are left alone (an info line). A store that can be
// read but not written (read-only file or folder) is opened read-only with an error line: its
// values play, new ones last until exit. An empty file is a fresh store (an info line). If no
// store can be opened on disk, it runs in memory and logs an error.
// A write that fails (a full disk) keeps the value in memory and is retried at the next write,
// at Flush() and when the store closes. An int stored outside the 32-bit range, or a value of the
// wrong SQL type, reads as absent with one warning per key: never truncated.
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

  bool CanSave() const override { return onDisk_ && !readOnly_; }
  std::size_t Unsaved() const override { return pending_.size(); }
  bool Flush() override;

  bool OnDisk() const { return onDisk_; }                             // false: in-memory fallback
  bool ReadOnly() const { return readOnly_; }                         // opened read-only
  const std::string& DamagedCopy() const { return damagedCopy_; }     // where a bad file went, or ""

 private:
  using Value = std::variant<int, float>;
  // Opens `target` (a path or ":memory:"); on failure says why, and whether the file itself is bad.
  // `readOnly` opens without writing anything (`immutable` also skips the -wal and -shm).
  bool OpenAt(const std::string& target, std::string& problem, bool& damaged, bool readOnly = false,
              bool immutable = false);
  void Close();
  std::optional<Value> Lookup(const std::string& key);
  std::optional<Value> Decode(sqlite3_stmt* stmt, int kindColumn, const std::string& key);
  // Writes one change (nullopt deletes); false (with the reason in `error`) when it did not reach the disk.
  bool Write(const std::string& key, const std::optional<Value>& value, std::string& error);
  void Change(const std::string& key, const std::optional<Value>& value);
  bool WritePending(std::string& error);  // Flush, saying why it stopped

  std::string path_;
  std::string damagedCopy_;
  bool onDisk_ = false;
  bool readOnly_ = false;
  bool reportedWriteFailure_ = false;
  std::map<std::string, std::optional<Value>> pending_;  // not on disk yet; nullopt: deleted
  std::vector<std::string> warnedKeys_;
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
