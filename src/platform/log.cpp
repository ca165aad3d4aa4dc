/*
 * Keeps each log line in memory and also writes it to standard error and an optional file. One
 * mutex guards all of that state, so several threads may log and their lines don't interleave.
 */
#include "platform/log.h"

#include <cstdio>
#include <mutex>

namespace sb {
namespace {
struct LogState {
  std::mutex mu;
  std::FILE* file = nullptr;
  bool quiet = false;
  std::vector<std::string> lines;
};
LogState& state() {
  // Built on first use, so logging works even from other static constructors.
  static LogState s;
  return s;
}
}  // namespace

void log(std::string_view line) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mu);
  s.lines.emplace_back(line);
  if (!s.quiet) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
  if (s.file) {
    std::fprintf(s.file, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(s.file);
  }
}

namespace logging {
void setFile(const std::string& path) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mu);
  if (s.file) std::fclose(s.file);
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}
void setQuiet(bool quiet) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mu);
  s.quiet = quiet;
}
std::vector<std::string> linesSince(size_t index, size_t* next) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mu);
  std::vector<std::string> out;
  for (size_t i = index; i < s.lines.size(); ++i) out.push_back(s.lines[i]);
  // Taken under the same lock as the copy, so passing it back as index neither skips nor repeats a
  // line.
  if (next) *next = s.lines.size();
  return out;
}
size_t lineCount() {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.lines.size();
}
}  // namespace logging
}  // namespace sb
