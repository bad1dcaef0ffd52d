/*
 * Hosts the header in a Qt window and passes the host's calls on to the fields built by the base
 * class. Widget creates the window on first use and makes it the owner of fields and logos, so
 * Initialize calls it before building anything. Each resize runs LayoutDisplay, which stores the
 * needed height and notifies the host when it grows. Disconnect and Connect remove and rebuild the
 * fields while the window stays.
 */
#include "controls/headerview/CHeaderControl.h"

#include <functional>

#include <QPalette>
#include <QWidget>

#include "interfaces/displaycontrols/ICommandWindow.h"

namespace qv::display {
namespace {

// The header window: its resizing lays the header out again.
class HeaderWindow : public QWidget {
public:
  explicit HeaderWindow(std::function<void()> resized) : resized_(std::move(resized)) {}

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (resized_) resized_();
  }

private:
  std::function<void()> resized_;
};

// The header dialog's size: 443 x 53 dialog units at the dialog font's base units (6 x 13 pixels).
constexpr int kHeaderWidth = 443 * 6 / 4;
// Integer division rounds down: 2658 / 4 gives a width of 664 and 689 / 8 a height of 86.
constexpr int kHeaderHeight = 53 * 13 / 8;

}  // namespace

CHeaderControl::CHeaderControl() = default;

CHeaderControl::~CHeaderControl() {
  // The fields go first because their widgets are children of the window. The base destructor then
  // finds no used field.
  RemoveFields(false);
  delete window_.data();
}

QWidget* CHeaderControl::Widget() {
  if (!window_) {
    window_ = new HeaderWindow([this] { LayoutDisplay(); });
    window_->setObjectName("HeaderControl");
    window_->resize(kHeaderWidth, kHeaderHeight);
    SetOwnerWindow(window_);
  }
  return window_;
}

HRESULT CHeaderControl::Initialize(const ObjectPtr& model, const ObjectPtr& sdkManager,
                                   const ObjectPtr& sdkDDProcessing, std::int32_t status, const ObjectPtr& hostWindow,
                                   std::int32_t leftLogoOnTop, std::int32_t rightLogoOnTop,
                                   std::int32_t backgroundColor, const std::string& moduleId, std::int32_t functionId) {
  Widget();
  if (backgroundColor <= 0xFFFFFF) {
    const auto value = static_cast<std::uint32_t>(backgroundColor);
    QPalette palette = window_->palette();
    // Red is in the low byte, so 0x000000FF gives a red background.
    palette.setColor(QPalette::Window, QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF));
    window_->setPalette(palette);
    window_->setAutoFillBackground(true);
  }
  hostWindow_ = hostWindow;
  // Stays true even if building fails, so Connect builds fields only after a Disconnect.
  fieldsBuilt_ = true;
  // The control must be owned by a shared_ptr here, or shared_from_this throws. The base keeps
  // only a weak reference to it.
  const int built = InitializeHeader(model, sdkManager, sdkDDProcessing, shared_from_this(), status, leftLogoOnTop != 0,
                                     rightLogoOnTop != 0, backgroundColor, moduleId, functionId);
  if (status == 1) SetOnline();
  // The offline state is taken only when the fields were built; a status other than 0 or 1 leaves
  // online_ unchanged.
  if (status == 0 && built == 0) SetOffline();
  LayoutDisplay();
  return built == 0 ? S_OK : S_FALSE;
}

HRESULT CHeaderControl::SetOnline() {
  online_ = true;
  if (window_) window_->update();
  return S_OK;
}

HRESULT CHeaderControl::SetOffline() {
  online_ = false;
  if (window_) window_->update();
  return S_OK;
}

HRESULT CHeaderControl::Disconnect(std::int32_t enableReconnect) {
  RemoveFields(enableReconnect != 0);
  ClearWindowList();
  fieldsBuilt_ = false;
  return S_OK;
}

HRESULT CHeaderControl::OnLanguageIDChange(const ObjectPtr& model) {
  ChangeFieldLanguage(model);
  return S_OK;
}

HRESULT CHeaderControl::Connect(std::int32_t status) {
  // After a Disconnect with 0 the references are gone, so this builds nothing.
  if (!fieldsBuilt_) CreateFields(status);
  return online_ ? SetOnline() : SetOffline();
}

HRESULT CHeaderControl::GetNeededHeight(std::int32_t* neededHeight) {
  if (neededHeight) *neededHeight = neededHeight_;
  return S_OK;
}

HRESULT CHeaderControl::LockGUI() {
  ForEachUsedControl([](IBaseDisplayCtrl& control) { control.LockGUI(); });
  return S_OK;
}

HRESULT CHeaderControl::UnlockGUI() {
  ForEachUsedControl([](IBaseDisplayCtrl& control) { control.UnlockGUI(); });
  return S_OK;
}

HRESULT CHeaderControl::LayoutDisplay() {
  // A window without an area is not laid out, and the last needed height stays valid.
  if (!window_ || window_->width() <= 0 || window_->height() <= 0) return S_OK;
  const std::int32_t height = RunLayout();
  // Only growth is reported: going from 86 to 100 posts WM_SIZE, while going back to 86 just
  // stores the new height.
  if (height > neededHeight_) {
    if (const ObjectPtr host = hostWindow_.lock()) PostWindowMessage(host, {WM_SIZE, 0, 0, {}});
  }
  neededHeight_ = height;
  window_->update();
  return S_OK;
}

}  // namespace qv::display
