/*
 * Replaces the held display dialog and answers S_OK even when the cast fails.
 */
#include "controls/framebase/FrameDisplayCtrl.h"

namespace qv::display {

HRESULT CFrameDisplayCtrl::SetBaseDisplayDlg(const ObjectPtr& displayDlg) {
  dialog_ = std::dynamic_pointer_cast<IBaseDisplayDlg>(displayDlg);
  return S_OK;
}

}  // namespace qv::display
