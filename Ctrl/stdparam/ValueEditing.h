#pragma once
// What the user does on the pages of the parameter view, carried to the DD kernel: entering and
// leaving items, the edited value as a DD value, writing changed variables through to the device,
// running sub-menus, edit displays and methods, write-as-one groups, closing pages, and the kernel
// calls that show a progress text.

#include <cstdint>
#include <memory>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "interfaces/displaystack/DisplayStackFwd.h"
#include "platform/automation/Variant.h"

namespace qv {

class IGuiCtrl;

class ValueEditing {
public:
  // The item whose edit EndEdit is ending (one for the whole library); nullptr outside EndEdit.
  static IDisplayItemPtr EndingItem();

  static void BeginEdit(const IDDComponentsPtr& model, IDisplayItemPtr& editItem, const IDisplayStackPtr& stack,
                        std::int32_t page, std::int32_t item, IGuiCtrl* view, bool write);
  static void EndEdit(const IDDComponentsPtr& model, IDisplayItemPtr& editItem, const IDisplayStackPtr& stack,
                      IGuiCtrl* view, bool write);
  // The value the item holds as a DD value; Null when the item gives none, Empty when it cannot be
  // converted. A nullptr item means the item whose edit is ending.
  static Variant GetItemValue(const IDisplayItemPtr& item, const DDObjectPtr& object);
  // Refuses a changed value that no command can write to the device (it would stay marked for ever):
  // the user is told and the item shows the stored value again. True when refused.
  static bool RefuseUnwritableEdit(const IDDComponentsPtr& model, const IDisplayItemPtr& item, IGuiCtrl* view);
  // Writes a variable marked to be written to the device, those it depends on first; each variable
  // once, so a cycle of dependencies ends.
  static void WriteThrough(const IDDComponentsPtr& model, const DDObjectPtr& object);
  static void ExecuteAction(const IDDComponentsPtr& model, IGuiCtrl* view, const IDisplayStackPtr& stack,
                            std::int32_t page, std::int32_t item);
  static void ApplyWriteAsOneState(const IDDComponentsPtr& model, const IDisplayPtr& page, const IDisplayItemPtr& item,
                                   bool entering);
  static void ClosePage(const IDDComponentsPtr& model, const IDisplayStackPtr& stack, IDisplayItemPtr& editItem,
                        std::int32_t page, bool cancel, IGuiCtrl* view);
  static void CommitEditDisplay(const IDDComponentsPtr& model, const IDisplayStackPtr& stack, std::int32_t page);
  static DDMenuPtr StartMenuWithProgress(const IDDKernelPtr& kernel, const DDDefinitionPtr& menu, bool progress);
  static void ExecuteMenuWithProgress(const IDDKernelPtr& kernel, const DDMenuPtr& menu, DDObjectPtr object,
                                      bool isEntered, bool progress);
};

}  // namespace qv
