#include "Lib/stdmodel/DataSetState.h"

#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::DataSetState {

namespace {

void Write(const IDDComponentsPtr& model, const char* name, const Variant& value) {
  model->DDWorkerDB()->WriteValue(DDDefinition::Create(name, DDItemKind::Variable), value);
}

std::int32_t Read(const IDDComponentsPtr& model, const char* name) {
  auto entry = model->DDWorkerDB()->ReadObject(DDDefinition::Create(name, DDItemKind::Variable));
  auto variable = entry ? entry->MakeVariable() : nullptr;
  if (!variable) throw ComError(E_FAIL, "DataSetState", std::string("The data set has no variable ") + name + ".");
  return CLng(variable->Value());
}

}  // namespace

void SetDataSetState(const IDDComponentsPtr& ComponentModel, std::int32_t State) {
  Write(ComponentModel, LibraryItem::DataSetState, Variant(State));
}

void SetStorageState(const IDDComponentsPtr& ComponentModel, std::int32_t State) {
  Write(ComponentModel, LibraryItem::StorageState, Variant(static_cast<std::int16_t>(State == 1 ? 1 : 0)));
}

std::int32_t GetDataSetState(const IDDComponentsPtr& ComponentModel) {
  return Read(ComponentModel, LibraryItem::DataSetState);
}

std::int32_t GetStorageState(const IDDComponentsPtr& ComponentModel) {
  return Read(ComponentModel, LibraryItem::StorageState);
}

}  // namespace qv::DataSetState
