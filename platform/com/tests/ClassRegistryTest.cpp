#include <gtest/gtest.h>

#include <filesystem>

#include "platform/com/ClassRegistry.h"
#include "platform/com/CreateObject.h"
#include "platform/com/ModulePath.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/tests/CaughtError.h"
#include "platform/registry/RegistryHive.h"

namespace qv {
namespace {

class IShape : public virtual Object {
public:
  virtual int Corners() const = 0;
};

class ISound : public virtual Object {};

class Triangle : public IShape {
public:
  int Corners() const override { return 3; }
};

ObjectPtr CreateSquare() {
  struct Square : IShape {
    int Corners() const override { return 4; }
  };
  return std::make_shared<Square>();
}

ObjectPtr CreateNothing() { return nullptr; }

}  // namespace
}  // namespace qv

QV_REGISTER_CLASS("QvTest.Triangle", "{3F2504E0-4F89-11D3-9A0C-0305E82C3301}", qv::Triangle)
QV_REGISTER_CLASS_FACTORY("QvTest.Square", "{3f2504e0-4f89-11d3-9a0c-0305e82c3302}", qv::CreateSquare)
QV_REGISTER_CLASS_FACTORY("QvTest.Nothing", "{3F2504E0-4F89-11D3-9A0C-0305E82C3303}", qv::CreateNothing)

namespace qv {
namespace {

using testing::CaughtError;

class ClassRegistryTest : public ::testing::Test {
protected:
  // Nothing here may reach the user's hive.
  void SetUp() override { RegistryHive::SetDefault(RegistryHive::InMemory()); }
  void TearDown() override {
    RegistryHive::SetDefault(nullptr);
    auto& registry = ClassRegistry::Instance();
    for (const char* name : {"QvTest.Circle", "QvTest.Circle2", "{3F2504E0-4F89-11D3-9A0C-0305E82C33FF}"}) {
      registry.UnregisterClass(name);
    }
  }
};

TEST_F(ClassRegistryTest, ModulesRegisterTheirClassesWhenLoaded) {
  const auto& registry = ClassRegistry::Instance();
  const auto triangle = registry.FindByProgId("qvtest.TRIANGLE");
  ASSERT_TRUE(triangle);
  EXPECT_EQ(triangle->progId, "QvTest.Triangle");
  EXPECT_EQ(triangle->clsid, "{3F2504E0-4F89-11D3-9A0C-0305E82C3301}");
  // The registering module is this test program.
  EXPECT_EQ(triangle->modulePath, std::filesystem::canonical("/proc/self/exe").string());

  const auto square = registry.FindByClsid("{3F2504E0-4F89-11D3-9A0C-0305E82C3302}");
  ASSERT_TRUE(square);
  EXPECT_EQ(square->progId, "QvTest.Square");
  EXPECT_EQ(square->clsid, "{3F2504E0-4F89-11D3-9A0C-0305E82C3302}");
  EXPECT_TRUE(registry.FindByClsid("3f2504e0-4f89-11d3-9a0c-0305e82c3302"));
  EXPECT_FALSE(registry.FindByClsid("not a clsid"));
  EXPECT_FALSE(registry.FindByProgId(""));
  EXPECT_EQ(registry.ClassesOfModule(triangle->modulePath).size(), 3u);
}

TEST_F(ClassRegistryTest, CreatesByProgIdAndClsid) {
  const auto triangle = CreateObjectAs<IShape>("QVTEST.triangle");
  EXPECT_EQ(triangle->Corners(), 3);
  EXPECT_EQ(std::dynamic_pointer_cast<IShape>(CreateObjectByClsid("{3f2504e0-4f89-11d3-9a0c-0305e82c3302}"))->Corners(), 4);
  // Each call makes a new object.
  EXPECT_NE(CreateObject("QvTest.Triangle"), CreateObject("QvTest.Triangle"));

  const auto noInterface = CaughtError([] { CreateObjectAs<ISound>("QvTest.Triangle"); });
  EXPECT_EQ(noInterface.Number(), E_NOINTERFACE);
  EXPECT_NE(noInterface.Description().find("\"QvTest.Triangle\""), std::string::npos);
  EXPECT_NE(noInterface.Description().find("ISound"), std::string::npos) << noInterface.Description();

  const auto nothing = CaughtError([] { CreateObject("QvTest.Nothing"); });
  EXPECT_EQ(nothing.Number(), E_FAIL);
  EXPECT_NE(nothing.Description().find("QvTest.Nothing"), std::string::npos);
}

TEST_F(ClassRegistryTest, UnknownClassesRaiseInvalidClassString) {
  const auto unknown = CaughtError([] { CreateObject("DtmCoreLib.CNoSuchClass"); });
  EXPECT_EQ(unknown.Number(), CO_E_CLASSSTRING);
  EXPECT_EQ(unknown.Number(), static_cast<HRESULT>(0x800401F3u));
  EXPECT_EQ(unknown.Description(), "Invalid class string: \"DtmCoreLib.CNoSuchClass\" is not registered");
  EXPECT_EQ(CaughtError([] { CreateObject(""); }).Number(), CO_E_CLASSSTRING);
  EXPECT_EQ(CaughtError([] { CreateObjectByClsid("{BAD}"); }).Number(), CO_E_CLASSSTRING);
  const auto unknownClsid = CaughtError([] { CreateObjectByClsid("{3F2504E0-4F89-11D3-9A0C-0305E82C33FF}"); });
  EXPECT_EQ(unknownClsid.Number(), REGDB_E_CLASSNOTREG);
  EXPECT_NE(unknownClsid.Description().find("{3F2504E0-4F89-11D3-9A0C-0305E82C33FF}"), std::string::npos);
}

TEST_F(ClassRegistryTest, DuplicateRegistrationsAreRefused) {
  auto& registry = ClassRegistry::Instance();
  auto circle = [](const char* progId, const char* clsid) {
    ClassEntry entry;
    entry.progId = progId;
    entry.clsid = clsid;
    entry.modulePath = "/x/Circle.so";
    entry.factory = [] { return std::make_shared<Triangle>(); };
    return entry;
  };
  EXPECT_TRUE(registry.RegisterClass(circle("QvTest.Circle", "{3F2504E0-4F89-11D3-9A0C-0305E82C33FF}")));
  // The same class of the same module again: accepted, still one registration.
  EXPECT_TRUE(registry.RegisterClass(circle("QvTest.CIRCLE", "{3f2504e0-4f89-11d3-9a0c-0305e82c33ff}")));
  EXPECT_EQ(registry.ClassesOfModule("/x/Circle.so").size(), 1u);
  // Taken ProgID or taken CLSID.
  EXPECT_FALSE(registry.RegisterClass(circle("qvtest.circle", "{3F2504E0-4F89-11D3-9A0C-0305E82C33FE}")));
  EXPECT_FALSE(registry.RegisterClass(circle("QvTest.Circle2", "{3F2504E0-4F89-11D3-9A0C-0305E82C33FF}")));
  EXPECT_FALSE(registry.RegisterClass(circle("QvTest.Triangle", "{3F2504E0-4F89-11D3-9A0C-0305E82C33FE}")));
  EXPECT_FALSE(registry.FindByProgId("QvTest.Circle2"));

  EXPECT_EQ(CaughtError([&] { registry.RegisterClass(circle("QvTest.Circle2", "{nonsense}")); }).Number(),
            E_INVALIDARG);
  EXPECT_EQ(CaughtError([&] { registry.RegisterClass(circle("", "")); }).Number(), E_INVALIDARG);

  // A test double takes over a ProgID and CLSID.
  auto replacement = circle("QvTest.Circle2", "{3F2504E0-4F89-11D3-9A0C-0305E82C33FF}");
  registry.ReplaceClass(replacement);
  EXPECT_FALSE(registry.FindByProgId("QvTest.Circle"));
  EXPECT_EQ(registry.FindByClsid("{3F2504E0-4F89-11D3-9A0C-0305E82C33FF}")->progId, "QvTest.Circle2");
  EXPECT_TRUE(registry.UnregisterClass("QVTEST.CIRCLE2"));
  EXPECT_FALSE(registry.UnregisterClass("QvTest.Circle2"));
}

TEST(ModulePath, FindsTheFileOfAnAddress) {
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  static const int anchor = 0;
  EXPECT_EQ(ModulePath(&anchor), self);
  EXPECT_EQ(ModuleFolder(&anchor), std::filesystem::path(self).parent_path().string());
  EXPECT_EQ(std::filesystem::path(ModulePath(reinterpret_cast<const void*>(&ClassRegistry::Instance))).filename(),
            "libplatform_com.so");
  EXPECT_EQ(ModulePath(nullptr), "");
  EXPECT_EQ(ModuleFolder(nullptr), "");
}

}  // namespace
}  // namespace qv
