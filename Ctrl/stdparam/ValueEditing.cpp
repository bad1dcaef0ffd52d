#include "Ctrl/stdparam/ValueEditing.h"

#include <cmath>
#include <set>
#include <string>

#include "Ctrl/common/CtlText.h"
#include "Ctrl/common/ItemUpdate.h"
#include "Ctrl/stdparam/PageBuilder.h"
#include "interfaces/dd/IDDComponents.h"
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

constexpr const char* kProgressVariable = "__KVX__ProgressTitle";
constexpr const char* kStartText = "Start ...";
constexpr const char* kExecuteText = "Execute|de|Bearbeitung ...";
constexpr const char* kEditItemMark = "^EditItem";
constexpr const char* kWriteAsOneMark = "^WAO";
constexpr std::int32_t kErrorIcon = 16;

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
  return database ? database->ReadObject(DDDefinition::Create(kProgressVariable, DDItemKind::Variable)) : nullptr;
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

// The integer part of a number as an unsigned 32-bit value, given with the same bits as a Long;
// nothing outside 0 to 4294967295.
std::optional<std::int32_t> Unsigned32(double number) {
  const double nearest = std::round(number);
  const double whole = std::fabs(number - nearest) < 1e-6 ? nearest : std::trunc(number);
  if (!(whole >= 0.0 && whole <= 4294967295.0)) return std::nullopt;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole));
}

Variant OrEmpty(const std::optional<std::int32_t>& value) { return value ? Variant(*value) : Variant(); }

double Scaling(const DDTypeInfo& type) {
  return type.ScalingFactor().IsEmpty() ? 1.0 : CDbl(type.ScalingFactor());
}

Variant ConvertEdited(IParameterEditor& editor, const DDTypeInfo& type) {
  const Variant value = editor.Value();
  const double scale = Scaling(type);
  switch (type.TypeCode()) {
    case DDTypeCode::Float:
    case DDTypeCode::Double:
    case DDTypeCode::Integer: {
      if (scale == 1.0) return value;
      const auto divided = TryValue([&] { return CDbl(value) / scale; });
      return divided && std::isfinite(*divided) ? Variant(*divided) : value;
    }
    case DDTypeCode::Unsigned: {
      if (type.Size() < 4) {
        if (scale == 1.0) return value;
        const auto divided = TryValue([&] { return CDbl(value) / scale; });
        return divided && std::isfinite(*divided) ? Variant(*divided) : Variant();
      }
      return OrEmpty(Unsigned32(CDbl(value) / scale));
    }
    case DDTypeCode::Enumerated:
    case DDTypeCode::Index: {
      const std::int16_t position = CInt(value);
      if (position < 0 || position >= editor.ListCount()) return Variant::Null();
      return editor.ItemData(position);
    }
    case DDTypeCode::BitEnumerated: {
      const std::string bits = CStr(value);
      const auto& list = type.BitEnumValues();
      std::int32_t result = 0;
      const std::int32_t count = list ? list->Count() : 0;
      for (std::int32_t i = 1; i <= count; ++i) {
        if (static_cast<std::size_t>(i) > bits.size()) break;
        if (bits[bits.size() - static_cast<std::size_t>(i)] == '1') result |= list->Item(i)->Mask();
      }
      return Variant(result);
    }
    case DDTypeCode::Ascii:
    case DDTypeCode::PackedAscii:
    case DDTypeCode::Password:
    case DDTypeCode::BitString:
      return value;
    case DDTypeCode::Date:
    case DDTypeCode::Time:
    case DDTypeCode::DateAndTime:
    case DDTypeCode::Duration: {
      const double date = CDate(value);
      const int year = Year(date);
      if (year < 1900 || year > 2155) return Variant();
      return Variant(static_cast<std::int32_t>(Day(date) * 65536 + Month(date) * 256 + (year - 1900)));
    }
    case DDTypeCode::TimeValue: {
      switch (type.TimeScale()) {
        case 0: {
          const auto formatter =
              std::dynamic_pointer_cast<IValueFormatter>(CreateObjectByClsid(kValueFormatterClsid));
          if (!formatter) throw ComError(E_NOINTERFACE, "ToolsModule", "No value formatter");
          return Variant(formatter->ParseTime(type.TimeFormat(), CStr(value)));
        }
        case 1:
          return OrEmpty(Unsigned32(CDbl(value) * 32000.0));
        case 2:
          return OrEmpty(Unsigned32(CDbl(value) * 1920000.0));
        case 3:
          return OrEmpty(Unsigned32(CDbl(value) * 115200000.0));
        default:
          return OrEmpty(Unsigned32(CDbl(value)));
      }
    }
    default:
      return Variant();
  }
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
  const auto item = given ? given : EndingItemSlot();
  IParameterEditorPtr editor;
  DDVariablePtr variable;
  const bool identified = TryStep([&] {
    const auto shown = TagObject(item);
    if (!shown || !object || !shown->ObjectDefinition() || !shown->ObjectDefinition()->Compare(object->ObjectDefinition())) {
      return;
    }
    if ((item->ParamState() & (psCheckFailed | psOutOfRange)) != 0) return;
    editor = std::dynamic_pointer_cast<IParameterEditor>(item->Control());
    variable = shown->MakeVariable();
  });
  if (!identified || !editor || !variable) return Variant::Null();
  if (!editor->ValueChanged()) return Variant::Null();
  return ConvertEdited(*editor, *variable->TypeInfo());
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
    gui->ShowUserMessage(displayId, kErrorIcon, ctl::StandardText(ctl::idsError),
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
