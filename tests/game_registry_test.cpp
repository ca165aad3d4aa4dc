// The names every component answers to. Templates, scenes, buttons, host messages and the
// automation scripts reach fields and operations by these names, so the whole list is kept in
// tests/game_registry_fields.txt: a field or operation renamed, dropped, reordered or given
// another type shows up as a difference here before any saved template stops loading.
//
// After a deliberate change, write the list again and look at its diff:
//   SKYBREAK_WRITE_REGISTRY=1 build/skybreak_tests --gtest_filter='GameRegistry.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "game.h"

namespace {

const char* const kListingPath = SKYBREAK_SOURCE_TESTS "/game_registry_fields.txt";

// One block per type, by name: its base, then its own fields (name, kind, whether template
// copies take the value and whether its text buffer is reused) and operations (name, arity).
std::string registryListing(const sb::Registry& registry) {
  std::ostringstream out;
  for (const sb::TypeInfo* type : registry.all()) {
    out << type->name << " : " << (type->base ? type->base->name : "Component");
    if (!type->create) out << " (abstract)";
    out << "\n";
    for (const sb::FieldInfo& f : type->fields)
      out << "  field " << f.name << " " << f.kind << (f.copy ? "" : " no-copy") << (f.text ? " text" : "") << "\n";
    for (const sb::OpInfo& o : type->ops) out << "  op " << o.name << " " << o.arity << "\n";
  }
  return out.str();
}

std::string firstDifference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb;
  for (int line = 1;; ++line) {
    bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return "";
    if (!ha || !hb || la != lb)
      return "line " + std::to_string(line) + ": kept '" + (ha ? la : "<end>") + "', registered '" +
             (hb ? lb : "<end>") + "'";
  }
}

TEST(GameRegistry, EveryTypesFieldsAndOperationsMatchTheKeptList) {
  const std::string got = registryListing(gameRegistry());
  if (const char* write = std::getenv("SKYBREAK_WRITE_REGISTRY"); write && *write == '1') {
    std::ofstream(kListingPath, std::ios::binary) << got;
    GTEST_SKIP() << "wrote " << kListingPath;
  }
  std::ifstream in(kListingPath, std::ios::binary);
  ASSERT_TRUE(in) << "missing " << kListingPath;
  std::stringstream want;
  want << in.rdbuf();
  EXPECT_EQ(firstDifference(want.str(), got), "")
      << "the registered names differ from " << kListingPath << "; after a deliberate change write it again "
      << "(SKYBREAK_WRITE_REGISTRY=1 build/skybreak_tests --gtest_filter='GameRegistry.*') and read its diff";
}

}  // namespace
