#include "Lib/stdmodel/StandardMenus.h"

#include <functional>
#include <map>

#include "Lib/common/API32Helpers.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/common/enumDDResourceIDs.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IKernelInformation.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEditDisplay.h"
#include "platform/fieldtypes/DDEditDisplayItem.h"
#include "platform/fieldtypes/DDEditDisplayItemList.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/DDWriteAsOne.h"
#include "platform/fieldtypes/DDWriteAsOneItem.h"
#include "platform/fieldtypes/DDWriteAsOneItemList.h"

namespace qv::StandardMenus {

namespace {

// Reply positions after the response code and the device status: command 3's loop current (each
// dynamic variable's units and value follow), command 50's first code.
constexpr std::int32_t kLoopCurrentItem = 3;
constexpr std::int32_t kFirstAssignedCode = 3;

// One upload run: the definitions entered so far and the menus walked so far, so that a menu
// reached again (a menu that holds itself included) is walked only once.
struct UploadRun {
  DDDataSet seen;
  DDDataSet walkedMenus;
};

std::shared_ptr<DDMenuItem> NewEntry(const DDDefinitionPtr& definition, bool displayValue, bool readOnly) {
  auto entry = std::make_shared<DDMenuItem>();
  entry->SetDefinition(definition);
  entry->SetQualifier(DDMenuItemQualifier::DisplayValue, displayValue);
  entry->SetQualifier(DDMenuItemQualifier::ReadOnly, readOnly);
  return entry;
}

void StartMenu(DDMenu& menu, std::int32_t labelId) {
  menu.SetItems(std::make_shared<DDMenuItemList>());
  menu.SetLabel(GetResourceString(labelId));
}

// The reply items of a command's first transaction, or nothing.
DDDataItemListPtr FirstReply(const IDDKernelPtr& kernel, const char* commandName) {
  auto command = TryValue([&] { return kernel->GetCommand(DDDefinition::Create(commandName, DDItemKind::Command)); });
  if (!command || !*command || (*command)->Transactions()->Count() < 1) return nullptr;
  return (*command)->Transactions()->Item(1)->Reply();
}

// Appends a read-only entry for a reply item; an item that cannot be read is passed over.
void AppendReplyItem(DDMenu& menu, const DDDataItemList& reply, std::int32_t position) {
  TryStep([&] {
    const auto& definition = reply.Item(position)->Definition();
    if (definition) menu.Items()->Add(NewEntry(definition->Copy(), true, true));
  });
}

DDMenuPtr FindDeviceMenu(const IDDComponentsPtr& model, const std::string& name) {
  const auto definition = DDDefinition::Create(name, DDItemKind::Menu);
  const auto entry = model->DDWorkerDB()->ReadObject(definition);
  if (!entry || !entry->ObjectDefinition() || entry->ObjectDefinition()->Kind() != DDItemKind::Menu) return nullptr;
  return model->DDKernel()->GetMenu(definition);
}

void AddUploadVariableEntry(const IDDKernelPtr& kernel, const DDDefinitionPtr& definition, DDMenu& target,
                            UploadRun& run) {
  const auto variable = kernel->GetVariable(definition);
  if (!variable || !variable->Handling(DDHandling::Read) || variable->IsLocal()) return;
  auto entry = NewEntry(definition->Copy(), true, true);
  if (run.seen.Contains(entry->Definition())) return;
  target.Items()->Add(entry);
  run.seen.Add(entry->Definition());
}

void CollectMenuVariables(const IDDKernelPtr& kernel, const DDMenu& source, DDMenu& target, UploadRun& run);

void CollectEditDisplayVariables(const IDDKernelPtr& kernel, const DDEditDisplay& source, DDMenu& target,
                                 UploadRun& run) {
  for (std::int32_t i = 1; i <= source.DisplayItems()->Count(); ++i) {
    const auto& definition = source.DisplayItems()->Item(i)->Definition();
    if (definition && definition->Kind() == DDItemKind::Variable) AddUploadVariableEntry(kernel, definition, target, run);
  }
  for (std::int32_t i = 1; i <= source.EditItems()->Count(); ++i) {
    const auto& definition = source.EditItems()->Item(i)->Definition();
    if (!definition) continue;
    if (definition->Kind() == DDItemKind::Variable) {
      AddUploadVariableEntry(kernel, definition, target, run);
    } else if (definition->Kind() == DDItemKind::WriteAsOne) {
      const auto relation = kernel->GetWriteAsOne(definition);
      if (!relation) continue;
      for (std::int32_t j = 1; j <= relation->Items()->Count(); ++j)
        AddUploadVariableEntry(kernel, relation->Items()->Item(j)->Definition(), target, run);
    }
  }
}

void CollectMenuVariables(const IDDKernelPtr& kernel, const DDMenu& source, DDMenu& target, UploadRun& run) {
  if (source.Definition() && !run.walkedMenus.Add(source.Definition())) return;
  for (std::int32_t i = 1; i <= source.Items()->Count(); ++i) {
    const auto& definition = source.Items()->Item(i)->Definition();
    if (!definition) continue;
    switch (definition->Kind()) {
      case DDItemKind::Variable:
        AddUploadVariableEntry(kernel, definition, target, run);
        break;
      case DDItemKind::Menu:
        if (const auto menu = kernel->GetMenu(definition)) CollectMenuVariables(kernel, *menu, target, run);
        break;
      case DDItemKind::EditDisplay:
        if (const auto display = kernel->GetEditDisplay(definition))
          CollectEditDisplayVariables(kernel, *display, target, run);
        break;
      default:
        break;
    }
  }
}

// A kernel-information standard menu entry, cut before any "[".
std::string StandardMenuEntry(const IDDComponentsPtr& model, std::int32_t index) {
  const auto information = model->KernelInformation();
  return information ? StripMenuName(information->StdMenuEntry(index)) : std::string();
}

void CollectFromMenu(const IDDKernelPtr& kernel, const IDDComponentsPtr& model, const std::string& name, DDMenu& target,
                     UploadRun& run) {
  if (name.empty()) return;
  if (const auto menu = FindDeviceMenu(model, name)) CollectMenuVariables(kernel, *menu, target, run);
}

// The extended and dynamic upload menus; the dynamic one leaves out standard menu 3.
void BuildUploadMenu(const IDDKernelPtr& kernel, const IDDComponentsPtr& model, DDMenu& menu, bool withRootMenu) {
  StartMenu(menu, idMenuStdUploadVariables);
  UploadRun run;
  if (const auto device = FindDeviceMenu(model, "upload_variables")) {
    for (std::int32_t i = 1; i <= device->Items()->Count(); ++i) {
      const auto& entry = device->Items()->Item(i);
      if (!entry->Definition() || run.seen.Contains(entry->Definition())) continue;
      menu.Items()->Add(entry->Clone());
      run.seen.Add(entry->Definition());
    }
  }
  if (withRootMenu) CollectFromMenu(kernel, model, StandardMenuEntry(model, 3), menu, run);
  if (!StandardMenuEntry(model, 4).empty()) CollectFromMenu(kernel, model, LibraryItem::ProcessVariables, menu, run);
  if (!StandardMenuEntry(model, 6).empty()) CollectFromMenu(kernel, model, LibraryItem::StatusDisplay, menu, run);
}

void ComputeUploadVariablesMenu(const IDDKernelPtr& kernel, const IDDComponentsPtr& model, DDMenu& menu) {
  StartMenu(menu, idMenuStdUploadVariables);
  const auto database = model->DDWorkerDB();
  const std::int32_t count = database->Count();
  for (std::int32_t i = 1; i <= count; ++i) {
    const auto entry = database->Object(Variant(i));
    const auto definition = entry ? entry->ObjectDefinition() : nullptr;
    if (!definition || definition->Kind() != DDItemKind::Variable) continue;
    const auto variable = kernel->GetVariable(definition);
    if (!variable || !variable->Handling(DDHandling::Read) || variable->IsLocal() || variable->IsDynamic()) continue;
    menu.Items()->Add(NewEntry(definition->Copy(), true, !variable->Handling(DDHandling::Write)));
  }
}

// Whether the device has given the code of the dynamic variable in that slot (1 to 4) of the
// assignment's reply: a code it never gave selects the device variable of code 0.
bool AssignmentKnown(const IDDKernelPtr& kernel, const DDDataItemList& assignment, std::int32_t slot) {
  return TryValue([&] {
           const auto& definition = assignment.Item(kFirstAssignedCode + slot - 1)->Definition();
           const auto code = definition ? kernel->GetVariable(definition) : nullptr;
           return code && !code->Value().IsEmpty();
         })
      .value_or(false);
}

// The loop current and the dynamic variables' values of command 3; a dynamic variable whose
// assignment the device has not given (its command 50 refused) is left out, as it would stand
// under another variable's name.
void ComputeProcessVariablesMenu(const IDDKernelPtr& kernel, DDMenu& menu) {
  StartMenu(menu, idMenuStdProcessVariables);
  const auto reply = FirstReply(kernel, "read_dynamic_variables_and_pv_current");
  if (!reply) return;
  const auto assignment = FirstReply(kernel, "read_device_variable_assignments");
  AppendReplyItem(menu, *reply, kLoopCurrentItem);
  for (std::int32_t slot = 1; kLoopCurrentItem + 2 * slot <= reply->Count(); ++slot) {
    if (assignment && !AssignmentKnown(kernel, *assignment, slot)) continue;
    AppendReplyItem(menu, *reply, kLoopCurrentItem + 2 * slot);
  }
}

void ComputeTransmitterStatusMenu(const IDDKernelPtr& kernel, DDMenu& menu) {
  StartMenu(menu, idMenuStdXStatusVariables);
  const auto reply = FirstReply(kernel, "read_additional_transmitter_status");
  if (!reply) return;
  for (std::int32_t i = 2; i <= reply->Count(); ++i)
    if (reply->Item(i)->ItemType() == DDDataItemKind::Variable) AppendReplyItem(menu, *reply, i);
}

void AppendMethodIfPresent(const IDDComponentsPtr& model, DDMenu& menu, const char* name) {
  const auto definition = DDDefinition::Create(name, DDItemKind::Method);
  const auto entry = TryValue([&] { return model->DDWorkerDB()->ReadObject(definition); });
  if (entry && *entry) menu.Items()->Add(NewEntry(definition, false, false));
}

void ComputeStatusDisplayMenu(const IDDKernelPtr& kernel, const IDDComponentsPtr& model, DDMenu& menu) {
  StartMenu(menu, idMenuStdStatusDisplay);
  const auto reply = FirstReply(kernel, "read_unique_identifier");
  if (!reply) return;
  if (reply->Count() >= 2) AppendReplyItem(menu, *reply, 2);
  AppendMethodIfPresent(model, menu, LibraryItem::ResetCCFMethod);
  AppendMethodIfPresent(model, menu, LibraryItem::EEPROMCtrlMethod);
  const auto status = kernel->GetMenu(DDDefinition::Create(LibraryItem::TransmitterStatus, DDItemKind::Menu));
  if (status && status->Items()->Count() > 0 && status->Definition())
    menu.Items()->Add(NewEntry(status->Definition()->Copy(), false, false));
}

// The communication wrapper stores this menu with the tag and polling-address variables first;
// they are kept (also when only one is there), followed by the three refresh settings.
void ComputeConnectionMenu(DDMenu& menu) {
  auto items = std::make_shared<DDMenuItemList>();
  const auto& stored = menu.Items();
  for (std::int32_t i = 1; i <= std::min<std::int32_t>(2, stored->Count()); ++i) {
    const auto& entry = stored->Item(i);
    entry->SetQualifier(DDMenuItemQualifier::DisplayValue, true);
    entry->SetQualifier(DDMenuItemQualifier::ReadOnly, false);
    items->Add(entry);
  }
  for (const char* name : {LibraryItem::DynAvailTime, LibraryItem::StaticAvailTime, LibraryItem::RefreshOnConnect})
    items->Add(NewEntry(DDDefinition::Create(name, DDItemKind::Variable), true, false));
  menu.SetItems(items);
}

}  // namespace

const std::vector<std::string>& Names() {
  static const std::vector<std::string> kNames = {LibraryItem::ConnectionMenu,     LibraryItem::UploadVariables,
                                                  LibraryItem::UploadVariablesExt, LibraryItem::UploadVariablesDyn,
                                                  LibraryItem::ProcessVariables,   LibraryItem::TransmitterStatus,
                                                  LibraryItem::StatusDisplay};
  return kNames;
}

bool IsStandardMenu(const std::string& name) {
  for (const auto& known : Names())
    if (known == name) return true;
  return false;
}

DDMenuPtr Compute(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
                  DDMenuPtr& Menu) {
  if (!Menu) return Menu;
  if (Name == LibraryItem::ConnectionMenu) ComputeConnectionMenu(*Menu);
  else if (Name == LibraryItem::UploadVariables) ComputeUploadVariablesMenu(Kernel, ComponentModel, *Menu);
  else if (Name == LibraryItem::UploadVariablesExt) BuildUploadMenu(Kernel, ComponentModel, *Menu, true);
  else if (Name == LibraryItem::UploadVariablesDyn) BuildUploadMenu(Kernel, ComponentModel, *Menu, false);
  else if (Name == LibraryItem::ProcessVariables) ComputeProcessVariablesMenu(Kernel, *Menu);
  else if (Name == LibraryItem::TransmitterStatus) ComputeTransmitterStatusMenu(Kernel, *Menu);
  else if (Name == LibraryItem::StatusDisplay) ComputeStatusDisplayMenu(Kernel, ComponentModel, *Menu);
  return Menu;
}

}  // namespace qv::StandardMenus
