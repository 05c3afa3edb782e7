#include "engine/core/Prefs.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

// ---- MemoryPrefs ------------------------------------------------------------

namespace {

template <typename T>
T GetAs(const std::vector<PrefEntry>& entries, const std::string& key, T def) {
  const auto it = std::lower_bound(entries.begin(), entries.end(), key,
                                   [](const PrefEntry& e, const std::string& k) { return e.key < k; });
  if (it == entries.end() || it->key != key) return def;
  const T* value = std::get_if<T>(&it->value);
  return value ? *value : def;
}

void SetIn(std::vector<PrefEntry>& entries, const std::string& key, std::variant<int, float> value) {
  const auto it = std::lower_bound(entries.begin(), entries.end(), key,
                                   [](const PrefEntry& e, const std::string& k) { return e.key < k; });
  if (it != entries.end() && it->key == key) {
    it->value = value;
  } else {
    entries.insert(it, PrefEntry{key, value});
  }
}

}  // namespace

int MemoryPrefs::GetInt(const std::string& key, int def) { return GetAs(entries_, key, def); }
void MemoryPrefs::SetInt(const std::string& key, int value) { SetIn(entries_, key, value); }
float MemoryPrefs::GetFloat(const std::string& key, float def) { return GetAs(entries_, key, def); }
void MemoryPrefs::SetFloat(const std::string& key, float value) { SetIn(entries_, key, value); }
bool MemoryPrefs::HasKey(const std::string& key) {
  return std::any_of(entries_.begin(), entries_.end(), [&](const PrefEntry& e) { return e.key == key; });
}
void MemoryPrefs::DeleteKey(const std::string& key) {
  std::erase_if(entries_, [&](const PrefEntry& e) { return e.key == key; });
}
std::vector<PrefEntry> MemoryPrefs::All() { return entries_; }

// ---- SqlitePrefs ------------------------------------------------------------

namespace {

enum Kind { kInt = 0, kFloat = 1 };

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return text + " (SQLite code " + std::to_string(rc & 0xff) + ")";
}

bool PathExists(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0;
}

// Renames without replacing: an earlier damaged copy must never be lost.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system cannot refuse a replace itself; checking first is the best left.
  if (PathExists(to)) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// Moves the database and its -wal/-shm to "<path>.damaged-<stamp>[-N]" (the companions keep their
// suffixes so the copy can still be opened). A -wal left behind would be replayed into the fresh
// store, so one that cannot be moved is removed, and failing that the move counts as failed.
bool MoveAside(const std::string& path, std::string& moved, std::string& error) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + ".damaged-" + stamp;

  for (int n = 1; n < 1000; ++n) {
    const std::string target = n == 1 ? base : base + "-" + std::to_string(n);
    if (PathExists(target + "-wal") || PathExists(target + "-shm")) continue;
    if (!RenameNoReplace(path, target)) {
      if (errno == EEXIST) continue;
      error = std::strerror(errno);
      return false;
    }
    moved = target;
    for (const char* suffix : {"-wal", "-shm"}) {
      const std::string companion = path + suffix;
      if (!PathExists(companion)) continue;
      if (RenameNoReplace(companion, target + suffix)) continue;
      // A -shm is rebuilt by SQLite, so only a -wal that stays behind is fatal.
      if (std::remove(companion.c_str()) != 0 && std::strcmp(suffix, "-wal") == 0) {
        error = "moved the file but not its -wal: " + std::string(std::strerror(errno));
        return false;
      }
    }
    return true;
  }
  error = "no free name beside " + base;
  return false;
}

// Runs a statement to the end; fills `rows` with its first column, if asked.
int Run(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (rows) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
  return out;
}

}  // namespace

namespace {

std::optional<std::uintmax_t> FileSize(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  return size;
}

// "file:" URIs let a read-only open say so; the path itself is percent-encoded where URIs need it.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '?' || c == '#' || c == '%') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      uri += buf;
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

}  // namespace

SqlitePrefs::SqlitePrefs(const std::string& path) : path_(path) {
  std::string problem;
  bool damaged = false;
  const auto size = FileSize(path);
  if (OpenAt(path, problem, damaged)) {
    onDisk_ = true;
    if (size && *size == 0) LogInfo("prefs: " + path + " was an empty file; started a fresh store in it");
    return;
  }
  if (!damaged && size && *size > 0) {
    // Readable but not writable: the stored progress still plays. A clean store has no -wal, and
    // then an immutable open needs nothing beside the file; a -wal that holds writes needs the
    // read-only open, which reads it.
    std::string roProblem;
    bool roDamaged = false;
    const bool opened = OpenAt(path, roProblem, roDamaged, true, false) ||
                        (!roDamaged && !FileSize(path + "-wal").value_or(0) && OpenAt(path, roProblem, roDamaged, true, true));
    if (opened) {
      onDisk_ = true;
      readOnly_ = true;
      LogError("prefs: " + path + " cannot be written (" + problem +
               "); opened it read-only: stored progress plays, new progress is kept only until exit");
      return;
    }
    if (roDamaged) {
      damaged = true;
      problem = roProblem;
    }
  }
  if (damaged) {
    std::string moved;
    std::string moveError;
    if (MoveAside(path, moved, moveError)) {
      damagedCopy_ = moved;
      LogError("prefs: " + path + " " + problem + "; moved it to " + moved +
               " and started a fresh store");
      if (OpenAt(path, problem, damaged)) {
        onDisk_ = true;
        return;
      }
      LogError("prefs: cannot start a fresh store at " + path + ": " + problem +
               "; prefs are kept in memory and lost at exit");
    } else {
      if (!moved.empty()) damagedCopy_ = moved;
      LogError("prefs: " + path + " " + problem + ", and it could not be moved aside (" + moveError +
               "); prefs are kept in memory and lost at exit");
    }
  } else {
    LogError("prefs: cannot open " + path + ": " + problem +
             "; prefs are kept in memory and lost at exit");
  }
  bool ignored = false;
  if (!OpenAt(":memory:", problem, ignored)) {
    LogError("prefs: cannot open an in-memory store either: " + problem + "; prefs are not kept");
  }
}

SqlitePrefs::~SqlitePrefs() {
  if (!Flush()) {
    std::string keys;
    for (const auto& [key, value] : pending_) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    LogError("prefs: " + std::to_string(pending_.size()) + " value(s) could not be stored in " + path_ +
             " and are lost: " + keys);
  }
  Close();
}

void SqlitePrefs::Close() {
  for (sqlite3_stmt** stmt : {&get_, &set_, &delete_, &all_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SqlitePrefs::OpenAt(const std::string& target, std::string& problem, bool& damaged, bool readOnly,
                         bool immutable) {
  damaged = false;
  auto fail = [&](int rc, std::string why) {
    damaged = IsDamage(rc);
    problem = std::move(why);
    Close();
    return false;
  };

  int rc = readOnly ? sqlite3_open_v2(FileUri(target, immutable ? "immutable=1" : "mode=ro").c_str(), &db_,
                                      SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                    : sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, Describe(db_, rc));
  sqlite3_extended_result_codes(db_, 1);
  // Until the file passes its checks, closing must not checkpoint or delete a -wal that belongs
  // to it: a file set aside keeps everything it came with.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");
  sqlite3_busy_timeout(db_, 2000);

  // Everything is checked before anything is written, so a file set aside is left as it was found.
  // The first read of the header shows a file that is not SQLite as SQLITE_NOTADB.
  std::vector<std::string> objects;
  if ((rc = Run(db_, "SELECT name FROM sqlite_schema WHERE name NOT IN ('prefs', 'sqlite_autoindex_prefs_1')"
                     " ORDER BY name", &objects)) != SQLITE_OK) {
    return fail(rc, "is not a readable database: " + Describe(db_, rc));
  }

  // The store is small, so checking every page at open is cheap and finds damage early.
  std::vector<std::string> check;
  if ((rc = Run(db_, "PRAGMA quick_check", &check)) != SQLITE_OK) {
    return fail(rc, "failed its integrity check: " + Describe(db_, rc));
  }
  if (check.size() != 1 || check[0] != "ok") {
    return fail(SQLITE_CORRUPT, "failed its integrity check: " + (check.empty() ? "no answer" : check[0]));
  }

  std::vector<std::string> columns;
  if ((rc = Run(db_, "SELECT name || ':' || pk FROM pragma_table_info('prefs') ORDER BY cid", &columns)) !=
      SQLITE_OK) {
    return fail(rc, "has an unreadable schema: " + Describe(db_, rc));
  }
  const std::vector<std::string> expected = {"key:1", "kind:0", "value:0"};
  if (!columns.empty() && columns != expected) {
    return fail(SQLITE_CORRUPT, "has a prefs table of the wrong shape (" + Joined(columns) + ")");
  }
  // Tables of others sharing the file are theirs: our table is read and written beside them.
  if (!objects.empty() && target != ":memory:") {
    LogInfo("prefs: " + target + " also holds " + Joined(objects) + ", left as they are");
  }

  if (!readOnly) {
    if ((rc = Run(db_, "PRAGMA journal_mode=WAL")) != SQLITE_OK) {
      return fail(rc, "rejects WAL journaling: " + Describe(db_, rc));
    }
    // FULL syncs the WAL at every commit, so a set survives a power loss as well as a kill.
    if ((rc = Run(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) {
      return fail(rc, "rejects its settings: " + Describe(db_, rc));
    }
    rc = Run(db_,
             "CREATE TABLE IF NOT EXISTS prefs("
             "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID");
    if (rc != SQLITE_OK) return fail(rc, "cannot hold the prefs table: " + Describe(db_, rc));
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  } else if (columns.empty()) {
    return true;  // nothing stored yet: every read is a default
  }

  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&get_, "SELECT kind, value FROM prefs WHERE key = ?1"},
      {&all_, "SELECT key, kind, value FROM prefs ORDER BY key"},
      {&set_, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
  };
  for (const auto& [stmt, sql] : statements) {
    if (readOnly && (stmt == &set_ || stmt == &delete_)) continue;
    rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot prepare its statements: " + Describe(db_, rc));
  }
  return true;
}

// The stored value as the game may read it. Anything that would change on the way in (an int
// beyond 32 bits, a float beyond float range, text where a number belongs) is absent, not cut.
std::optional<SqlitePrefs::Value> SqlitePrefs::Decode(sqlite3_stmt* stmt, int kindColumn, const std::string& key) {
  const int kind = sqlite3_column_int(stmt, kindColumn);
  const int type = sqlite3_column_type(stmt, kindColumn + 1);
  std::string why;
  if (kind == kInt && type == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(stmt, kindColumn + 1);
    if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
    why = "the int " + std::to_string(v) + " is outside the 32-bit range";
  } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
    const double v = sqlite3_column_double(stmt, kindColumn + 1);
    if (std::isfinite(v) && std::fabs(v) <= FLT_MAX) return static_cast<float>(v);
    why = "the float " + std::to_string(v) + " is outside the float range";
  } else {
    why = "kind " + std::to_string(kind) + " with an SQL value of type " + std::to_string(type) + " is not an int or a float";
  }
  if (std::find(warnedKeys_.begin(), warnedKeys_.end(), key) == warnedKeys_.end()) {
    warnedKeys_.push_back(key);
    LogWarning("prefs: \"" + key + "\" in " + path_ + " is ignored: " + why);
  }
  return std::nullopt;
}

std::optional<SqlitePrefs::Value> SqlitePrefs::Lookup(const std::string& key) {
  if (const auto it = pending_.find(key); it != pending_.end()) return it->second;
  if (!get_) return std::nullopt;
  sqlite3_reset(get_);
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::optional<Value> found;
  const int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) {
    found = Decode(get_, 0, key);
  } else if (rc != SQLITE_DONE) {
    LogError("prefs: cannot read \"" + key + "\" in " + path_ + ": " + sqlite3_errmsg(db_));
  }
  sqlite3_reset(get_);
  return found;
}

bool SqlitePrefs::Write(const std::string& key, const std::optional<Value>& value, std::string& error) {
  sqlite3_stmt* stmt = value ? set_ : delete_;
  if (readOnly_ || !stmt) {
    error = "the store is read-only";
    return false;
  }
  sqlite3_reset(stmt);
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (value) {
    if (const int* i = std::get_if<int>(&*value)) {
      sqlite3_bind_int(stmt, 2, kInt);
      sqlite3_bind_int64(stmt, 3, *i);
    } else {
      sqlite3_bind_int(stmt, 2, kFloat);
      sqlite3_bind_double(stmt, 3, std::get<float>(*value));
    }
  }
  // Autocommit: each change is its own transaction, synced before step returns.
  const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
  if (!ok) error = sqlite3_errmsg(db_);
  sqlite3_reset(stmt);
  return ok;
}

bool SqlitePrefs::Flush() {
  std::string error;
  return WritePending(error);
}

bool SqlitePrefs::WritePending(std::string& error) {
  if (readOnly_) return error = "the store is read-only", pending_.empty();
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (!Write(it->first, it->second, error)) return false;
    it = pending_.erase(it);
  }
  if (reportedWriteFailure_) {
    reportedWriteFailure_ = false;
    LogInfo("prefs: the values that could not be stored are now in " + path_);
  }
  return true;
}

void SqlitePrefs::Change(const std::string& key, const std::optional<Value>& value) {
  pending_[key] = value;
  std::string error;
  if (WritePending(error)) return;
  // One line for a run of failures, not one per value; the game hears of each through writeFailed.
  if (!reportedWriteFailure_) {
    reportedWriteFailure_ = true;
    LogError("prefs: cannot store \"" + key + "\" in " + path_ + ": " + error +
             (readOnly_ ? "; it is kept until exit" : "; it is kept and written at the next change or at exit"));
  }
  writeFailed.Raise(key);
}

int SqlitePrefs::GetInt(const std::string& key, int def) {
  const auto v = Lookup(key);
  const int* i = v ? std::get_if<int>(&*v) : nullptr;
  return i ? *i : def;
}

float SqlitePrefs::GetFloat(const std::string& key, float def) {
  const auto v = Lookup(key);
  const float* f = v ? std::get_if<float>(&*v) : nullptr;
  return f ? *f : def;
}

void SqlitePrefs::SetInt(const std::string& key, int value) { Change(key, Value(value)); }
void SqlitePrefs::SetFloat(const std::string& key, float value) { Change(key, Value(value)); }
bool SqlitePrefs::HasKey(const std::string& key) { return Lookup(key).has_value(); }
void SqlitePrefs::DeleteKey(const std::string& key) { Change(key, std::nullopt); }

std::vector<PrefEntry> SqlitePrefs::All() {
  std::vector<PrefEntry> entries;
  if (all_) {
    sqlite3_reset(all_);
    int rc;
    while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
      const auto* text = static_cast<const char*>(sqlite3_column_blob(all_, 0));
      std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(all_, 0)));
      if (pending_.count(key)) continue;
      if (auto value = Decode(all_, 1, key)) entries.push_back({std::move(key), *value});
    }
    if (rc != SQLITE_DONE) LogError("prefs: cannot list " + path_ + ": " + sqlite3_errmsg(db_));
    sqlite3_reset(all_);
  }
  for (const auto& [key, value] : pending_)
    if (value) entries.push_back({key, *value});
  std::sort(entries.begin(), entries.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return entries;
}

std::unique_ptr<Prefs> OpenPrefs(const std::string& dataDir) {
  std::error_code ec;
  if (dataDir.empty() || (std::filesystem::create_directories(dataDir, ec), ec)) {
    LogError("prefs: cannot create the data folder \"" + dataDir + "\"" +
             (ec ? ": " + ec.message() : "") + "; prefs are kept in memory and lost at exit");
    return std::make_unique<MemoryPrefs>(false);
  }
  return std::make_unique<SqlitePrefs>((std::filesystem::path(dataDir) / "prefs.sqlite").string());
}

}  // namespace engine
