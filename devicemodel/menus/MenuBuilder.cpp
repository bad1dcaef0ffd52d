/*
 * Turns rows of menu data into menu objects. The small builders fill an entry with either a name
 * and kind or a reference, plus its two qualifiers, and look nothing up. BuildMenu then sets the
 * label, replaces the item list and walks the entries in row order, resolving references against
 * the kernel at that moment. The rows are only read, so one static row can serve any number of
 * builds.
 */
#include "devicemodel/menus/MenuBuilder.h"

#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"

namespace qv {

namespace {
MenuEntrySpec Named(std::string name, std::int32_t kind, bool displayValue, bool readOnly) {
  MenuEntrySpec entry;
  entry.name = std::move(name);
  entry.kind = kind;
  entry.displayValue = displayValue;
  entry.readOnly = readOnly;
  return entry;
}
}  // namespace

MenuEntrySpec ValueEntry(std::string name) { return Named(std::move(name), DDItemKind::Variable, true, true); }
MenuEntrySpec DisplayEntry(std::string name) { return Named(std::move(name), DDItemKind::Variable, true, false); }
MenuEntrySpec ReadOnlyEntry(std::string name) { return Named(std::move(name), DDItemKind::Variable, false, true); }
MenuEntrySpec VariableEntry(std::string name) { return Named(std::move(name), DDItemKind::Variable, false, false); }
MenuEntrySpec MenuEntry(std::string name) { return Named(std::move(name), DDItemKind::Menu, false, false); }
MenuEntrySpec MethodEntry(std::string name) { return Named(std::move(name), DDItemKind::Method, false, false); }

// Name stays empty and kind stays 0 here; BuildMenu tests the reference first and does not read
// either of them for such an entry.
MenuEntrySpec ReferenceEntry(ItemReference reference, bool displayValue, bool readOnly) {
  MenuEntrySpec entry;
  entry.reference = std::move(reference);
  entry.displayValue = displayValue;
  entry.readOnly = readOnly;
  return entry;
}

DDMenuPtr BuildMenu(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDMenuPtr& Obj,
                    const MenuSpec& spec) {
  // Checked before anything is changed, since every later step goes through Obj.
  if (!Obj) RaiseVbError(VbErrorCode::ObjectNotSet);
  if (spec.conditionalLabel) {
    // Clearing first means that a condition which throws leaves an empty label, not the one from
    // an earlier build.
    Obj->SetLabel("");
    Obj->SetLabel(spec.conditionalLabel(Kernel));
  } else if (spec.label) {
    Obj->SetLabel(spec.label);
  }
  // A fresh list keeps a second build of the same object from appending its entries to those of
  // the first.
  Obj->SetItems(std::make_shared<DDMenuItemList>());
  for (const auto& entrySpec : spec.entries) {
    // A reference that does not resolve has been reported; its entry is left out.
    auto definition = entrySpec.reference
                          ? ResolveReference(Kernel, ComponentModel, *entrySpec.reference,
                                             ReferenceKindTest::MenuEntry, ReferenceReports::FirstFailure)
                          : NewDefinition(entrySpec.name, entrySpec.kind);
    if (!definition) continue;
    auto entry = std::make_shared<DDMenuItem>();
    entry->SetDefinition(std::move(definition));
    // Qualifiers are set only when true; a false flag leaves the new item as it was constructed.
    if (entrySpec.displayValue) entry->SetQualifier(DDMenuItemQualifier::DisplayValue, true);
    if (entrySpec.readOnly) entry->SetQualifier(DDMenuItemQualifier::ReadOnly, true);
    Obj->Items()->Add(entry, 0, 0);
  }
  return Obj;
}

}  // namespace qv
