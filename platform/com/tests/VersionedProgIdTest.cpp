/*
 * Checks a class that has both a ProgID and a version-dependent ProgID: lookup, creation, refusal
 * of taken names, replacement and the keys written to the hive. SetUp registers one such class in
 * the process-wide ClassRegistry and makes an in-memory hive the default. The registry outlives
 * each fixture, so TearDown has to take out whatever a test left there.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/com/ClassRegistry.h"
#include "platform/com/CreateObject.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/com/errors/tests/CaughtError.h"
#include "platform/registry/RegistryHive.h"

namespace qv {
namespace {

using testing::CaughtError;

class Dial : public virtual Object {};

constexpr const char* kModule = "/x/Dial.so";
constexpr const char* kClsid = "{3F2504E0-4F89-11D3-9A0C-0305E82C3400}";

// The default CLSID is that of the class SetUp registers. Tests that add a second class pass
// another one, so that a clash can only come from the ProgIDs.
ClassEntry DialEntry(const char* progId, const char* versionedProgId, const char* clsid = kClsid) {
  ClassEntry entry;
  entry.progId = progId;
  entry.versionedProgId = versionedProgId;
  entry.clsid = clsid;
  entry.description = "Dial Class";
  entry.modulePath = kModule;
  entry.factory = [] { return std::make_shared<Dial>(); };
  return entry;
}

class VersionedProgIdTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegistryHive::SetDefault(hive_);
    // Fails if an earlier test left one of these names behind, since a taken ProgID is refused.
    ASSERT_TRUE(registry_.RegisterClass(DialEntry("QvTest.Dial", "QvTest.Dial.1")));
  }
  void TearDown() override {
    RegistryHive::SetDefault(nullptr);
    // Which entry is left depends on the test: kClsid finds the one from SetUp, "QvTest.Other" the
    // one that ReplaceClass put in its place. Names that are already gone are passed as well, and
    // the result is ignored.
    for (const char* name : {kClsid, "QvTest.Other", "QvTest.Dial.1"}) registry_.UnregisterClass(name);
  }
  std::string Text(const std::string& key) { return hive_->Value("HKCR\\" + key, "").Text(); }

  ClassRegistry& registry_ = ClassRegistry::Instance();
  std::shared_ptr<RegistryHive> hive_ = RegistryHive::InMemory();
};

TEST_F(VersionedProgIdTest, BothProgIdsCreateTheSameClass) {
  // The second name differs in case from the registered "QvTest.Dial.1", so lookup has to ignore
  // case.
  for (const char* progId : {"QvTest.Dial", "qvtest.DIAL.1"}) {
    const auto entry = registry_.FindByProgId(progId);
    ASSERT_TRUE(entry) << progId;
    EXPECT_EQ(entry->clsid, kClsid);
    EXPECT_TRUE(std::dynamic_pointer_cast<Dial>(CreateObject(progId))) << progId;
  }
  // An unknown version does not fall back to the class registered as version 1.
  EXPECT_FALSE(registry_.FindByProgId("QvTest.Dial.2"));
  // Either ProgID removes the one registration.
  EXPECT_TRUE(registry_.UnregisterClass("QvTest.Dial.1"));
  EXPECT_FALSE(registry_.FindByProgId("QvTest.Dial"));
}

TEST_F(VersionedProgIdTest, AProgIdOfEitherKindThatIsTakenIsRefused) {
  const struct {
    const char* progId;
    const char* versionedProgId;
  } taken[] = {
      {"QvTest.Dial.1", ""},              // the other's version-dependent ProgID as ProgID
      {"QvTest.Other", "QvTest.Dial"},    // the other's ProgID as version-dependent ProgID
      {"QvTest.Other", "QvTest.DIAL.1"},  // the same version-dependent ProgID
  };
  for (const auto& row : taken) {
    EXPECT_FALSE(
        registry_.RegisterClass(DialEntry(row.progId, row.versionedProgId, "{3F2504E0-4F89-11D3-9A0C-0305E82C3401}")))
        << row.progId << " " << row.versionedProgId;
  }
  // The last two rows asked for this name; a refused registration must not leave half of itself
  // behind.
  EXPECT_FALSE(registry_.FindByProgId("QvTest.Other"));
  // A version-dependent ProgID needs a ProgID of its own.
  EXPECT_EQ(CaughtError([&] { registry_.RegisterClass(DialEntry("", "QvTest.Other.1")); }).Number(), E_INVALIDARG);
  // Names that differ only in case count as the same, so this class has no separate ProgID.
  EXPECT_EQ(CaughtError([&] { registry_.RegisterClass(DialEntry("QvTest.Other", "qvtest.other")); }).Number(),
            E_INVALIDARG);

  // A test double that takes the version-dependent ProgID replaces the class.
  registry_.ReplaceClass(DialEntry("QvTest.Other", "QvTest.Dial.1", "{3F2504E0-4F89-11D3-9A0C-0305E82C3401}"));
  // The whole old entry goes, even the ProgID that the new class does not claim.
  EXPECT_FALSE(registry_.FindByProgId("QvTest.Dial"));
  EXPECT_EQ(registry_.FindByProgId("QvTest.Dial.1")->progId, "QvTest.Other");
}

TEST_F(VersionedProgIdTest, TheHiveGetsBothProgIdsAndLosesThemAgain) {
  RegisterModuleClasses(kModule, *hive_);
  EXPECT_EQ(Text("QvTest.Dial"), "Dial Class");
  EXPECT_EQ(Text("QvTest.Dial\\CLSID"), kClsid);
  EXPECT_EQ(Text("QvTest.Dial\\CurVer"), "QvTest.Dial.1");
  EXPECT_EQ(Text("QvTest.Dial.1"), "Dial Class");
  EXPECT_EQ(Text("QvTest.Dial.1\\CLSID"), kClsid);
  const std::string classKey = std::string("CLSID\\") + kClsid;
  // The class key's ProgID value holds the version-dependent name; the plain one has a key of its
  // own.
  EXPECT_EQ(Text(classKey + "\\ProgID"), "QvTest.Dial.1");
  EXPECT_EQ(Text(classKey + "\\VersionIndependentProgID"), "QvTest.Dial");
  EXPECT_EQ(Text(classKey + "\\InprocServer32"), kModule);

  // The version-dependent key of another class stays.
  hive_->SetString("HKCR\\QvTest.Dial.1\\CLSID", "", "{3F2504E0-4F89-11D3-9A0C-0305E82C3401}");
  // The CLSID stored under a ProgID decides whose key it is: "QvTest.Dial" still holds kClsid and
  // goes, "QvTest.Dial.1" now holds the other CLSID and stays.
  UnregisterModuleClasses(kModule, *hive_);
  EXPECT_FALSE(hive_->KeyExists("HKCR\\QvTest.Dial"));
  EXPECT_FALSE(hive_->KeyExists("HKCR\\" + classKey));
  EXPECT_TRUE(hive_->KeyExists("HKCR\\QvTest.Dial.1"));
}

}  // namespace
}  // namespace qv
