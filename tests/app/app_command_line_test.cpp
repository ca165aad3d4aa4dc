// The skybreak executable's command line: what it refuses and how it says so. Each case runs the
// real program, so a crash (a stack overflow, running out of memory) fails the case instead of
// taking the test program down.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/state_support.h"

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
  bool exited = false;  // false: ended by a signal
  int status = -1;
  std::string output;  // stdout and stderr
};

ProgramRun runSkybreak(const std::string& args, const std::string& prefix = "") {
  ProgramRun r;
  std::string cmd = prefix + std::string(SKYBREAK_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n = 0;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int st = pclose(p);
  r.exited = WIFEXITED(st);
  r.status = r.exited ? WEXITSTATUS(st) : -1;
  return r;
}

// Objects nested `levels` deep, as one JSON text.
std::string nestedChain(int levels) {
  std::string open, close;
  for (int i = 0; i < levels; ++i) {
    open += R"({"name":"n","children":[)";
    close += "]}";
  }
  return open + R"({"name":"leaf"})" + close;
}

}  // namespace

TEST(CommandLine, OptionsOutOfBoundsOrMisplacedAreRefusedClearly) {
  testing_support::TempDir data;
  const std::string assets = testing_support::shippedAssets().string();
  const std::string dataDir = " --data-dir " + data.path().string();
  struct Case {
    std::string args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"--headless --frames 1 --window 40000x40000" + dataDir, 2,
       "--window 40000x40000: each side must be between 64 and 4096 pixels"},
      {"--headless --frames 1 --window 540x40000" + dataDir, 2, "each side must be between 64 and 4096 pixels"},
      {"--headless --frames 1 --window 32x960" + dataDir, 2, "each side must be between 64 and 4096 pixels"},
      {"--headless --frames 1 --window 99999999999x960" + dataDir, 2, "--window needs WxH"},
      {"--headless --frames 1 --window 540x960px" + dataDir, 2, "--window needs WxH"},
      {"--headless --frames 1 --window 4096x4096" + dataDir, 0, ""},
      {"validate --assets " + assets, 0, "assets OK"},
      {"--assets " + assets + " validate", 0, "assets OK"},
      {"validate --headless", 2, "validate takes only --assets DIR, not --headless"},
      {"--scene main validate", 2, "validate takes only --assets DIR, not --scene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ProgramRun r = runSkybreak(c.args);
    ASSERT_TRUE(r.exited) << r.output;
    EXPECT_EQ(c.status, r.status) << r.output;
    EXPECT_NE(std::string::npos, r.output.find(c.says)) << r.output;
  }
}

// The game refuses a template or scene nested 50,000 deep with a message naming the file; so
// does the checker, which walks every file's values too.
TEST(CommandLine, FilesNestedFiftyThousandDeepAreRefusedByTheGameAndTheChecker) {
  testing_support::TempDir dir;
  const fs::path assets = dir.path() / "assets";
  state_testing::copyShippedTables(assets);
  testing_support::copyShippedFont(assets);
  dir.write("assets/Deep/deep.json", nestedChain(50000));
  dir.write("assets/Scenes/deep.json", R"({"objects":[)" + nestedChain(50000) + "]}");

  ProgramRun check = runSkybreak("validate --assets " + assets.string());
  ASSERT_TRUE(check.exited) << "the checker crashed";
  EXPECT_EQ(1, check.status);
  EXPECT_NE(std::string::npos, check.output.find("Deep/deep.json: (root): objects nested deeper than 64"))
      << check.output;
  EXPECT_NE(std::string::npos, check.output.find("Scenes/deep.json: (root): objects nested deeper than 64"))
      << check.output;

  ProgramRun game = runSkybreak("--headless --frames 1 --scene deep --assets " + assets.string() + " --data-dir " +
                                (dir.path() / "data").string());
  ASSERT_TRUE(game.exited) << "the game crashed";
  EXPECT_EQ(1, game.status);
  EXPECT_NE(std::string::npos, game.output.find("Scenes/deep.json: (root): objects nested deeper than 64"))
      << game.output;
}

// A data folder the game may not write in is named as read-only, not as a database that cannot be
// opened. The superuser writes anywhere: the case then runs the game as the unprivileged "nobody".
TEST(CommandLine, AReadOnlyDataFolderIsNamedAsSuch) {
  testing_support::TempDir dir;
  fs::path data = dir.path() / "data";
  fs::create_directories(data);
  std::string prefix;
  if (geteuid() == 0) {
    if (std::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs setpriv to leave the superuser";
    chmod(dir.path().c_str(), 0755);
    prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }
  chmod(data.c_str(), 0555);
  ProgramRun r = runSkybreak("--headless --frames 1 --data-dir " + data.string(), prefix);
  chmod(data.c_str(), 0755);
  ASSERT_TRUE(r.exited) << r.output;
  EXPECT_EQ(1, r.status) << r.output;
  EXPECT_NE(std::string::npos, r.output.find("the data folder " + data.string() + " is read-only")) << r.output;
  EXPECT_EQ(std::string::npos, r.output.find("unable to open database file")) << r.output;
}
