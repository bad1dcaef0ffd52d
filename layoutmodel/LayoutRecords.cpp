/*
 * Implements the label, index and enumeration records together with the conversions from attribute
 * text. A label is either plain or split into conditional entries, kept in order of first mention
 * and found through a map of positions. CItemMap resolves identifiers through raw pointers, while
 * CEnumItemList also owns its items and can return them sorted by label order.
 */
#include "layoutmodel/LayoutRecords.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

namespace qv::layout {

// Label and tooltip with the same ddString share one entry. The map stores positions, since growth
// of the vector moves its elements; for that reason the returned reference must be used before the
// next entry is added.
CCondLabel& CLabelDec::CondEntry(const std::string& ddString) {
  m_bConditionalLabel = true;
  const auto found = m_mapCondIndex.find(ddString);
  if (found != m_mapCondIndex.end()) return m_vecCondLabels[found->second];
  m_vecCondLabels.push_back(CCondLabel{ddString, {}, {}});
  m_mapCondIndex.emplace(ddString, m_vecCondLabels.size() - 1);
  return m_vecCondLabels.back();
}

void CLabelDec::SetLabel(const std::string& text, std::int32_t order, const std::string& ddString) {
  if (ddString.empty()) {
    m_strLabel = text;
    m_nLabelOrder = order;
    return;
  }
  CondEntry(ddString).m_strLabel = text;
}

void CLabelDec::SetToolTip(const std::string& text, const std::string& ddString) {
  if (ddString.empty()) {
    m_strToolTip = text;
    return;
  }
  CondEntry(ddString).m_strToolTip = text;
}

// A repeated identifier keeps the record added first; null and records without an identifier are
// ignored.
void CItemMap::AddItem(CItemBase* record) {
  if (!record || record->m_strId.empty()) return;
  m_mapItems.emplace(record->m_strId, record);
}

CItemBase* CItemMap::FindItem(const std::string& id) const {
  const auto found = m_mapItems.find(id);
  return found == m_mapItems.end() ? nullptr : found->second;
}

// Frees the records as well as the entries, so it is only for a map whose records have no other
// owner.
void CItemMap::DeleteAll() {
  for (auto& [id, record] : m_mapItems) delete record;
  m_mapItems.clear();
}

// Builds a new item and leaves source alone. Repeated identifiers all stay in m_vecItems but only
// the first is indexed, so FindItemByText searches the vector.
void CEnumItemList::AddItem(CItemBase* source) {
  if (!source) return;
  auto item = std::make_unique<CEnumItem>();
  item->m_strId = source->m_strId;
  item->m_nValue = AtolText(source->m_strId);
  source->GetText(item->m_strDdString);
  CItemMap::AddItem(item.get());
  m_vecItems.push_back(std::move(item));
}

CItemBase* CEnumItemList::FindItemByText(const std::string& id, const std::string& text) const {
  for (const auto& item : m_vecItems)
    if (item->m_strDdString == text && item->m_strId == id) return item.get();
  return nullptr;
}

void CEnumItemList::CopyItemsInOrder(std::vector<CEnumItem*>& out) const {
  // A stable order by label order: items with equal orders keep their order of addition, and
  // none is dropped.
  out.clear();
  for (const auto& item : m_vecItems) out.push_back(item.get());
  // Without any assigned order the items stay as added.
  if (m_nNextOrder > 0) {
    std::stable_sort(out.begin(), out.end(),
                     [](const CEnumItem* a, const CEnumItem* b) { return a->GetLabelOrder() < b->GetLabelOrder(); });
  }
}

// Reads leading digits and ignores the rest: " -12abc" gives -12, no digits give 0.
std::int32_t AtolText(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping after each digit keeps value from overflowing however long the text is;
    // "99999999999" stops at 4294967295, which becomes -1 in the 32-bit result.
    if (value > std::numeric_limits<std::uint32_t>::max()) value = std::numeric_limits<std::uint32_t>::max();
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

// Only "0" and "false" in any case are false; an empty text or "00" counts as true.
bool FlagText(const std::string& text) {
  std::string upper = text;
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return !(upper == "FALSE" || text == "0");
}

}  // namespace qv::layout
