/*
 * Holds the process-wide layout distances, which start from small defaults and only grow, and
 * recognises printed special numbers.
 */
#include "controls/base/CQXDtmBase.h"

#include <algorithm>

namespace qv {

std::int32_t CQXDtmBase::m_sDistanceLabelControl = 20;
std::int32_t CQXDtmBase::m_sDistanceControlIcon = 10;
std::int32_t CQXDtmBase::m_sDistanceIconUnit = 1;
std::int32_t CQXDtmBase::m_sDefIcondx = 1;

// From the defaults 20, 10 and 1, a call with 15, 12 and 1 leaves 20, 12 and 1.
void CQXDtmBase::SetDefDistances(std::int32_t labelControl, std::int32_t controlIcon, std::int32_t iconUnit) {
  m_sDistanceLabelControl = std::max(m_sDistanceLabelControl, labelControl);
  m_sDistanceControlIcon = std::max(m_sDistanceControlIcon, controlIcon);
  m_sDistanceIconUnit = std::max(m_sDistanceIconUnit, iconUnit);
}

void CQXDtmBase::SetDefIcondx(std::int32_t width) { m_sDefIcondx = std::max(m_sDefIcondx, width); }

int CQXDtmBase::isNaN(const std::string& text, std::string& display) {
  display.clear();
  if (text.find('#') == std::string::npos && text.rfind("1.$", 0) != 0) return 0;
  // "1.#INF" gives the plus text, "-1.#INF" the minus text, and "1.#QNAN" the NaN text.
  if (text.find("#INF") != std::string::npos)
    display = !text.empty() && text[0] == '-' ? ccInfiniteMinus : ccInfinitePlus;
  else display = ccNaN;
  return 1;
}

}  // namespace qv
