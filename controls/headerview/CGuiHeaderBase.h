#pragma once
// CGuiHeaderBase: the header's fields and logos. Each field is a display control created by ProgID
// (the static control, or the module control for a module entry) and bound to the variable that
// the layout model's header map names for its grid position; the vendor logo shows on the right,
// an optional image from the map's "LEFT" entry on the left.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "controls/headerview/HeaderLayout.h"
#include "controls/common/transparent/CTransparentImage.h"
#include "interfaces/displaycontrols/IBaseDisplayCtrl.h"
#include "interfaces/displaycontrols/IBaseDisplayDlg.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"

namespace qv::display {

// The built-in vendor logo.
inline constexpr std::int32_t kVendorLogoBitmap = 231;

struct HeaderField {
  bool used = false;
  bool spans = false;
  QPointer<QWidget> window;
  std::shared_ptr<IBaseDisplayCtrl> control;
  std::int32_t type = 0;
  // The variable a static or LED field observes; empty for a module.
  std::string variableId;
  HeaderFieldSize size;
};

class CGuiHeaderBase {
public:
  CGuiHeaderBase();
  virtual ~CGuiHeaderBase();
  CGuiHeaderBase(const CGuiHeaderBase&) = delete;
  CGuiHeaderBase& operator=(const CGuiHeaderBase&) = delete;

  // 0 when the fields were built, 1 otherwise. colour: a 0x00BBGGRR colour, or above 0xFFFFFF for none.
  virtual int InitializeHeader(const ObjectPtr& model, const ObjectPtr& sdkManager, const ObjectPtr& sdkDDProcessing,
                               const ObjectPtr& headerDialog, std::int32_t status, bool leftLogoOnTop,
                               bool rightLogoOnTop, std::int32_t colour, const std::string& moduleId,
                               std::int32_t functionId);
  // 0 when built (and laid out); 1 without the references or when building raised an error.
  virtual int CreateFields(std::int32_t status);
  virtual void PlaceLogos(std::int32_t clientWidth);
  virtual void RemoveFields(bool enableReconnect);
  virtual void ChangeFieldLanguage(const ObjectPtr& model);
  // The variables the used fields observe, in field order.
  std::vector<std::string> ObservedVariables() const;

  const HeaderField& Field(int row, int column) const {
    return fields_[static_cast<std::size_t>(HeaderFieldIndex(row, column))];
  }
  const CTransparentImage& RightLogo() const { return rightLogo_; }
  const CTransparentImage& LeftLogo() const { return leftLogo_; }
  QWidget* LeftLogoWindow() const { return leftLogoWindow_; }
  QWidget* RightLogoWindow() const { return rightLogoWindow_; }

protected:
  // The window the fields and logos are children of; set before InitializeHeader.
  void SetOwnerWindow(QWidget* owner);
  // Lays the fields and logos out in the owner's width; the needed height.
  std::int32_t RunLayout();
  void ForEachUsedControl(const std::function<void(IBaseDisplayCtrl&)>& call);
  const std::vector<QPointer<QWidget>>& WindowList() const { return windows_; }
  void ClearWindowList() { windows_.clear(); }

private:
  bool CreateField(const std::string& key, std::int32_t mode, std::int32_t status, int row, int column);
  bool ConfigureField(HeaderField& field, bool deviceStatus, const std::string& mapping, std::int32_t mode,
                      std::int32_t status, const std::string& parameterId, std::int32_t origin,
                      const std::string& labelRef, const std::string& statusId, const ObjectPtr& object);
  HRESULT Bind(IBaseDisplayCtrl& control, const std::string& variableId, const std::string& labelRef,
               std::int32_t origin, std::int32_t type, const std::string& legend, std::int32_t status);
  void LoadVendorLogo();
  void LoadLeftLogo(std::int32_t status);
  bool HasReferences() const { return model_ && sdkManager_ && sdkDDProcessing_ && !headerDialog_.expired(); }

  std::array<HeaderField, kHeaderFields> fields_{};
  std::vector<QPointer<QWidget>> windows_;
  std::int32_t functionId_ = 0;
  bool leftLogoOnTop_ = false;
  bool rightLogoOnTop_ = true;
  std::string moduleId_;
  QPointer<QWidget> owner_;
  std::shared_ptr<layout::IGuiXmlModel> model_;
  ObjectPtr sdkManager_;
  ObjectPtr sdkDDProcessing_;
  // The header itself: not owned, so the header does not keep itself alive.
  std::weak_ptr<Object> headerDialog_;
  std::string vendorLogoPath_;
  CTransparentImage rightLogo_;
  CTransparentImage leftLogo_;
  QPointer<QWidget> rightLogoWindow_;
  QPointer<QWidget> leftLogoWindow_;
};

}  // namespace qv::display
