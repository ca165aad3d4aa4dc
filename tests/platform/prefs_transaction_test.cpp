// Transaction scopes of the preference store: all-or-nothing writes, nesting, rollback on an
// exception or an early exit, and a process killed inside a scope.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/prefs.h"
#include "support/test_engine.h"

using testing_support::TempDir;

TEST(PrefTransaction, CommitKeepsEveryWriteAndLeavingWithoutCommitDropsThemAll) {
  struct Case {
    const char* name;
    bool commit;
    int expectGold, expectLevel;
  };
  const Case cases[] = {{"committed", true, 40, 3}, {"left without commit", false, 100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sb::PrefStore p = sb::PrefStore::inMemory();
    p.setInt("GoldCount", 100);
    {
      sb::PrefTransaction tx(p);
      p.setInt("GoldCount", 40);
      p.setInt("IntensifyLevel", 3);
      EXPECT_EQ(40, p.getInt("GoldCount"));  // reads inside the scope see its writes
      EXPECT_EQ(1, p.transactionDepth());
      if (c.commit) tx.commit();
    }
    EXPECT_EQ(0, p.transactionDepth());
    EXPECT_EQ(c.expectGold, p.getInt("GoldCount"));
    EXPECT_EQ(c.expectLevel, p.getInt("IntensifyLevel"));
    p.setInt("after", 1);  // autocommit again once the scope is gone
    EXPECT_EQ(1, p.getInt("after"));
  }
}

TEST(PrefTransaction, NestedScopesCollapseIntoTheOutermost) {
  sb::PrefStore p = sb::PrefStore::inMemory();
  {  // inner commit waits for the outer one; the outer leaving without commit drops both
    sb::PrefTransaction outer(p);
    p.setInt("a", 1);
    {
      sb::PrefTransaction inner(p);
      p.setInt("b", 2);
      inner.commit();
      EXPECT_EQ(1, p.transactionDepth());
    }
  }
  EXPECT_FALSE(p.hasKey("a"));
  EXPECT_FALSE(p.hasKey("b"));
  // An inner scope left without commit dooms the outermost: its commit rolls back and says so.
  {
    sb::PrefTransaction outer(p);
    p.setInt("a", 1);
    { sb::PrefTransaction inner(p); p.setInt("b", 2); }
    EXPECT_THROW(outer.commit(), sb::PrefError);
  }
  EXPECT_FALSE(p.hasKey("a"));
  EXPECT_FALSE(p.hasKey("b"));
  // Both committed: both written.
  {
    sb::PrefTransaction outer(p);
    p.setInt("a", 1);
    {
      sb::PrefTransaction inner(p);
      p.setInt("b", 2);
      inner.commit();
    }
    outer.commit();
  }
  EXPECT_EQ(1, p.getInt("a"));
  EXPECT_EQ(2, p.getInt("b"));
}

TEST(PrefTransaction, AtomicallyRollsBackWhenTheFunctionThrows) {
  sb::PrefStore p = sb::PrefStore::inMemory();
  p.setInt("GoldCount", 500);
  EXPECT_THROW(p.atomically([&] {
    p.setInt("GoldCount", 440);
    throw std::runtime_error("the second key could not be written");
  }),
               std::runtime_error);
  EXPECT_EQ(500, p.getInt("GoldCount"));
  EXPECT_EQ(0, p.transactionDepth());
  int r = p.atomically([&] {
    p.setInt("GoldCount", 440);
    p.setString("MyEquipData", "[]");
    return 7;
  });
  EXPECT_EQ(7, r);
  EXPECT_EQ(440, p.getInt("GoldCount"));
  EXPECT_EQ("[]", p.getString("MyEquipData"));
}

// A process killed inside a scope leaves the last committed state, and one killed after the
// commit leaves every write of the scope.
TEST(PrefTransaction, KilledProcessLeavesAllOrNothing) {
  for (bool commitFirst : {false, true}) {
    SCOPED_TRACE(commitFirst ? "killed after commit" : "killed inside the scope");
    TempDir d;
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      sb::PrefStore p = sb::PrefStore::open(d.path());
      p.setInt("GoldCount", 1000);
      sb::PrefTransaction tx(p);
      p.setInt("GoldCount", 940);
      p.setInt("IntensifyLevel", 1);
      if (commitFirst) tx.commit();
      raise(SIGKILL);
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    sb::PrefStore p = sb::PrefStore::open(d.path());
    EXPECT_EQ(commitFirst ? 940 : 1000, p.getInt("GoldCount"));
    EXPECT_EQ(commitFirst ? 1 : 0, p.getInt("IntensifyLevel"));
  }
}
