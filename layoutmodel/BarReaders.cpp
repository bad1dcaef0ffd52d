// Readers of the menu bars and the tool bar.

#include "layoutmodel/CDDParserXML.h"
#include "layoutmodel/LayoutDom.h"

namespace qv::layout {

namespace {

// A tool bar has its own keyword tables: here FUNCTIONONLINE keeps its own code, while the
// menu-bar table folds it into kFUNCTION.
const Keyword kToolbarTypes[] = {
    {"TOOLBAR_BUTTON", kTOOLBAR_BUTTON}, {"TOOLBAR_CHECK", kTOOLBAR_CHECK}, {"TOOLBAR_SEPARATOR", kTOOLBAR_SEP}};
const Keyword kToolbarActions[] = {
    {"DIALOGBOX", kDIALOGBOX}, {"MODULE", kMODULE}, {"FUNCTION", kFUNCTION}, {"FUNCTIONONLINE", kFUNCTIONONLINE}};
// A menu-bar item's "FUNCTIONONLINE" is a plain function.
const Keyword kMenubarActions[] = {{"DIALOGBOX", kDIALOGBOX},
                                   {"MODULE", kMODULE},
                                   {"FUNCTION", kFUNCTION},
                                   {"FUNCTIONONLINE", kFUNCTION},
                                   {"SETLANGUAGE", kSETLANGUAGE}};

// Sets only the type; the caller fills in the rest and takes ownership.
std::unique_ptr<CMenubarItem> MenubarEntry(std::int32_t type) {
  auto entry = std::make_unique<CMenubarItem>();
  entry->m_nMenuType = type;
  return entry;
}

}  // namespace

// Entries of several MENUBAR elements run on in one list, in document order. The cast holds
// because the list comes from a search by tag name, which yields elements only.
std::int32_t CDDParserXML::ReadMenubar(DomNodeList* elements) {
  for (XMLSize_t i = 0; i < elements->getLength(); ++i)
    ReadMenubarItems(static_cast<DomElement*>(elements->item(i)), m_menubarItems);
  return 0;
}

// Flattens the menu tree: every level appends to the same list, and nesting shows only as begin
// and end entries. A popup holding one item and a separator becomes kPOPUP_BEGIN, kMENUITEM,
// kSEPARATOR, kPOPUP_END.
void CDDParserXML::ReadMenubarItems(DomElement* parent, std::vector<std::unique_ptr<CMenubarItem>>& list) {
  ForEachChildElement(parent, [&](DomElement* child) {
    if (ElementNamed(child, u"MENUBAR_POPUP")) {
      auto begin = MenubarEntry(kPOPUP_BEGIN);
      if (const auto id = Attr(child, u"MENUBAR_ID")) begin->m_strId = *id;
      // The index gets a raw pointer while the list becomes the owner. Moving the unique_ptr, or
      // growing the vector later, leaves the record at its address, so the pointer holds as long
      // as the list keeps the entry.
      m_itemIndex.AddItem(begin.get());
      list.push_back(std::move(begin));
      ReadMenubarItems(child, list);
      list.push_back(MenubarEntry(kPOPUP_END));
    } else if (ElementNamed(child, u"MENUBAR_SEPARATOR")) {
      list.push_back(MenubarEntry(kSEPARATOR));
    } else if (ElementNamed(child, u"MENUBAR_VARIABLE")) {
      const auto menu = Attr(child, u"MENUBAR_MENU_ID");
      const auto variable = Attr(child, u"MENUBAR_VARIABLE_ID");
      // A variable makes no entry of its own but turns the last one appended into a kENUM action,
      // replacing the action type set before. With no entry yet, or an attribute missing, it is
      // ignored; the return leaves only this child's callback.
      if (list.empty() || !menu || !variable) return;
      list.back()->m_strMenuId = *menu;
      list.back()->m_strVariableId = *variable;
      list.back()->m_nActionType = kENUM;
    } else if (ElementNamed(child, u"MENUBAR_ITEM")) {
      auto item = MenubarEntry(kMENUITEM);
      if (const auto id = Attr(child, u"MENUBAR_ID")) item->m_strId = *id;
      if (const auto action = Attr(child, u"MENUBAR_ACTION")) item->m_strAction = *action;
      if (const auto type = Attr(child, u"MENUBAR_TYPE"))
        item->m_nActionType = MapKeyword(*type, kMenubarActions, kDIALOGBOX);
      m_itemIndex.AddItem(item.get());
      list.push_back(std::move(item));
    }
  });
}

std::int32_t CDDParserXML::ReadToolbar(DomNodeList* elements) {
  for (XMLSize_t i = 0; i < elements->getLength(); ++i) {
    const auto* toolbar = static_cast<DomElement*>(elements->item(i));
    // With several tool bars, the last one that names an image list decides; one without the
    // attribute leaves the earlier name.
    if (const auto images = Attr(toolbar, u"TOOLBAR_IMAGELIST")) m_strToolbarImagelist = *images;
    for (auto* node = toolbar->getFirstChild(); node; node = node->getNextSibling()) {
      const auto* element = ElementNamed(node, u"TOOLBARITEM_DEC");
      // The sibling walk also meets text nodes and other elements, which are passed over.
      if (!element) continue;
      const auto type = Attr(element, u"TOOLBAR_ITEMTYPE");
      if (!type) break;  // ends this tool bar's items
      auto item = std::make_unique<CToolbarItem>();
      item->m_nItemType = MapKeyword(*type, kToolbarTypes, kTOOLBAR_BUTTON);
      if (const auto action = Attr(element, u"TOOLBAR_ACTIONTYPE"))
        item->m_nActionType = MapKeyword(*action, kToolbarActions, kDIALOGBOX);
      item->m_strAction = Attr(element, u"TOOLBAR_ACTION").value_or("");
      item->m_strId = Attr(element, u"TOOLBAR_ID").value_or("");
      if (const auto index = Attr(element, u"TOOLBAR_BITMAPINDEX")) item->m_nBitmapIndex = AtolText(*index);
      m_toolbarItems.push_back(std::move(item));
    }
  }
  return 0;
}

}  // namespace qv::layout
