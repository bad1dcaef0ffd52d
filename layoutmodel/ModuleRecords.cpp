#include "layoutmodel/ModuleRecords.h"

namespace qv::layout {

bool CMenuDec::FindNavItem(const std::string& ref, std::string& pardisRef) const {
  for (const auto& item : m_lstNavItems) {
    if (item.m_strRef == ref) {
      pardisRef = item.m_strPardisRef;
      return true;
    }
  }
  return false;
}

void CModuleDec::AddMenu(std::unique_ptr<CMenuDec> menu) {
  AddItem(menu.get());
  m_vecMenus.push_back(std::move(menu));
}

void CModuleDec::AddDisplay(std::unique_ptr<CPardisDec> display) {
  AddItem(display.get());
  m_vecDisplays.push_back(std::move(display));
}

bool CModuleDec::GetFeature(const std::string& name, std::string& value) const {
  const auto found = m_mapFeatures.find(name);
  if (found == m_mapFeatures.end()) return false;
  value = found->second;
  return true;
}

std::int32_t CModuleDec::FindMenuIndex(const std::string& id) const {
  for (std::size_t i = 0; i < m_vecMenus.size(); ++i)
    if (m_vecMenus[i]->m_strId == id) return static_cast<std::int32_t>(i);
  return -1;
}

CPardisDec* CModuleDec::FindDisplay(const std::string& id) const {
  return dynamic_cast<CPardisDec*>(m_mapItems.FindItem(id));
}

void CModuleDec::MarkRwroDisplays() {
  for (const auto& menu : m_vecMenus) {
    if (!menu->m_bRwroCond) continue;
    for (const auto& entry : menu->m_lstNavItems)
      for (const auto& display : m_vecDisplays)
        if (display->m_strId == entry.m_strPardisRef) display->m_bRwroCond = true;
  }
}

}  // namespace qv::layout
