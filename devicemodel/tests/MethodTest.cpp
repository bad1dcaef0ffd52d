// Method procedures: attributes, the body frame with its builtin object, the hand-over of the
// locals, the abort test and the abort handling.

#include <gtest/gtest.h>

#include "devicemodel/tests/FakeModel.h"
#include "interfaces/testing/MockDDBuiltinLib.h"

namespace qv {
namespace {

using testing::FakeModel;
using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

DDMethodPtr Compute(FakeModel& m, const std::string& name, DDMethodPtr method = nullptr) {
  if (!method) method = std::make_shared<DDMethod>();
  return m.model->ComputeMethodAttrs(m.kernel, m.components, name, method);
}

TEST(MethodTest, Attributes) {
  FakeModel m;
  auto method = std::make_shared<DDMethod>();
  for (int i = 0; i <= 10; ++i) method->ClassFlags()->SetItem(i, true);
  method->SetLabel("old");
  Compute(m, "leave_fixed_current_mode", method);
  EXPECT_EQ(method->Label(),
            "Leaving fixed crnt mode|fr|Stie mde courant cst|de|Ende Fest-Stromausgang|kt|kotei dennryuumo-dowo owarimasu");
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(method->ClassFlags()->Item(i), i == 3 || i == 10) << i;

  auto automatic = std::make_shared<DDMethod>();
  automatic->SetLabel("old");
  automatic->SetHelp("kept");
  Compute(m, "return_to_auto", automatic);
  Compute(m, "return_to_auto", automatic);
  EXPECT_EQ(automatic->Label(), "");
  EXPECT_EQ(automatic->Help(), "kept");
  EXPECT_TRUE(m.kernel->reads.empty());
}

// A builtin library object for one run: the language selection keeps the English part.
std::shared_ptr<NiceMock<testing::MockDDBuiltinLib>> NewBuiltin() {
  auto lib = std::make_shared<NiceMock<testing::MockDDBuiltinLib>>();
  ON_CALL(*lib, LangText).WillByDefault([](const std::string& text) { return text.substr(0, text.find('|')); });
  ON_CALL(*lib, AbortMethodsList).WillByDefault([] { return std::make_shared<DDItemList>(); });
  return lib;
}

TEST(MethodTest, ReturnToNormalShowsItsNoteWithTheLocalsHandedOver) {
  FakeModel m;
  auto lib = NewBuiltin();
  DDObjectPtr context = std::make_shared<DDObject>();
  DDObjectPtr boundTo;
  std::string boundName;
  m.components->BuiltinFactory = [&](const DDObjectPtr& object, const std::string& name) -> IDDBuiltinLibPtr {
    boundTo = object;
    boundName = name;
    return lib;
  };
  CollectionPtr state;
  EXPECT_CALL(*lib, SetCurrentMethodState(_)).WillOnce([&](const CollectionPtr& s) { state = s; });
  EXPECT_CALL(*lib, Acknowledge("NOTE-Loop may be returned to automatic control", _))
      .WillOnce([](const std::string&, const Variant& list) {
        EXPECT_EQ(list.TypeName(), "Integer");
        EXPECT_EQ(list.ToLong(), 0);
        return 0;
      });
  EXPECT_CALL(*lib, LangText(::testing::StartsWith("NOTE-Loop may be returned to automatic control|fr|NOTA-")));
  bool inAbort = false;
  m.model->ExecuteMethodBody(m.kernel, m.components, "return_to_normal", context, inAbort);
  EXPECT_EQ(boundTo, context);
  EXPECT_EQ(boundName, "return_to_normal");
  ASSERT_TRUE(state);
  EXPECT_EQ(state->Count(), 2);
  EXPECT_EQ(state->Item(Variant("slen1")).ToLong(), 60);
  const auto local = state->Item(Variant("disp_string1")).As<DDLocalValue>();
  ASSERT_TRUE(local);
  EXPECT_EQ(local->Size(), 60);
  EXPECT_EQ(lib.use_count(), 1) << "the run released its builtin object";
}

TEST(MethodTest, AbortMethodsAllRunAndTheFirstFailureIsRaisedAfterThem) {
  FakeModel m;
  m.InitAll();
  auto outer = NewBuiltin();
  auto failing = NewBuiltin();
  auto second = NewBuiltin();
  // The outer run is aborted at its prompt; its abort list names return_to_normal twice.
  ON_CALL(*outer, IsAbort).WillByDefault(Return(true));
  ON_CALL(*outer, AbortMethodsList).WillByDefault([] {
    auto list = std::make_shared<DDItemList>();
    list->Add(DDDefinition::Create("return_to_normal", 4));
    list->Add(DDDefinition::Create("return_to_normal", 4));
    return list;
  });
  ON_CALL(*failing, Acknowledge).WillByDefault([](const std::string&, const Variant&) -> std::int32_t {
    throw ComError(E_FAIL, "builtin", "the first abort method failed");
  });
  // The abort methods themselves are aborted too, but never start abort handling.
  ON_CALL(*second, IsAbort).WillByDefault(Return(true));
  EXPECT_CALL(*second, Acknowledge(_, _)).Times(1);
  EXPECT_CALL(*second, AbortMethodsList()).Times(0);

  std::vector<IDDBuiltinLibPtr> libs = {outer, failing, second};
  std::size_t next = 0;
  m.components->BuiltinFactory = [&](const DDObjectPtr&, const std::string&) { return libs.at(next++); };
  int gets = 0;
  ON_CALL(*m.kernel, GetMethod).WillByDefault([&](const DDDefinitionPtr& definition) {
    EXPECT_EQ(definition->Name(), "return_to_normal");
    ++gets;
    return std::make_shared<DDMethod>();
  });

  DDObjectPtr context = std::make_shared<DDObject>();
  bool inAbort = false;
  try {
    m.model->ExecuteMethodBody(m.kernel, m.components, "return_to_normal", context, inAbort);
    ADD_FAILURE() << "the failure of the first abort method was lost";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Description(), "the first abort method failed");
  }
  EXPECT_EQ(next, 3u) << "both abort methods ran";
  EXPECT_EQ(gets, 2) << "the list was fetched again for GetMethod";
}

TEST(MethodTest, WithoutAbortOrInAbortTheBodyGoesOn) {
  FakeModel m;
  auto lib = NewBuiltin();
  ON_CALL(*lib, IsAbort).WillByDefault(Return(true));
  EXPECT_CALL(*lib, AbortMethodsList()).Times(0);
  m.components->BuiltinFactory = [&](const DDObjectPtr&, const std::string&) { return lib; };
  DDObjectPtr context;
  bool inAbort = true;
  m.model->ExecuteMethodBody(m.kernel, m.components, "return_to_normal", context, inAbort);
  EXPECT_TRUE(inAbort);

  // An aborted run with an empty list ends without running anything.
  auto empty = NewBuiltin();
  ON_CALL(*empty, IsAbort).WillByDefault(Return(true));
  m.components->BuiltinFactory = [&](const DDObjectPtr&, const std::string&) { return empty; };
  EXPECT_CALL(*m.kernel, GetMethod(_)).Times(0);
  inAbort = false;
  m.model->ExecuteMethodBody(m.kernel, m.components, "return_to_normal", context, inAbort);
}

TEST(MethodTest, AMissingBuiltinObjectFailsTheRun) {
  FakeModel m;
  DDObjectPtr context;
  bool inAbort = false;
  EXPECT_THROW(m.model->ExecuteMethodBody(m.kernel, m.components, "return_to_normal", context, inAbort), ComError);
}

}  // namespace
}  // namespace qv
