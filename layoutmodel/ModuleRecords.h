#pragma once
// The records of a module: its navigation menus and their entries, its displays and their rows,
// its menu bar, and the header and tool-bar entries of the whole layout.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "layoutmodel/LayoutRecords.h"

namespace qv::layout {

struct CNavItem {
  std::string m_strRef;
  std::string m_strLabelRef;
  std::string m_strPardisRef;
  std::int32_t m_nType = UNKNOWN;  // MenuItem
  std::string m_strImagelistIndex;
};

class CMenuDec : public CLabelDec {
public:
  void AddNavItem(const CNavItem& item) { m_lstNavItems.push_back(item); }
  // The display of the first entry that references the item; false, out unchanged, without one.
  bool FindNavItem(const std::string& ref, std::string& pardisRef) const;

  std::list<CNavItem> m_lstNavItems;
  bool m_bRwroCond = false;
};

// One row of a display; the members stand in the order of the display table's columns.
struct CPardisItem {
  std::int32_t m_nParType = PAR_UNKNOWN;
  std::string m_strRef;
  std::string m_strLabelRef;
  std::string m_strLegend;
  std::int32_t m_nDisplayCondition = kDISPLAYALWAYS;
  std::string m_strAlign;
  std::string m_strFormatControl;
  std::string m_strHelpref;
  std::string m_strFontname;
  std::int32_t m_nColorNormal = -1;
  std::int32_t m_nColorVisited = -1;
  std::int32_t m_nHeight = 0;
  std::int32_t m_nWeight = 0;
  bool m_bItalic = false;
  bool m_bUnderline = false;
  std::int32_t m_nControlStyle = CTRL_UNKNOWN;
};

class CPardisDec : public CLabelDec {
public:
  void AddRow(const CPardisItem& row) { m_vecItems.push_back(row); }

  std::string m_strImagePath;  // no reader fills it
  std::int32_t m_nDisplayType = DISPLAY_UNKNOWN;
  std::vector<CPardisItem> m_vecItems;
  std::string m_strFirst;
  std::string m_strPrevious;
  std::string m_strNext;
  std::string m_strLast;
  std::string m_strHome;
  bool m_bRwroCond = false;
  std::string m_strValidityId;
};

class CMenubarItem : public CLabelDec {
public:
  std::int32_t m_nMenuType = kPOPUP_BEGIN;
  std::int32_t m_nActionType = kDIALOGBOX;
  std::string m_strAction;
  std::string m_strMenuId;
  std::string m_strVariableId;
};

class CToolbarItem : public CLabelItem {
public:
  std::int32_t m_nItemType = kTOOLBAR_BUTTON;
  std::int32_t m_nActionType = kDIALOGBOX;
  std::int32_t m_nBitmapIndex = 0;
  std::string m_strAction;
};

struct CHeaderItem {
  std::string m_strMapping;
  std::string m_strRef;
  std::string m_strVarStatus;
  std::string m_strMode;
  std::int32_t m_nOrigin = PAR_UNKNOWN;
  std::int32_t m_nHeaderVarType = HEADERVARTYPE_UNDEF;
  std::string m_strModId;
  std::string m_strModProgId;
  std::string m_strModInitString;
  std::int32_t m_nWidth = 0;
  std::int32_t m_nHeight = 0;
};

class CModuleBase : public CLabelDec {
public:
  std::string m_strHelpFilePath;  // no reader fills it
};

class CModuleDec : public CModuleBase {
public:
  void AddItem(CItemBase* record) override { m_mapItems.AddItem(record); }
  CItemBase* FindItem(const std::string& id) const override { return m_mapItems.FindItem(id); }

  void AddMenu(std::unique_ptr<CMenuDec> menu);
  void AddDisplay(std::unique_ptr<CPardisDec> display);
  void SetFeature(const std::string& name, const std::string& value) { m_mapFeatures[name] = value; }
  bool GetFeature(const std::string& name, std::string& value) const;
  // The position of the first menu with the identifier, or -1.
  std::int32_t FindMenuIndex(const std::string& id) const;
  // The display of the module's own index under the identifier; a menu there is no display.
  CPardisDec* FindDisplay(const std::string& id) const;
  // Flags the displays that entries of flagged menus open.
  void MarkRwroDisplays();

  CItemMap m_mapItems;
  std::int32_t m_nModIntegration = kNONE;
  CMenuDec m_rootMenu;
  std::string m_strModIcon;
  std::string m_strModInitstring;
  std::string m_strNavigationAreaImagelist;
  std::string m_strFref;
  std::string m_strHeaderRefOffline;
  std::string m_strHeaderRefOnline;
  std::vector<std::unique_ptr<CMenuDec>> m_vecMenus;
  std::vector<std::unique_ptr<CPardisDec>> m_vecDisplays;
  std::vector<std::unique_ptr<CMenubarItem>> m_vecMenubarItems;
  std::map<std::string, std::string> m_mapFeatures;
};

}  // namespace qv::layout
