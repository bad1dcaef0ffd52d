/*
 * Shows one image file in a small window that is created on the first call of Widget. The
 * transparent image holds the bitmap and paints the picture item, so loading works before or after
 * the window exists. SetVariableInfo asks the layout model for the file of a parameter and loads
 * it, and the size methods report that bitmap to the display's layout.
 */
#include "controls/imageview/CImageCtrl.h"

#include <QWidget>

#include "interfaces/layoutmodel/IGuiXmlModel.h"

namespace qv::display {

CImageCtrl::CImageCtrl() = default;

CImageCtrl::~CImageCtrl() {
  // The QPointer turns null if a parent has already destroyed the window, which prevents a second
  // delete; the picture goes with the window as its child.
  if (window_) delete window_.data();
}

QWidget* CImageCtrl::Widget() {
  if (!window_) {
    window_ = new QWidget;
    window_->setObjectName("ImageCtrl");
    window_->setWindowTitle(QString::fromStdString(windowText_));
    picture_ = new QWidget(window_);
    picture_->setObjectName("picture");
    picture_->setGeometry(0, 0, kImageDefaultWidth, kImageDefaultHeight);
    window_->resize(kImageDefaultWidth, kImageDefaultHeight);
    AttachPicture();
  }
  return window_;
}

// The image paints the picture item once the window exists; loads before that keep their bitmap.
void CImageCtrl::AttachPicture() {
  if (picture_) image_.AttachWindow(picture_);
}

int CImageCtrl::LoadFromFile(const std::string& path) {
  AttachPicture();
  return image_.LoadImageFile(path);
}

int CImageCtrl::LoadImage(std::int32_t resourceId, std::uint32_t) {
  AttachPicture();
  return image_.LoadOwnResource(resourceId);
}

HRESULT CImageCtrl::SetVariableInfo(const std::string& varId, const std::string& labelRef, const std::string& legend,
                                    std::int32_t, const std::string&, const std::string&, const ObjectPtr& presentation,
                                    const ObjectPtr&, const ObjectPtr&, std::int32_t status) {
  windowText_ = varId;
  if (window_) window_->setWindowTitle(QString::fromStdString(varId));
  SetStatus(status);
  auto model = std::dynamic_pointer_cast<layout::IGuiXmlModel>(presentation);
  variable_.LoadParameterInfo(varId, labelRef, legend, base_.GetParType(), model);
  // Without a model the reference keeps its earlier value, which is empty in a new control, and
  // the load below then reports 1.
  if (model) {
    const HRESULT result = model->GetParameterRef(varId, base_.GetParType(), parameterRef_);
    if (result < 0) return result;
  }
  // The load result doubles as the HRESULT: 0 is S_OK and 1 is S_FALSE.
  return LoadFromFile(parameterRef_);
}

HRESULT CImageCtrl::GetDimension(std::int32_t& labelDx, std::int32_t& controlDx, std::int32_t& unitDx,
                                 std::int32_t& dy) {
  labelDx = 0;
  unitDx = 0;
  return GetSize(controlDx, dy);
}

HRESULT CImageCtrl::GetSize(std::int32_t& dx, std::int32_t& dy) {
  if (displayStyle_ & 1) {
    dx = 0, dy = 0;
  } else if (image_.GetBitmapSize(dx, dy) != 0) {
    dx = kImageDefaultWidth, dy = kImageDefaultHeight;
  }
  return S_OK;
}

HRESULT CImageCtrl::Disconnect() {
  variable_.ReleaseObservers();
  return S_OK;
}

HRESULT CImageCtrl::Display() {
  if (window_) window_->show();
  return S_OK;
}

HRESULT CImageCtrl::SetDisplayStyle(std::int32_t displayStyle) {
  displayStyle_ = displayStyle;
  return S_OK;
}

HRESULT CImageCtrl::SetModuleID(const std::string& moduleId) {
  moduleId_ = moduleId;
  return S_OK;
}

}  // namespace qv::display
