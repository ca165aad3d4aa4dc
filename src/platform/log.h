#pragma once
// The debug log: one line per call, to standard error and to skybreak.log in the data directory.
#include <string>
#include <string_view>
#include <vector>

namespace sb {

void log(std::string_view line);

namespace logging {
// Where log lines are appended (empty: standard error only).
void setFile(const std::string& path);
// Silences standard error (tests); the file and the in-memory list still get every line.
void setQuiet(bool quiet);
// Every line written so far in this process, in order (the automation driver reads new ones).
std::vector<std::string> linesSince(size_t index, size_t* next);
size_t lineCount();
}  // namespace logging

}  // namespace sb
