#include "devicemodel/framework/ItemRegistration.h"

#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDItem.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDObject.h"

namespace qv {

void RequireList(const DDItemListPtr& list) {
  if (!list) RaiseVbError(VbErrorCode::ObjectNotSet);
}

void RegisterItem(const IDDComponentsPtr& ComponentModel, const std::shared_ptr<DDItem>& item, const char* name,
                  std::int32_t kind, const DDItemListPtr& appendTo) {
  auto definition = std::make_shared<DDDefinition>();
  definition->Init(name, kind);
  if (appendTo) appendTo->Add(definition, 0, 0);
  item->SetDefinition(definition);
  if (!ComponentModel) RaiseVbError(VbErrorCode::ObjectNotSet);
  const auto database = ComponentModel->DDWorkerDB();
  if (!database) RaiseVbError(VbErrorCode::ObjectNotSet);
  database->AddObject(item->MakeObject());
}

}  // namespace qv
