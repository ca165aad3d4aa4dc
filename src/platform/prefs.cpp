#include "platform/prefs.h"

#include <sqlite3.h>

#include <cstdlib>

namespace sb {
namespace fs = std::filesystem;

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
    throw PrefError(where + " is locked by another process (" + what + "): " + msg);
  if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT)
    throw PrefError(where + " is corrupt or not a preference database (" + what + "): " + msg);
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
  exec("PRAGMA journal_mode=WAL", "set WAL journal");
  exec("PRAGMA synchronous=FULL", "set synchronous");
  exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)",
       "create table");
  // Reading the table proves the file really is a usable database.
  exec("SELECT count(*) FROM prefs", "read");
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
  this->~PrefStore();
  db_ = o.db_; get_ = o.get_; setInt_ = o.setInt_; setText_ = o.setText_; del_ = o.del_;
  file_ = std::move(o.file_);
  depth_ = o.depth_;
  doomed_ = o.doomed_;
  writes_ = o.writes_;
  o.db_ = nullptr; o.get_ = o.setInt_ = o.setText_ = o.del_ = nullptr;
  o.depth_ = 0;
  o.doomed_ = false;
  return *this;
}

PrefStore::~PrefStore() {
  for (sqlite3_stmt* s : {get_, setInt_, setText_, del_})
    if (s) sqlite3_finalize(s);
  get_ = setInt_ = setText_ = del_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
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

fs::path defaultDataDir() {
  if (const char* d = std::getenv("SKYBREAK_DATA_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "skybreak";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "skybreak";
}

}  // namespace sb
