/*
 * Lets headers name DD items without pulling in their definitions: each class is declared
 * incomplete and then given a shared_ptr alias, its name followed by Ptr. Such a pointer can be
 * declared, passed, copied and destroyed while the class is incomplete, because the deleter is
 * fixed when the pointer first takes ownership. Creating an item, calling a member or casting
 * between item types needs the full definition.
 */
#pragma once
// Forward declarations of the DD item classes and their shared pointers, for headers that only
// pass items around. Include the class's own header from platform/fieldtypes to use one.

#include <memory>

namespace qv {

// The declarations must stay inside namespace qv. The same name declared outside it would be a
// different class, and its pointers would not match these aliases.
class DDDefinition;
class DDDefinitionList;
// Nothing here tells the compiler which classes derive from DDObject, so passing a DDVariablePtr,
// for example, where a DDObjectPtr is expected can compile only once the headers that show a base
// relation are included.
class DDObject;
class DDObjectList;
class DDVariable;
class DDClassFlags;
class DDMethodClassFlags;
class DDTypeInfo;
class DDEnumValue;
class DDBitEnumValue;
class DDStatusClassFlags;
class DDOutputClassList;
class DDOutputClass;
class DDValueList;
// ICommandExecuteOutcome.h relies on this declaration alone for commands: its inline helper only
// hands the DDCommandPtr on to the kernel and never looks inside.
class DDCommand;
class DDCommandRef;
class DDTransactionList;
class DDTransaction;
class DDDataItemList;
class DDDataItem;
class DDResponseCodeList;
class DDResponseCode;
class DDMenu;
class DDMenuItemList;
class DDMenuItem;
class DDEditDisplay;
class DDEditDisplayItem;
class DDWriteAsOne;
class DDWriteAsOneItem;
class DDMethod;
class DDArray;
class DDArrayElementList;
class DDArrayElement;
// Unrelated by declaration to the Collection of InterfacesFwd.h, which is the type IDDBuiltinLib
// takes for a method's locals.
class DDCollection;
class DDCollectionMemberList;
class DDCollectionMember;
class DDRefreshRelation;
class DDUnitRelation;
class DDItemList;
class DDDataSet;
// IDDBuiltinLib takes these by const reference to the pointer. That const protects the pointer,
// not the object, so a builtin can still fill the value the caller holds.
class DDLocalValue;

using DDDefinitionPtr = std::shared_ptr<DDDefinition>;
using DDDefinitionListPtr = std::shared_ptr<DDDefinitionList>;
using DDObjectPtr = std::shared_ptr<DDObject>;
using DDObjectListPtr = std::shared_ptr<DDObjectList>;
using DDVariablePtr = std::shared_ptr<DDVariable>;
using DDClassFlagsPtr = std::shared_ptr<DDClassFlags>;
using DDMethodClassFlagsPtr = std::shared_ptr<DDMethodClassFlags>;
using DDTypeInfoPtr = std::shared_ptr<DDTypeInfo>;
using DDEnumValuePtr = std::shared_ptr<DDEnumValue>;
using DDBitEnumValuePtr = std::shared_ptr<DDBitEnumValue>;
using DDStatusClassFlagsPtr = std::shared_ptr<DDStatusClassFlags>;
using DDOutputClassListPtr = std::shared_ptr<DDOutputClassList>;
using DDOutputClassPtr = std::shared_ptr<DDOutputClass>;
using DDValueListPtr = std::shared_ptr<DDValueList>;
using DDCommandPtr = std::shared_ptr<DDCommand>;
using DDCommandRefPtr = std::shared_ptr<DDCommandRef>;
using DDTransactionListPtr = std::shared_ptr<DDTransactionList>;
using DDTransactionPtr = std::shared_ptr<DDTransaction>;
using DDDataItemListPtr = std::shared_ptr<DDDataItemList>;
using DDDataItemPtr = std::shared_ptr<DDDataItem>;
using DDResponseCodeListPtr = std::shared_ptr<DDResponseCodeList>;
using DDResponseCodePtr = std::shared_ptr<DDResponseCode>;
using DDMenuPtr = std::shared_ptr<DDMenu>;
using DDMenuItemListPtr = std::shared_ptr<DDMenuItemList>;
using DDMenuItemPtr = std::shared_ptr<DDMenuItem>;
using DDEditDisplayPtr = std::shared_ptr<DDEditDisplay>;
using DDEditDisplayItemPtr = std::shared_ptr<DDEditDisplayItem>;
using DDWriteAsOnePtr = std::shared_ptr<DDWriteAsOne>;
using DDWriteAsOneItemPtr = std::shared_ptr<DDWriteAsOneItem>;
using DDMethodPtr = std::shared_ptr<DDMethod>;
using DDArrayPtr = std::shared_ptr<DDArray>;
using DDArrayElementListPtr = std::shared_ptr<DDArrayElementList>;
using DDArrayElementPtr = std::shared_ptr<DDArrayElement>;
using DDCollectionPtr = std::shared_ptr<DDCollection>;
using DDCollectionMemberListPtr = std::shared_ptr<DDCollectionMemberList>;
using DDCollectionMemberPtr = std::shared_ptr<DDCollectionMember>;
using DDRefreshRelationPtr = std::shared_ptr<DDRefreshRelation>;
using DDUnitRelationPtr = std::shared_ptr<DDUnitRelation>;
using DDItemListPtr = std::shared_ptr<DDItemList>;
using DDDataSetPtr = std::shared_ptr<DDDataSet>;
using DDLocalValuePtr = std::shared_ptr<DDLocalValue>;

}  // namespace qv
