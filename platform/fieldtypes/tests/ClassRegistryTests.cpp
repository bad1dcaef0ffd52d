/*
 * Checks that the registry creates the item classes, first a few by identifier or ProgID with
 * their concrete type, then every class in the public list.
 */
#include <gtest/gtest.h>

#include "platform/com/CreateObject.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDLocalValue.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/FieldTypesClasses.h"

namespace qv {
namespace {

TEST(FieldTypesClassesTest, CreatedByClassIdentifierAndByProgId) {
  RegisterFieldTypesClasses();
  EXPECT_NE(std::dynamic_pointer_cast<DDVariable>(CreateObjectByClsid("{9439C1CD-5332-4AA2-B705-0C7CE8D76C5C}")),
            nullptr);
  // Lower case and no braces, unlike the table's spelling, so the lookup must accept both forms.
  EXPECT_NE(std::dynamic_pointer_cast<DDDefinition>(CreateObjectByClsid("65488eec-01be-11d5-8151-00e0291221f9")),
            nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<DDLocalValue>(CreateObjectByClsid("{C9D4A58F-145C-48BC-86C2-70F89035F427}")),
            nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<DDCommand>(CreateObject("FieldTypesLib.DDCommand")), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<DDItemList>(CreateObject("FieldTypesLib.DDItemList")), nullptr);
}

TEST(FieldTypesClassesTest, EveryListedClassCanBeCreated) {
  for (const auto& info : FieldTypesClassList()) {
    EXPECT_NE(CreateObject(info.progId), nullptr) << info.progId;
    // A class with an empty clsid can be tried by ProgID only; looking up the empty text would
    // test nothing useful.
    if (*info.clsid) {
      EXPECT_NE(CreateObjectByClsid(info.clsid), nullptr) << info.clsid;
    }
  }
}

}  // namespace
}  // namespace qv
