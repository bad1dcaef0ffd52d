/*
 * Ties the ProgID of each item class, and its class identifier where it has one, to a function
 * that makes a new object, and enters these rows in the process's ClassRegistry. One table,
 * returned by Rows(), feeds both the registration and the public list, so the two cannot drift
 * apart. Registration runs during static initialization through registeredAtLoad and can be
 * repeated by an explicit call. Because the table is a local static inside a function, it is built
 * when first asked for and does not depend on the order in which file-level statics are
 * initialized.
 */
#include "platform/fieldtypes/FieldTypesClasses.h"

#include <memory>

#include "platform/com/ClassRegistry.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/DDClassFlags.h"
#include "platform/fieldtypes/DDMethodClassFlags.h"
#include "platform/fieldtypes/DDMenuItemQualifiers.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDStatusClassFlags.h"
#include "platform/fieldtypes/DDOutputClassList.h"
#include "platform/fieldtypes/DDOutputClass.h"
#include "platform/fieldtypes/DDValueList.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDResponseCode.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDEditDisplay.h"
#include "platform/fieldtypes/DDEditDisplayItemList.h"
#include "platform/fieldtypes/DDEditDisplayItem.h"
#include "platform/fieldtypes/DDWriteAsOne.h"
#include "platform/fieldtypes/DDWriteAsOneItemList.h"
#include "platform/fieldtypes/DDWriteAsOneItem.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDCollection.h"
#include "platform/fieldtypes/DDCollectionMemberList.h"
#include "platform/fieldtypes/DDCollectionMember.h"
#include "platform/fieldtypes/DDRefreshRelation.h"
#include "platform/fieldtypes/DDUnitRelation.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDDefinitionList.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDObjectList.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace qv {

namespace {

// One line of the table: the names a class is created by and the function that creates it. The
// names are kept as a ready FieldTypesClassInfo, so the public list can copy them out while the
// factory stays private here.
struct ClassRow {
  FieldTypesClassInfo info;
  ClassFactoryFunction factory;
};

// Factory for one class; the table takes its address once per class. T needs a default
// constructor, and a shared pointer to it must convert to ObjectPtr, otherwise the row does not
// compile. Every call makes a new object, so callers do not share state through the factory.
template <class T>
ObjectPtr Make() {
  return std::make_shared<T>();
}

// To add a class, include its header and add a row here; registration and FieldTypesClassList
// follow from the table. An empty clsid marks a class reached by ProgID only, as with
// DDWriteAsOneItem. The names are string literals, so the pointers in a copied info stay good
// after the copy is made.
const std::vector<ClassRow>& Rows() {
  // Built by the first call and returned by reference to later ones; it is const, so references to
  // its rows are not upset by growth.
  static const std::vector<ClassRow> rows = {
      {{"FieldTypesLib.DDDefinition", "{65488EEC-01BE-11D5-8151-00E0291221F9}"}, &Make<DDDefinition>},
      {{"FieldTypesLib.DDObject", ""}, &Make<DDObject>},
      {{"FieldTypesLib.DDVariable", "{9439C1CD-5332-4AA2-B705-0C7CE8D76C5C}"}, &Make<DDVariable>},
      {{"FieldTypesLib.DDClassFlags", ""}, &Make<DDClassFlags>},
      {{"FieldTypesLib.DDMethodClassFlags", ""}, &Make<DDMethodClassFlags>},
      {{"FieldTypesLib.DDMenuItemQualifiers", ""}, &Make<DDMenuItemQualifiers>},
      {{"FieldTypesLib.DDTypeInfo", "{113218AE-E4F5-41FB-8F48-9D6186873ACA}"}, &Make<DDTypeInfo>},
      {{"FieldTypesLib.DDEnumValue", "{AD90D09D-C162-4D73-878E-5A69FAA9CC54}"}, &Make<DDEnumValue>},
      {{"FieldTypesLib.DDEnumValueList", ""}, &Make<DDEnumValueList>},
      {{"FieldTypesLib.DDBitEnumValue", "{62D8F59F-49B1-4BEE-A37D-77E7A4290722}"}, &Make<DDBitEnumValue>},
      {{"FieldTypesLib.DDBitEnumValueList", ""}, &Make<DDBitEnumValueList>},
      {{"FieldTypesLib.DDStatusClassFlags", "{796D8C3C-ECE0-413E-9AD8-5500E9F6B970}"}, &Make<DDStatusClassFlags>},
      {{"FieldTypesLib.DDOutputClassList", "{B2184AC2-6953-4F5C-8538-A2024689E659}"}, &Make<DDOutputClassList>},
      {{"FieldTypesLib.DDOutputClass", "{356CDFC9-73C3-4006-B036-00CF8C332B00}"}, &Make<DDOutputClass>},
      {{"FieldTypesLib.DDValueList", "{9B497CAB-4981-43A0-BC81-AF4EB809BEAB}"}, &Make<DDValueList>},
      {{"FieldTypesLib.DDCommand", "{7FE08CD9-8894-42E4-A37C-0BBC3F9039AC}"}, &Make<DDCommand>},
      {{"FieldTypesLib.DDTransactionList", ""}, &Make<DDTransactionList>},
      {{"FieldTypesLib.DDTransaction", "{00E086B6-4473-4BF2-8709-F2CDDFCBDDBA}"}, &Make<DDTransaction>},
      {{"FieldTypesLib.DDDataItemList", "{E05427C9-9DB2-42D8-A784-1BE6D95F746F}"}, &Make<DDDataItemList>},
      {{"FieldTypesLib.DDDataItem", "{1C8B6558-86FF-40F5-B6ED-249E01C8CC95}"}, &Make<DDDataItem>},
      {{"FieldTypesLib.DDResponseCodeList", "{D8318A64-A02D-4328-9B32-BD0C4CD7FB81}"}, &Make<DDResponseCodeList>},
      {{"FieldTypesLib.DDResponseCode", "{6F93FF7B-373A-4C35-B3FA-921B4192D48F}"}, &Make<DDResponseCode>},
      {{"FieldTypesLib.DDCommandRef", ""}, &Make<DDCommandRef>},
      {{"FieldTypesLib.DDMenu", "{895D9BBF-60CF-43B4-99AC-1D859886F197}"}, &Make<DDMenu>},
      {{"FieldTypesLib.DDMenuItemList", "{A9551AD8-4A7E-4A6A-B399-08494AA883EE}"}, &Make<DDMenuItemList>},
      {{"FieldTypesLib.DDMenuItem", "{23EB8919-16AC-49A2-AE17-820700CDBBAE}"}, &Make<DDMenuItem>},
      {{"FieldTypesLib.DDEditDisplay", ""}, &Make<DDEditDisplay>},
      {{"FieldTypesLib.DDEditDisplayItemList", ""}, &Make<DDEditDisplayItemList>},
      {{"FieldTypesLib.DDEditDisplayItem", ""}, &Make<DDEditDisplayItem>},
      {{"FieldTypesLib.DDWriteAsOne", ""}, &Make<DDWriteAsOne>},
      {{"FieldTypesLib.DDWriteAsOneItemList", ""}, &Make<DDWriteAsOneItemList>},
      {{"FieldTypesLib.DDWriteAsOneItem", ""}, &Make<DDWriteAsOneItem>},
      {{"FieldTypesLib.DDMethod", "{8FF1A18B-9D0C-4492-ABCD-C386B04BE0D0}"}, &Make<DDMethod>},
      {{"FieldTypesLib.DDArray", "{BE1E614C-0FA8-4638-B34B-10CA56119801}"}, &Make<DDArray>},
      {{"FieldTypesLib.DDArrayElementList", "{5C38D006-B8E9-47C6-92D7-6BD6A02ABB1B}"}, &Make<DDArrayElementList>},
      {{"FieldTypesLib.DDArrayElement", "{A735CAD4-A5E8-4EDA-BEC2-BF8784B4EF7C}"}, &Make<DDArrayElement>},
      {{"FieldTypesLib.DDCollection", "{C39E2F1C-0733-40A0-BE6F-4AAFCD6ED4A4}"}, &Make<DDCollection>},
      {{"FieldTypesLib.DDCollectionMemberList", "{4469DF0B-86F4-46C4-9268-AA6B98007E1D}"}, &Make<DDCollectionMemberList>},
      {{"FieldTypesLib.DDCollectionMember", "{0D421E5D-A704-4336-A2A0-46954B691A64}"}, &Make<DDCollectionMember>},
      {{"FieldTypesLib.DDRefreshRelation", "{96B5A483-EC4D-49DD-930F-7C717C321345}"}, &Make<DDRefreshRelation>},
      {{"FieldTypesLib.DDUnitRelation", "{774D5FC1-422A-4C3B-B535-29AEDE3560E5}"}, &Make<DDUnitRelation>},
      {{"FieldTypesLib.DDItemList", "{EC22478D-7E13-42C3-88D6-1C2F7F7BD7D6}"}, &Make<DDItemList>},
      {{"FieldTypesLib.DDDefinitionList", ""}, &Make<DDDefinitionList>},
      {{"FieldTypesLib.DDDataSet", ""}, &Make<DDDataSet>},
      {{"FieldTypesLib.DDObjectList", ""}, &Make<DDObjectList>},
      {{"FieldTypesLib.DDLocalValue", "{C9D4A58F-145C-48BC-86C2-70F89035F427}"}, &Make<DDLocalValue>},
  };
  return rows;
}

// Registered when the library is loaded.
const int registeredAtLoad = RegisterFieldTypesClasses();

}  // namespace

// Offers the rows to the registry in table order. A refused row is not counted and does not stop
// the loop, so a result below the number of rows is the only sign of a refusal. Returning a value
// also lets registeredAtLoad be initialized from this call, which is what makes it run at load.
int RegisterFieldTypesClasses() {
  int accepted = 0;
  for (const auto& row : Rows()) {
    // An empty clsid is passed on as it stands, so RegisterClass has to tell such a row from one
    // with an identifier.
    if (ClassRegistry::Instance().RegisterClass(row.info.progId, row.info.clsid, row.factory)) ++accepted;
  }
  return accepted;
}

// Gives the names in table order, without the factories. It reads the table and not the registry,
// so a class is listed even when its registration was refused.
const std::vector<FieldTypesClassInfo>& FieldTypesClassList() {
  // The lambda is called on the spot, which lets a loop fill the vector once and still leaves the
  // list const. Callers may keep the reference, since later calls return the same vector.
  static const std::vector<FieldTypesClassInfo> list = [] {
    std::vector<FieldTypesClassInfo> infos;
    for (const auto& row : Rows()) infos.push_back(row.info);
    return infos;
  }();
  return list;
}

}  // namespace qv
