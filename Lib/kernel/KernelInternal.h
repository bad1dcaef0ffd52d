/*
 * Brings the interfaces that the kernel talks to (communication, data model, database, GUI,
 * tracer) and the DD field types into a kernel source with one include, and adds helpers that keep
 * no state of their own. The functions and constants are inline, so several sources can include
 * them without duplicate definitions. ReadOperationGuard is the part with a lifetime: a read entry
 * point holds one as a local, which opens a read operation on the kernel and closes it when the
 * call ends.
 */
#pragma once
// Includes and small helpers shared by the kernel's source files (kernel-internal).

#include <cstdint>
#include <memory>
#include <string>

#include "Lib/kernel/CHARTKernel.h"
#include "Lib/kernel/KernelEvaluation.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDDataModel.h"
#include "interfaces/dd/IDDDebugTracer.h"
#include "interfaces/dd/IDDErrorHandler.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IDataBaseExtension.h"
#include "platform/automation/Collection.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/com/errors/ScopeGuards.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDClassFlags.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCollection.h"
#include "platform/fieldtypes/DDCollectionMember.h"
#include "platform/fieldtypes/DDCollectionMemberList.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDDefinitionList.h"
#include "platform/fieldtypes/DDEditDisplay.h"
#include "platform/fieldtypes/DDEditDisplayItem.h"
#include "platform/fieldtypes/DDEditDisplayItemList.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDRefreshRelation.h"
#include "platform/fieldtypes/DDResponseCode.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDUnitRelation.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/DDWriteAsOne.h"
#include "platform/fieldtypes/DDWriteAsOneItem.h"
#include "platform/fieldtypes/DDWriteAsOneItemList.h"

namespace qv::kernel {

inline constexpr const char* kSource = "CHARTKernel";

// Serves both as the error text that MarkCannotBeRead stores with a variable and as the message of
// the ComError that AsyncReadStart throws, so both report the same words.
inline constexpr const char* kCannotRead = "impossible to read variable from device";

// "True"/"False" as the runtime prints Booleans.
inline std::string BoolText(bool value) { return value ? "True" : "False"; }

inline DDDefinitionPtr VariableDefinition(const char* name) {
  return DDDefinition::Create(name, DDItemKind::Variable);
}

// A read the kernel is asked for is one read operation at least: a read command that failed while
// it runs is not sent again for the other variables that the read needs (command attributes that
// name the same variable, for instance).
class ReadOperationGuard {
public:
  // Guards nest: reading a variable can read its unit variable through ReadVariable, which opens a
  // second guard inside the first.
  explicit ReadOperationGuard(CHARTKernel& kernel) : kernel_(kernel) { kernel_.BeginReadOperation(); }
  // Runs on early returns and on exceptions too, which keeps begin and end calls paired.
  ~ReadOperationGuard() { kernel_.EndReadOperation(); }
  // A copy would end the operation a second time without having begun one.
  ReadOperationGuard(const ReadOperationGuard&) = delete;
  ReadOperationGuard& operator=(const ReadOperationGuard&) = delete;

private:
  // Not owned; the kernel must outlive the guard.
  CHARTKernel& kernel_;
};

}  // namespace qv::kernel
