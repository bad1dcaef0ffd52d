// Readers of the module declarations: integration, navigation tree, menus, features and header
// references of the selected function's modules.

#include "layoutmodel/CDDParserXML.h"
#include "layoutmodel/LayoutDom.h"

namespace qv::layout {

namespace {

const Keyword kIntegrations[] = {{"TAB", kTAB}, {"MENU", kMENU}, {"NONE", kNONE}};

// An entry of a menu: its reference attribute, whether that and the display reference are required.
struct EntryKind {
  const char16_t* element;
  const char16_t* refAttribute;
  bool refRequired;
  bool pardisRequired;
  std::int32_t type;
};

const EntryKind kEntryKinds[] = {{u"VARIABLE_NAV", u"VAR_REF", true, true, VARIABLE},
                                 {u"METHOD_NAV", u"MET_REF", true, true, METHOD},
                                 {u"MODULE_NAV", u"MOD_REF", true, false, MODULE},
                                 {u"MENU", u"MENU_REF", false, false, MENU}};

}  // namespace

std::int32_t CDDParserXML::ReadModuleDecs(DomNodeList* elements) {
  for (XMLSize_t i = 0; i < elements->getLength(); ++i) {
    const auto* element = static_cast<DomElement*>(elements->item(i));
    const auto id = Attr(element, u"MOD_ID");
    if (!id) return 0;
    CModuleDec* module = FindModule(*id);
    if (!module) continue;
    if (const auto icon = Attr(element, u"MOD_ICON")) module->m_strModIcon = *icon;
    if (const auto init = Attr(element, u"MOD_INITSTRING")) module->m_strModInitstring = *init;
    if (const auto integration = Attr(element, u"MOD_INTEGRATION"))
      module->m_nModIntegration = MapKeyword(*integration, kIntegrations, module->m_nModIntegration);
    ReadModuleContent(element, *module);
  }
  return 0;
}

void CDDParserXML::ReadModuleContent(DomElement* declaration, CModuleDec& module) {
  ForEachChildElement(declaration, [&](DomElement* child) {
    if (ElementNamed(child, u"NAVIGATION_AREA")) {
      ReadNavigationArea(child, module);
    } else if (ElementNamed(child, u"PARDIS_AREA")) {
      ReadPardisArea(child, module);
    } else if (ElementNamed(child, u"LINK2MODULE")) {
      if (const auto fref = Attr(child, u"FREF")) module.m_strFref = *fref;
    } else if (ElementNamed(child, u"MODULEMENUBAR")) {
      ReadMenubarItems(child, module.m_vecMenubarItems);
    } else if (ElementNamed(child, u"FEATURES")) {
      ReadFeatures(child, module);
    } else if (ElementNamed(child, u"HEADER_REF")) {
      const std::string online = Attr(child, u"ONLINE").value_or("");
      const std::string offline = Attr(child, u"OFFLINE").value_or("");
      if (!online.empty() || !offline.empty()) {
        module.m_strHeaderRefOnline = online;
        module.m_strHeaderRefOffline = offline;
      }
    }
  });
}

void CDDParserXML::ReadNavigationArea(DomElement* area, CModuleDec& module) {
  if (const auto images = Attr(area, u"NAVIGATION_AREA_IMAGELIST")) module.m_strNavigationAreaImagelist = *images;
  ForEachChildElement(area, [&](DomElement* child) {
    if (ElementNamed(child, u"MENU_DEC")) ReadMenuDec(child, module);
    else if (ElementNamed(child, u"MENU")) ReadRootMenu(child, module);
  });
}

void CDDParserXML::ReadMenuDec(DomElement* element, CModuleDec& module) {
  const auto id = Attr(element, u"MENU_ID");
  if (!id) return;
  auto menu = std::make_unique<CMenuDec>();
  menu->m_strId = *id;
  bool conditionalEntry = false;
  ForEachChildElement(element, [&](DomElement* child) {
    for (const auto& kind : kEntryKinds) {
      if (!ElementNamed(child, kind.element)) continue;
      const auto ref = Attr(child, kind.refAttribute);
      const auto pardis = Attr(child, u"PARDIS_REF");
      if ((kind.refRequired && !ref) || (kind.pardisRequired && !pardis)) return;
      CNavItem item;
      item.m_strRef = ref.value_or("");
      item.m_strPardisRef = pardis.value_or("");
      item.m_nType = kind.type;
      item.m_strImagelistIndex = Attr(child, u"IMAGELIST_INDEX").value_or("");
      if (kind.type == VARIABLE) {
        item.m_strLabelRef = Attr(child, u"LABEL_REF").value_or("");
        if (Attr(child, u"COND").value_or("") == "1") conditionalEntry = true;
      }
      menu->AddNavItem(item);
      return;
    }
  });
  if (const auto rwro = Attr(element, u"RWRO_COND")) menu->m_bRwroCond = *rwro == "1";
  else if (conditionalEntry) menu->m_bRwroCond = true;
  module.AddMenu(std::move(menu));
}

void CDDParserXML::ReadRootMenu(DomElement* element, CModuleDec& module) {
  CNavItem item;
  if (const auto ref = Attr(element, u"MENU_REF")) {
    item.m_strRef = *ref;
    item.m_nType = ROOTMENU;
  }
  item.m_strPardisRef = Attr(element, u"PARDIS_REF").value_or("");
  item.m_strImagelistIndex = Attr(element, u"IMAGELIST_INDEX").value_or("");
  module.m_rootMenu.AddNavItem(item);
}

void CDDParserXML::ReadFeatures(DomElement* features, CModuleDec& module) {
  ForEachChildElement(features, [&](DomElement* child) {
    if (!ElementNamed(child, u"FEATURE")) return;
    const auto name = Attr(child, u"NAME");
    const auto value = Attr(child, u"VALUE");
    if (name && value) module.SetFeature(*name, *value);
  });
}

}  // namespace qv::layout
