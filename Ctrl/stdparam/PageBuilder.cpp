/*
 * Builds the pages of a display stack from menus and edit displays and shows, hides or refreshes
 * their items. An item's key joins the object's name, "^I" and its position, and ForItemsOf later
 * finds the items of an object by that beginning. An item is first added under its key and then
 * filled by ItemUpdate::UpdateControl. ShowItems handles variables and methods in place and passes
 * menus and edit displays on to the page builders, while RefreshMenuPage replaces only the entries
 * whose definition differs. Pages, items and entries count from 1.
 */
#include "Ctrl/stdparam/PageBuilder.h"

#include <cstdio>
#include <optional>

#include "Ctrl/paramvalue/CtlText.h"
#include "Ctrl/paramvalue/ItemUpdate.h"
#include "interfaces/displaystack/DisplayConstants.h"
#include "interfaces/displaystack/IDisplay.h"
#include "interfaces/displaystack/IDisplayButtons.h"
#include "interfaces/displaystack/IDisplayItem.h"
#include "interfaces/displaystack/IDisplayItems.h"
#include "interfaces/displaystack/IDisplayStack.h"
#include "interfaces/displaystack/IItemControl.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEditDisplay.h"
#include "platform/fieldtypes/DDEditDisplayItem.h"
#include "platform/fieldtypes/DDEditDisplayItemList.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/DDWriteAsOne.h"
#include "platform/fieldtypes/DDWriteAsOneItem.h"
#include "platform/fieldtypes/DDWriteAsOneItemList.h"

namespace qv {
namespace {

constexpr float kLabelWidth = 8.05f;
constexpr const char* kOkButton = "bOk";
constexpr const char* kCancelButton = "bCancel";

// Pads to at least four digits, so 7 becomes 0007. The buffer has room for any 32-bit number with
// its sign.
std::string Position(std::int32_t position) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", position);
  return text;
}

// The item of one menu entry (none for a kind that shows no item), at the end or before `before`.
IDisplayItemPtr AddEntryItem(const IDisplayPtr& page, const DDMenuItem& entry, std::int32_t position,
                             std::optional<std::int32_t> before) {
  const auto& definition = entry.Definition();
  // Without a definition there is no name for the key, so the entry shows no item.
  if (!definition) return nullptr;
  const auto key = PageBuilder::MenuItemKey(definition->Name(), position);
  const auto items = page->Items();
  switch (definition->Kind()) {
    case DDItemKind::Variable: {
      auto item = items->AddParameter(key, kParameterItemKind, before);
      // The bits are added to the state the item already has, and before UpdateControl fills it.
      if (entry.IsReadOnly()) item->SetParamState(item->ParamState() | psReadOnly | ItemUpdate::kReadOnlyMarker);
      return item;
    }
    case DDItemKind::Menu:
      return items->AddAction(key, akSubMenu, before);
    case DDItemKind::EditDisplay:
      return items->AddAction(key, akEditDisplayOrText, before);
    case DDItemKind::Method: {
      auto item = items->AddAction(key, akMethod, before);
      TryStep([&] {
        if (entry.IsReadOnly()) item->SetActionState(item->ActionState() | 1);
      });
      return item;
    }
    default:
      // The position goes on counting past such an entry: if entry 2 shows nothing, entries 1 and
      // 3 still get keys ending in 0001 and 0003.
      return nullptr;
  }
}

void AddEntry(const IDisplayPtr& page, const DDMenuItem& entry, std::int32_t position,
              std::optional<std::int32_t> before, IGuiCtrl* view) {
  // A missing item is simply left out; the page goes on with the next entry.
  if (auto item = AddEntryItem(page, entry, position, before)) ItemUpdate::UpdateControl(item, entry.Object(), view, false);
}

void LayOut(const IDisplayPtr& page) { page->Layout(true, 1, true, kLabelWidth); }

// A text shorter than the prefix compares as different, so it needs no length check.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// Runs `step` for every item of the stack whose key begins with the object's name and "^I".
template <typename Step>
void ForItemsOf(const IDisplayStackPtr& stack, const DDObject& object, Step&& step) {
  const auto definition = object.ObjectDefinition();
  if (!definition) return;
  // The "^I" closes the name, so an object Temp doesn't match the key Temp2^I0001. Edit, display
  // and write-as-one keys begin the same way and are found too.
  const std::string prefix = definition->Name() + "^I";
  for (std::int32_t p = 1; p <= stack->PageCount(); ++p) {
    const auto page = stack->Page(p);
    const auto items = page->Items();
    for (std::int32_t i = 1; i <= items->Count(); ++i) {
      const auto item = items->item(i);
      if (StartsWith(item->Control()->name(), prefix)) step(page, item);
    }
  }
}

}  // namespace

std::string PageBuilder::MenuItemKey(const std::string& name, std::int32_t position) {
  return name + "^I" + Position(position);
}

std::string PageBuilder::EditItemKey(const std::string& name, std::int32_t position) {
  return MenuItemKey(name, position) + "^EditItem";
}

// The suffix keeps a variable apart that stands at the same position in both lists of an edit
// display: Temp^I0001^EditItem and Temp^I0001^DisplayItem.
std::string PageBuilder::DisplayItemKey(const std::string& name, std::int32_t position) {
  return MenuItemKey(name, position) + "^DisplayItem";
}

// The edit item's number keeps members of two relations on one page apart: member 2 of edit item 3
// gets Unit^I0002^WAO0003 for the name Unit.
std::string PageBuilder::WriteAsOneItemKey(const std::string& name, std::int32_t member, std::int32_t editItem) {
  return MenuItemKey(name, member) + "^WAO" + Position(editItem);
}

void PageBuilder::ShowItems(const IDisplayStackPtr& stack, const DDObjectPtr& object, IGuiCtrl* view, bool force) {
  if (!object) return;
  switch (object->Kind()) {
    case DDItemKind::Variable:
    case DDItemKind::Method:
      ForItemsOf(stack, *object, [&](const IDisplayPtr& page, const IDisplayItemPtr& item) {
        const bool visible = item->Control()->Visible();
        ItemUpdate::UpdateControl(item, object, view, force);
        // UpdateControl may show or hide the control; only then do the other items have to move.
        if (item->Control()->Visible() != visible) page->Relayout(false);
      });
      break;
    case DDItemKind::Menu:
      BuildMenuPage(stack, object->Menu(), view);
      break;
    case DDItemKind::EditDisplay:
      BuildEditDisplayPage(stack, object->EditDisplay(), view);
      break;
    default:
      break;
  }
}

// Works for variables and methods only; menus and edit displays have pages of their own and are
// ignored here.
void PageBuilder::HideItems(const IDisplayStackPtr& stack, const DDObjectPtr& object) {
  if (!object || (object->Kind() != DDItemKind::Variable && object->Kind() != DDItemKind::Method)) return;
  ForItemsOf(stack, *object, [&](const IDisplayPtr& page, const IDisplayItemPtr& item) {
    item->Control()->SetVisible(false);
    // The hidden item keeps an object in its tag, because RefreshMenuPage replaces an item whose
    // tag holds none.
    item->SetTag(Variant(object->GetCopy()));
    page->Relayout(false);
  });
}

// Adds the menu's page or refills it from scratch when it is on top already. A menu without a
// definition has no page name and is ignored.
void PageBuilder::BuildMenuPage(const IDisplayStackPtr& stack, const DDMenuPtr& menu, IGuiCtrl* view) {
  if (!menu || !menu->Definition()) return;
  const std::string& name = menu->Definition()->Name();
  auto page = stack->AddPage(name, ctl::GetLangText(menu->Label()), false);
  if (!page) {
    // The menu's page exists: it is filled again only when it is the top page.
    const auto top = stack->Page(stack->PageCount());
    // A page further down the stack is left as it is, with its old items.
    if (top->Name() != name) return;
    top->Items()->Clear();
    page = top;
  }
  // Drawing stays off until all items are added and laid out, so the half-filled page isn't
  // painted.
  page->SetRedraw(false);
  page->SetExtraData(Variant(menu));
  const auto& entries = menu->Items();
  const std::int32_t count = entries ? entries->Count() : 0;
  for (std::int32_t i = 1; i <= count; ++i) AddEntry(page, *entries->Item(i), i, std::nullopt, view);
  LayOut(page);
  page->SetVisible(true);
  page->SetRedraw(true);
  // The first page's title style depends on whether it stands alone, so it is set again after each
  // build.
  stack->Page(1)->SetTitleStyle(stack->PageCount() == 1 ? 0 : 1);
}

// Fills a new page with the edit items, then the display items, then the buttons. Unlike a menu,
// an edit display that already has a page isn't refilled but raises an error.
void PageBuilder::BuildEditDisplayPage(const IDisplayStackPtr& stack, const DDEditDisplayPtr& editDisplay,
                                       IGuiCtrl* view) {
  if (!editDisplay || !editDisplay->Definition()) return;
  const std::string& name = editDisplay->Definition()->Name();
  const auto page = stack->AddPage(name, ctl::GetLangText(editDisplay->Label()), true);
  if (!page) throw ComError(E_FAIL, "ToolsModule", "The edit display " + name + " is open already");
  page->SetRedraw(false);
  page->SetExtraData(Variant(editDisplay));
  const auto items = page->Items();
  if (const auto& editItems = editDisplay->EditItems()) {
    for (std::int32_t i = 1; i <= editItems->Count(); ++i) {
      const auto& entry = editItems->Item(i);
      // Skipped entries keep their number, so the keys follow the places in the edit display's
      // list.
      if (!entry->Definition()) continue;
      if (entry->Definition()->Kind() == DDItemKind::Variable) {
        auto item = items->AddParameter(EditItemKey(entry->Definition()->Name(), i), kParameterItemKind);
        ItemUpdate::UpdateControl(item, entry->Object(), view, false);
      } else if (entry->Definition()->Kind() == DDItemKind::WriteAsOne) {
        const auto relation = entry->Object() ? entry->Object()->WriteAsOne() : nullptr;
        const auto members = relation ? relation->Items() : nullptr;
        const std::int32_t count = members ? members->Count() : 0;
        // A write-as-one relation has no item of its own: each member with a variable becomes a
        // parameter. A relation without members adds nothing.
        for (std::int32_t m = 1; m <= count; ++m) {
          const auto& member = members->Item(m);
          if (!member->Variable()) continue;
          const std::string memberName = member->Definition() ? member->Definition()->Name() : std::string();
          auto item = items->AddParameter(WriteAsOneItemKey(memberName, m, i), kParameterItemKind);
          // UpdateControl takes an object, so the member's variable is wrapped in one first.
          ItemUpdate::UpdateControl(item, member->Variable()->MakeObject(), view, false);
        }
      }
    }
  }
  if (const auto& displayItems = editDisplay->DisplayItems()) {
    for (std::int32_t i = 1; i <= displayItems->Count(); ++i) {
      const auto& entry = displayItems->Item(i);
      if (!entry->Definition() || entry->Definition()->Kind() != DDItemKind::Variable) continue;
      auto item = items->AddParameter(DisplayItemKey(entry->Definition()->Name(), i), kParameterItemKind);
      // Display items are read-only whatever the entry says, which is what sets them apart from
      // the edit items above.
      item->SetParamState(item->ParamState() | psReadOnly | ItemUpdate::kReadOnlyMarker);
      ItemUpdate::UpdateControl(item, entry->Object(), view, false);
    }
  }
  const auto buttons = page->Buttons();
  const auto ok = buttons->Add(kOkButton, ctl::StandardText(ctl::idsOK));
  ok->SetTag(kButtonTagOk);
  ok->Control()->SetVisible(true);
  ok->Control()->SetDefault(true);
  const auto cancel = buttons->Add(kCancelButton, ctl::StandardText(ctl::idsCancel));
  cancel->SetTag(kButtonTagOk);
  cancel->Control()->SetVisible(true);
  LayOut(page);
  page->SetVisible(true);
  page->SetRedraw(true);
  // A page without items has no item 1, and scrolling isn't needed for the page to work, so this
  // runs as a TryStep.
  TryStep([&] { page->EnsureItemVisible(1); });
}

// Brings the top page in line with a new version of its menu and returns whether items changed.
// False also means that the menu isn't the top page, so nothing was done.
bool PageBuilder::RefreshMenuPage(const IDisplayStackPtr& stack, const DDMenuPtr& menu, IGuiCtrl* view) {
  if (!menu || !menu->Definition()) return false;
  IDisplayPtr page;
  TryStep([&] {
    if (stack->PageCount() > 0) page = stack->Page(stack->PageCount());
  });
  if (!page || page->Name() != menu->Definition()->Name()) return false;
  // The page takes the new menu even if no item has to change.
  page->SetExtraData(Variant(menu));
  bool changed = false;
  const auto items = page->Items();
  const auto& entries = menu->Items();
  const std::int32_t count = entries ? entries->Count() : 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    const auto& entry = *entries->Item(i);
    IDisplayItemPtr fresh;
    if (items->Count() < i) {
      changed = true;
      fresh = AddEntryItem(page, entry, i, std::nullopt);
    } else {
      const auto shown = items->item(i)->Tag().As<DDObject>();
      const auto shownDefinition = shown ? shown->ObjectDefinition() : nullptr;
      // An item with the same definition stays as it is and isn't updated here; only fresh items
      // go through UpdateControl.
      if (!shownDefinition || !shownDefinition->Compare(entry.Definition())) {
        changed = true;
        // The new item takes the place of the removed one and the rest moves on. If A, B, C are
        // shown and the menu is now A, C, entry 2 replaces B by C, which gives A, C, C, and the
        // loop at the end removes the last C.
        items->Remove(i);
        // If the removed item was the last one, there is nothing to insert before, so the new one
        // is appended.
        fresh = AddEntryItem(page, entry, i, i <= items->Count() ? std::optional<std::int32_t>(i) : std::nullopt);
      }
    }
    if (fresh) ItemUpdate::UpdateControl(fresh, entry.Object(), view, false);
  }
  // Removing from the end leaves the indexes of the kept items alone.
  while (items->Count() > count) {
    items->Remove(items->Count());
    changed = true;
  }
  if (changed) {
    LayOut(page);
    bool focusInside = false;
    TryStep([&] { focusInside = page->HasFocusWithin(); });
    // The focus moves only when it isn't on this page, so a user who is typing there isn't
    // interrupted. If the query fails, the first item gets the focus.
    if (!focusInside) FocusFirstItem(page);
  }
  return changed;
}

// Takes the first item whose object can be used: methods and variables must be valid, other kinds
// count as usable. Items without an object are passed over, and if none fits the focus stays where
// it is.
void PageBuilder::FocusFirstItem(const IDisplayPtr& page) {
  TryStep([&] {
    const auto items = page->Items();
    for (std::int32_t i = 1; i <= items->Count(); ++i) {
      const auto item = items->item(i);
      const auto object = item->Tag().As<DDObject>();
      if (!object) continue;
      bool usable = true;
      if (object->Kind() == DDItemKind::Method) {
        const auto method = object->Method();
        usable = method && method->Validity();
      } else if (object->Kind() == DDItemKind::Variable) {
        const auto variable = object->MakeVariable();
        usable = variable && variable->Validity();
      }
      if (usable) {
        item->Control()->SetFocus();
        return;
      }
    }
  });
}

}  // namespace qv
