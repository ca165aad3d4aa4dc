#include "platform/prefs.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <algorithm>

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
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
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
  if (!queryColumn(db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'", tables, why, code))
    return false;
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
  if (cols != std::vector<std::string>{"key", "int_value", "text_value"}) {
    if (why) *why = "a prefs table of other columns";
    return false;
  }
  return true;
}

bool integrityOk(sqlite3* db, std::string* why, int* code = nullptr) {
  std::vector<std::string> rows;
  if (!queryColumn(db, "PRAGMA quick_check", rows, why, code)) return false;
  if (rows.size() == 1 && rows[0] == "ok") return true;
  if (why) *why = rows.empty() ? "integrity check gave no answer" : "integrity check: " + rows[0];
  return false;
}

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
  size_t end = n.find('-', 6);
  if (end == std::string::npos || end == 6) return -1;
  long seq = 0;
  for (size_t i = 6; i < end; ++i) {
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

// A standalone copy of the open database `db` written into `file` through SQLite's online backup
// (no write-ahead log beside it). False with the reason in `err` when it cannot.
bool copyDatabase(sqlite3* db, const fs::path& file, std::string& err) {
  sqlite3* dst = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", db, "main");
    if (b) {
      rc = sqlite3_backup_step(b, -1);
      sqlite3_backup_finish(b);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    } else {
      rc = sqlite3_errcode(dst);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) err = sqlite3_errmsg(dst);
  } else {
    err = dst ? sqlite3_errmsg(dst) : sqlite3_errstr(rc);
  }
  if (dst) sqlite3_close(dst);
  return rc == SQLITE_OK;
}

}  // namespace

PrefStore PrefStore::open(const fs::path& dataDir) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) throw PrefError("cannot create data directory " + dataDir.string() + ": " + ec.message());
  PrefStore s;
  s.file_ = dataDir / "prefs.sqlite3";
  s.init(s.file_.string());
  return s;
}

PrefStore PrefStore::inMemory() {
  PrefStore s;
  s.init(":memory:");
  return s;
}

void PrefStore::check(int rc, const char* what) const {
  if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
  std::string where = file_.empty() ? std::string("preference store") : file_.string();
  std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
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
  exec("PRAGMA journal_mode=WAL", "set WAL journal");
  exec("PRAGMA synchronous=FULL", "set synchronous");
  exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)",
       "create table");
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
}

int64_t PrefStore::getInt(std::string_view key, int64_t def) const {
  sqlite3_reset(get_);
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(get_);
  int64_t v = def;
  if (rc == SQLITE_ROW && sqlite3_column_type(get_, 0) == SQLITE_INTEGER) v = sqlite3_column_int64(get_, 0);
  else check(rc, "read");
  sqlite3_reset(get_);
  return v;
}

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

std::string PrefStore::asText(std::string_view key) const {
  sqlite3_reset(get_);
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(get_);
  std::string v;
  if (rc == SQLITE_ROW) {
    int col = sqlite3_column_type(get_, 0) != SQLITE_NULL ? 0 : 1;
    const unsigned char* t = sqlite3_column_text(get_, col);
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

void PrefStore::deleteKey(std::string_view key) {
  sqlite3_reset(del_);
  sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  execWrite(del_);
}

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
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    std::string where = file_.empty() ? std::string("preference store") : file_.string();
    throw PrefError(where + ": commit failed, nothing of the transaction was written: " + msg);
  }
  if (!sqlite3_get_autocommit(db_)) {
    int rc = sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, &err);
    if (err) sqlite3_free(err);
    (void)rc;  // a failed rollback leaves nothing committed either; SQLite undoes it on next open
  }
}

PrefTransaction::PrefTransaction(PrefStore& store) : store_(&store) { store.begin(); }

PrefTransaction::~PrefTransaction() {
  if (open_) store_->endScope(false);
}

void PrefTransaction::commit() {
  if (!open_) return;
  open_ = false;
  bool outermost = store_->depth_ == 1;
  bool doomed = store_->doomed_;
  store_->endScope(true);
  if (outermost && doomed)
    throw PrefError("preference transaction rolled back: an inner scope ended without commit");
}

void PrefTransaction::rollback() {
  if (!open_) return;
  open_ = false;
  store_->endScope(false);
}

// ---- Backups and recovery ----------------------------------------------------------------------

std::vector<fs::path> PrefStore::backups(const fs::path& dataDir) {
  std::vector<std::pair<long, fs::path>> found;
  std::error_code ec;
  for (fs::directory_iterator it(dataDir / "backups", ec), end; !ec && it != end; it.increment(ec)) {
    long seq = backupSeq(it->path());
    if (seq >= 0 && it->is_regular_file(ec)) found.emplace_back(seq, it->path());
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<fs::path> out;
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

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
  lastBackupChanges_ = changes;
  std::vector<fs::path> all = backups(file_.parent_path());
  for (size_t i = static_cast<size_t>(std::max(keep, 1)); i < all.size(); ++i) fs::remove(all[i], ec);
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
}

PrefStore PrefStore::openOrRecover(const fs::path& dataDir) {
  try {
    return open(dataDir);
  } catch (const PrefError& e) {
    if (e.kind != PrefError::Kind::Corrupt) throw;
    log(std::string("preferences: ") + e.what());
  }
  fs::path file = dataDir / "prefs.sqlite3";
  std::string stamp = utcStamp();
  fs::path aside = asideName(file, stamp);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) throw PrefError("cannot move the damaged " + file.string() + " aside: " + ec.message());
  for (const char* side : {"-wal", "-shm"}) {
    fs::path f = file;
    f += side;
    if (!fs::exists(f, ec)) continue;
    fs::path a = aside;
    a += side;
    fs::rename(f, a, ec);
    if (ec) fs::remove(f, ec);
  }
  log("preferences: kept the damaged database as " + aside.filename().string());
  for (const fs::path& b : backups(dataDir)) {
    std::string why;
    if (!isGoodDatabase(b, &why)) {
      log("preferences: backup " + b.filename().string() + " is not usable (" + why + ")");
      continue;
    }
    fs::copy_file(b, file, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      log("preferences: cannot restore " + b.filename().string() + ": " + ec.message());
      continue;
    }
    try {
      PrefStore s = open(dataDir);
      log("preferences: restored the progress of backup " + b.filename().string());
      return s;
    } catch (const PrefError& e) {
      log(std::string("preferences: restored backup does not open: ") + e.what());
      fs::remove(file, ec);
    }
  }
  log("preferences: no good backup; starting with empty progress");
  return open(dataDir);
}

fs::path defaultDataDir() {
  if (const char* d = std::getenv("SKYBREAK_DATA_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "skybreak";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "skybreak";
}

}  // namespace sb
