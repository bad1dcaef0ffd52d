#include <gtest/gtest.h>

#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"

namespace qv {
namespace {

TEST(DDDefinitionTest, NewDefinitionNamesNothingUntilInit) {
  DDDefinition def;
  EXPECT_EQ(def.Name(), "");
  EXPECT_EQ(def.Kind(), DDItemKind::None);
  def.Init("device_status", DDItemKind::Variable);
  EXPECT_EQ(def.Name(), "device_status");
  EXPECT_EQ(def.Kind(), 0);
}

struct CompareCase {
  const char* nameA;
  std::int32_t kindA;
  const char* nameB;
  std::int32_t kindB;
  bool equal;
};

TEST(DDDefinitionTest, CompareNeedsSameKindAndNameWithoutRegardToCase) {
  const CompareCase cases[] = {
      {"tag", 0, "tag", 0, true},
      {"Tag", 0, "tAG", 0, true},
      {"__KVX__DynAvailTime", 0, "__kvx__dynavailtime", 0, true},
      {"tag", 0, "tag", 2, false},          // another kind
      {"tag", 0, "tag ", 0, false},         // trailing blank
      {"read_pv", 1, "read_pv_", 1, false},
      {"", -1, "", -1, true},
      {"\xC3\xA4", 0, "\xC3\x84", 0, false},  // only ASCII letters fold
  };
  for (const auto& c : cases) {
    const auto a = DDDefinition::Create(c.nameA, c.kindA);
    const auto b = DDDefinition::Create(c.nameB, c.kindB);
    EXPECT_EQ(a->Compare(b), c.equal) << c.nameA << "/" << c.nameB;
    EXPECT_EQ(b->Compare(a), c.equal) << c.nameA << "/" << c.nameB;
    EXPECT_EQ(a->LookupKey() == b->LookupKey(), c.equal) << c.nameA << "/" << c.nameB;
  }
}

TEST(DDDefinitionTest, NothingComparesUnequalAndSameHandlesMissingDefinitions) {
  const auto a = DDDefinition::Create("x", 0);
  EXPECT_FALSE(a->Compare(std::shared_ptr<DDDefinition>()));
  EXPECT_TRUE(DDDefinition::Same(nullptr, nullptr));
  EXPECT_FALSE(DDDefinition::Same(a, nullptr));
  EXPECT_TRUE(DDDefinition::Same(a, DDDefinition::Create("X", 0)));
}

TEST(DDDefinitionTest, CopyIsIndependent) {
  const auto a = DDDefinition::Create("tag", 0);
  const auto b = a->Copy();
  EXPECT_NE(a.get(), b.get());
  EXPECT_TRUE(a->Compare(b));
  b->Init("other", 2);
  EXPECT_EQ(a->Name(), "tag");
}

TEST(DDDefinitionTest, TraceTextPerLevel) {
  const auto def = DDDefinition::Create("read_pv", DDItemKind::Command);
  EXPECT_EQ(def->TraceText(0), "read_pv");
  EXPECT_EQ(def->TraceText(1), "Cmd:read_pv");
  EXPECT_EQ(def->TraceText(2), "Cmd:read_pv(1)");
  EXPECT_EQ(DDDefinition::Create("tag", 0)->TraceText(1), "Var:tag");
}

}  // namespace
}  // namespace qv
