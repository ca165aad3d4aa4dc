// What the preference store does against the faults a phone meets: kills in the middle of a
// recovery, stores left empty or missing beside good backups, a second copy of the game on the
// same data folder, and a disk with no room left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>

#include "platform/log.h"
#include "platform/prefs.h"
#include "support/test_engine.h"

using testing_support::TempDir;
namespace fs = std::filesystem;

namespace prefs_durability {

constexpr int kPads = 60;

// A store holding gold and enough padding to fill several pages, with three good backups: the
// newest holds `gold`. The store itself then moves on past it (what a damage loses).
void storeWithBackups(const fs::path& dir, int gold) {
  sb::PrefStore p = sb::PrefStore::open(dir);
  for (int i = 0; i < kPads; ++i)
    p.setString("pad" + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
  for (int g : {gold - 200, gold - 100, gold}) {
    p.setInt("GoldCount", g);
    ASSERT_TRUE(p.backup());
  }
  p.setInt("GoldCount", gold + 1);
}

// Replaces the store with random bytes through a new file, never writing through a hard link
// (the damaged store kept aside may be one).
void replaceWithJunk(const fs::path& dir, uint32_t seed) {
  std::mt19937 rng(seed);
  std::string bytes(16384, '\0');
  for (char& b : bytes) b = static_cast<char>(rng());
  fs::path tmp = dir / "junk.tmp";
  std::ofstream(tmp, std::ios::binary | std::ios::trunc) << bytes;
  fs::rename(tmp, dir / "prefs.sqlite3");
  for (const char* side : {"prefs.sqlite3-wal", "prefs.sqlite3-shm"}) fs::remove(dir / side);
}

// The whole progress of the newest backup is there: its gold and every padding value.
void expectBackupProgress(const sb::PrefStore& p, int gold) {
  EXPECT_EQ(gold, p.getInt("GoldCount"));
  int pads = 0;
  for (int i = 0; i < kPads; ++i)
    pads += p.getString("pad" + std::to_string(i)) == std::string(300, static_cast<char>('a' + i % 26));
  EXPECT_EQ(kPads, pads);
}

// Runs fn in a child process; returns its exit status (as waitpid gives it).
template <class Fn>
int inChild(Fn&& fn) {
  pid_t pid = fork();
  if (pid == 0) _exit(fn());
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

}  // namespace prefs_durability

using namespace prefs_durability;

// A kill at any moment of a recovery (moving the damaged file aside, writing the backup in place,
// opening it) loses nothing: the next start still finds the newest backup's progress, and the
// backups themselves stay whole.
TEST(PrefRecoveryKills, AKillAtAnyMomentOfARecoveryLosesNothing) {
  TempDir d;
  storeWithBackups(d.path(), 300);
  const std::vector<fs::path> goodBackups = sb::PrefStore::backups(d.path());
  ASSERT_EQ(3u, goodBackups.size());

  // How long one recovery takes here: the kills are spread over that time.
  replaceWithJunk(d.path(), 1);
  auto t0 = std::chrono::steady_clock::now();
  {
    sb::PrefStore p = sb::PrefStore::openOrRecover(d.path());
    expectBackupProgress(p, 300);
  }
  const auto span = std::max<int64_t>(
      50, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count());

  sb::logging::setQuiet(true);  // hundreds of recoveries, each of them logged
  std::mt19937 rng(25);
  int killedDuring = 0, finishedFirst = 0, trials = 0;
  while (killedDuring < 320 && trials < 2000) {
    ++trials;
    replaceWithJunk(d.path(), static_cast<uint32_t>(trials + 1));
    // Up to three starts in a row are killed before one is let finish (below, in this process).
    for (int k = 0; k < 3; ++k) {
      int ready[2];
      ASSERT_EQ(0, pipe(ready));
      pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        close(ready[0]);
        char c = 's';
        if (write(ready[1], &c, 1) != 1) _exit(3);
        try {
          sb::PrefStore p = sb::PrefStore::openOrRecover(d.path());
          c = 'd';  // recovered before the kill came
          if (write(ready[1], &c, 1) != 1) _exit(3);
        } catch (...) { _exit(2); }
        _exit(0);
      }
      close(ready[1]);
      char c = 0;
      ASSERT_EQ(1, read(ready[0], &c, 1));
      std::uniform_int_distribution<int64_t> when(0, span);
      usleep(static_cast<useconds_t>(when(rng)));
      kill(pid, SIGKILL);
      int status = 0;
      waitpid(pid, &status, 0);
      bool done = read(ready[0], &c, 1) == 1 && c == 'd';
      close(ready[0]);
      ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
      if (done) {
        ++finishedFirst;
        break;
      }
      ++killedDuring;
    }
    SCOPED_TRACE("trial " + std::to_string(trials));
    sb::PrefStore p = sb::PrefStore::openOrRecover(d.path());
    expectBackupProgress(p, 300);
    if (HasFailure()) break;
  }
  sb::logging::setQuiet(false);
  EXPECT_GE(killedDuring, 300) << "kills that landed before the recovery was done; " << finishedFirst
                               << " recoveries finished first, " << trials << " trials, span " << span << " us";
  EXPECT_EQ(goodBackups, sb::PrefStore::backups(d.path()));
  for (const fs::path& b : goodBackups) EXPECT_TRUE(sb::PrefStore::isGoodDatabase(b)) << b;
  EXPECT_FALSE(fs::exists(d.path() / "prefs.sqlite3.restoring"));
  std::cout << "[ figures  ] " << killedDuring << " kills during recovery survived, " << finishedFirst
            << " recoveries finished before their kill, " << trials << " trials, kills spread over " << span << " us\n";
}

// A store with nothing in it beside a good backup is one whose restore or first writes were cut
// short, never a new player: the backup comes back. With no good backup it is a new store.
TEST(PrefRecovery, AnEmptyOrMissingStoreBesideAGoodBackupIsRestored) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& file);
  };
  const Case cases[] = {
      {"zero bytes", [](const fs::path& f) { std::ofstream(f, std::ios::trunc); }},
      {"missing", [](const fs::path& f) { fs::remove(f); }},
      {"a database with no values",
       [](const fs::path& f) {
         fs::remove(f);
         sb::PrefStore s = sb::PrefStore::open(f.parent_path());
       }},
      {"header torn off",
       [](const fs::path& f) {
         std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
         io.write(std::string(100, '\0').data(), 100);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    storeWithBackups(d.path(), 300);
    c.make(d.path() / "prefs.sqlite3");
    for (const char* side : {"prefs.sqlite3-wal", "prefs.sqlite3-shm"}) fs::remove(d.path() / side);
    sb::PrefStore p = sb::PrefStore::openOrRecover(d.path());
    expectBackupProgress(p, 300);
    EXPECT_EQ(sb::PrefStore::Recovery::Outcome::Restored, p.recovery().outcome);
    EXPECT_EQ(sb::PrefStore::backups(d.path()).front().filename().string(), p.recovery().backup);
  }
  // No backup: an empty folder is simply a new player, and nothing is moved aside.
  TempDir fresh;
  sb::PrefStore p = sb::PrefStore::openOrRecover(fresh.path());
  EXPECT_EQ(sb::PrefStore::Recovery::Outcome::None, p.recovery().outcome);
  EXPECT_FALSE(p.hasKey("GoldCount"));
  for (const auto& e : fs::directory_iterator(fresh.path()))
    EXPECT_EQ(std::string::npos, e.path().filename().string().find("damaged")) << e.path();
}

// A store started empty beside an earlier game's backups (their store was lost) makes backups of
// its own, but never pushes the earlier game's good backups out; its own rotate as usual.
TEST(PrefBackup, AStoreStartedEmptyNeverRotatesOutAnEarlierGamesGoodBackups) {
  TempDir d;
  storeWithBackups(d.path(), 300);
  const std::vector<fs::path> earlier = sb::PrefStore::backups(d.path());
  fs::remove(d.path() / "prefs.sqlite3");
  sb::PrefStore p = sb::PrefStore::open(d.path());  // (openOrRecover would restore instead)
  for (int gold = 1; gold <= 5; ++gold) {
    p.setInt("GoldCount", gold);
    ASSERT_TRUE(p.backup());
  }
  std::vector<fs::path> all = sb::PrefStore::backups(d.path());
  ASSERT_EQ(6u, all.size());
  for (const fs::path& b : earlier) EXPECT_NE(all.end(), std::find(all.begin(), all.end(), b)) << b;
  // The same holds in a later session of that store.
  p = sb::PrefStore::inMemory();
  sb::PrefStore again = sb::PrefStore::open(d.path());
  again.setInt("GoldCount", 6);
  ASSERT_TRUE(again.backup());
  all = sb::PrefStore::backups(d.path());
  EXPECT_EQ(6u, all.size());
  for (const fs::path& b : earlier) EXPECT_NE(all.end(), std::find(all.begin(), all.end(), b)) << b;
  // An ordinary store (made before any backup) rotates down to three.
  TempDir plain;
  sb::PrefStore q = sb::PrefStore::open(plain.path());
  for (int gold = 1; gold <= 5; ++gold) {
    q.setInt("GoldCount", gold);
    ASSERT_TRUE(q.backup());
  }
  EXPECT_EQ(3u, sb::PrefStore::backups(plain.path()).size());
}

// A key index that lost a row passes SQLite's quick check but not its full one: the store counts
// as damaged and the backup comes back (the key would otherwise read as absent: gold 0).
TEST(PrefRecovery, AKeyIndexMissingARowIsDamage) {
  TempDir d;
  storeWithBackups(d.path(), 300);
  const fs::path file = d.path() / "prefs.sqlite3";
  {
    // The table is shown to SQLite without its key index, a row is moved to another row number
    // (the index keeps pointing at the old one), and the index is put back.
    sqlite3* db = nullptr;
    auto run = [&](const std::string& sql) {
      ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr))
          << sql << ": " << sqlite3_errmsg(db);
    };
    auto firstText = [&](const char* sql) {
      sqlite3_stmt* st = nullptr;
      std::string out;
      if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      sqlite3_finalize(st);
      return out;
    };
    ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
    const std::string root = firstText("SELECT rootpage FROM sqlite_master WHERE name='sqlite_autoindex_prefs_1'");
    ASSERT_FALSE(root.empty());
    run("PRAGMA journal_mode=DELETE; PRAGMA writable_schema=ON;"
        "UPDATE sqlite_master SET sql='CREATE TABLE prefs(key TEXT, int_value INTEGER, text_value TEXT)' "
        "WHERE name='prefs'; DELETE FROM sqlite_master WHERE name='sqlite_autoindex_prefs_1';");
    sqlite3_close(db);
    ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
    run("UPDATE prefs SET rowid = rowid + 1000 WHERE key='GoldCount'; PRAGMA writable_schema=ON;"
        "UPDATE sqlite_master SET sql='CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)' "
        "WHERE name='prefs';"
        "INSERT INTO sqlite_master VALUES('index', 'sqlite_autoindex_prefs_1', 'prefs', " +
        root + ", NULL);");
    sqlite3_close(db);
    // What the damage looks like: SQLite's quick check passes, the full one does not.
    ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
    EXPECT_EQ("ok", firstText("PRAGMA quick_check"));
    EXPECT_NE(std::string::npos, firstText("PRAGMA integrity_check").find("missing from index"));
    sqlite3_close(db);
  }
  try {
    sb::PrefStore::open(d.path());
    ADD_FAILURE() << "opened a store whose key index misses a row";
  } catch (const sb::PrefError& e) {
    EXPECT_EQ(sb::PrefError::Kind::Corrupt, e.kind) << e.what();
    EXPECT_NE(std::string::npos, std::string(e.what()).find("index")) << e.what();
  }
  sb::PrefStore p = sb::PrefStore::openOrRecover(d.path());
  expectBackupProgress(p, 300);
  EXPECT_EQ(sb::PrefStore::Recovery::Outcome::Restored, p.recovery().outcome);
}

// Two copies of the game on one data folder: the second is refused with a "locked" error for as
// long as the first runs, whether it is another process or a second store in this one, and a
// refused start moves nothing aside. Once the first ends (even killed) the folder is free.
TEST(PrefLock, ASecondCopyOnTheSameDataFolderIsRefusedWhileTheFirstRuns) {
  TempDir d;
  { sb::PrefStore(sb::PrefStore::open(d.path())).setInt("GoldCount", 7); }
  int toParent[2], toChild[2];
  ASSERT_EQ(0, pipe(toParent));
  ASSERT_EQ(0, pipe(toChild));
  pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    close(toParent[0]);
    close(toChild[1]);
    int code = 0;
    try {
      sb::PrefStore p = sb::PrefStore::openOrRecover(d.path());
      p.setInt("GoldCount", 8);
      char c = 'o';
      if (write(toParent[1], &c, 1) != 1) code = 3;
      if (read(toChild[0], &c, 1) != 1) code = 3;  // runs until told to go
    } catch (...) { code = 2; }
    _exit(code);
  }
  close(toParent[1]);
  close(toChild[0]);
  char c = 0;
  ASSERT_EQ(1, read(toParent[0], &c, 1));

  using Open = sb::PrefStore (*)(const fs::path&);
  for (Open open : {Open(&sb::PrefStore::open), Open(&sb::PrefStore::openOrRecover)}) {
    try {
      sb::PrefStore second = open(d.path());
      ADD_FAILURE() << "a second copy opened the data folder";
    } catch (const sb::PrefError& e) {
      EXPECT_EQ(sb::PrefError::Kind::Locked, e.kind) << e.what();
      std::string m = e.what();
      EXPECT_NE(std::string::npos, m.find("locked")) << m;
      EXPECT_NE(std::string::npos, m.find("another copy of the game")) << m;
      EXPECT_NE(std::string::npos, m.find(d.path().string())) << m;
    }
  }
  for (const auto& e : fs::directory_iterator(d.path()))
    EXPECT_EQ(std::string::npos, e.path().filename().string().find("damaged")) << e.path();
  kill(first, SIGKILL);  // a copy that dies lets go of the folder as well
  int status = 0;
  waitpid(first, &status, 0);
  close(toParent[0]);
  close(toChild[1]);

  sb::PrefStore p = sb::PrefStore::open(d.path());
  EXPECT_EQ(8, p.getInt("GoldCount"));
  // In one process too: a second store on the folder is refused until the first is closed.
  EXPECT_THROW(sb::PrefStore::open(d.path()), sb::PrefError);
  p = sb::PrefStore::inMemory();
  EXPECT_EQ(8, sb::PrefStore::open(d.path()).getInt("GoldCount"));
}

// With no room left, a write fails with Kind::Full and a message that says so, nothing of it is
// kept, and the store goes on working once there is room again.
TEST(PrefFull, AWriteWithNoRoomLeftSaysTheDiskIsFullAndKeepsNothing) {
  TempDir d;
  sb::PrefStore p = sb::PrefStore::open(d.path());
  p.setInt("GoldCount", 5);
  p.limitPages(1);  // no page beyond those in use
  try {
    for (int i = 0; i < 200; ++i) p.setString("fill" + std::to_string(i), std::string(2000, 'x'));
    ADD_FAILURE() << "wrote past the page limit";
  } catch (const sb::PrefError& e) {
    EXPECT_EQ(sb::PrefError::Kind::Full, e.kind) << e.what();
    EXPECT_NE(std::string::npos, std::string(e.what()).find("disk is full")) << e.what();
  }
  try {
    sb::PrefTransaction tx(p);
    p.setInt("GoldCount", 6);
    p.setString("big", std::string(100000, 'y'));
    tx.commit();
    ADD_FAILURE() << "committed past the page limit";
  } catch (const sb::PrefError& e) { EXPECT_EQ(sb::PrefError::Kind::Full, e.kind) << e.what(); }
  EXPECT_EQ(5, p.getInt("GoldCount"));
  EXPECT_FALSE(p.hasKey("big"));
  p.limitPages(0);
  p.setString("big", std::string(100000, 'y'));
  EXPECT_EQ(100000u, p.getString("big").size());
}

// A start on a device with (next to) no room left says the disk is full, not "disk I/O error",
// whether the store exists already or is new. Runs on a small file system of its own, mounted in
// a mount namespace of a child process (skipped where that is not allowed).
TEST(PrefFull, AStartOnAFullDiskSaysTheDiskIsFull) {
  TempDir d;
  const fs::path mnt = d.path() / "small";
  fs::create_directories(mnt);
  int report[2];
  ASSERT_EQ(0, pipe(report));
  int status = inChild([&] {
    close(report[0]);
    auto say = [&](const std::string& s) { (void)!write(report[1], s.data(), s.size()); };
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=512k") != 0)
      return 77;
    std::string out;
    for (bool existing : {true, false}) {
      fs::path data = mnt / (existing ? "old" : "new");
      if (existing) {
        sb::PrefStore p = sb::PrefStore::open(data);
        p.setInt("GoldCount", 3);
      }
      fs::create_directories(data);
      {  // fill the file system to the last byte
        std::ofstream fill(mnt / "filler", std::ios::binary | std::ios::app);
        std::string block(4096, 'f');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {}
      }
      {
        std::ofstream fill(mnt / "filler-tail", std::ios::binary | std::ios::app);
        while (fill.put('f') && fill.flush()) {}
      }
      try {
        sb::PrefStore p = sb::PrefStore::openOrRecover(data);
        p.setInt("GoldCount", 4);
        out += std::string(existing ? "existing" : "new") + ": opened and wrote\n";
      } catch (const sb::PrefError& e) {
        out += std::string(existing ? "existing" : "new") + ": kind " + std::to_string(static_cast<int>(e.kind)) + " " +
               e.what() + "\n";
      }
      fs::remove(mnt / "filler");
      fs::remove(mnt / "filler-tail");
      if (existing) {  // with room again the saved gold is there, untouched
        try {
          out += "afterwards: " + std::to_string(sb::PrefStore::open(data).getInt("GoldCount")) + "\n";
        } catch (const std::exception& e) { out += std::string("afterwards: ") + e.what() + "\n"; }
      }
    }
    say(out);
    return 0;
  });
  close(report[1]);
  std::string out;
  char buf[512];
  for (ssize_t n; (n = read(report[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(report[0]);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no small file system can be mounted here";
  ASSERT_EQ(0, WEXITSTATUS(status)) << out;
  const std::string full = "kind " + std::to_string(static_cast<int>(sb::PrefError::Kind::Full));
  EXPECT_NE(std::string::npos, out.find("existing: " + full)) << out;
  EXPECT_NE(std::string::npos, out.find("new: " + full)) << out;
  EXPECT_EQ(std::string::npos, out.find("I/O error")) << out;
  EXPECT_NE(std::string::npos, out.find("disk is full")) << out;
  EXPECT_NE(std::string::npos, out.find("afterwards: 3")) << out;
}
