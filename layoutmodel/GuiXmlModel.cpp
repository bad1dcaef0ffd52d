/*
 * Answers queries about a parsed layout by looking records up in model_ and copying their fields
 * into output parameters or Variant tables. Initialize has the model parse the layout; the getters
 * then read what the model holds and keep no results of their own. A query that finds something
 * returns S_OK and one that finds nothing returns S_FALSE, but what happens to the outputs in the
 * second case differs from method to method. List and Table build the arrays, and file references
 * mostly pass through LayoutPath on their way out.
 */
#include "layoutmodel/GuiXmlModel.h"

#include "platform/com/ClassRegistry.h"

namespace qv::layout {

namespace {

// S_FALSE is a success code in COM, so SUCCEEDED holds for both results. A caller has to compare
// with S_OK to learn whether something was found.
HRESULT Found(bool found) { return found ? S_OK : S_FALSE; }

Variant List(const std::vector<std::string>& texts) {
  // The bounds are inclusive: three texts give 0 to 2. An empty vector gives an upper bound of -1,
  // which GetLogo can bring about when no logo has the wanted type.
  VariantArray list(0, static_cast<std::int32_t>(texts.size()) - 1);
  for (std::size_t i = 0; i < texts.size(); ++i) list[static_cast<std::int32_t>(i)] = texts[i];
  return Variant(std::move(list));
}

// A table of one row per record, filled by fill(row, record, table).
template <class Records, class Fill>
Variant Table(const Records& records, std::int32_t columns, Fill fill) {
  VariantArray table = VariantArray::Table(static_cast<std::int32_t>(records.size()), columns);
  std::int32_t row = 0;
  // Rows are numbered from 0 in the iteration order of records, so a vector keeps its order and a
  // map comes out sorted by key. The fill function must stay within the column count given to
  // Table.
  for (const auto& record : records) fill(table, row++, record);
  return Variant(std::move(table));
}

// The three overloads let MenubarTable read its entries in one way, whether the list holds
// objects, owning pointers or plain pointers. The pointer forms do not test for null, so a list
// must not contain any.
template <class Item>
const Item& Deref(const Item& item) {
  return item;
}
template <class Item>
const Item& Deref(const std::unique_ptr<Item>& item) {
  return *item;
}
template <class Item>
const Item& Deref(Item* item) {
  return *item;
}

// The result of GetLabel is not passed on. If it writes no text, the label comes back empty.
std::string LabelOf(const CItemBase& record) {
  std::string label;
  record.GetLabel(label);
  return label;
}

// The menu-bar columns: label, menu type, action type, action; then menu and variable ids.
template <class List>
Variant MenubarTable(const List& entries, std::int32_t columns) {
  return Table(entries, columns, [columns](VariantArray& table, std::int32_t row, const auto& item) {
    const CMenubarItem& entry = Deref(item);
    table.At(row, 0) = LabelOf(entry);
    table.At(row, 1) = entry.m_nMenuType;
    table.At(row, 2) = entry.m_nActionType;
    table.At(row, 3) = entry.m_strAction;
    // The table has only as many columns as were asked for, so the two ids may be written only
    // when there is room. GetMenubarItems asks for 6 columns and GetModulebarItems for 4, which
    // end with the action.
    if (columns > 4) {
      table.At(row, 4) = entry.m_strMenuId;
      table.At(row, 5) = entry.m_strVariableId;
    }
  });
}

}  // namespace

HRESULT GuiXmlModel::Initialize(const std::string& directory, const std::string& xmlFile,
                                const std::string& localizedFile, const std::string& langId, std::int32_t functionId,
                                std::shared_ptr<ILayoutProgress> progress) {
  // Only kLayoutParsed counts as success; every other outcome of the model becomes S_FALSE without
  // telling which one it was.
  return Found(model_.Initialize(directory, xmlFile, localizedFile, langId, functionId, progress) == kLayoutParsed);
}

// Returns S_OK whatever the lookup does, so the return value says nothing about whether a language
// is set.
HRESULT GuiXmlModel::GetLanguage(std::string& langId) {
  model_.LookupLanguage(langId);
  return S_OK;
}

HRESULT GuiXmlModel::SetLanguage(const std::string& langId) {
  model_.StoreLanguage(langId);
  return S_OK;
}

HRESULT GuiXmlModel::GetSupportedLanguages(Variant& languages) {
  std::map<std::string, std::string> codes;
  if (model_.CollectLanguages(codes) != 0) return S_FALSE;
  // The map sorts the rows by its key, which fills column 0. The output is replaced only after the
  // collection has succeeded.
  languages = Table(codes, 2, [](VariantArray& table, std::int32_t row, const auto& code) {
    table.At(row, 0) = code.first;
    table.At(row, 1) = code.second;
  });
  return S_OK;
}

HRESULT GuiXmlModel::GetHelpFilePath(std::int32_t helpFileType, std::string& path, std::int32_t& anchorType) {
  return Found(model_.GetHelpFilePath(helpFileType, path, anchorType) == 0);
}

HRESULT GuiXmlModel::GetTabModules(std::int32_t isTab, Variant& moduleIds) {
  std::vector<std::string> ids;
  // An empty list is treated like a failed collection, so S_OK here means at least one row.
  if (model_.CollectTabModules(isTab, ids) != 0 || ids.empty()) return S_FALSE;
  moduleIds = Table(ids, 2, [this](VariantArray& table, std::int32_t row, const std::string& id) {
    table.At(row, 0) = id;
    table.At(row, 1) = model_.FindModule(id)->m_nModIntegration;
  });
  return S_OK;
}

HRESULT GuiXmlModel::GetModuleIcon(const std::string& moduleId, std::string& iconPath) {
  const CModuleDec* module = model_.FindModule(moduleId);
  if (!module) return S_FALSE;
  // The path is written before it is tested. A known module without an icon can therefore
  // overwrite iconPath and still give S_FALSE, while an unknown module leaves it alone.
  iconPath = model_.LayoutPath(module->m_strModIcon);
  return Found(!iconPath.empty());
}

HRESULT GuiXmlModel::GetModuleRootMenus(const std::string& moduleId, Variant& rootMenus) {
  std::vector<std::string> refs;
  if (model_.CollectRootMenus(moduleId, refs) != 0 || refs.empty()) return S_FALSE;
  rootMenus = List(refs);
  return S_OK;
}

HRESULT GuiXmlModel::GetModuleTreeIconList(const std::string& moduleId, std::string& iconList) {
  const CModuleDec* module = model_.FindModule(moduleId);
  // Tests the reference before building the path, so iconList keeps its value on S_FALSE, unlike
  // the output of GetModuleIcon.
  if (!module || module->m_strNavigationAreaImagelist.empty()) return S_FALSE;
  iconList = model_.LayoutPath(module->m_strNavigationAreaImagelist);
  return S_OK;
}

// A known module is enough for S_OK here. A missing icon, image list or help file has to be
// recognised from the text of the output, not from the result.
HRESULT GuiXmlModel::GetModuleInfo(const std::string& moduleId, std::string& name, std::string& icon,
                                   std::string& treeIcons, std::string& helpFilePath) {
  const CModuleDec* module = model_.FindModule(moduleId);
  if (!module) return S_FALSE;
  name = LabelOf(*module);
  icon = model_.LayoutPath(module->m_strModIcon);
  treeIcons = model_.LayoutPath(module->m_strNavigationAreaImagelist);
  helpFilePath = model_.LayoutPath(module->m_strHelpFilePath);
  return S_OK;
}

HRESULT GuiXmlModel::GetExternModulePath(const std::string& moduleId, std::string& path) {
  const CModuleDec* module = model_.FindModule(moduleId);
  if (!module || module->m_strFref.empty()) return S_FALSE;
  path = model_.LayoutPath(module->m_strFref);
  return S_OK;
}

HRESULT GuiXmlModel::GetMenuItems(const std::string& moduleId, const std::string& menuId, Variant& items) {
  std::vector<CNavItem> entries;
  if (model_.CollectMenuItems(moduleId, menuId, entries) != 0 || entries.empty()) return S_FALSE;
  items = Table(entries, 2, [](VariantArray& table, std::int32_t row, const CNavItem& entry) {
    table.At(row, 0) = entry.m_strRef;
    table.At(row, 1) = entry.m_strPardisRef;
  });
  return S_OK;
}

HRESULT GuiXmlModel::GetDisplayItems(const std::string& moduleId, const std::string& displayId, std::string& imagePath,
                                     Variant& items, std::int32_t& rwroCond) {
  const CPardisDec* display = model_.LookupDisplay(moduleId, displayId, true);
  // Set before the test so that an unknown display clears a path left over from an earlier call.
  imagePath = display ? display->m_strImagePath : std::string();
  if (!display) return S_FALSE;
  // Written ahead of the row test, so a display without rows still reports its condition and image
  // path although the result is S_FALSE. Only items stays untouched then.
  rwroCond = display->m_bRwroCond ? 1 : 0;
  if (display->m_vecItems.empty()) return S_FALSE;
  items =
      Table(display->m_vecItems, kDisplayItemColumns, [](VariantArray& table, std::int32_t r, const CPardisItem& row) {
        table.At(r, kColRef) = row.m_strRef;
        table.At(r, kColLabelRef) = row.m_strLabelRef;
        table.At(r, kColLegend) = row.m_strLegend;
        table.At(r, kColDisplayCondition) = row.m_nDisplayCondition;
        table.At(r, kColAlign) = row.m_strAlign;
        table.At(r, kColFormatControl) = row.m_strFormatControl;
        table.At(r, kColParType) = row.m_nParType;
        table.At(r, kColControlStyle) = row.m_nControlStyle;
        table.At(r, kColFontName) = row.m_strFontname;
        table.At(r, kColColorNormal) = row.m_nColorNormal;
        table.At(r, kColColorVisited) = row.m_nColorVisited;
        table.At(r, kColHeight) = row.m_nHeight;
        table.At(r, kColWeight) = row.m_nWeight;
        table.At(r, kColItalic) = row.m_bItalic;
        table.At(r, kColUnderline) = row.m_bUnderline;
      });
  return S_OK;
}

HRESULT GuiXmlModel::GetDisplayInfo(const std::string& moduleId, const std::string& displayId, std::string& label,
                                    std::int32_t& displayType, std::string& validityId) {
  const CPardisDec* display = model_.LookupDisplay(moduleId, displayId, false);
  if (!display) return S_FALSE;
  label = LabelOf(*display);
  displayType = display->m_nDisplayType;
  validityId = display->m_strValidityId;
  return S_OK;
}

// Hands out the references that ReadHorNav stored. S_OK only means that the display exists: a
// button the layout does not define has no reference of its own, and that is not reported
// separately.
HRESULT GuiXmlModel::GetDisplayButtonNav(const std::string& moduleId, const std::string& displayId, std::string& first,
                                         std::string& previous, std::string& next, std::string& last,
                                         std::string& home) {
  const CPardisDec* display = model_.LookupDisplay(moduleId, displayId, false);
  if (!display) return S_FALSE;
  first = display->m_strFirst;
  previous = display->m_strPrevious;
  next = display->m_strNext;
  last = display->m_strLast;
  home = display->m_strHome;
  return S_OK;
}

HRESULT GuiXmlModel::GetItemInfo(const std::string& moduleId, const std::string& parentMenuId,
                                 const std::string& itemId, std::string& label, std::int32_t& isConditionalLabel,
                                 std::int32_t& iconId, std::string& displayId, std::int32_t& itemType) {
  // The lookup writes into locals so that a failure leaves label, displayId, iconId and
  // isConditionalLabel as the caller had them. itemType is passed directly and does not have this
  // protection.
  std::string text, display, icon;
  std::int32_t conditional = 0;
  if (model_.LookupItemInfo(moduleId, parentMenuId, itemId, text, display, icon, itemType, conditional) != 0)
    return S_FALSE;
  label = text;
  displayId = display;
  // The icon arrives as text: "12" becomes 12, and an entry without an icon gets ICON_DEFAULT.
  iconId = icon.empty() ? ICON_DEFAULT : AtolText(icon);
  isConditionalLabel = conditional;
  return S_OK;
}

HRESULT GuiXmlModel::GetLogo(std::int32_t logoType, Variant& logos) {
  // Only a layout with no logos at all gives S_FALSE. If all logos have type 1 and type 2 is asked
  // for, the result is S_OK with an empty list, so the caller has to check its size.
  if (model_.m_logos.empty()) return S_FALSE;
  std::vector<std::string> paths;
  for (const auto& logo : model_.m_logos)
    if (logo.m_nType == logoType) paths.push_back(model_.LayoutPath(logo.m_strHref));
  logos = List(paths);
  return S_OK;
}

HRESULT GuiXmlModel::GetMetaVarRef(Variant& refs) {
  if (model_.m_variableMetas.empty()) return S_FALSE;
  std::vector<std::string> ids;
  for (const auto& meta : model_.m_variableMetas) ids.push_back(meta->m_strId);
  refs = List(ids);
  return S_OK;
}

HRESULT GuiXmlModel::GetParameterType(const std::string& parameterId, std::int32_t parType, std::int32_t& varType,
                                      std::int32_t& handling) {
  return Found(model_.LookupParameterType(parameterId, parType, varType, handling) == 0);
}

HRESULT GuiXmlModel::GetParameterInfo(const std::string& parameterId, const std::string& labelRef,
                                      const std::string& legend, std::int32_t parType, std::string& value,
                                      std::string& label, std::int32_t& isConditionalLabel, std::string& toolTip,
                                      std::string& helpTopic, std::string& helpRef) {
  std::string text, tip, topic, ref, found;
  std::int32_t conditional = 0;
  // The result is kept until the end because the outputs are written in either case. Whatever the
  // lookup left in the locals reaches the caller even with S_FALSE.
  const std::int32_t result =
      model_.LookupParameterInfo(parameterId, labelRef, parType, found, text, conditional, tip, topic, ref);
  // The legend goes in front of the label with one space: "T1" and "Speed" give "T1 Speed". With
  // an empty label the legend still appears, followed by the space.
  if (!legend.empty()) text = legend + " " + text;
  value = found;
  label = text;
  isConditionalLabel = conditional;
  toolTip = tip;
  helpTopic = topic;
  helpRef.clear();
  return Found(result == 0);
}

HRESULT GuiXmlModel::GetParameterDatatype(const std::string& parameterId, std::int32_t parType, std::int32_t& varType,
                                          std::int32_t& sizeInBit, std::int32_t& conditionalAttribute,
                                          std::string& storage, std::string& handling) {
  // The outputs are reset before the lookup, so values from an earlier parameter cannot survive a
  // lookup that writes nothing.
  varType = sizeInBit = conditionalAttribute = 0;
  storage.clear();
  handling.clear();
  return Found(model_.LookupParameterDatatype(parameterId, parType, varType, sizeInBit, conditionalAttribute, storage,
                                              handling) == 0);
}

HRESULT GuiXmlModel::GetParameterFormat(const std::string& parameterId, std::int32_t parType, std::string& format,
                                        std::string& alignment, std::int32_t& displayCondition, std::string& style,
                                        std::int32_t& isConditionalFormat) {
  // Same rule as in GetParameterDatatype: a format, alignment or style that the lookup does not
  // set comes back empty, and both flags come back as 0.
  format.clear();
  alignment.clear();
  style.clear();
  displayCondition = isConditionalFormat = 0;
  return Found(model_.LookupParameterFormat(parameterId, parType, format, alignment, displayCondition, style,
                                            isConditionalFormat) == 0);
}

HRESULT GuiXmlModel::GetParameterEnumItems(const std::string& parameterId, std::int32_t, Variant& enumItems) {
  std::vector<CEnumItem*> items;
  // The tests run from left to right, so an empty index ends the call before anything is
  // collected. A parameter without enumeration items also gives S_FALSE.
  if (model_.m_itemIndex.Count() == 0 || model_.CollectEnumItems(parameterId, items) != 0 || items.empty())
    return S_FALSE;
  // The vector holds plain pointers to items it does not own. They are only read while the table
  // is filled, and the label, value, legend and m_strDdString go into columns 0 to 3.
  enumItems = Table(items, 4, [](VariantArray& table, std::int32_t row, const CEnumItem* item) {
    std::string legend;
    item->GetLegend(legend);
    table.At(row, 0) = LabelOf(*item);
    table.At(row, 1) = item->m_nValue;
    table.At(row, 2) = legend;
    table.At(row, 3) = item->m_strDdString;
  });
  return S_OK;
}

HRESULT GuiXmlModel::GetHeaderVarRef(std::int32_t mode, const std::string& mapping, std::string& parameterId,
                                     std::int32_t& origin, std::string& labelRef, std::string& statusId,
                                     std::int32_t& headerVarType) {
  // The mode and the mapping together select the entry. GetHeaderCtrlInfo makes the same lookup
  // and returns the control fields of that entry, so equal arguments describe the same header
  // item.
  const CHeaderItem* entry = model_.LookupHeader(mode, mapping);
  if (!entry) return S_FALSE;
  parameterId = entry->m_strRef;
  origin = entry->m_nOrigin;
  labelRef.clear();
  statusId = entry->m_strVarStatus;
  headerVarType = entry->m_nHeaderVarType;
  return S_OK;
}

HRESULT GuiXmlModel::GetParameterRef(const std::string& parameterId, std::int32_t parType, std::string& ref) {
  std::string name;
  // The outcome is kept because ref is written even when the lookup fails; the path is then built
  // from whatever name holds.
  const bool found = model_.LookupParameterRef(parameterId, parType, 0, name) == 0;
  ref = model_.LayoutPath(name);
  return Found(found);
}

HRESULT GuiXmlModel::GetMenubarItems(Variant& items) {
  if (model_.m_menubarItems.empty()) return S_FALSE;
  items = MenubarTable(model_.m_menubarItems, 6);
  return S_OK;
}

HRESULT GuiXmlModel::GetExternModule(const std::string& moduleId, std::string& externModule, std::string& label,
                                     std::string& init) {
  const CModuleDec* module = model_.FindModule(moduleId);
  if (!module) return S_FALSE;
  const std::string name = LabelOf(*module);
  // Each output is replaced only by a text that is not empty, so the caller can preset defaults.
  // If a module has only a label, externModule and init keep their values and the result is S_OK.
  // The reference is returned as stored, whereas GetExternModulePath sends it through LayoutPath.
  if (!module->m_strFref.empty()) externModule = module->m_strFref;
  if (!name.empty()) label = name;
  if (!module->m_strModInitstring.empty()) init = module->m_strModInitstring;
  return Found(!module->m_strFref.empty() || !name.empty() || !module->m_strModInitstring.empty());
}

HRESULT GuiXmlModel::GetModulebarItems(const std::string& moduleId, Variant& items) {
  const CModuleDec* module = model_.FindModule(moduleId);
  // Covers both an unknown module and one without entries; the caller cannot tell them apart.
  if (!module || module->m_vecMenubarItems.empty()) return S_FALSE;
  items = MenubarTable(module->m_vecMenubarItems, 4);
  return S_OK;
}

HRESULT GuiXmlModel::GetToolbarItems(Variant& items) {
  if (model_.m_toolbarItems.empty()) return S_FALSE;
  // Column 4 carries the bitmap index, which is separate from the image list path that
  // GetToolbarIconsList returns.
  items = Table(model_.m_toolbarItems, 6, [](VariantArray& table, std::int32_t row, const auto& item) {
    table.At(row, 0) = LabelOf(*item);
    table.At(row, 1) = item->m_nItemType;
    table.At(row, 2) = item->m_nActionType;
    table.At(row, 3) = item->m_strAction;
    table.At(row, 4) = item->m_nBitmapIndex;
    table.At(row, 5) = item->m_strId;
  });
  return S_OK;
}

HRESULT GuiXmlModel::GetToolbarIconsList(std::string& path) {
  path = model_.LayoutPath(model_.m_strToolbarImagelist);
  // The path is tested after it has been written, so S_FALSE comes with an empty path and not with
  // the old one.
  return Found(!path.empty());
}

HRESULT GuiXmlModel::OnLanguageIDChange(const std::string& langId, std::shared_ptr<ILayoutProgress>) {
  return Found(model_.OnLanguageIDChange(langId) == 0);
}

HRESULT GuiXmlModel::GetConditionalLabelData(const std::string& parameterId, Variant& labels) {
  std::vector<CCondLabel> entries;
  // An empty list is not tested here as it is in GetParameterEnumItems, so a successful collection
  // without entries gives S_OK and a table of zero rows.
  if (model_.m_itemIndex.Count() == 0 || model_.CollectCondLabels(parameterId, entries) != 0) return S_FALSE;
  labels = Table(entries, 3, [](VariantArray& table, std::int32_t row, const CCondLabel& entry) {
    table.At(row, 0) = entry.m_strDdString;
    table.At(row, 1) = entry.m_strLabel;
    table.At(row, 2) = entry.m_strToolTip;
  });
  return S_OK;
}

HRESULT GuiXmlModel::GetModuleFeature(const std::string& moduleId, const std::string& featureName, std::string& value) {
  const CModuleDec* module = model_.FindModule(moduleId);
  std::string found;
  if (!module || !module->GetFeature(featureName, found)) return S_FALSE;
  // A feature that exists with an empty text clears value and gives S_FALSE, while a missing
  // feature gives S_FALSE and leaves value as it was.
  value = found;
  return Found(!found.empty());
}

HRESULT GuiXmlModel::GetFunctionIdIsOnline(std::int32_t& online) {
  // Passes on the flag that ReadFunctionId derives from IS_ONLINE or the function id. S_OK does
  // not mean online; only the flag tells.
  online = model_.m_nFunctionOnline;
  return S_OK;
}

HRESULT GuiXmlModel::GetHeaderRefs(const std::string& moduleId, std::string& offline, std::string& online) {
  const CModuleDec* module = model_.FindModule(moduleId);
  if (!module) return S_FALSE;
  offline = module->m_strHeaderRefOffline;
  online = module->m_strHeaderRefOnline;
  // One of the two references is enough for S_OK, so a caller has to test the one it needs. For a
  // known module both outputs are overwritten, even when both are empty.
  return Found(!offline.empty() || !online.empty());
}

HRESULT GuiXmlModel::GetHeaderCtrlInfo(std::int32_t mode, const std::string& mapping, std::string& id,
                                       std::string& progId, std::string& init, std::int32_t& width,
                                       std::int32_t& height) {
  const CHeaderItem* entry = model_.LookupHeader(mode, mapping);
  if (!entry) return S_FALSE;
  id = entry->m_strModId;
  progId = entry->m_strModProgId;
  init = entry->m_strModInitString;
  width = entry->m_nWidth;
  height = entry->m_nHeight;
  return S_OK;
}

HRESULT GuiXmlModel::GetGuiLabel(const std::string& labelId, std::string& text) {
  return Found(model_.LookupGuiLabel(labelId, text) == 0);
}

HRESULT GuiXmlModel::SetSDKInitialization(const std::string& initialization) {
  model_.StoreSdkInitialization(initialization);
  return S_OK;
}

HRESULT GuiXmlModel::GetSDKInitialization(std::string& initialization) {
  initialization = model_.m_strSdkInitialization;
  return S_OK;
}

HRESULT GuiXmlModel::GetSDKInitHelp(std::string& helpApplication, std::string& helpParameter) {
  // Both texts are tied to m_bHelpFileExists: without the help file they come back empty, still
  // with S_OK, so the caller has to check for an empty application.
  helpApplication = model_.m_bHelpFileExists ? model_.m_strHelpApplication : std::string();
  helpParameter = model_.m_bHelpFileExists ? model_.m_strHelpParameter : std::string();
  return S_OK;
}

HRESULT GuiXmlModel::ParseInitString(const std::string& parameter, std::string& value) {
  if (model_.m_strSdkInitialization.empty()) return S_FALSE;
  const std::string found = CDDParserXML::InitValue(model_.m_strSdkInitialization, parameter);
  // A missing parameter and one with an empty value look the same here: both give S_FALSE and
  // leave value untouched. The text searched is the one GetSDKInitialization returns.
  if (found.empty()) return S_FALSE;
  value = found;
  return S_OK;
}

void GuiXmlModel::SetMessageBox(std::shared_ptr<ILayoutMessageBox> messageBox) {
  // Moves the shared pointer on instead of copying it, so the parameter is empty afterwards and
  // must not be used below this line.
  model_.SetMessageBox(std::move(messageBox));
}

}  // namespace qv::layout
