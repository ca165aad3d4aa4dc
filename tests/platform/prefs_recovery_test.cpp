// Rolling backups of the preference database and recovery from a damaged one at start: the
// damaged file is kept aside, the newest good backup is restored, and with none the game starts
// empty. The damaged files are the ones a crash or a stray tool leaves: random bytes, a truncated
// file, a database of someone else's schema.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <random>

#include "platform/log.h"
#include "platform/prefs.h"
#include "support/test_engine.h"

using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

std::string logSince(size_t start) {
  std::string all;
  for (const std::string& l : sb::logging::linesSince(start, nullptr)) all += l + "\n";
  return all;
}

std::vector<fs::path> damagedFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("prefs.sqlite3.damaged-", 0) == 0) out.push_back(e.path());
  return out;
}

void sql(const fs::path& file, const char* statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, statements, nullptr, nullptr, nullptr)) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Ways a preference file gets damaged.
using Damage = void (*)(const fs::path& file);

void randomBytes(const fs::path& file) {
  std::mt19937 rng(7);
  std::string bytes(16384, '\0');
  for (char& b : bytes) b = static_cast<char>(rng());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}
void truncated(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }
void foreignSchema(const fs::path& file) {
  fs::remove(file);
  sql(file, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);");
}
void foreignColumns(const fs::path& file) {
  fs::remove(file);
  sql(file, "CREATE TABLE prefs(k TEXT, v BLOB);");
}
void headerScribbled(const fs::path& file) {
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(4096 + 8);  // into the second page (the table's data)
  std::string junk(2048, '\xA5');
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// A store with enough in it to fill several pages, closed so everything is in the main file.
void fill(const fs::path& dir, int gold) {
  sb::PrefStore p = sb::PrefStore::open(dir);
  p.setInt("GoldCount", gold);
  for (int i = 0; i < 60; ++i) p.setString("pad" + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
}

}  // namespace

TEST(PrefBackup, KeepsTheNewestThreeAndSkipsWhenNothingChanged) {
  TempDir d;
  sb::PrefStore p = sb::PrefStore::open(d.path());
  for (int gold = 1; gold <= 5; ++gold) {
    p.setInt("GoldCount", gold);
    ASSERT_TRUE(p.backup());
  }
  std::vector<fs::path> b = sb::PrefStore::backups(d.path());
  ASSERT_EQ(3u, b.size());
  EXPECT_EQ(0u, b[0].filename().string().rfind("prefs-000005-", 0)) << b[0];
  EXPECT_EQ(0u, b[2].filename().string().rfind("prefs-000003-", 0)) << b[2];
  for (size_t i = 0; i < b.size(); ++i) {
    EXPECT_TRUE(sb::PrefStore::isGoodDatabase(b[i])) << b[i];
    fs::path probe = d.path() / ("probe" + std::to_string(i));
    fs::create_directories(probe);
    fs::copy_file(b[i], probe / "prefs.sqlite3");
    EXPECT_EQ(5 - static_cast<int>(i), sb::PrefStore::open(probe).getInt("GoldCount"));  // each a whole copy
  }
  ASSERT_TRUE(p.backup());  // nothing new: the newest backup already holds it
  EXPECT_EQ(b, sb::PrefStore::backups(d.path()));
  EXPECT_FALSE(fs::exists(d.path() / "backups" / "writing.tmp"));
  sb::PrefStore mem = sb::PrefStore::inMemory();
  EXPECT_FALSE(mem.backup());
}

TEST(PrefRecovery, DamagedStoreIsKeptAsideAndTheNewestGoodBackupRestored) {
  struct Case {
    const char* name;
    Damage damage;
  };
  const Case cases[] = {{"random bytes", randomBytes},
                        {"truncated", truncated},
                        {"foreign schema", foreignSchema},
                        {"foreign prefs columns", foreignColumns},
                        {"scribbled page", headerScribbled}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    {
      fill(d.path(), 100);
      sb::PrefStore p = sb::PrefStore::open(d.path());
      ASSERT_TRUE(p.backup());
      p.setInt("GoldCount", 200);
      ASSERT_TRUE(p.backup());
      p.setInt("GoldCount", 300);  // after the last backup: lost with the damaged file
    }
    // The newest backup is itself damaged: the one before it is used.
    std::vector<fs::path> b = sb::PrefStore::backups(d.path());
    ASSERT_EQ(2u, b.size());
    randomBytes(b[0]);
    c.damage(d.path() / "prefs.sqlite3");
    std::ifstream in(d.path() / "prefs.sqlite3", std::ios::binary);
    std::string damagedBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THROW(sb::PrefStore::open(d.path()), sb::PrefError);

    size_t start = sb::logging::lineCount();
    sb::PrefStore p = sb::PrefStore::openOrRecover(d.path());
    std::string log = logSince(start);
    EXPECT_EQ(100, p.getInt("GoldCount")) << log;
    p.setInt("GoldCount", 150);  // and it is a working store
    EXPECT_EQ(150, p.getInt("GoldCount"));
    std::vector<fs::path> aside = damagedFiles(d.path());
    ASSERT_EQ(1u, aside.size()) << log;
    std::ifstream kept(aside[0], std::ios::binary);
    std::string keptBytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(damagedBytes, keptBytes);  // the damaged file is kept as it was
    EXPECT_NE(std::string::npos, log.find(aside[0].filename().string())) << log;
    EXPECT_NE(std::string::npos, log.find(b[0].filename().string() + " is not usable")) << log;
    EXPECT_NE(std::string::npos, log.find("restored the progress of backup " + b[1].filename().string())) << log;
  }
}

TEST(PrefRecovery, WithNoGoodBackupStartsEmptyAndKeepsTheDamagedFile) {
  TempDir d;
  fill(d.path(), 100);
  randomBytes(d.path() / "prefs.sqlite3");
  size_t start = sb::logging::lineCount();
  sb::PrefStore p = sb::PrefStore::openOrRecover(d.path());
  EXPECT_FALSE(p.hasKey("GoldCount"));
  EXPECT_EQ(1u, damagedFiles(d.path()).size());
  EXPECT_NE(std::string::npos, logSince(start).find("no good backup")) << logSince(start);
  // A second damage the same second keeps both damaged files.
  p = sb::PrefStore::inMemory();
  randomBytes(d.path() / "prefs.sqlite3");
  sb::PrefStore q = sb::PrefStore::openOrRecover(d.path());
  EXPECT_EQ(2u, damagedFiles(d.path()).size());
}

TEST(PrefRecovery, AHealthyOrLockedStoreIsNeverMovedAside) {
  TempDir d;
  fill(d.path(), 100);
  EXPECT_EQ(100, sb::PrefStore::openOrRecover(d.path()).getInt("GoldCount"));
  sqlite3* other = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open((d.path() / "prefs.sqlite3").c_str(), &other));
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr));
  // Another process writing is not damage: the store opens (reads go on beside a writer) or says
  // it is locked, and is never moved aside.
  try {
    sb::PrefStore p = sb::PrefStore::openOrRecover(d.path());
    EXPECT_EQ(100, p.getInt("GoldCount"));
  } catch (const sb::PrefError& e) {
    EXPECT_EQ(sb::PrefError::Kind::Locked, e.kind) << e.what();
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(damagedFiles(d.path()).empty());
  EXPECT_EQ(100, sb::PrefStore::open(d.path()).getInt("GoldCount"));
}
