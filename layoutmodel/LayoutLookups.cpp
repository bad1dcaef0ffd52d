// The lookups behind IGuiXmlModel: records found by identifier in the lists and indexes.

#include "layoutmodel/CDDParserXML.h"

namespace qv::layout {

namespace {

// Scans in list order, so the first of several records with the same identifier wins. The list
// keeps ownership, and the pointer is good only while the record stays in it.
template <class Record>
Record* FirstWithId(const std::vector<std::unique_ptr<Record>>& list, const std::string& id) {
  for (const auto& record : list)
    if (record->m_strId == id) return record.get();
  return nullptr;
}

// Null marks a handling without a text; LookupParameterDatatype turns that into a failure and
// leaves its output string alone.
const char* HandlingText(std::int32_t handling) {
  switch (handling) {
    case kREADONLY:
      return "READONLY";
    case kREADWRITE:
      return "READWRITE";
    case kWRITEONLY:
      return "WRITEONLY";
    default:
      return nullptr;
  }
}

const char* StorageText(std::int32_t storage) {
  switch (storage) {
    case 1:
      return "STATIC";
    case 2:
      return "DYNAMIC";
    case 3:
      return "CONSTANT";
    default:
      return nullptr;
  }
}

// The texts must equal the USE values that ReadHeaderArea stores as written. A mode that is
// neither online nor offline counts as GENERAL.
const char* ModeText(std::int32_t mode) {
  return mode == MODE_ONLINE ? "ONLINE" : mode == MODE_OFFLINE ? "OFFLINE" : "GENERAL";
}

}  // namespace

CModuleDec* CDDParserXML::FindModule(const std::string& moduleId) const { return FirstWithId(m_modules, moduleId); }

std::int32_t CDDParserXML::CollectLanguages(std::map<std::string, std::string>& languages) const {
  languages.clear();
  if (m_languages.empty()) return -1;
  // emplace does not overwrite, so for a repeated code the label read first stays. The map orders
  // the result by code, not by document position.
  for (const auto& language : m_languages) languages.emplace(language->m_strRfc1766Acr, language->m_strLocalLabel);
  return 0;
}

// Resolves the configured help file and falls back to a default document when it does not exist on
// disk. The result says only whether a file was configured: a configured but missing file returns
// 0 with the default path, none configured or an unknown type returns -1, also with the default
// path. That path is empty when no default document exists either.
std::int32_t CDDParserXML::GetHelpFilePath(std::int32_t helpFileType, std::string& path, std::int32_t& anchor) {
  path.clear();
  anchor = kEQTOID;
  if (helpFileType == kHELPDTM) {
    path = m_strHelpFile;
    anchor = m_nHelpFileAnchors;
  } else if (helpFileType == kHELPUI) {
    path = m_strUiHelpFile;
    anchor = m_nUiHelpFileAnchors;
  }
  std::int32_t result = -1;
  if (!path.empty()) {
    // Joined without a separator, so m_strDirectory has to end with one or the configured name has
    // to begin with one.
    path = m_strDirectory + path;
    result = 0;
  }
  // The cache is keyed by full path and language, so a change of directory, help type or language
  // leads to a new check. While both stay the same, a file that appears or vanishes on disk goes
  // unnoticed.
  if (path != m_strHelpCachePath || m_strLangId != m_strHelpCacheLanguage) {
    m_bHelpCacheValid = false;
    m_strHelpCachePath = path;
    m_strHelpCacheLanguage = m_strLangId;
  }
  if (!m_bHelpCacheValid) {
    m_bHelpFileExists = !path.empty() && CheckFileExists(path);
    if (!m_bHelpFileExists) {
      const std::string folder = GetModuleDirectory();
      // With language "de" the first try is default_device_help_de.pdf, then the English document,
      // then nothing. The folder must bring its own trailing separator.
      m_strDefaultHelpPath = folder + "default_device_help_" + m_strLangId + ".pdf";
      if (!CheckFileExists(m_strDefaultHelpPath)) m_strDefaultHelpPath = folder + "default_device_help_en.pdf";
      if (!CheckFileExists(m_strDefaultHelpPath)) m_strDefaultHelpPath.clear();
    }
    m_bHelpCacheValid = true;
  }
  // Stays outside the cached block because path was rebuilt at the top of this call and must be
  // replaced on cached calls too. The configured anchor belongs to the missing file, hence kNO.
  if (!m_bHelpFileExists) {
    path = m_strDefaultHelpPath;
    anchor = kNO;
  }
  return result;
}

// Without modules it returns -1 and leaves ids as passed. With modules but no match it returns 0
// and an empty list.
std::int32_t CDDParserXML::CollectTabModules(std::int32_t isTab, std::vector<std::string>& ids) const {
  if (m_modules.empty()) return -1;
  ids.clear();
  for (const auto& module : m_modules)
    if ((module->m_nModIntegration == kTAB) == (isTab != 0)) ids.push_back(module->m_strId);
  return 0;
}

// An unknown module gives -1, a known module with an empty root menu gives 0; refs is empty in
// both cases.
std::int32_t CDDParserXML::CollectRootMenus(const std::string& moduleId, std::vector<std::string>& refs) const {
  refs.clear();
  const CModuleDec* module = FindModule(moduleId);
  if (!module) return -1;
  for (const auto& entry : module->m_rootMenu.m_lstNavItems) refs.push_back(entry.m_strRef);
  return 0;
}

// Copies the entries of one menu. With no modules at all, items keeps its old content; with an
// unknown module or menu it has been cleared by the time -1 is returned.
std::int32_t CDDParserXML::CollectMenuItems(const std::string& moduleId, const std::string& menuId,
                                            std::vector<CNavItem>& items) const {
  if (m_modules.empty()) return -1;
  items.clear();
  const CModuleDec* module = FindModule(moduleId);
  if (!module) return -1;
  const std::int32_t position = module->FindMenuIndex(menuId);
  // Must come before the cast below, which would turn a negative position into a huge index.
  if (position < 0) return -1;
  const auto& entries = module->m_vecMenus[static_cast<std::size_t>(position)]->m_lstNavItems;
  items.assign(entries.begin(), entries.end());
  return 0;
}

// Works in two stages: find the entry in the parent menu, or in the root menu when no parent is
// given, then take the label from the record the entry's type points to. type is also an input: if
// the menu exists but lacks the item, the caller's value drives the switch, while displayId and
// imageIndex stay as passed.
std::int32_t CDDParserXML::LookupItemInfo(const std::string& moduleId, const std::string& parentMenuId,
                                          const std::string& itemId, std::string& label, std::string& displayId,
                                          std::string& imageIndex, std::int32_t& type,
                                          std::int32_t& conditional) const {
  conditional = 0;
  label.clear();
  std::string labelRef;
  const CModuleDec* module = FindModule(moduleId);
  const CNavItem* entry = nullptr;
  bool inTree = false;
  if (module) {
    if (!parentMenuId.empty()) {
      const std::int32_t parent = module->FindMenuIndex(parentMenuId);
      if (parent >= 0) {
        inTree = true;
        for (const auto& candidate : module->m_vecMenus[static_cast<std::size_t>(parent)]->m_lstNavItems) {
          if (candidate.m_strRef == itemId) {
            entry = &candidate;
            break;
          }
        }
        // A submenu takes its label from the menu record itself; the switch below has no case for
        // MENU, so its default branch returns 0 with this label.
        if (entry && entry->m_nType == MENU) {
          for (const auto& menu : module->m_vecMenus)
            if (menu->m_strId == itemId) menu->GetLabel(label);  // the last one wins
        }
      }
    } else {
      inTree = true;
      for (const auto& candidate : module->m_rootMenu.m_lstNavItems) {
        if (candidate.m_strRef == itemId) {
          entry = &candidate;
          break;
        }
      }
      // Runs whether or not the root menu lists the item, so a menu known only to the module still
      // gets its label.
      const std::int32_t menu = module->FindMenuIndex(itemId);
      if (menu >= 0) module->m_vecMenus[static_cast<std::size_t>(menu)]->GetLabel(label);
    }
  }
  // Reached with an unknown module or an unknown parent menu. An item merely absent from a known
  // menu does not come here.
  if (!inTree) {
    // Not in a tree: a declared variable still tells its kind.
    if (FirstWithId(m_varDecs, itemId)) type = ITEM_VARIABLE;
    return -1;
  }
  if (entry) {
    labelRef = entry->m_strLabelRef;
    displayId = entry->m_strPardisRef;
    type = entry->m_nType;
    imageIndex = entry->m_strImagelistIndex;
  }
  const CItemBase* declaration = nullptr;
  switch (type) {
    case ITEM_VARIABLE:
      // A label reference replaces the variable's own record completely: if the reference is not
      // in the index, declaration stays null and the call ends with -1, without trying itemId.
      if (!labelRef.empty()) declaration = m_itemIndex.FindItem(labelRef);
      else if (!m_varDecs.empty()) declaration = m_itemIndex.FindItem(itemId);
      break;
    case ITEM_METHOD:
      if (!m_metDecs.empty()) declaration = m_itemIndex.FindItem(itemId);
      break;
    case ITEM_MODULE: {
      const CModuleDec* target = FindModule(itemId);
      if (!target) return -1;
      target->GetLabel(label);
      return 0;
    }
    default:
      return 0;
  }
  // dynamic_cast gives null for a null pointer as well as for a record of another kind, so this
  // one test covers both.
  const auto* labelled = dynamic_cast<const CLabelDec*>(declaration);
  if (!labelled) return -1;
  // A conditional label has no single text, so any label set earlier is blanked and the flag sends
  // the caller to CollectCondLabels.
  conditional = labelled->IsConditionalLabel() ? 1 : 0;
  if (conditional) label.clear();
  else labelled->GetLabel(label);
  return 0;
}

// Module identifiers may repeat. If two modules are called M and only the second has the display,
// laterModules true finds it and false returns null after the first M. The module keeps ownership
// of the display.
const CPardisDec* CDDParserXML::LookupDisplay(const std::string& moduleId, const std::string& displayId,
                                              bool laterModules) const {
  for (const auto& module : m_modules) {
    if (module->m_strId != moduleId) continue;
    if (const CPardisDec* display = module->FindDisplay(displayId)) return display;
    if (!laterModules) return nullptr;
  }
  return nullptr;
}

// Returns 0 only for a meta variable or variable with a known type. On -1 the outputs may still
// have been filled from a record that was found.
std::int32_t CDDParserXML::LookupParameterType(const std::string& id, std::int32_t parType, std::int32_t& varType,
                                               std::int32_t& handling) const {
  if (parType == PAR_META) {
    for (const auto& meta : m_variableMetas) {
      if (meta->m_strId != id) continue;
      handling = meta->m_nHandling;
      varType = meta->m_nVarType;
      // A record of unknown type does not end the search: a later one with the same identifier can
      // still supply the type, and its handling replaces the earlier one.
      if (varType != TYPE_UNKNOWN) return 0;
    }
    return -1;
  }
  if (parType == PAR_VARIABLE) {
    const CVarDec* variable = FirstWithId(m_varDecs, id);
    if (!variable) return -1;
    handling = variable->m_nHandling;
    varType = variable->m_nVarType;
    return varType != TYPE_UNKNOWN ? 0 : -1;
  }
  if (parType == PAR_METHODE) {
    // A method has no variable type, so the result stays -1 even when handling has been filled in.
    if (const CMetDec* method = FirstWithId(m_metDecs, id)) handling = method->m_nHandling;
  }
  return -1;
}

// Returns 0 on success, -1 when nothing is found and 1 when the parameter exists but labelRef does
// not lead to a label record. Each kind of parameter leaves at its own point, so later outputs
// keep the caller's values: methods and images do not set value, conditional or helpRef, and meta
// variables do not set conditional.
std::int32_t CDDParserXML::LookupParameterInfo(const std::string& id, const std::string& labelRef, std::int32_t parType,
                                               std::string& value, std::string& label, std::int32_t& conditional,
                                               std::string& toolTip, std::string& helpTopic,
                                               std::string& helpRef) const {
  bool listEmpty = true;
  switch (parType) {
    case PAR_META:
      listEmpty = m_variableMetas.empty();
      break;
    case PAR_VARIABLE:
      listEmpty = m_varDecs.empty();
      break;
    case PAR_METHODE:
      listEmpty = m_metDecs.empty();
      break;
    case PAR_IMAGE:
      listEmpty = m_imageDecs.empty();
      break;
    // Module and headline rows take their label from whatever record the identifier names.
    case PAR_MODULE:
    case PAR_HEADLINE:
      listEmpty = false;
      break;
    default:
      return -1;
  }
  if (listEmpty || m_itemIndex.Count() == 0) return -1;
  // The index is shared by all kinds and the record is not checked against parType, which is why
  // the steps below cast before using members of a particular kind.
  const CItemBase* record = m_itemIndex.FindItem(id);
  if (!record) return -1;
  record->GetLabel(label);
  if (parType == PAR_MODULE || parType == PAR_HEADLINE) return 0;
  record->GetToolTip(toolTip);
  record->GetHelpTopic(helpTopic);
  if (parType == PAR_METHODE || parType == PAR_IMAGE) return 0;
  if (const auto* variable = dynamic_cast<const CVarDec*>(record)) variable->GetValue(value);
  helpRef.clear();
  if (parType == PAR_META) return 0;
  const auto* labelled = dynamic_cast<const CLabelDec*>(record);
  conditional = labelled && labelled->IsConditionalLabel() ? 1 : 0;
  if (conditional) {
    label.clear();
    toolTip.clear();
  }
  if (labelRef.empty()) return 0;
  // The referenced label decides last and overrides the flag set from the parameter itself. A
  // tooltip blanked above stays blank even if this label is unconditional.
  const auto* reference = dynamic_cast<const CLabelDec*>(m_itemIndex.FindItem(labelRef));
  if (!reference) return 1;
  conditional = reference->IsConditionalLabel() ? 1 : 0;
  if (conditional) {
    label.clear();
    toolTip.clear();
  } else {
    reference->GetLabel(label);
  }
  return 0;
}

std::int32_t CDDParserXML::LookupParameterFormat(const std::string& id, std::int32_t parType, std::string& format,
                                                 std::string& align, std::int32_t& displayCondition, std::string& style,
                                                 std::int32_t& conditionalFormat) const {
  // Both kinds are read through CVarDec, the base they share here; other kinds end as null and
  // give -1.
  const CVarDec* variable = parType == PAR_META       ? FirstWithId(m_variableMetas, id)
                            : parType == PAR_VARIABLE ? FirstWithId(m_varDecs, id)
                                                      : nullptr;
  if (!variable) return -1;
  format = variable->m_strFormatControl;
  align = variable->m_strAlign;
  displayCondition = variable->m_nDisplayCondition;
  style.clear();
  // Written for variables only; for a meta variable the caller's value remains.
  if (parType == PAR_VARIABLE) conditionalFormat = variable->m_bConditionalFormat;
  return 0;
}

// Fills whatever the record offers and returns 0 only if both type and handling are known. An
// unknown storage leaves storage as passed and does not affect the result: a known type with
// kREADONLY and storage 7 still returns 0.
std::int32_t CDDParserXML::LookupParameterDatatype(const std::string& id, std::int32_t parType, std::int32_t& varType,
                                                   std::int32_t& sizeInBit, std::int32_t& condAttribute,
                                                   std::string& storage, std::string& handling) const {
  const CVarDec* visited = nullptr;
  std::int32_t result = -1;
  if (parType == PAR_META) {
    for (const auto& meta : m_variableMetas) {
      if (meta->m_strId != id) continue;
      // Remembers the last match even when its type is unknown, so handling and storage can be
      // reported alongside -1.
      visited = meta.get();
      varType = meta->m_nVarType;
      sizeInBit = 0;
      if (varType != TYPE_UNKNOWN) {
        result = 0;
        break;
      }
    }
  } else if (parType == PAR_VARIABLE) {
    visited = FirstWithId(m_varDecs, id);
    if (visited) {
      sizeInBit = visited->m_nSizeInBit;
      condAttribute = visited->m_nCondAttribute;
      varType = visited->m_nVarType;
      result = varType != TYPE_UNKNOWN ? 0 : -1;
    }
  }
  if (!visited) return -1;
  if (const char* text = HandlingText(visited->m_nHandling)) handling = text;
  else result = -1;
  if (const char* text = StorageText(visited->m_nStorage)) storage = text;
  return result;
}

// Hands out pointers without ownership. If the identifier is unknown or does not name a variable,
// items is left untouched.
std::int32_t CDDParserXML::CollectEnumItems(const std::string& id, std::vector<CEnumItem*>& items) const {
  const auto* variable = dynamic_cast<const CVarDec*>(m_itemIndex.FindItem(id));
  if (!variable) return -1;
  variable->CopyEnumItemsInOrder(items);
  return 0;
}

std::int32_t CDDParserXML::LookupParameterRef(const std::string& id, std::int32_t parType, std::int32_t size,
                                              std::string& ref) const {
  // size indexes m_strImageRef directly, so the range 0 to 2 has to be enforced before the access
  // below.
  if (parType != PAR_IMAGE || size < 0 || size > 2) return -1;
  const CImageDec* image = FirstWithId(m_imageDecs, id);
  if (!image) return -1;
  ref = image->m_strImageRef[size];
  return 0;
}

// A record with a plain label also gives -1, so success means the alternatives really apply.
std::int32_t CDDParserXML::CollectCondLabels(const std::string& id, std::vector<CCondLabel>& labels) const {
  const auto* labelled = dynamic_cast<const CLabelDec*>(m_itemIndex.FindItem(id));
  if (!labelled || !labelled->IsConditionalLabel()) return -1;
  labelled->GetCondLabels(labels);
  return 0;
}

// These labels have an index of their own, so their identifiers may coincide with those of
// parameters.
std::int32_t CDDParserXML::LookupGuiLabel(const std::string& id, std::string& text) const {
  const CItemBase* label = m_guiLabelIndex.FindItem(id);
  if (!label) return -1;
  label->GetLabel(text);
  return 0;
}

// Both mapping and mode must match exactly. GENERAL is no fallback: asking for online does not
// find an entry marked GENERAL.
const CHeaderItem* CDDParserXML::LookupHeader(std::int32_t mode, const std::string& mapping) const {
  const std::string modeText = ModeText(mode);
  for (const auto& entry : m_headerItems)
    if (entry->m_strMapping == mapping && entry->m_strMode == modeText) return entry.get();
  return nullptr;
}

// Derives the help values again on every call, so a text that lacks one of the names empties that
// value instead of keeping the previous one.
void CDDParserXML::StoreSdkInitialization(const std::string& text) {
  m_strSdkInitialization = text;
  m_strHelpApplication = InitValue(text, "HelpApplication");
  m_strHelpParameter = InitValue(text, "HelpParameter");
}

// Reads one value from entries of the form name=value separated by single bars, where a doubled
// bar is a literal bar. From "HelpApplication=a.exe|HelpParameter=x||y" the name HelpParameter
// yields "x|y". An absent name and an empty value both return an empty string. The added outer
// bars let the first and last entries be treated like the rest.
std::string CDDParserXML::InitValue(const std::string& text, const std::string& name) {
  if (text.empty() || name.empty()) return {};
  const std::string wrapped = "|" + text + "|";
  const std::string key = "|" + name + "=";
  // Whole entries only: the key must start an entry, so a doubled bar before it is no separator.
  // The bar put in front always separates, also when the text itself begins with one.
  std::size_t start = std::string::npos;
  std::size_t bar = 0;
  while (bar != std::string::npos) {
    if (wrapped.compare(bar, key.size(), key) == 0) {
      start = bar + key.size();
      break;
    }
    // In "A=1||B=2|B=3" the search for B passes over the doubled bar, because "B=2" there belongs
    // to A's value, and stops at the second B, giving "3".
    bar = wrapped.find('|', bar + 1);
    // a doubled bar belongs to a value
    while (bar != std::string::npos && bar + 2 < wrapped.size() && wrapped[bar + 1] == '|')
      bar = wrapped.find('|', bar + 2);
  }
  if (start == std::string::npos) return {};
  std::size_t end = start;
  while (true) {
    const std::size_t bar = wrapped.find('|', end);
    if (bar == std::string::npos) {
      end = wrapped.size();
      break;
    }
    if (bar + 1 < wrapped.size() && wrapped[bar + 1] == '|') {
      // A pair at the very end leaves nothing more to scan, so the value runs to the end: "A=x|"
      // is wrapped to the six characters "|A=x||" and gives "x|".
      if (bar + 2 == wrapped.size()) {
        end = wrapped.size();
        break;
      }
      end = bar + 2;
      continue;
    }
    end = bar;
    break;
  }
  std::string value = wrapped.substr(start, end - start);
  std::string unescaped;
  for (std::size_t i = 0; i < value.size(); ++i) {
    unescaped += value[i];
    // Skips the second bar of a pair after the first has been copied, which turns each pair into
    // one bar.
    if (value[i] == '|' && i + 1 < value.size() && value[i + 1] == '|') ++i;
  }
  return unescaped;
}

}  // namespace qv::layout
