#include "Ctrl/stdparam/ValueEditing.h"

#include <cmath>
#include <set>
#include <string>

#include "Ctrl/paramvalue/CtlText.h"
#include "Ctrl/paramvalue/EditedValue.h"
#include "Ctrl/paramvalue/ItemUpdate.h"
#include "Ctrl/stdparam/PageBuilder.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/gui/IDDDTMGUIManager.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDKernel2.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IDataBaseExtension.h"
#include "interfaces/gui/IGuiCtrl.h"
#include "interfaces/displaystack/DisplayConstants.h"
#include "interfaces/displaystack/IDisplay.h"
#include "interfaces/displaystack/IDisplayButtons.h"
#include "interfaces/displaystack/IDisplayItem.h"
#include "interfaces/displaystack/IDisplayItems.h"
#include "interfaces/displaystack/IDisplayStack.h"
#include "interfaces/displaystack/IParameterEditor.h"
#include "interfaces/displaystack/IValueFormatter.h"
#include "interfaces/gui/MessageKind.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/OleDate.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDDefinitionList.h"
#include "platform/fieldtypes/DDEditDisplay.h"
#include "platform/fieldtypes/DDEditDisplayItem.h"
#include "platform/fieldtypes/DDEditDisplayItemList.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/DDWriteAsOne.h"
#include "platform/fieldtypes/DDWriteAsOneItem.h"
#include "platform/fieldtypes/DDWriteAsOneItemList.h"

namespace qv {
namespace {

constexpr const char* kStartText = "Start ...";
constexpr const char* kExecuteText = "Execute|de|Bearbeitung ...";
constexpr const char* kEditItemMark = "^EditItem";
constexpr const char* kWriteAsOneMark = "^WAO";

IDisplayItemPtr& EndingItemSlot() {
  static IDisplayItemPtr item;
  return item;
}

// Clears the ending item when EndEdit leaves, also by an error.
struct EndingItemScope {
  explicit EndingItemScope(IDisplayItemPtr item) { EndingItemSlot() = std::move(item); }
  ~EndingItemScope() { EndingItemSlot() = nullptr; }
  EndingItemScope(const EndingItemScope&) = delete;
  EndingItemScope& operator=(const EndingItemScope&) = delete;
};

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

DDObjectPtr TagObject(const IDisplayItemPtr& item) { return item ? item->Tag().As<DDObject>() : nullptr; }

DDObjectPtr FreshCopy(const IDisplayItemPtr& item) {
  const auto object = TagObject(item);
  return object ? object->GetCopy() : nullptr;
}

std::int32_t PageKind(const IDisplayPtr& page) {
  const auto shown = page ? page->ExtraData().As<DDItem>() : nullptr;
  return shown && shown->Definition() ? shown->Definition()->Kind() : DDItemKind::None;
}

DDMenuPtr PageMenu(const IDisplayPtr& page) { return std::dynamic_pointer_cast<DDMenu>(page->ExtraData().As<DDItem>()); }

DDEditDisplayPtr PageEditDisplay(const IDisplayPtr& page) {
  return std::dynamic_pointer_cast<DDEditDisplay>(page->ExtraData().As<DDItem>());
}

bool IsOnline(IGuiCtrl* view) { return view && view->IsOnline(); }

IDDDTMGUIPtr GuiOf(const IDDKernelPtr& kernel) {
  const auto model = kernel ? kernel->ComponentModel() : nullptr;
  return model ? model->DDGUI() : nullptr;
}

IDDDTMGUIPtr ActiveControlOf(const IDDDTMGUIPtr& gui) {
  const auto manager = std::dynamic_pointer_cast<IDDDTMGUIManager>(gui);
  return manager ? manager->ActiveControl() : nullptr;
}

DDObjectPtr ReadProgress(const IDDKernelPtr& kernel) {
  const auto model = kernel->ComponentModel();
  const auto database = model ? model->DDWorkerDB() : nullptr;
  return database ? database->ReadObject(DDDefinition::Create(LibraryItem::ProgressTitle, DDItemKind::Variable))
                  : nullptr;
}

// Shows the progress variable with that text through the GUI manager's active control.
void ShowProgressText(const IDDKernelPtr& kernel, const IDDDTMGUIPtr& gui, const char* text) {
  const auto progress = ReadProgress(kernel);
  const auto variable = progress ? progress->MakeVariable() : nullptr;
  if (!variable) return;
  variable->SetValue(Variant(text));
  if (const auto active = ActiveControlOf(gui)) active->ShowObject(progress);
}

// Shows the progress variable as the database holds it again.
void ShowStoredProgress(const IDDKernelPtr& kernel, const IDDDTMGUIPtr& gui, bool alsoWithoutActiveControl) {
  const auto progress = ReadProgress(kernel);
  if (!progress || !gui) return;
  const auto active = ActiveControlOf(gui);
  if (!active && !alsoWithoutActiveControl) return;
  if (!active || !TryStep([&] { active->ShowObject(progress); })) gui->ShowObject(progress);
}

void WriteThroughOnce(const IDDComponentsPtr& model, const DDObjectPtr& object, std::set<std::string>& visited) {
  const auto variable = object ? object->MakeVariable() : nullptr;
  if (!variable || !variable->ToBeWritten() || !variable->Definition()) return;
  if (!visited.insert(variable->Definition()->LookupKey()).second) return;
  const auto database = model->DDWorkerDB();
  for (const auto& first : *variable->RelationSources()) {
    if (first) WriteThroughOnce(model, database->ReadObject(first), visited);
  }
  model->DDKernelExtension()->WriteVariable(variable->Definition(), variable->Value());
}

}  // namespace

IDisplayItemPtr ValueEditing::EndingItem() { return EndingItemSlot(); }

DDMenuPtr ValueEditing::StartMenuWithProgress(const IDDKernelPtr& kernel, const DDDefinitionPtr& menu, bool progress) {
  if (!progress) return kernel->StartMenu(menu);
  IDDDTMGUIPtr gui;
  IDDKernel2Ptr asynchronous;
  TryStep([&] {
    gui = GuiOf(kernel);
    asynchronous = std::dynamic_pointer_cast<IDDKernel2>(kernel);
    ShowProgressText(kernel, gui, kStartText);
  });
  auto started = asynchronous ? asynchronous->AsyncStartMenu(menu) : kernel->StartMenu(menu);
  ShowStoredProgress(kernel, gui, true);
  return started;
}

void ValueEditing::ExecuteMenuWithProgress(const IDDKernelPtr& kernel, const DDMenuPtr& menu, DDObjectPtr object,
                                           bool isEntered, bool progress) {
  if (!progress) {
    kernel->ExecuteMenu(menu, object, isEntered);
    return;
  }
  const auto gui = GuiOf(kernel);
  ShowProgressText(kernel, gui, kExecuteText);
  const auto asynchronous = std::dynamic_pointer_cast<IDDKernel2>(kernel);
  if (asynchronous) {
    asynchronous->AsyncExecuteMenu(menu, object, isEntered);
  } else {
    kernel->ExecuteMenu(menu, object, isEntered);
  }
  ShowStoredProgress(kernel, gui, false);
}

void ValueEditing::BeginEdit(const IDDComponentsPtr& model, IDisplayItemPtr& editItem, const IDisplayStackPtr& stack,
                             std::int32_t pageIndex, std::int32_t itemIndex, IGuiCtrl* view, bool write) {
  EndEdit(model, editItem, stack, view, write);
  const auto page = stack->Page(pageIndex);
  const auto item = page->Items()->item(itemIndex);
  const auto copy = FreshCopy(item);
  if (!copy || copy->Kind() != DDItemKind::Variable) return;
  const auto variable = copy->MakeVariable();
  if (!variable || !variable->Validity()) {
    PageBuilder::FocusFirstItem(page);
    return;
  }
  editItem = item;
  if ((item->ParamState() & psReadOnly) != 0) return;
  const auto kernel = model->DDKernelExtension();
  if (PageKind(page) == DDItemKind::EditDisplay) {
    auto editDisplay = PageEditDisplay(page);
    if (Contains(item->Control()->name(), kEditItemMark)) kernel->ExecuteEditDisplay(editDisplay, copy, true);
    ApplyWriteAsOneState(model, page, item, true);
  } else if (PageKind(page) == DDItemKind::Menu) {
    ExecuteMenuWithProgress(kernel, PageMenu(page), copy, true, IsOnline(view));
  }
  if (editItem) {
    if (const auto editor = std::dynamic_pointer_cast<IParameterEditor>(editItem->Control())) editor->SetSelection(0, -1);
  }
}

void ValueEditing::EndEdit(const IDDComponentsPtr& model, IDisplayItemPtr& editItem, const IDisplayStackPtr&,
                           IGuiCtrl* view, bool write) {
  if (!editItem) return;
  const auto item = editItem;
  RefuseUnwritableEdit(model, item, view);
  EndingItemScope ending(item);
  editItem = nullptr;
  if ((item->ParamState() & psReadOnly) != 0) return;
  const auto page = item->Control()->Parent();
  const auto kernel = model->DDKernelExtension();
  const std::int32_t kind = PageKind(page);
  if (kind == DDItemKind::EditDisplay) {
    auto editDisplay = PageEditDisplay(page);
    if (Contains(item->Control()->name(), kEditItemMark)) kernel->ExecuteEditDisplay(editDisplay, FreshCopy(item), false);
    ApplyWriteAsOneState(model, page, item, false);
    return;
  }
  const auto menu = kind == DDItemKind::Menu ? PageMenu(page) : nullptr;
  if (menu) ExecuteMenuWithProgress(kernel, menu, FreshCopy(item), false, IsOnline(view));
  if (write) WriteThrough(model, TagObject(item));
  if (menu) StartMenuWithProgress(kernel, menu->Definition(), IsOnline(view));
}

Variant ValueEditing::GetItemValue(const IDisplayItemPtr& given, const DDObjectPtr& object) {
  return EditedValue::Of(given ? given : EndingItemSlot(), object);
}

bool ValueEditing::RefuseUnwritableEdit(const IDDComponentsPtr& model, const IDisplayItemPtr& item, IGuiCtrl* view) {
  if (!item || (item->ParamState() & psReadOnly) != 0) return false;
  const auto editor = std::dynamic_pointer_cast<IParameterEditor>(item->Control());
  const auto shown = TagObject(item);
  const auto variable = shown ? shown->MakeVariable() : nullptr;
  if (!editor || !editor->ValueChanged() || !variable || variable->IsLocal()) return false;
  if (model->DDKernelExtension()->FindWriteCommand(variable->Definition())) return false;
  // Told without the object error's error state, which would stay with the stored variable.
  if (const auto gui = model->DDGUI()) {
    std::int32_t displayId = -1;
    gui->ShowUserMessage(displayId, MessageKind::Error, ctl::StandardText(ctl::idsError),
                         ctl::ShownText(variable->Label()) + ":\r\n" + ctl::StandardText(ctl::idsNotWritable), "", 0,
                         nullptr);
  }
  ItemUpdate::UpdateControl(item, shown, view, true);
  return true;
}

void ValueEditing::WriteThrough(const IDDComponentsPtr& model, const DDObjectPtr& object) {
  const auto extension = std::dynamic_pointer_cast<IDataBaseExtension>(model->DDWorkerDB());
  if (!extension || !extension->IsSynchronized()) return;
  std::set<std::string> visited;
  WriteThroughOnce(model, object, visited);
}

void ValueEditing::ExecuteAction(const IDDComponentsPtr& model, IGuiCtrl* view, const IDisplayStackPtr& stack,
                                 std::int32_t pageIndex, std::int32_t itemIndex) {
  const auto page = stack->Page(pageIndex);
  const auto copy = FreshCopy(page->Items()->item(itemIndex));
  const std::int32_t kind = copy ? copy->Kind() : DDItemKind::None;
  if (kind < DDItemKind::Menu || kind > DDItemKind::Method) {
    throw ComError(E_NOTIMPL, "ToolsModule", "Not implemented");
  }
  const auto kernel = model->DDKernelExtension();
  if (PageKind(page) == DDItemKind::EditDisplay) {
    auto editDisplay = PageEditDisplay(page);
    kernel->ExecuteEditDisplay(editDisplay, copy, true);
  } else if (PageKind(page) == DDItemKind::Menu) {
    const auto menu = PageMenu(page);
    ExecuteMenuWithProgress(kernel, menu, copy, true, IsOnline(view));
    if (kind == DDItemKind::Method) StartMenuWithProgress(kernel, menu->Definition(), IsOnline(view));
  }
}

void ValueEditing::ApplyWriteAsOneState(const IDDComponentsPtr& model, const IDisplayPtr& page,
                                        const IDisplayItemPtr& item, bool entering) {
  const auto kernel = model->DDKernelExtension();
  const auto database = model->DDWorkerDB();
  auto editDisplay = PageEditDisplay(page);
  if (!editDisplay) return;
  const std::string key = item->Control()->name();
  const auto mark = key.find(kWriteAsOneMark);
  if (mark == std::string::npos) {
    const auto& editItems = editDisplay->EditItems();
    const std::int32_t count = editItems ? editItems->Count() : 0;
    for (std::int32_t i = 1; i <= count; ++i) {
      const auto& entry = editItems->Item(i);
      if (!entry->Definition() || entry->Definition()->Kind() != DDItemKind::WriteAsOne) continue;
      const auto stored = database->ReadObject(entry->Definition());
      const auto relation = stored ? stored->WriteAsOne() : nullptr;
      if (relation && relation->Highlighted()) kernel->ExecuteEditDisplay(editDisplay, stored, false);
    }
    return;
  }
  const std::string group = key.substr(mark);
  const std::int32_t position = std::stoi(group.substr(4));
  const auto& entry = editDisplay->EditItems()->Item(position);
  const auto stored = database->ReadObject(entry->Definition());
  auto relation = stored ? stored->WriteAsOne() : nullptr;
  if (!relation) return;
  if (entering && !relation->Highlighted()) kernel->ExecuteEditDisplay(editDisplay, stored, true);
  const auto shown = TagObject(item);
  auto member = shown ? shown->MakeVariable() : nullptr;
  if (member) member = member->Copy();
  kernel->ExecuteWriteAsOne(relation, member, entering);
  const bool free = !relation->Highlighted() || relation->AllChecked();
  const auto items = page->Items();
  for (std::int32_t i = 1; i <= items->Count(); ++i) {
    const auto control = items->item(i)->Control();
    control->SetEnabled(free || Contains(control->name(), group.c_str()));
  }
  const auto buttons = page->Buttons();
  if (buttons->Count() > 0) buttons->item(1)->Control()->SetEnabled(free);
}

void ValueEditing::ClosePage(const IDDComponentsPtr& model, const IDisplayStackPtr& stack, IDisplayItemPtr& editItem,
                             std::int32_t pageIndex, bool cancel, IGuiCtrl* view) {
  EndEdit(model, editItem, stack, view, view ? view->SynchronousMode() : false);
  if (pageIndex <= 1 || pageIndex > stack->PageCount()) return;
  const auto below = stack->Page(pageIndex - 1);
  const auto closed = stack->Page(pageIndex);
  const auto closedItem = closed->ExtraData().As<DDItem>();
  const auto kernel = model->DDKernelExtension();
  if (PageKind(below) == DDItemKind::EditDisplay) {
    auto editDisplay = PageEditDisplay(below);
    kernel->ExecuteEditDisplay(editDisplay, closedItem ? closedItem->MakeObject() : nullptr, false);
  } else if (PageKind(below) == DDItemKind::Menu) {
    if (PageKind(closed) == DDItemKind::EditDisplay) CommitEditDisplay(model, stack, pageIndex);
    if (!cancel) {
      ExecuteMenuWithProgress(kernel, PageMenu(below), closedItem ? closedItem->MakeObject() : nullptr, false,
                              IsOnline(view));
    }
  }
}

void ValueEditing::CommitEditDisplay(const IDDComponentsPtr& model, const IDisplayStackPtr& stack,
                                     std::int32_t pageIndex) {
  const auto editDisplay = PageEditDisplay(stack->Page(pageIndex));
  if (!editDisplay || !editDisplay->EditItems()) return;
  const auto database = model->DDWorkerDB();
  const auto gui = model->DDGUI();
  for (const auto& entry : *editDisplay->EditItems()) {
    const auto object = entry ? entry->Object() : nullptr;
    if (!object) continue;
    if (const auto relation = object->WriteAsOne()) {
      for (const auto& member : *relation->Items()) {
        if (!member || !member->Variable()) continue;
        member->Variable()->SetIsChecked(true);
        database->WriteObject(member->Variable()->MakeObject());
      }
      relation->SetAllChecked(true);
      relation->SetHighlighted(false);
    }
    database->WriteObject(object);
  }
  auto writeAndShow = [&](const DDDefinitionPtr& definition) {
    const auto stored = database->ReadObject(definition);
    if (!stored) return;
    WriteThrough(model, stored);
    if (gui) gui->ShowObject(stored);
  };
  for (const auto& entry : *editDisplay->EditItems()) {
    if (!entry || !entry->Definition()) continue;
    const auto relation = entry->Object() ? entry->Object()->WriteAsOne() : nullptr;
    if (!relation) {
      writeAndShow(entry->Definition());
      continue;
    }
    for (const auto& member : *relation->Items()) {
      if (member && member->Definition()) writeAndShow(member->Definition());
    }
  }
}

}  // namespace qv
