/*
 * Tests a store of int and float values under string keys, which comes in two forms: in memory and
 * in an SQLite file. One parameterised suite holds both forms to the same rules; the other tests
 * put the SQLite form through reopening, a killed process, damaged files, foreign tables, odd
 * stored values, read-only modes and a full disk. They mostly prepare a file in a scratch folder,
 * open a store on it, then judge it by its getters, the captured log lines and what is left on
 * disk. Where a test counts the lines logged at opening, the capture has to be created before the
 * store.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ScratchFolder.h"
#include "engine/core/Prefs.h"

namespace fs = std::filesystem;

namespace engine {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of PrefEntry.
void PrintTo(const PrefEntry& e, std::ostream* os) {
  *os << '"' << e.key << "\"=";
  // The suffix keeps kinds apart in a failure message: a float 1 prints as 1f and an int 1 as 1,
  // which would otherwise look equal.
  std::visit([os](auto v) { *os << v << (std::is_same_v<decltype(v), float> ? "f" : ""); }, e.value);
}
}  // namespace engine
using engine::PrefEntry;
using engine::Prefs;
using engine::SqlitePrefs;
using enginetest::LogCapture;
using enginetest::ScratchFolder;

namespace {

// Both stores must behave alike; each test runs on a fresh one of each kind.
class PrefsSemantics : public testing::TestWithParam<const char*> {
 protected:
  // The SQLite form uses one path per test, so a second call within a test reopens the same file
  // with whatever the earlier store left in it, while the memory form starts empty.
  std::unique_ptr<Prefs> Make() {
    if (std::string(GetParam()) == "memory") return std::make_unique<engine::MemoryPrefs>();
    return std::make_unique<SqlitePrefs>((dir_ / "prefs.sqlite").string());
  }
  ScratchFolder dir_;
};

// The ASSERT below needs a void function and leaves only this helper, not the calling test. The
// connection is closed before returning, so a store opened next does not share the file with it.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
  // SQLite allocates the message, so SQLite has to free it. After a success err is still null,
  // which sqlite3_free accepts.
  sqlite3_free(err);
  sqlite3_close(db);
}

}  // namespace

TEST_P(PrefsSemantics, IntFloatDeleteAndHasKey) {
  // Each case is judged by three reads of the key "k". A key holds one value of one kind, so the
  // getter of the other kind must give its default: after SetInt 7, GetInt gives 7 and GetFloat
  // gives -1.
  struct Case {
    const char* name;
    std::function<void(Prefs&)> steps;
    int getInt;      // GetInt(key, -1)
    float getFloat;  // GetFloat(key, -1)
    bool has;
  };
  const Case cases[] = {
      {"missing key gives the defaults", [](Prefs&) {}, -1, -1.f, false},
      {"int round trip", [](Prefs& p) { p.SetInt("k", 7); }, 7, -1.f, true},
      {"float round trip", [](Prefs& p) { p.SetFloat("k", 0.1f); }, -1, 0.1f, true},
      {"int overwrites int", [](Prefs& p) { p.SetInt("k", 1); p.SetInt("k", 2); }, 2, -1.f, true},
      {"float replaces int", [](Prefs& p) { p.SetInt("k", 7); p.SetFloat("k", 2.5f); }, -1, 2.5f, true},
      {"int replaces float", [](Prefs& p) { p.SetFloat("k", 2.5f); p.SetInt("k", 7); }, 7, -1.f, true},
      {"int extremes", [](Prefs& p) { p.SetInt("k", INT_MIN); }, INT_MIN, -1.f, true},
      {"int max", [](Prefs& p) { p.SetInt("k", INT_MAX); }, INT_MAX, -1.f, true},
      {"float extremes", [](Prefs& p) { p.SetFloat("k", -3.4028235e38f); }, -1, -3.4028235e38f, true},
      {"zero is a value, not absence", [](Prefs& p) { p.SetInt("k", 0); }, 0, -1.f, true},
      {"delete removes", [](Prefs& p) { p.SetInt("k", 7); p.DeleteKey("k"); }, -1, -1.f, false},
      {"delete of a missing key is harmless", [](Prefs& p) { p.DeleteKey("k"); }, -1, -1.f, false},
      {"set after delete", [](Prefs& p) { p.SetFloat("k", 1); p.DeleteKey("k"); p.SetInt("k", 3); }, 3, -1.f, true},
      {"other keys stay apart", [](Prefs& p) { p.SetInt("k2", 5); p.SetInt("K", 6); p.DeleteKey("k2"); }, -1, -1.f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto prefs = Make();
    // Clears what the previous case left in the shared SQLite file. Without this, "other keys stay
    // apart" would find the 3 written by "set after delete" and read 3 instead of -1.
    prefs->DeleteKey("k");
    c.steps(*prefs);
    EXPECT_EQ(prefs->GetInt("k", -1), c.getInt);
    // The comparison is exact on purpose: 0.1f must come back as the same float, not merely a near
    // one.
    EXPECT_EQ(prefs->GetFloat("k", -1.f), c.getFloat);
    EXPECT_EQ(prefs->HasKey("k"), c.has);
  }
}

TEST_P(PrefsSemantics, AllIsSortedByKeyWithKinds) {
  auto prefs = Make();
  // The keys go in unsorted and include awkward ones: an empty key, one with a quote that would
  // break SQL pasted together from text, and one outside ASCII.
  for (const auto* key : {"b", "a", "B", "", "a'b", "ключ"}) prefs->SetInt(key, 1);
  prefs->SetFloat("a", 1.5f);
  prefs->DeleteKey("B");

  // The order is by bytes: the empty key first, "a" before the longer "a'b", and the Cyrillic key
  // last because its first UTF-8 byte is above all ASCII. "a" appears once, as a float, since the
  // later set replaced its int.
  EXPECT_EQ(prefs->All(), (std::vector<PrefEntry>{
                              {"", 1}, {"a", 1.5f}, {"a'b", 1}, {"b", 1}, {"ключ", 1}}));
}

// The parameter also becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Prefs, PrefsSemantics, testing::Values("memory", "sqlite"),
                         [](const auto& info) { return std::string(info.param); });

// The inner block closes the first store before the second opens, so what the second lists must
// have come from the file. The deleted key has to stay gone, and a healthy file must yield no
// damaged copy.
TEST(SqlitePrefs, ValuesSurviveAReopenInAWalStore) {
  ScratchFolder dir;
  const auto path = dir / "prefs.sqlite";
  {
    SqlitePrefs prefs(path.string());
    ASSERT_TRUE(prefs.OnDisk());
    prefs.SetInt("level", 12);
    prefs.SetFloat("volume", 0.75f);
    prefs.SetInt("gone", 1);
    prefs.DeleteKey("gone");
  }
  SqlitePrefs again(path.string());
  EXPECT_EQ(again.All(), (std::vector<PrefEntry>{{"level", 12}, {"volume", 0.75f}}));
  EXPECT_EQ(again.DamagedCopy(), "");

  // The journal mode is stored in the file, so another connection can see it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  // The text belongs to the statement and is valid only until it is finalised, so the comparison
  // comes first.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

// The child opens the store, sets its values and sends one byte; the parent waits for that byte,
// kills the child and reads the file itself. The store is opened after the fork because an SQLite
// connection must not be carried across one.
TEST(SqlitePrefs, ASetSurvivesKillNineRightAfterItReturns) {
  ScratchFolder dir;
  const auto path = (dir / "prefs.sqlite").string();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    {
      SqlitePrefs prefs(path);
      prefs.SetInt("coins", 41);
      prefs.SetInt("coins", 42);
      prefs.SetFloat("progress", 0.5f);
      const char byte = 'k';
      // Leaves at once on failure, without running destructors, so the store is not closed in the
      // normal way here either.
      if (write(ready[1], &byte, 1) != 1) _exit(2);
      for (;;) pause();  // the store stays open: nothing is closed or checkpointed before the kill
    }
  }
  // With the parent's copy of the write end closed, a child that dies early makes the read below
  // return 0 instead of blocking for good.
  close(ready[1]);
  char byte = 0;
  const ssize_t got = read(ready[0], &byte, 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  // Waiting reaps the child and makes sure it is gone, with its file locks, before the store is
  // opened here. The assertions come after this, so a failed one cannot leave the child running.
  waitpid(child, &status, 0);
  ASSERT_EQ(got, 1) << "the child did not reach its set";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  SqlitePrefs prefs(path);
  // The child set 41 and then 42, so reading 42 shows that the last set survived and not just an
  // earlier one.
  EXPECT_EQ(prefs.GetInt("coins"), 42);
  EXPECT_EQ(prefs.GetFloat("progress"), 0.5f);
}

namespace {

struct DamagedCase {
  const char* name;
  std::function<void(const fs::path&)> make;  // writes the bad file at the given path
  const char* reason;                         // a fragment the error line must hold
};

// A valid database whose prefs table lacks the kind column, so it is the table and not the file
// format that gets it refused. The row under 'a' lets the test see that nothing is carried into
// the fresh store.
void MakeWrongShape(const fs::path& p) {
  RunSql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES('a', 'b');");
}
// A real store whose b-tree pages are overwritten past the header page.
void MakeCorruptPage(const fs::path& p) {
  // Small pages and 400 rows with 24-character keys spread the table over many pages: the keys
  // alone take 9600 bytes, more than the 8 KiB required below.
  RunSql(p,
         "PRAGMA page_size=1024;"
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID;"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
         " INSERT INTO prefs SELECT printf('key-%04d-padding-padding', i), 0, i FROM n;");
  std::string bytes = ScratchFolder::Read(p);
  // Keeps the loop below in bounds, since it writes up to byte 6143.
  ASSERT_GT(bytes.size(), 8u * 1024);
  // Overwrites bytes 2048 to 6143, which are pages 3 to 6 of 1024 bytes. Pages 1 and 2 stay whole,
  // so the file still looks like a database at its start and the damage shows only when the deeper
  // pages are checked.
  for (std::size_t i = 2 * 1024; i < 6 * 1024; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
  ScratchFolder::WriteFile(p, bytes);
}

class SqlitePrefsDamaged : public testing::TestWithParam<DamagedCase> {};

}  // namespace

// The store must move the bad file and its -wal aside unchanged, log one error with both paths and
// the reason, and go on with an empty store at the old path that lasts across a reopen.
TEST_P(SqlitePrefsDamaged, IsSetAsideReportedOnceAndReplacedByAFreshStore) {
  ScratchFolder dir;
  const auto path = dir / "prefs.sqlite";
  GetParam().make(path);
  const std::string original = ScratchFolder::Read(path);
  // Planted after the bad file is made, because some makers open the path with SQLite themselves
  // and would meet this -wal.
  dir.Write("prefs.sqlite-wal", "stale wal bytes");

  LogCapture capture;
  {
    SqlitePrefs prefs(path.string());
    EXPECT_TRUE(prefs.OnDisk());
    const std::string moved = prefs.DamagedCopy();
    // Stops the test here if there is no copy, since the lines below use the name as a path.
    ASSERT_FALSE(moved.empty());
    EXPECT_TRUE(fs::path(moved).filename().string().starts_with("prefs.sqlite.damaged-")) << moved;
    EXPECT_EQ(ScratchFolder::Read(moved), original) << "the damaged file must be kept as it was";
    EXPECT_EQ(ScratchFolder::Read(moved + "-wal"), "stale wal bytes");

    const auto errors = capture.Of(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(moved), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().reason), std::string::npos) << errors[0];

    EXPECT_FALSE(prefs.HasKey("a"));
    prefs.SetInt("fresh", 5);
  }
  SqlitePrefs reopened(path.string());
  EXPECT_EQ(reopened.GetInt("fresh"), 5);
  EXPECT_EQ(reopened.DamagedCopy(), "");
  // The capture spans both opens, so a count still at 1 means that the reopen logged no error of
  // its own.
  EXPECT_EQ(capture.Of(engine::LogType::Error).size(), 1u);
}

// Each case is refused for a different reason: the bytes are no database, the table has other
// columns, or the pages are broken inside. The fragments check that the log tells these apart.
INSTANTIATE_TEST_SUITE_P(
    Prefs, SqlitePrefsDamaged,
    testing::Values(
        DamagedCase{"Garbage", [](const fs::path& p) { ScratchFolder::WriteFile(p, std::string(3000, 'z') + "not sqlite"); },
                    "code 26"},
        DamagedCase{"WrongColumns", MakeWrongShape, "wrong shape (key:1, value:0)"},
        DamagedCase{"CorruptPage", MakeCorruptPage, "integrity check"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each round overwrites the path with new garbage, the second time over the fresh store that the
// first round left and closed. The two opens follow each other closely, and the copies must still
// get different names. The 16 characters compared are just long enough to include the round's
// digit.
TEST(SqlitePrefs, SecondDamagedFileDoesNotOverwriteTheFirstCopy) {
  ScratchFolder dir;
  const auto path = (dir / "prefs.sqlite").string();
  std::string copies[2];
  for (int i = 0; i < 2; ++i) {
    dir.Write("prefs.sqlite", "garbage number " + std::to_string(i) + std::string(200, '#'));
    SqlitePrefs prefs(path);
    copies[i] = prefs.DamagedCopy();
  }
  ASSERT_NE(copies[0], copies[1]);
  EXPECT_EQ(ScratchFolder::Read(copies[0]).substr(0, 16), "garbage number 0");
  EXPECT_EQ(ScratchFolder::Read(copies[1]).substr(0, 16), "garbage number 1");
}

// SQLite takes a file of zero length as an empty database, so the store uses it where it is: no
// copy, no error, just one info line that mentions it.
TEST(SqlitePrefs, EmptyFileIsAnEmptyStoreNotDamage) {
  ScratchFolder dir;
  const auto path = dir.Write("prefs.sqlite", "");
  LogCapture capture;
  SqlitePrefs prefs(path.string());
  EXPECT_TRUE(prefs.OnDisk());
  EXPECT_EQ(prefs.DamagedCopy(), "");
  EXPECT_TRUE(capture.Of(engine::LogType::Error).empty());
  const auto infos = capture.Of(engine::LogType::Log);
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_NE(infos[0].find("empty file"), std::string::npos) << infos[0];
  prefs.SetInt("a", 1);
  EXPECT_EQ(prefs.GetInt("a"), 1);
}

// Nothing may be moved aside here: the folder stays, one error says that the store runs in memory,
// and a value set can still be read back during the run.
TEST(SqlitePrefs, UnopenablePathRunsInMemoryAndLeavesThePathAlone) {
  ScratchFolder dir;
  const auto path = dir / "prefs.sqlite";
  fs::create_directory(path);  // a folder where the file should be: not damage, just unusable
  LogCapture capture;
  SqlitePrefs prefs(path.string());
  EXPECT_FALSE(prefs.OnDisk());
  EXPECT_EQ(prefs.DamagedCopy(), "");
  EXPECT_TRUE(fs::is_directory(path));
  ASSERT_EQ(capture.Of(engine::LogType::Error).size(), 1u);
  EXPECT_NE(capture.Of(engine::LogType::Error)[0].find("in memory"), std::string::npos);

  prefs.SetFloat("volume", 0.25f);
  EXPECT_EQ(prefs.GetFloat("volume"), 0.25f);
}

// OpenPrefs takes a folder, creates it with its missing parents and keeps prefs.sqlite inside it.
// It returns a working store even when the folder cannot be made.
TEST(OpenPrefs, CreatesTheFolderAndFallsBackToMemoryWhenItCannot) {
  ScratchFolder dir;
  {
    auto prefs = engine::OpenPrefs((dir / "a/b/isopaint").string());
    prefs->SetInt("k", 3);
  }
  EXPECT_TRUE(fs::exists(dir / "a/b/isopaint/prefs.sqlite"));
  EXPECT_EQ(engine::OpenPrefs((dir / "a/b/isopaint").string())->GetInt("k"), 3);

  // A plain file stands where a parent folder is needed. This stops folder creation even for root,
  // which a permission bit would not.
  const auto blocker = dir.Write("file", "x");
  LogCapture capture;
  auto fallback = engine::OpenPrefs((blocker / "isopaint").string());
  ASSERT_NE(fallback, nullptr);
  fallback->SetInt("k", 4);
  EXPECT_EQ(fallback->GetInt("k"), 4);
  EXPECT_EQ(capture.Of(engine::LogType::Error).size(), 1u);
}

// The file already holds a well-formed prefs table next to a foreign one. The store must take up
// the existing values, add its own, and mention the foreign table in one info line instead of
// treating the file as damaged.
TEST(SqlitePrefs, ATableOfOthersIsLeftAloneAndTheStoreIsUsed) {
  ScratchFolder dir;
  const auto path = dir / "prefs.sqlite";
  RunSql(path,
         "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users VALUES(1, 'ann');"
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID;"
         "INSERT INTO prefs VALUES('level_ready_1', 0, 1);");
  LogCapture capture;
  {
    SqlitePrefs prefs(path.string());
    EXPECT_EQ(prefs.DamagedCopy(), "");
    EXPECT_TRUE(prefs.CanSave());
    EXPECT_EQ(prefs.GetInt("level_ready_1"), 1);
    prefs.SetInt("level_ready_2", 1);
  }
  EXPECT_TRUE(capture.Of(engine::LogType::Error).empty());
  const auto infos = capture.Of(engine::LogType::Log);
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_NE(infos[0].find("users"), std::string::npos) << infos[0];
  EXPECT_EQ(SqlitePrefs(path.string()).GetInt("level_ready_2"), 1);
  // Reads the foreign row through a separate connection, as the store has no way to show it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM users WHERE id = 1", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ann");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

namespace {

// A row to be planted in the store's table. The value is an SQL literal, so its quotes count: '1'
// is text and 1 is an integer. Kind 0 marks an int and kind 1 a float.
struct StoredValueCase {
  const char* name;
  const char* sqlValue;  // as written into the value column
  int kind;
  bool readable;         // false: absent, with a warning
};

class SqlitePrefsStoredValue : public testing::TestWithParam<StoredValueCase> {};

}  // namespace

// A stored value the game cannot hold exactly is absent: 4294967297 must never read as 1, a won level.
TEST_P(SqlitePrefsStoredValue, ReadsExactlyOrNotAtAll) {
  // Opening and closing a store first lets it create its own table, which the raw insert then
  // fills. SetInt could not write such rows, since it takes an int and 4294967297 does not fit in
  // one.
  ScratchFolder dir;
  const auto path = dir / "prefs.sqlite";
  { SqlitePrefs create(path.string()); }
  const auto& c = GetParam();
  RunSql(path, ("INSERT INTO prefs VALUES('k', " + std::to_string(c.kind) + ", " + c.sqlValue + ")").c_str());
  LogCapture capture;
  SqlitePrefs prefs(path.string());
  EXPECT_EQ(prefs.HasKey("k"), c.readable);
  EXPECT_EQ(prefs.All().size(), c.readable ? 1u : 0u);
  if (c.readable && c.kind == 0) {
    EXPECT_EQ(prefs.GetInt("k", -7), std::stoll(c.sqlValue));
  }
  if (!c.readable) {
    EXPECT_EQ(prefs.GetInt("k", -7), -7);
    EXPECT_EQ(prefs.GetFloat("k", -7.f), -7.f);
    // The unreadable row has been met by HasKey, All, GetInt and GetFloat by now, and still only
    // one warning may be logged.
    EXPECT_EQ(capture.Of(engine::LogType::Warning).size(), 1u) << "one warning per key, however often it is read";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, SqlitePrefsStoredValue,
    testing::Values(StoredValueCase{"IntMax", "2147483647", 0, true}, StoredValueCase{"IntMin", "-2147483648", 0, true},
                    StoredValueCase{"TwoToThe32PlusOne", "4294967297", 0, false},
                    StoredValueCase{"BelowIntMin", "-2147483649", 0, false},
                    StoredValueCase{"TextAsInt", "'1'", 0, false}, StoredValueCase{"RealAsInt", "1.0", 0, false},
                    StoredValueCase{"FloatTooLarge", "1e300", 1, false}, StoredValueCase{"Float", "0.5", 1, true},
                    StoredValueCase{"UnknownKind", "1", 7, false}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Runs `body` in a child process without root's right to write anything (as "nobody" when the tests
// run as root), so file modes bind as they do for a player. `body` returns what went wrong, or "".
std::string AsUnprivileged(const std::function<std::string()>& body) {
  // GoogleTest failures recorded in the child would be lost with it, so its findings travel back
  // as text through this pipe.
  int out[2];
  if (pipe(out) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    std::string result;
    // The group has to be dropped first: once the user id is no longer root, the process may not
    // change its group.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) result = "cannot drop root";
    if (result.empty()) result = body();
    if (write(out[1], result.data(), result.size()) < 0) _exit(3);
    // Ends the child without returning into the test, where it would run destructors and the
    // remaining tests a second time.
    _exit(0);
  }
  // The parent must give up its write end before reading, or the loop below would never see the
  // end of the data.
  close(out[1]);
  std::string result;
  char buf[512];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Makes the result non-empty when the child crashed or could not write, so that its silence is
  // not taken for success.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result += " (the child did not finish cleanly)";
  return result;
}

struct ReadOnlyCase {
  const char* name;
  bool folderReadOnly;  // else only the file is
};

class SqlitePrefsReadOnly : public testing::TestWithParam<ReadOnlyCase> {};

}  // namespace

TEST_P(SqlitePrefsReadOnly, StoredProgressPlaysAndNewProgressLastsTheRun) {
  ScratchFolder dir;
  const auto path = dir / "prefs.sqlite";
  {
    SqlitePrefs prefs(path.string());
    prefs.SetInt("level_ready_1", 1);
    prefs.SetInt("tutorialComplete", 1);
  }
  // With no -wal left, the main file holds all the stored progress, so comparing its bytes at the
  // end is a full check.
  ASSERT_FALSE(fs::exists(path.string() + "-wal")) << "a clean close leaves no -wal";
  const std::string before = ScratchFolder::Read(path);
  // In the folder case no file can be created beside the store either, such as a -wal. In the
  // other case the folder is open to everyone, so only the mode of the file itself stands in the
  // way.
  fs::permissions(dir.Path(), GetParam().folderReadOnly ? fs::perms(0555) : fs::perms(0777));
  fs::permissions(path, fs::perms(0444));

  const std::string problems = AsUnprivileged([&]() -> std::string {
    std::string why;
    LogCapture capture;
    SqlitePrefs prefs(path.string());
    int failures = 0;
    prefs.writeFailed.Connect([&](const std::string&) { ++failures; });
    if (!prefs.OnDisk() || !prefs.ReadOnly() || prefs.CanSave()) why += "not opened read-only; ";
    if (prefs.GetInt("level_ready_1") != 1 || prefs.GetInt("tutorialComplete") != 1) why += "stored progress lost; ";
    prefs.SetInt("level_ready_2", 1);
    prefs.SetInt("level_ready_3", 1);
    if (prefs.GetInt("level_ready_2") != 1 || prefs.Unsaved() != 2) why += "new progress not kept for the run; ";
    // The signal is raised for each refused set, so two sets give 2, while the log gets one line
    // for both.
    if (failures != 2) why += "writeFailed raised " + std::to_string(failures) + " times; ";
    const auto errors = capture.Of(engine::LogType::Error);
    // One line at open, one at the first refused write.
    if (errors.size() != 2 || errors[0].find("read-only") == std::string::npos) {
      why += "errors:";
      for (const auto& e : errors) why += " [" + e + "]";
    }
    return why;
  });
  // Gives the owner access to the folder again before the checks, so the file can be read and the
  // folder emptied whatever they find.
  fs::permissions(dir.Path(), fs::perms(0700));
  EXPECT_EQ(problems, "");
  EXPECT_EQ(ScratchFolder::Read(path), before) << "a read-only store is never written";
}

INSTANTIATE_TEST_SUITE_P(Prefs, SqlitePrefsReadOnly,
                         testing::Values(ReadOnlyCase{"File", false}, ReadOnlyCase{"Folder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// A file size limit makes the next append to the -wal fail as a full disk does.
class FileSizeLimit {
 public:
  // The limit binds the whole process and not just the store's files, so an instance should live
  // only as long as the writes that must fail.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. When it is
    // ignored, the write fails with an error that SQLite can report.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard one stays, so Lift can raise the soft one again
    // without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { Lift(); }
  void Lift() {
    // The destructor calls this too, so after an early Lift the second call must do nothing.
    if (lifted_) return;
    lifted_ = true;
    // The limit goes up before the old handler returns, so the default action never meets the low
    // limit.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
  bool lifted_ = false;
};

}  // namespace

TEST(SqlitePrefs, AFullDiskKeepsTheWinAndWritesItAtTheNextChange) {
  ScratchFolder dir;
  const auto path = dir / "prefs.sqlite";
  LogCapture capture;
  {
    SqlitePrefs prefs(path.string());
    std::vector<std::string> failed;
    prefs.writeFailed.Connect([&](const std::string& key) { failed.push_back(key); });
    prefs.SetInt("level_ready_1", 1);
    {
      // The limit is the present size of the -wal, so any write that would make it grow fails.
      FileSizeLimit full(fs::file_size(path.string() + "-wal"));
      prefs.SetInt("level_ready_2", 1);
      prefs.SetFloat("Music", -10.f);
      EXPECT_EQ(prefs.GetInt("level_ready_2"), 1) << "the run goes on with what it set";
      EXPECT_EQ(prefs.Unsaved(), 2u);
      EXPECT_FALSE(prefs.Flush());
      // Checked after Flush: its failed retry must not raise the signal again, so each key is
      // listed once.
      EXPECT_EQ(failed, (std::vector<std::string>{"level_ready_2", "Music"}));
      ASSERT_EQ(capture.Of(engine::LogType::Error).size(), 1u) << "one line for the run of failures";
      EXPECT_NE(capture.Of(engine::LogType::Error)[0].find("level_ready_2"), std::string::npos);
      // A second store sees only what reached the file, which shows that the value above came from
      // memory.
      EXPECT_EQ(SqlitePrefs(path.string()).HasKey("level_ready_2"), false);
    }
    // The limit is lifted by now. This set must also write the two values held back, which brings
    // Unsaved from 2 to 0.
    prefs.SetInt("level_ready_3", 1);
    EXPECT_EQ(prefs.Unsaved(), 0u);
    // Opened while prefs is still open, so the values were written by the set and not by closing.
    SqlitePrefs other(path.string());
    EXPECT_EQ(other.GetInt("level_ready_2"), 1);
    EXPECT_EQ(other.GetFloat("Music"), -10.f);
    EXPECT_EQ(other.GetInt("level_ready_3"), 1);
  }
  // And at exit: a write that failed is tried once more when the store closes.
  {
    SqlitePrefs prefs(path.string());
    FileSizeLimit full(fs::file_size(path.string() + "-wal"));
    prefs.SetInt("level_ready_4", 1);
    EXPECT_EQ(prefs.Unsaved(), 1u);
    // The limit must be gone before prefs is destroyed at the end of the block, since the last try
    // happens there.
    full.Lift();
  }
  EXPECT_EQ(SqlitePrefs(path.string()).GetInt("level_ready_4"), 1);
}
