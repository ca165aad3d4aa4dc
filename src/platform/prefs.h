#pragma once
// The preference store: 64-bit integers and strings by key, every write durable before the call
// returns. An SQLite database prefs.sqlite3 in the data directory, table
// prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT), WAL with synchronous=FULL.
//
// Several writes that belong together go inside one transaction scope, so a crash or a kill in
// the middle leaves either all of them or none:
//
//     sb::PrefTransaction tx(prefs);   // nested scopes join the outermost one
//     prefs.setInt("GoldCount", gold);
//     prefs.setInt("IntensifyLevel", level);
//     tx.commit();                     // the outermost commit writes everything at once
//
// A scope left without commit() (an exception or an early return) rolls the whole outermost
// transaction back; prefs.atomically(fn) does the same around a function.
//
// Rolling backups: backup() writes a consistent copy through SQLite's online backup into
// DIR/backups/prefs-SEQ-YYYYMMDD-HHMMSS.sqlite3 (SEQ grows by one a copy; the newest 3 are
// kept). openOrRecover() uses them when the database is damaged at start.
//
// One copy of the game at a time: a store opened from a data directory holds an exclusive lock
// on DIR/prefs.sqlite3.lock for as long as it is open, and a second open of the same directory,
// from this process or another, fails with PrefError::Kind::Locked.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sb {

struct PrefError : std::runtime_error {
  // Corrupt: the file is damaged or is not a preference database (recoverable from a backup).
  // Locked: another process holds it (another copy of the game on the same data directory).
  // Full: the device has no room left to save.
  enum class Kind { Other, Corrupt, Locked, Full };
  explicit PrefError(const std::string& what, Kind kind = Kind::Other) : std::runtime_error(what), kind(kind) {}
  Kind kind;
};

class PrefStore {
 public:
  // Opens (creating if needed) DIR/prefs.sqlite3. Throws PrefError with a clear message when the
  // file is not a database, is corrupt, or is locked by another process.
  static PrefStore open(const std::filesystem::path& dataDir);
  // A store in memory only (tests, tools).
  static PrefStore inMemory();
  // Opens DIR/prefs.sqlite3 like open(); when it is corrupt or not a preference database, moves it
  // aside (DIR/prefs.sqlite3.damaged-YYYYMMDD-HHMMSS, with its -wal and -shm files), puts the
  // newest good backup in its place, or starts an empty store when no backup is good. A store
  // that is missing, empty or holds no value while a good backup exists counts as damaged too (a
  // store is never empty once the game has run). A backup is put in place through a file beside
  // the store, flushed to disk and renamed over it, so a kill at any moment leaves either the
  // damaged store (recovered again at the next start) or the whole backup. Each step is written
  // to the debug log and recovery() tells what happened. A locked store still throws.
  static PrefStore openOrRecover(const std::filesystem::path& dataDir);

  // What openOrRecover() did when this store was opened.
  struct Recovery {
    enum class Outcome { None, Restored, StartedEmpty };
    Outcome outcome = Outcome::None;
    std::string backup;  // file name of the backup restored (Restored)
  };
  const Recovery& recovery() const { return recovery_; }

  // Writes a backup now and keeps the newest `keep` (nothing new is written when nothing changed
  // since this store's last backup). Returns false (and logs why) when it cannot: a store in
  // memory, inside a transaction scope, or a file-system error.
  bool backup(int keep = kBackupsKept);
  // Moves everything written so far from the write-ahead log into the database file itself
  // (before the app goes to the background or is terminated, so a phone that drops the log file
  // still has every write). False when it cannot now: a store in memory, inside a transaction
  // scope, or another connection reading.
  bool checkpoint();
  static constexpr int kBackupsKept = 3;
  // Writes a standalone copy of the store (in memory or on disk) into FILE, replacing it; written
  // beside and renamed, so FILE is never half a copy. Throws PrefError when it cannot (inside a
  // transaction scope, or a file-system error). The copy opens with open() from its folder.
  void writeCopy(const std::filesystem::path& file) const;
  // The backups of a data directory, newest first.
  static std::vector<std::filesystem::path> backups(const std::filesystem::path& dataDir);
  // True when FILE is an intact preference database (integrity check and schema).
  static bool isGoodDatabase(const std::filesystem::path& file, std::string* why = nullptr);

  PrefStore(PrefStore&&) noexcept;
  PrefStore& operator=(PrefStore&&) noexcept;
  ~PrefStore();

  int64_t getInt(std::string_view key, int64_t def = 0) const;
  std::string getString(std::string_view key, const std::string& def = "") const;
  bool hasKey(std::string_view key) const;
  // What a key holds: nothing, an integer, text, or something else (a real or bytes, never written
  // by the game). asText gives any stored value as text (numbers in decimal, bytes as they are).
  enum class Kind { Absent, Int, Text, Other };
  Kind kind(std::string_view key) const;
  std::string asText(std::string_view key) const;
  // Every key in the store, in key order (a recording of a run copies the saves it started from).
  std::vector<std::string> keys() const;
  void setInt(std::string_view key, int64_t value);
  void setString(std::string_view key, std::string_view value);
  void deleteKey(std::string_view key);
  void deleteAll();
  const std::filesystem::path& file() const { return file_; }

  // Runs fn inside one transaction scope: committed when fn returns, rolled back when it throws.
  template <class Fn>
  decltype(auto) atomically(Fn&& fn);
  // Depth of open transaction scopes (0 = every write commits at once).
  int transactionDepth() const { return depth_; }
  // Number of writes (sets and deletes) made through this store (tools and benchmarks).
  uint64_t writeCount() const { return writes_; }
  // Tests and tools: lets the database file grow to at most `pages` pages (a full disk on demand);
  // 0 lifts the limit.
  void limitPages(int64_t pages);

 private:
  friend class PrefTransaction;
  void begin();
  void endScope(bool commit);
  PrefStore() = default;
  static PrefStore openLocked(const std::filesystem::path& dataDir);
  void init(const std::string& uri);
  void close() noexcept;
  void check(int rc, const char* what) const;
  void execWrite(sqlite3_stmt* st);
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* setInt_ = nullptr;
  sqlite3_stmt* setText_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  std::filesystem::path file_;
  int depth_ = 0;
  int lastBackupChanges_ = -1;  // rows changed by this connection at its last backup (-1: none yet)
  bool doomed_ = false;  // an inner scope was left without commit: the outermost rolls back
  uint64_t writes_ = 0;
  int lockFd_ = -1;  // the data directory's lock file, held while the store is open
  // Backups numbered below this are of an older game than this store (it was started empty
  // beside them); rotation never removes the good ones among them. 0: none.
  int64_t olderGameBelow_ = 0;
  Recovery recovery_;
};

// One transaction scope over a store (see the top of this file). Not copyable or movable.
class PrefTransaction {
 public:
  explicit PrefTransaction(PrefStore& store);
  ~PrefTransaction();
  PrefTransaction(const PrefTransaction&) = delete;
  PrefTransaction& operator=(const PrefTransaction&) = delete;
  // Ends the scope keeping its writes (the outermost one writes them to disk). Throws PrefError
  // when the transaction cannot commit; it is then rolled back. Throws as well when an inner scope
  // was left without commit(), after rolling everything back.
  void commit();
  // Ends the scope dropping its writes (the whole outermost transaction is rolled back).
  void rollback();

 private:
  PrefStore* store_;
  bool open_ = true;
};

template <class Fn>
decltype(auto) PrefStore::atomically(Fn&& fn) {
  PrefTransaction tx(*this);
  if constexpr (std::is_void_v<decltype(fn())>) {
    fn();
    tx.commit();
  } else {
    decltype(auto) result = fn();
    tx.commit();
    return result;
  }
}

// $SKYBREAK_DATA_DIR, else $XDG_DATA_HOME/skybreak, else ~/.local/share/skybreak (created).
std::filesystem::path defaultDataDir();

}  // namespace sb
