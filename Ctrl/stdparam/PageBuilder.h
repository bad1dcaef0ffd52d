#pragma once
// Pages of the parameter view: a DD menu or edit display becomes a page of parameter and action
// items on the display stack; the items of one variable or method are found on every page by their
// key ("name^I0003", "name^I0005^EditItem", "lo^I0002^WAO0005").

#include <cstdint>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/displaystack/DisplayStackFwd.h"

namespace qv {

class IGuiCtrl;

class PageBuilder {
public:
  static std::string MenuItemKey(const std::string& name, std::int32_t position);
  static std::string EditItemKey(const std::string& name, std::int32_t position);
  static std::string DisplayItemKey(const std::string& name, std::int32_t position);
  static std::string WriteAsOneItemKey(const std::string& name, std::int32_t member, std::int32_t editItem);

  // A variable or method: updates its items on every page; a menu or edit display: builds its page.
  static void ShowItems(const IDisplayStackPtr& stack, const DDObjectPtr& object, IGuiCtrl* view, bool force);
  // Hides the items of a variable or method on every page.
  static void HideItems(const IDisplayStackPtr& stack, const DDObjectPtr& object);
  // Pushes the menu's page, or fills the top page again when it already shows that menu.
  static void BuildMenuPage(const IDisplayStackPtr& stack, const DDMenuPtr& menu, IGuiCtrl* view);
  // Pushes the edit display's page with its OK and cancel buttons; raises when its name is taken.
  static void BuildEditDisplayPage(const IDisplayStackPtr& stack, const DDEditDisplayPtr& editDisplay, IGuiCtrl* view);
  // Brings the top page in line with its menu evaluated again; True when the page changed.
  static bool RefreshMenuPage(const IDisplayStackPtr& stack, const DDMenuPtr& menu, IGuiCtrl* view);
  // Gives the focus to the first item of the page that can take it.
  static void FocusFirstItem(const IDisplayPtr& page);
};

}  // namespace qv
