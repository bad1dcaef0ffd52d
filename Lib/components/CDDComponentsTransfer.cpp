// CDDComponents: synchronous upload of a menu's variables, download of a menu and writing of every
// variable marked to be written.

#include <cstdint>
#include <string>
#include <vector>

#include "Lib/common/API32Helpers.h"
#include "Lib/common/enumDDResourceIDs.h"
#include "Lib/components/CDDComponents.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/gui/IDDDTMGUIUpdateControl.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IDataBaseExtension.h"
#include "interfaces/dd/IKernelInformation.h"
#include "interfaces/dd/IVariableWriteOutcome.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDDefinitionList.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

constexpr const char* kSource = "DtmCoreLib.CDDComponents";

template <class T>
const std::shared_ptr<T>& Require(const std::shared_ptr<T>& part) {
  if (!part) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  return part;
}

DDDefinitionPtr VariableDefinition(const char* name) { return DDDefinition::Create(name, DDItemKind::Variable); }

// Read by upload: readable, neither local nor dynamic.
bool IsUploadable(const DDVariable& variable) {
  return variable.CanRead() && !variable.IsLocal() && !variable.IsDynamic();
}

double Progress(std::int32_t done, std::int32_t total) {
  return static_cast<double>(done + 1) * 100.0 / static_cast<double>(total + 1);
}

// What a write of the changes is judged by: the answer to the message its own status showed, else
// its own command's result; a kernel that could not tell the result leaves the write's own state
// to decide (a write not taken or whose call failed ends the pass), never another transaction's.
std::int32_t WriteChangedVariable(const IDDKernelPtr& facade, const DDDefinitionPtr& definition, const Variant& value) {
  const auto writer = std::dynamic_pointer_cast<IVariableWriteOutcome>(facade);
  if (!writer) {
    facade->WriteVariable(definition, value);
    return kCommSuccess;
  }
  const VariableWriteOutcome outcome = writer->WriteVariableWithOutcome(definition, value);
  if (outcome.messageAnswer) return *outcome.messageAnswer;
  if (!outcome.commResult) return outcome.Failed() ? kCommFailed : kCommSuccess;
  // Written without the device (a local variable).
  if (*outcome.commResult == kCommNothingExecuted && !outcome.Failed()) return kCommSuccess;
  return *outcome.commResult;
}

bool IsEmptyText(const Variant& value) { return value.IsEmpty() || (value.IsString() && value.AsString().empty()); }

// Holds one lock of the GUI manager's user interface while it lives. Taking and releasing ignore
// failures; a lock that could not be taken is not released.
class UiLock {
public:
  explicit UiLock(IDDDTMGUIPtr gui) : gui_(std::move(gui)) {
    if (gui_) {
      if (auto id = TryValue([&] { return gui_->SetUILock(); })) {
        id_ = *id;
        held_ = true;
      }
    }
  }
  ~UiLock() {
    if (!held_) return;
    try {
      gui_->ReleaseUILock(id_);
    } catch (const std::exception&) {
    }
  }
  UiLock(const UiLock&) = delete;
  UiLock& operator=(const UiLock&) = delete;

private:
  IDDDTMGUIPtr gui_;
  std::int32_t id_ = 0;
  bool held_ = false;
};

IDDDTMGUIUpdateControlPtr UpdateControlOf(const IDDDTMGUIPtr& gui) {
  return std::dynamic_pointer_cast<IDDDTMGUIUpdateControl>(gui);
}

void SetSynchronized(const IDDWorkerDBPtr& database) {
  if (auto extension = std::dynamic_pointer_cast<IDataBaseExtension>(database)) extension->SetIsSynchronized(true);
}

}  // namespace

DDDefinitionPtr CDDComponents::StandardMenuDefinition() {
  return DDDefinition::Create(Require(kernelInformation_)->StdMenuEntry(1), DDItemKind::Menu);
}

void CDDComponents::RunOptionalMethod(const std::string& name) {
  const auto definition = DDDefinition::Create(name, DDItemKind::Method);
  if (!Require(workerDB_)->ReadObject(definition)) return;
  const auto method = Require(kernel_)->GetMethod(definition);
  if (!method || !method->Validity()) return;
  DDObjectPtr context = method->MakeObject();
  bool inAbort = false;
  kernel_->ExecuteMethod(definition, context, inAbort);
}

void CDDComponents::Upload(DDDefinitionPtr& Menu) {
  const auto& database = Require(workerDB_);
  const auto& kernel = Require(kernel_);
  const auto progressValue = VariableDefinition(LibraryItem::ProgressValue);
  const auto progressTitle = VariableDefinition(LibraryItem::ProgressTitle);

  database->WriteValue(progressTitle, Variant(GetResourceString(idButtonUpload)));
  if (!Menu) Menu = StandardMenuDefinition();

  DDMenuPtr menu;
  TryStep([&] {
    if (database->ReadObject(Menu)) menu = Require(kernelExtension_)->GetMenu(Menu);
  });

  const auto& gui = Require(gui_);
  gui->StopCurrentEditing();
  const UiLock lock(gui);

  if (!menu) {
    // The whole database in its order: every variable an upload reads.
    menu = std::make_shared<DDMenu>();
    const std::int32_t count = database->Count();
    for (std::int32_t position = 1; position <= count; ++position) {
      const auto entry = database->Object(Variant(position));
      if (!entry || entry->Kind() != DDItemKind::Variable) continue;
      const auto definition = entry->ObjectDefinition();
      const auto variable = kernel->GetVariable(definition);
      if (!variable || !IsUploadable(*variable)) continue;
      auto item = std::make_shared<DDMenuItem>();
      item->SetDefinition(definition);
      menu->Items()->Add(std::move(item));
    }
  }
  std::vector<DDMenuItemPtr> variableItems;
  for (const auto& item : *menu->Items()) {
    if (item && item->Definition() && item->Definition()->Kind() == DDItemKind::Variable) variableItems.push_back(item);
  }
  const std::int32_t total = menu->Items()->Count();

  const auto updateControl = UpdateControlOf(gui);
  if (updateControl) updateControl->SetLockUpdate(true);

  RunOptionalMethod(LibraryItem::PreUpload);

  database->SetVariableToBeWritten(nullptr, false);
  for (const auto& item : variableItems) {
    const auto variable = kernel->GetVariable(item->Definition());
    if (!variable || !IsUploadable(*variable)) continue;
    database->SetVariableAvailable(item->Definition(), false);
    variable->SetAvailable(false);
  }
  database->SetVariableAvailable(nullptr, false);
  SetSynchronized(database);

  {
    std::int32_t pollingAddress = 0;
    std::string tag;
    std::string longAddress;
    Require(commWrapper_)->GetAddressInformation(pollingAddress, tag, longAddress);
  }

  // Passes until one reads nothing new: a later pass retries failed reads and picks up variables
  // that became valid through the values read before. Without cycles between the variables every
  // successful pass makes one more item available, so more passes than items mean the reads keep
  // invalidating each other: stop there rather than loop for ever.
  const std::size_t passLimit = variableItems.size() + 1;
  for (std::size_t pass = 0; pass < passLimit; ++pass) {
    std::int32_t successes = 0;
    for (const auto& item : variableItems) {
      const auto& definition = item->Definition();
      const auto variable = kernel->GetVariable(definition);
      if (!variable) {
        item->SetObject(nullptr);
        continue;
      }
      if (!variable->Available() && variable->Validity() && variable->CanRead() && !variable->IsDynamic()) {
        ++successes;
        kernel->ReadVariable(definition);
        const auto entry = database->ReadObject(definition);
        const auto stored = entry ? entry->Variable() : nullptr;
        if (!stored || !stored->Available()) --successes;
        item->SetObject(entry);

        std::int32_t done = 0;
        for (const auto& other : variableItems) {
          const auto& object = other->Object();
          const auto otherVariable = object ? object->Variable() : nullptr;
          if (otherVariable && otherVariable->Available()) ++done;
        }
        kernel->WriteVariable(progressValue, Variant(Progress(done, total)));
      } else {
        item->SetObject(variable->MakeObject());
      }
    }
    if (successes == 0) break;
  }

  for (const auto& item : variableItems) {
    const auto variable = kernel->GetVariable(item->Definition());
    if (variable && variable->CanRead() && !variable->Available()) kernel->ReadVariable(item->Definition());
  }

  if (updateControl) {
    updateControl->SetLockUpdate(false);
    updateControl->RefreshView();
  }

  RunOptionalMethod(LibraryItem::PostUpload);

  kernel->WriteVariable(progressValue, Variant(-1.0));
  database->WriteValue(progressTitle, Variant(std::string()));
}

void CDDComponents::Download(DDDefinitionPtr& Menu) {
  const auto& database = Require(workerDB_);
  if (!Menu) Menu = StandardMenuDefinition();

  DDMenuPtr menu;
  TryStep([&] {
    if (database->ReadObject(Menu)) menu = Require(kernelExtension_)->GetMenu(Menu);
  });
  if (!menu) return;

  const auto& gui = Require(gui_);
  gui->StopCurrentEditing();

  RunOptionalMethod(LibraryItem::PreDownload);

  const auto updateControl = UpdateControlOf(gui);
  if (updateControl) updateControl->SetLockUpdate(true);

  for (const auto& item : *menu->Items()) {
    if (!item || !item->Definition() || item->Definition()->Kind() != DDItemKind::Variable) continue;
    const auto& definition = item->Definition();
    const auto entry = database->ReadObject(definition);
    const auto variable = entry ? entry->Variable() : nullptr;
    // Items the menu marked read-only (locked data set, observer level) are never downloaded.
    if (!variable || !variable->CanWrite() || item->IsReadOnly()) continue;
    database->SetVariableAvailable(definition, true);
    database->SetVariableToBeWritten(definition, true);
    gui->ShowObject(database->ReadObject(definition));
  }

  database->WriteValue(VariableDefinition(LibraryItem::ProgressTitle), Variant(GetResourceString(idButtonDownload)));

  WriteChanges();

  if (updateControl) {
    updateControl->SetLockUpdate(false);
    updateControl->RefreshView();
  }

  RunOptionalMethod(LibraryItem::PostDownload);
}

void CDDComponents::WriteChanges() {
  const auto& database = Require(workerDB_);
  const auto& kernel = Require(kernel_);
  const auto progressValue = VariableDefinition(LibraryItem::ProgressValue);
  const auto progressTitle = VariableDefinition(LibraryItem::ProgressTitle);

  {
    const auto titleEntry = database->ReadObject(progressTitle);
    const auto title = titleEntry ? titleEntry->Variable() : nullptr;
    if (!title || IsEmptyText(title->Value())) {
      database->WriteValue(progressTitle, Variant(GetResourceString(idButtonWrite)));
    }
  }

  // The database's own entries: their flags show the state after each write.
  std::vector<DDObjectPtr> changed;
  for (const auto& entry : database->NewEnum()) {
    if (!entry || entry->Kind() != DDItemKind::Variable) continue;
    const auto variable = entry->Variable();
    if (variable && variable->ToBeWritten()) changed.push_back(entry);
  }
  const auto stillToBeWritten = [&](const DDDefinitionPtr& definition) {
    const auto entry = database->ReadObject(definition);
    const auto variable = entry ? entry->Variable() : nullptr;
    return variable && variable->ToBeWritten();
  };

  {
    const auto& gui = Require(gui_);
    gui->StopCurrentEditing();
    const UiLock lock(gui);

    const auto& facade = Require(kernelExtension_);
    Require(commWrapper_);  // the writes go to the device through it
    const std::int32_t total = static_cast<std::int32_t>(changed.size());
    std::int32_t previous = 0;
    std::int32_t beforePrevious = 0;
    // Every pass that writes clears at least one mark unless the writes keep failing quietly;
    // then the waiting count settles and three equal counts end the run. The limit only guards
    // against counts that never settle.
    const std::size_t passLimit = changed.size() + 3;
    for (std::size_t pass = 0; pass < passLimit; ++pass) {
      bool written = false;
      std::int32_t waiting = 0;
      for (const auto& listed : changed) {
        const auto definition = listed->ObjectDefinition();
        const auto entry = database->ReadObject(definition);
        const auto variable = entry ? entry->Variable() : nullptr;
        if (!variable || !variable->ToBeWritten()) continue;

        if (!variable->CanWrite()) {
          variable->SetToBeWritten(false);
          database->SetVariableToBeWritten(definition, false);
          gui->ShowObject(database->ReadObject(definition));
          continue;
        }

        // A variable waits for its unit variables and refresh triggers.
        bool waits = false;
        for (const auto& source : *variable->RelationSources()) {
          if (source && stillToBeWritten(source)) {
            waits = true;
            break;
          }
        }
        if (waits) {
          ++waiting;
          continue;
        }

        const std::int32_t result = WriteChangedVariable(facade, definition, variable->Value());
        if (result != kCommSuccess && result != kCommMessageAnswer5 && result != kCommMessageAnswer6) break;

        written = true;
        std::int32_t done = 0;
        for (const auto& other : changed) {
          const auto otherVariable = other->Variable();
          if (otherVariable && !otherVariable->ToBeWritten()) ++done;
        }
        kernel->WriteVariable(progressValue, Variant(Progress(done, total)));
      }
      if (!written || (beforePrevious == previous && previous == waiting)) break;
      beforePrevious = previous;
      previous = waiting;
    }
  }

  SetSynchronized(database);
  kernel->WriteVariable(progressValue, Variant(-1.0));
  database->WriteValue(progressTitle, Variant(std::string()));
}

}  // namespace qv
