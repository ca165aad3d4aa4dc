#pragma once
// The preference store: 64-bit integers and strings by key, every write durable before the call
// returns. An SQLite database prefs.sqlite3 in the data directory, table
// prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT), WAL with synchronous=FULL.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace sb {

struct PrefError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class PrefStore {
 public:
  // Opens (creating if needed) DIR/prefs.sqlite3. Throws PrefError with a clear message when the
  // file is not a database, is corrupt, or is locked by another process.
  static PrefStore open(const std::filesystem::path& dataDir);
  // A store in memory only (tests, tools).
  static PrefStore inMemory();

  PrefStore(PrefStore&&) noexcept;
  PrefStore& operator=(PrefStore&&) noexcept;
  ~PrefStore();

  int64_t getInt(std::string_view key, int64_t def = 0) const;
  std::string getString(std::string_view key, const std::string& def = "") const;
  bool hasKey(std::string_view key) const;
  void setInt(std::string_view key, int64_t value);
  void setString(std::string_view key, std::string_view value);
  void deleteKey(std::string_view key);
  void deleteAll();
  const std::filesystem::path& file() const { return file_; }

 private:
  PrefStore() = default;
  void init(const std::string& uri);
  void check(int rc, const char* what) const;
  void execWrite(sqlite3_stmt* st);
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* setInt_ = nullptr;
  sqlite3_stmt* setText_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  std::filesystem::path file_;
};

// $SKYBREAK_DATA_DIR, else $XDG_DATA_HOME/skybreak, else ~/.local/share/skybreak (created).
std::filesystem::path defaultDataDir();

}  // namespace sb
