#include "platform/prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/log.h"

namespace sb {
namespace fs = std::filesystem;

namespace {

// Runs a query and collects the first column of every row as text; false (with *why and *code) on
// error.
bool queryColumn(sqlite3* db, const char* sql, std::vector<std::string>& out, std::string* why, int* code = nullptr) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    // The loop ends with SQLITE_DONE after the last row or with an error code. A failed prepare
    // skips it and lands in the same error branch below, because its code is not SQLITE_DONE
    // either. Rows read before an error stay in out.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      // A NULL becomes an empty string, so out still gets one entry per row.
      out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
  }
  if (st) sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    if (why) *why = sqlite3_errmsg(db);
    if (code) *code = rc;
    return false;
  }
  return true;
}

// An empty database, or one whose only table is prefs(key, int_value, text_value).
// *code is left alone unless SQLite itself failed.
bool schemaIsOurs(sqlite3* db, std::string* why, int* code = nullptr) {
  std::vector<std::string> tables;
  // SQLite's own tables, whose names begin with sqlite_, are left out; otherwise a file with
  // statistics tables would count as foreign.
  if (!queryColumn(db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'", tables, why, code))
    return false;
  // A new file has no tables yet. It passes so that init can create prefs in it.
  if (tables.empty()) return true;
  if (tables.size() != 1 || tables[0] != "prefs") {
    std::string names;
    for (const std::string& t : tables) names += (names.empty() ? "" : ", ") + t;
    if (why) *why = "foreign tables (" + names + ")";
    return false;
  }
  std::vector<std::string> cols;
  // table_info rows: cid, name, ...; the second column is wanted, so ask for it by name.
  if (!queryColumn(db, "SELECT name FROM pragma_table_info('prefs')", cols, why, code)) return false;
  // Names and order must both match: an extra column, or text_value before int_value, is refused.
  if (cols != std::vector<std::string>{"key", "int_value", "text_value"}) {
    if (why) *why = "a prefs table of other columns";
    return false;
  }
  return true;
}

// SQLite's full check: besides the pages it checks that every index holds exactly the rows of
// its table (a key index missing a row makes that key read as absent).
bool integrityOk(sqlite3* db, std::string* why, int* code = nullptr) {
  std::vector<std::string> rows;
  if (!queryColumn(db, "PRAGMA integrity_check", rows, why, code)) return false;
  if (rows.size() == 1 && rows[0] == "ok") return true;
  if (why) *why = rows.empty() ? "integrity check gave no answer" : "integrity check: " + rows[0];
  return false;
}

// UTC at a resolution of one second, in a fixed form of 15 characters, which fits buf. Two calls
// in the same second give the same stamp, so names built from it need a further part to stay
// distinct.
std::string utcStamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// The sequence number of a backup file name "prefs-SEQ-STAMP.sqlite3", or -1.
long backupSeq(const fs::path& p) {
  std::string n = p.filename().string();
  if (n.rfind("prefs-", 0) != 0 || p.extension() != ".sqlite3") return -1;
  // The digits start at index 6, just past "prefs-". In prefs-000012-STAMP.sqlite3 the next dash
  // is at index 12, and the loop turns characters 6 to 11 into the number 12.
  size_t end = n.find('-', 6);
  if (end == std::string::npos || end == 6) return -1;
  long seq = 0;
  for (size_t i = 6; i < end; ++i) {
    // The bound is tested before the multiplication, so seq reaches 999999999 at most and fits
    // even a 32-bit long.
    if (n[i] < '0' || n[i] > '9' || seq > 99999999) return -1;
    seq = seq * 10 + (n[i] - '0');
  }
  return seq;
}

// A name beside `file` that is not taken yet: FILE.damaged-STAMP, then -2, -3, ...
fs::path asideName(const fs::path& file, const std::string& stamp) {
  fs::path p = file;
  p += ".damaged-" + stamp;
  for (int n = 2; fs::exists(p); ++n) {
    p = file;
    p += ".damaged-" + stamp + "-" + std::to_string(n);
  }
  return p;
}

// A name that is not taken yet: PATH, then PATH.2, PATH.3, ...
fs::path freeName(const fs::path& path) {
  fs::path p = path;
  for (int n = 2; fs::exists(p); ++n) {
    p = path;
    p += "." + std::to_string(n);
  }
  return p;
}

// Makes the entries of a folder (a rename, a new file) durable.
void syncDir(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string errnoText(int e) { return std::strerror(e); }

// True when a failure of SQLite (rc, with the connection's last system error) comes from a device
// with no room left: SQLite's own "database or disk is full", a write or a shared-memory file that
// could not grow (reported as an I/O error), or an I/O error on a folder with next to nothing free.
bool noRoomLeft(sqlite3* db, int rc, const fs::path& file) {
  int primary = rc & 0xff;
  if (primary == SQLITE_FULL) return true;
  if (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN) return false;
  int e = db ? sqlite3_system_errno(db) : 0;
  if (e == ENOSPC || e == EDQUOT) return true;
  if (file.empty()) return false;
  struct statvfs v {};
  fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (::statvfs(dir.c_str(), &v) != 0) return false;
  return static_cast<unsigned long long>(v.f_bavail) * v.f_frsize < 256u * 1024u;
}

// The data directory's lock, held for the life of the store (flock: released by the kernel when
// the process ends, however it ends). Returns the lock file's descriptor, or -1 where the file
// system has no locks at all (the game then runs unlocked, as before).
int lockDataDir(const fs::path& dataDir) {
  fs::path lockFile = dataDir / "prefs.sqlite3.lock";
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    int e = errno;
    if (e == ENOSPC || e == EDQUOT)
      throw PrefError(dataDir.string() + ": the disk is full: free some space on the device and start again",
                      PrefError::Kind::Full);
    throw PrefError("cannot use the data directory " + dataDir.string() + ": " + errnoText(e));
  }
  int rc;
  do { rc = ::flock(fd, LOCK_EX | LOCK_NB); } while (rc != 0 && errno == EINTR);
  if (rc == 0) return fd;
  int e = errno;
  ::close(fd);
  if (e == ENOLCK || e == EINVAL || e == EOPNOTSUPP) {
    log("preferences: " + dataDir.string() + " cannot be locked (" + errnoText(e) + "); going on without a lock");
    return -1;
  }
  if (e == EWOULDBLOCK)
    throw PrefError(dataDir.string() +
                        " is locked by another process: another copy of the game is using this data "
                        "directory; close it and start again",
                    PrefError::Kind::Locked);
  throw PrefError("cannot lock the data directory " + dataDir.string() + ": " + errnoText(e));
}

// Owns a lock descriptor until it is handed to a store.
struct DirLock {
  int fd = -1;
  explicit DirLock(int f) : fd(f) {}
  DirLock(const DirLock&) = delete;
  DirLock& operator=(const DirLock&) = delete;
  ~DirLock() {
    if (fd >= 0) ::close(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

// Copies `from` into `to` so that `to` is at every moment either what it was or the whole copy:
// written into TO.restoring beside it, flushed to disk, renamed over `to`, and the folder flushed.
bool replaceDurably(const fs::path& from, const fs::path& to, std::string& err) {
  fs::path tmp = to;
  tmp += ".restoring";
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    err = "cannot read " + from.filename().string() + ": " + errnoText(errno);
    return false;
  }
  int out = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    err = "cannot write " + tmp.filename().string() + ": " + errnoText(errno);
    ::close(in);
    return false;
  }
  char buf[64 * 1024];
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = "cannot read " + from.filename().string() + ": " + errnoText(errno);
      ok = false;
      break;
    }
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) {
        err = "cannot write " + tmp.filename().string() + ": " + errnoText(errno);
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  ::close(in);
  if (ok && ::fsync(out) != 0) {
    err = "cannot flush " + tmp.filename().string() + ": " + errnoText(errno);
    ok = false;
  }
  if (::close(out) != 0 && ok) {
    err = "cannot write " + tmp.filename().string() + ": " + errnoText(errno);
    ok = false;
  }
  if (ok && ::rename(tmp.c_str(), to.c_str()) != 0) {
    err = "cannot put " + tmp.filename().string() + " in place: " + errnoText(errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  syncDir(to.parent_path());
  return true;
}

// Keeps the damaged store under a FILE.damaged-STAMP name. The store is linked there, so
// prefs.sqlite3 stays in place (still damaged) until a backup is renamed over it; where the file
// system has no links it is renamed. An earlier recovery that was cut short may already have kept
// this very file: that name is used again rather than a second one.
fs::path keepAside(const fs::path& file, const std::string& stamp) {
  std::error_code ec;
  const std::string prefix = file.filename().string() + ".damaged-";
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    std::string n = it->path().filename().string();
    if (n.rfind(prefix, 0) != 0 || n.size() < 4 || n.compare(n.size() - 4, 4, "-wal") == 0 ||
        n.compare(n.size() - 4, 4, "-shm") == 0)
      continue;
    std::error_code eq;
    if (fs::equivalent(it->path(), file, eq)) return it->path();
  }
  fs::path aside = asideName(file, stamp);
  if (::link(file.c_str(), aside.c_str()) != 0) {
    fs::rename(file, aside, ec);
    if (ec) throw PrefError("cannot move the damaged " + file.string() + " aside: " + ec.message());
  }
  syncDir(file.parent_path());
  return aside;
}

// A standalone copy of the open database `db` written into `file` through SQLite's online backup
// (no write-ahead log beside it). False with the reason in `err` when it cannot.
bool copyDatabase(sqlite3* db, const fs::path& file, std::string& err) {
  sqlite3* dst = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", db, "main");
    if (b) {
      // A page count of -1 copies everything in one step. Success is SQLITE_DONE here, mapped to
      // SQLITE_OK below so that the later tests need to know one success code.
      rc = sqlite3_backup_step(b, -1);
      sqlite3_backup_finish(b);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    } else {
      // sqlite3_backup_init leaves its error in the destination connection, not in the source.
      rc = sqlite3_errcode(dst);
    }
    // The copied header still marks the database as WAL, so the mode is switched back on the copy;
    // it can then stand as a single file.
    if (rc == SQLITE_OK) rc = sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) err = sqlite3_errmsg(dst);
  } else {
    err = dst ? sqlite3_errmsg(dst) : sqlite3_errstr(rc);
  }
  // A failed open can still hand back a handle that must be closed. The message was copied into
  // err before this, as it belongs to the handle.
  if (dst) sqlite3_close(dst);
  return rc == SQLITE_OK;
}

}  // namespace

PrefStore PrefStore::open(const fs::path& dataDir) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) throw PrefError("cannot create data directory " + dataDir.string() + ": " + ec.message());
  DirLock lock(lockDataDir(dataDir));
  PrefStore s = openLocked(dataDir);
  s.lockFd_ = lock.release();
  return s;
}

// Opens DIR/prefs.sqlite3 while the caller holds the directory's lock (the store does not own it).
PrefStore PrefStore::openLocked(const fs::path& dataDir) {
  PrefStore s;
  s.file_ = dataDir / "prefs.sqlite3";
  s.init(s.file_.string());
  return s;
}

// file_ stays empty, which marks a store without a directory: backup refuses it and errors say
// "preference store" instead of a path. writeCopy still works.
PrefStore PrefStore::inMemory() {
  PrefStore s;
  s.init(":memory:");
  return s;
}

void PrefStore::check(int rc, const char* what) const {
  if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
  std::string where = file_.empty() ? std::string("preference store") : file_.string();
  std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  if (noRoomLeft(db_, rc, file_))
    throw PrefError(where + ": the disk is full (" + what + "): free some space on the device", PrefError::Kind::Full);
  rc &= 0xff;
  if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
    throw PrefError(where + " is locked by another process (" + what + "): " + msg, PrefError::Kind::Locked);
  if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT)
    throw PrefError(where + " is corrupt or not a preference database (" + what + "): " + msg, PrefError::Kind::Corrupt);
  throw PrefError(where + ": " + what + " failed: " + msg);
}

void PrefStore::init(const std::string& path) {
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  check(rc, "open");
  sqlite3_busy_timeout(db_, 2000);
  auto exec = [&](const char* sql, const char* what) {
    char* err = nullptr;
    int r = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (err) sqlite3_free(err);
    check(r, what);
  };
  // A file that is someone else's database (other tables, or a prefs table of other columns) is
  // not taken over: it counts as not a preference database.
  std::string why;
  int code = SQLITE_OK;
  if (!schemaIsOurs(db_, &why, &code)) {
    if (code != SQLITE_OK) check(code, "read");
    std::string where = file_.empty() ? std::string("preference store") : file_.string();
    throw PrefError(where + " is corrupt or not a preference database: " + why, PrefError::Kind::Corrupt);
  }
  std::vector<std::string> found;
  if (!queryColumn(db_, "SELECT name FROM sqlite_master WHERE type='table' AND name='prefs'", found, &why, &code))
    check(code, "read");
  const bool created = found.empty();
  exec("PRAGMA journal_mode=WAL", "set WAL journal");
  exec("PRAGMA synchronous=FULL", "set synchronous");
  exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)",
       "create table");
  if (created && !file_.empty()) {
    // A new store beside the backups of an earlier game: those stay (see backup()).
    std::vector<fs::path> older = backups(file_.parent_path());
    if (!older.empty()) {
      std::string sql = "PRAGMA user_version=" + std::to_string(backupSeq(older.front()) + 1);
      exec(sql.c_str(), "mark a new store");
    }
  }
  std::vector<std::string> version;
  if (!queryColumn(db_, "PRAGMA user_version", version, &why, &code)) check(code, "read");
  olderGameBelow_ = version.empty() ? 0 : std::atoll(version.front().c_str());
  // Reading the table proves the file really is a usable database.
  exec("SELECT count(*) FROM prefs", "read");
  if (!integrityOk(db_, &why, &code)) {
    if (code != SQLITE_OK) check(code, "integrity check");
    std::string where = file_.empty() ? std::string("preference store") : file_.string();
    throw PrefError(where + " is corrupt or not a preference database: " + why, PrefError::Kind::Corrupt);
  }
  check(sqlite3_prepare_v2(db_, "SELECT int_value, text_value FROM prefs WHERE key=?1", -1, &get_, nullptr), "prepare");
  check(sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key,int_value,text_value) VALUES(?1,?2,NULL) "
                           "ON CONFLICT(key) DO UPDATE SET int_value=excluded.int_value, text_value=NULL",
                           -1, &setInt_, nullptr), "prepare");
  check(sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key,int_value,text_value) VALUES(?1,NULL,?2) "
                           "ON CONFLICT(key) DO UPDATE SET text_value=excluded.text_value, int_value=NULL",
                           -1, &setText_, nullptr), "prepare");
  check(sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key=?1", -1, &del_, nullptr), "prepare");
}

// The members already hold their default values here, so the close inside the assignment finds
// nothing to release.
PrefStore::PrefStore(PrefStore&& o) noexcept { *this = std::move(o); }

PrefStore& PrefStore::operator=(PrefStore&& o) noexcept {
  if (this == &o) return *this;
  close();
  db_ = o.db_; get_ = o.get_; setInt_ = o.setInt_; setText_ = o.setText_; del_ = o.del_;
  file_ = std::move(o.file_);
  depth_ = o.depth_;
  doomed_ = o.doomed_;
  writes_ = o.writes_;
  lastBackupChanges_ = o.lastBackupChanges_;
  lockFd_ = std::exchange(o.lockFd_, -1);
  olderGameBelow_ = o.olderGameBelow_;
  recovery_ = std::move(o.recovery_);
  o.db_ = nullptr; o.get_ = o.setInt_ = o.setText_ = o.del_ = nullptr;
  o.file_.clear();
  o.depth_ = 0;
  o.doomed_ = false;
  o.lastBackupChanges_ = -1;
  return *this;
}

PrefStore::~PrefStore() { close(); }

// Finalizes the statements and closes the database (an open transaction is rolled back).
void PrefStore::close() noexcept {
  for (sqlite3_stmt* s : {get_, setInt_, setText_, del_})
    if (s) sqlite3_finalize(s);
  get_ = setInt_ = setText_ = del_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  depth_ = 0;
  doomed_ = false;
  if (lockFd_ >= 0) ::close(lockFd_);  // after the database: the next copy finds it closed
  lockFd_ = -1;
}

void PrefStore::limitPages(int64_t pages) {
  std::string sql = "PRAGMA max_page_count=" + std::to_string(pages > 0 ? pages : 4294967294LL);
  char* err = nullptr;
  int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
  if (err) sqlite3_free(err);
  check(rc, "limit pages");
}

// A key that holds text gives def, with no conversion: the code is then SQLITE_ROW, which check
// lets through.
int64_t PrefStore::getInt(std::string_view key, int64_t def) const {
  // Clears a run left behind by an earlier call in which check threw before the closing reset.
  sqlite3_reset(get_);
  // The length is passed and SQLITE_TRANSIENT makes SQLite copy the bytes, so key needs no
  // terminator and may go away after the call.
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(get_);
  int64_t v = def;
  if (rc == SQLITE_ROW && sqlite3_column_type(get_, 0) == SQLITE_INTEGER) v = sqlite3_column_int64(get_, 0);
  else check(rc, "read");
  // Ends the read; a statement left on a row would keep its read transaction open.
  sqlite3_reset(get_);
  return v;
}

// Mirrors getInt for the text column: a key that holds an integer gives def, not its digits.
// asText does that conversion.
std::string PrefStore::getString(std::string_view key, const std::string& def) const {
  sqlite3_reset(get_);
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(get_);
  std::string v = def;
  if (rc == SQLITE_ROW && sqlite3_column_type(get_, 1) == SQLITE_TEXT) {
    v.assign(reinterpret_cast<const char*>(sqlite3_column_text(get_, 1)),
             static_cast<size_t>(sqlite3_column_bytes(get_, 1)));
  } else {
    check(rc, "read");
  }
  sqlite3_reset(get_);
  return v;
}

// Tests for a row, not for a value: a row with NULL in both columns is present here, yet kind
// calls it Absent.
bool PrefStore::hasKey(std::string_view key) const {
  sqlite3_reset(get_);
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(get_);
  bool found = rc == SQLITE_ROW;
  if (!found) check(rc, "read");
  sqlite3_reset(get_);
  return found;
}

PrefStore::Kind PrefStore::kind(std::string_view key) const {
  sqlite3_reset(get_);
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(get_);
  Kind k = Kind::Absent;
  if (rc == SQLITE_ROW) {
    int ti = sqlite3_column_type(get_, 0), tt = sqlite3_column_type(get_, 1);
    if (ti == SQLITE_INTEGER) k = Kind::Int;
    else if (ti == SQLITE_NULL && tt == SQLITE_TEXT) k = Kind::Text;
    else if (ti == SQLITE_NULL && tt == SQLITE_NULL) k = Kind::Absent;
    else k = Kind::Other;
  } else {
    check(rc, "read");
  }
  sqlite3_reset(get_);
  return k;
}

std::vector<std::string> PrefStore::keys() const {
  std::vector<std::string> out;
  sqlite3_stmt* st = nullptr;
  check(sqlite3_prepare_v2(db_, "SELECT key FROM prefs ORDER BY key", -1, &st, nullptr), "prepare");
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    out.emplace_back(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) check(rc, "read");
  return out;
}

// Reads the first column unless it is NULL, then the second, and lets SQLite convert: a stored 42
// gives "42". An absent key and an empty text both give an empty string; hasKey tells them apart.
std::string PrefStore::asText(std::string_view key) const {
  sqlite3_reset(get_);
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(get_);
  std::string v;
  if (rc == SQLITE_ROW) {
    int col = sqlite3_column_type(get_, 0) != SQLITE_NULL ? 0 : 1;
    const unsigned char* t = sqlite3_column_text(get_, col);
    // The size is asked for after sqlite3_column_text, since the conversion to text settles it.
    if (t) v.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(get_, col)));
  } else {
    check(rc, "read");
  }
  sqlite3_reset(get_);
  return v;
}

// Outside a transaction scope each write is its own committed transaction (autocommit); with WAL
// and synchronous=FULL the commit is on disk before sqlite3_step returns. Inside a scope the
// writes wait for the outermost commit.
void PrefStore::execWrite(sqlite3_stmt* st) {
  ++writes_;
  int rc = sqlite3_step(st);
  // Reset before check, so that a throw does not leave the statement active.
  sqlite3_reset(st);
  check(rc, "write");
}

void PrefStore::setInt(std::string_view key, int64_t value) {
  sqlite3_reset(setInt_);
  sqlite3_bind_text(setInt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(setInt_, 2, value);
  execWrite(setInt_);
}

void PrefStore::setString(std::string_view key, std::string_view value) {
  sqlite3_reset(setText_);
  sqlite3_bind_text(setText_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(setText_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  execWrite(setText_);
}

// Deleting a key that has no row succeeds and changes nothing.
void PrefStore::deleteKey(std::string_view key) {
  sqlite3_reset(del_);
  sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  execWrite(del_);
}

// Empties the table but keeps it, so the prepared statements stay usable. Inside a scope, a
// rollback brings the rows back.
void PrefStore::deleteAll() {
  char* err = nullptr;
  int rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, &err);
  if (err) sqlite3_free(err);
  check(rc, "delete all");
}

// ---- Transaction scopes ----------------------------------------------------------------------

void PrefStore::begin() {
  if (depth_ == 0) {
    char* err = nullptr;
    // IMMEDIATE takes the write lock now, so the commit cannot fail for a reader elsewhere.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, &err);
    if (err) sqlite3_free(err);
    check(rc, "begin transaction");
    doomed_ = false;
  }
  // Counted after BEGIN has succeeded. If it throws, depth_ stays 0, and the PrefTransaction was
  // never constructed, so no destructor ends a scope that did not start.
  ++depth_;
}

void PrefStore::endScope(bool commit) {
  if (depth_ <= 0) return;
  if (!commit) doomed_ = true;
  if (--depth_ > 0) return;
  bool rollback = doomed_;
  doomed_ = false;
  char* err = nullptr;
  if (!rollback) {
    int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, &err);
    if (err) sqlite3_free(err);
    if (rc == SQLITE_OK) return;
    std::string msg = sqlite3_errmsg(db_);
    const bool full = noRoomLeft(db_, rc, file_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    std::string where = file_.empty() ? std::string("preference store") : file_.string();
    if (full)
      throw PrefError(where + ": the disk is full: nothing of the transaction was written", PrefError::Kind::Full);
    throw PrefError(where + ": commit failed, nothing of the transaction was written: " + msg);
  }
  if (!sqlite3_get_autocommit(db_)) {
    int rc = sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, &err);
    if (err) sqlite3_free(err);
    (void)rc;  // a failed rollback leaves nothing committed either; SQLite undoes it on next open
  }
}

PrefTransaction::PrefTransaction(PrefStore& store) : store_(&store) { store.begin(); }

// open_ is still true when the scope is left by an exception or an early return. endScope(false)
// takes the rollback path, which throws no PrefError, so it can run during unwinding.
PrefTransaction::~PrefTransaction() {
  if (open_) store_->endScope(false);
}

void PrefTransaction::commit() {
  if (!open_) return;
  // Cleared first, so that a throw from endScope is not followed by a second endScope from the
  // destructor. Depth and doomed flag are read beforehand because endScope changes both.
  open_ = false;
  bool outermost = store_->depth_ == 1;
  bool doomed = store_->doomed_;
  store_->endScope(true);
  if (outermost && doomed)
    throw PrefError("preference transaction rolled back: an inner scope ended without commit");
}

// In an inner scope this just marks the transaction: the writes stay visible until the outermost
// scope ends, and then later writes of the outer scopes are dropped too.
void PrefTransaction::rollback() {
  if (!open_) return;
  open_ = false;
  store_->endScope(false);
}

// ---- Backups and recovery ----------------------------------------------------------------------

std::vector<fs::path> PrefStore::backups(const fs::path& dataDir) {
  std::vector<std::pair<long, fs::path>> found;
  std::error_code ec;
  // A missing backups directory sets ec, which skips the loop and gives an empty list.
  for (fs::directory_iterator it(dataDir / "backups", ec), end; !ec && it != end; it.increment(ec)) {
    long seq = backupSeq(it->path());
    if (seq >= 0 && it->is_regular_file(ec)) found.emplace_back(seq, it->path());
  }
  // Sorted by sequence number rather than by stamp, so a clock that was set back does not change
  // which backup is newest.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<fs::path> out;
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

// Opened read-only and without the create flag, so a missing file is an error instead of becoming
// a new, empty database.
bool PrefStore::isGoodDatabase(const fs::path& file, std::string* why) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  bool good = rc == SQLITE_OK;
  if (!good && why) *why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (good) good = schemaIsOurs(db, why) && integrityOk(db, why);
  if (db) sqlite3_close(db);
  return good;
}

bool PrefStore::checkpoint() {
  if (!db_ || file_.empty() || depth_ > 0) return false;
  int logPages = -1, moved = -1;
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logPages, &moved);
  if (rc != SQLITE_OK) {
    log("preference store: checkpoint failed: " + std::string(sqlite3_errmsg(db_)));
    return false;
  }
  return true;
}

bool PrefStore::backup(int keep) {
  if (file_.empty() || !db_) return false;
  if (depth_ > 0) {
    log("preferences: no backup inside a transaction");
    return false;
  }
  // Nothing written since this store's last backup: that backup is still the newest state.
  int changes = sqlite3_total_changes(db_);
  if (changes == lastBackupChanges_) return true;
  fs::path dir = file_.parent_path() / "backups";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    log("preferences: cannot create " + dir.string() + ": " + ec.message());
    return false;
  }
  std::vector<fs::path> old = backups(file_.parent_path());
  long seq = old.empty() ? 1 : backupSeq(old.front()) + 1;
  std::string num = std::to_string(seq);
  if (num.size() < 6) num.insert(0, 6 - num.size(), '0');
  fs::path target = dir / ("prefs-" + num + "-" + utcStamp() + ".sqlite3");
  fs::path tmp = dir / "writing.tmp";
  fs::remove(tmp, ec);
  // The copy is written beside and renamed into place, so a kill never leaves half a backup under
  // a backup's name.
  std::string err;
  if (!copyDatabase(db_, tmp, err)) {
    fs::remove(tmp, ec);
    log("preferences: backup failed: " + err);
    return false;
  }
  fs::rename(tmp, target, ec);
  if (ec) {
    fs::remove(tmp, ec);
    log("preferences: backup failed: " + ec.message());
    return false;
  }
  syncDir(dir);
  lastBackupChanges_ = changes;
  // The oldest beyond `keep` go, except the good backups of an earlier game when this store was
  // started empty beside them: a reset store never pushes out the progress it may replace.
  std::vector<fs::path> all = backups(file_.parent_path());
  for (size_t i = static_cast<size_t>(std::max(keep, 1)); i < all.size(); ++i) {
    if (backupSeq(all[i]) < olderGameBelow_ && isGoodDatabase(all[i])) continue;
    fs::remove(all[i], ec);
  }
  return true;
}

void PrefStore::writeCopy(const fs::path& file) const {
  if (!db_) throw PrefError("no preference store to copy");
  if (depth_ > 0) throw PrefError("preferences: no copy inside a transaction");
  fs::path tmp = file;
  tmp += ".writing";
  std::error_code ec;
  fs::remove(tmp, ec);
  std::string err;
  if (!copyDatabase(db_, tmp, err)) {
    fs::remove(tmp, ec);
    throw PrefError("cannot write a copy of the preferences to " + file.string() + ": " + err);
  }
  fs::rename(tmp, file, ec);
  if (ec) {
    fs::remove(tmp, ec);
    throw PrefError("cannot write a copy of the preferences to " + file.string() + ": " + ec.message());
  }
  syncDir(file.has_parent_path() ? file.parent_path() : fs::path("."));
}

PrefStore PrefStore::openOrRecover(const fs::path& dataDir) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) throw PrefError("cannot create data directory " + dataDir.string() + ": " + ec.message());
  // The lock is held through the whole recovery: no other copy sees a half-restored store.
  DirLock lock(lockDataDir(dataDir));
  const fs::path file = dataDir / "prefs.sqlite3";
  fs::path stale = file;
  stale += ".restoring";
  fs::remove(stale, ec);  // left by a recovery that was cut short

  // The newest good backup, looked for once and only when needed.
  bool looked = false;
  fs::path goodBackup;
  auto newestGood = [&]() -> const fs::path& {
    if (!looked) {
      looked = true;
      for (const fs::path& b : backups(dataDir)) {
        std::string why;
        if (isGoodDatabase(b, &why)) {
          goodBackup = b;
          break;
        }
        log("preferences: backup " + b.filename().string() + " is not usable (" + why + ")");
      }
    }
    return goodBackup;
  };

  const bool existed = fs::exists(file, ec);
  std::string damage;
  try {
    PrefStore s = openLocked(dataDir);
    std::vector<std::string> rows;
    std::string why;
    // A store is never empty once the game has run: with a good backup beside it, an empty store
    // is one whose restore or whose writes were cut short.
    if (queryColumn(s.db_, "SELECT count(*) FROM prefs", rows, &why) && rows.size() == 1 && rows[0] == "0" &&
        !newestGood().empty()) {
      damage = file.string() +
               (existed ? " holds no progress while a good backup exists" : " is missing while a good backup exists");
    } else {
      s.lockFd_ = lock.release();
      return s;
    }
  } catch (const PrefError& e) {
    if (e.kind != PrefError::Kind::Corrupt) throw;
    damage = e.what();
  }
  log("preferences: " + damage);

  if (fs::exists(file, ec) && existed) {
    fs::path aside = keepAside(file, utcStamp());
    // The write-ahead log and shared memory belong to the damaged file and never to a backup.
    for (const char* side : {"-wal", "-shm"}) {
      fs::path f = file;
      f += side;
      if (!fs::exists(f, ec)) continue;
      fs::path a = aside;
      a += side;
      fs::rename(f, freeName(a), ec);
      if (ec) fs::remove(f, ec);
    }
    syncDir(dataDir);
    log("preferences: kept the damaged database as " + aside.filename().string());
  } else {
    for (const char* side : {"-wal", "-shm"}) {  // a new file found nothing worth keeping
      fs::path f = file;
      f += side;
      fs::remove(f, ec);
    }
    fs::remove(file, ec);
  }

  std::vector<fs::path> candidates;
  if (!newestGood().empty()) {
    candidates.push_back(newestGood());
    bool older = false;  // the ones after it, in case it does not open
    for (const fs::path& b : backups(dataDir)) {
      if (older) candidates.push_back(b);
      if (b == newestGood()) older = true;
    }
  }
  for (const fs::path& b : candidates) {
    std::string why;
    if (b != newestGood() && !isGoodDatabase(b, &why)) {
      log("preferences: backup " + b.filename().string() + " is not usable (" + why + ")");
      continue;
    }
    std::string err;
    if (!replaceDurably(b, file, err)) {
      log("preferences: cannot restore " + b.filename().string() + ": " + err);
      continue;
    }
    try {
      PrefStore s = openLocked(dataDir);
      log("preferences: restored the progress of backup " + b.filename().string());
      s.recovery_ = Recovery{Recovery::Outcome::Restored, b.filename().string()};
      s.lockFd_ = lock.release();
      return s;
    } catch (const PrefError& e) {
      log(std::string("preferences: restored backup does not open: ") + e.what());
      if (e.kind == PrefError::Kind::Full) throw;
    }
  }
  // Nothing to restore: the damaged file (kept aside above) gives way to an empty store.
  fs::remove(file, ec);
  for (const char* side : {"-wal", "-shm"}) {
    fs::path f = file;
    f += side;
    fs::remove(f, ec);
  }
  syncDir(dataDir);
  log("preferences: no good backup; starting with empty progress");
  PrefStore s = openLocked(dataDir);
  s.recovery_ = Recovery{Recovery::Outcome::StartedEmpty, ""};
  s.lockFd_ = lock.release();
  return s;
}

// Works out the path without touching the disk; open creates the directory. An empty variable
// counts as unset. The first variable is used as it stands, while an XDG_DATA_HOME of /x gives
// /x/skybreak. Without HOME the path is relative to the working directory.
fs::path defaultDataDir() {
  if (const char* d = std::getenv("SKYBREAK_DATA_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "skybreak";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "skybreak";
}

}  // namespace sb
