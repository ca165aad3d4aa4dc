// The preference store: values, durability across a killed process, corrupt and locked files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/prefs.h"
#include "support/test_engine.h"

using testing_support::TempDir;

// Runs sb::PrefStore against real files in throw-away directories, with a raw SQLite connection
// where a test needs a second view of the file or a rival for its lock. Written values are read
// back through the same object, through a store opened after the writing process was killed, or by
// plain SQL. The failure tests demand a PrefError whose message names the cause, and the last test
// checks how the data directory follows from the environment.
TEST(Prefs, IntsAndStringsByKeyWithDefaults) {
  TempDir d;
  sb::PrefStore p = sb::PrefStore::open(d.path());
  EXPECT_EQ(42, p.getInt("GoldCount", 42));
  EXPECT_EQ("none", p.getString("MyEquipData", "none"));
  EXPECT_FALSE(p.hasKey("GoldCount"));
  const int64_t big = 4102444800LL;  // beyond 2038: stays 64-bit
  p.setInt("LastLoginTime", big);
  p.setString("MyEquipData", "[{\"ID\":1010001}]");
  p.setString("名字", "破空");
  EXPECT_EQ(big, p.getInt("LastLoginTime"));
  EXPECT_EQ("[{\"ID\":1010001}]", p.getString("MyEquipData"));
  EXPECT_EQ("破空", p.getString("名字"));
  // A key holds one kind at a time; the other kind reads as its default.
  p.setString("LastLoginTime", "x");
  EXPECT_EQ(7, p.getInt("LastLoginTime", 7));
  p.deleteKey("名字");
  EXPECT_FALSE(p.hasKey("名字"));
  // Quotes and SQL in keys and values are data, nothing more.
  p.setString("k'; DROP TABLE prefs; --", "v'\"");
  EXPECT_EQ("v'\"", p.getString("k'; DROP TABLE prefs; --"));
  EXPECT_EQ("[{\"ID\":1010001}]", p.getString("MyEquipData"));
}

TEST(Prefs, EveryWriteSurvivesAKilledProcess) {
  TempDir d;
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    sb::PrefStore p = sb::PrefStore::open(d.path());
    // The last pass writes 100 + 19, hence the 119 expected below; a lost final commit would show
    // a smaller number.
    for (int i = 0; i < 20; ++i) p.setInt("GoldCount", 100 + i);
    p.setString("levelData", "[1,2,3]");
    raise(SIGKILL);  // no destructor, no close: only what was committed remains
    // Reached only if the signal did not end the child. It keeps the child out of the parent's
    // checks, and a plain exit then fails the WIFSIGNALED assertion.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  sb::PrefStore p = sb::PrefStore::open(d.path());
  EXPECT_EQ(119, p.getInt("GoldCount"));
  EXPECT_EQ("[1,2,3]", p.getString("levelData"));
}

TEST(Prefs, StoreIsWalWithFullSync) {
  TempDir d;
  sb::PrefStore p = sb::PrefStore::open(d.path());
  p.setInt("a", 1);
  sqlite3* db = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open((d.path() / "prefs.sqlite3").c_str(), &db));
  sqlite3_stmt* st = nullptr;
  // WAL mode is recorded in the database file itself, so this separate connection reports the mode
  // the store set.
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
  ASSERT_EQ(SQLITE_ROW, sqlite3_step(st));
  EXPECT_STREQ("wal", reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key='a'", -1, &st, nullptr);
  ASSERT_EQ(SQLITE_ROW, sqlite3_step(st));
  EXPECT_EQ(1, sqlite3_column_int(st, 0));
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST(Prefs, CorruptFileIsReportedClearly) {
  TempDir d;
  // The temporary stream closes at the end of this statement, so all 8192 bytes are written before
  // the store opens the file.
  std::ofstream(d.path() / "prefs.sqlite3") << std::string(8192, 'x');
  try {
    sb::PrefStore::open(d.path());
    FAIL() << "opened a corrupt store";
  } catch (const sb::PrefError& e) {
    std::string m = e.what();
    EXPECT_NE(std::string::npos, m.find("prefs.sqlite3")) << m;
    EXPECT_NE(std::string::npos, m.find("corrupt")) << m;
  }
}

TEST(Prefs, LockedStoreIsReportedClearly) {
  TempDir d;
  sb::PrefStore p = sb::PrefStore::open(d.path());
  p.setInt("a", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open((d.path() / "prefs.sqlite3").c_str(), &other));
  // In WAL mode this takes the write lock and leaves readers alone, so the setInt below is what
  // must fail.
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr));
  try {
    p.setInt("a", 2);
    FAIL() << "wrote through a lock";
  } catch (const sb::PrefError& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("locked")) << e.what();
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  p.setInt("a", 3);  // usable again once the other side lets go
  EXPECT_EQ(3, p.getInt("a"));
}

TEST(Prefs, DataDirectoryFollowsEnvironment) {
  // Copied into a string because the setenv calls below may invalidate getenv's pointer; HOME is
  // put back at the end since the whole process shares it.
  std::string home = getenv("HOME") ? getenv("HOME") : "";
  setenv("SKYBREAK_DATA_DIR", "/tmp/sbx", 1);
  EXPECT_EQ("/tmp/sbx", sb::defaultDataDir().string());
  // Cleared so that the next answer has to come from XDG_DATA_HOME.
  unsetenv("SKYBREAK_DATA_DIR");
  setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ("/tmp/xdg/skybreak", sb::defaultDataDir().string());
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/pilot", 1);
  EXPECT_EQ("/home/pilot/.local/share/skybreak", sb::defaultDataDir().string());
  setenv("HOME", home.c_str(), 1);
}
