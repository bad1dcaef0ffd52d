#pragma once
// CImageCtrl ("ZUVL__000Gui.ImageCtrl"): the display control of an image entry of a display. It
// shows the image file that the layout model names for its parameter, its key colour in the
// background colour, and takes the image's size in the display's layout.

#include <cstdint>
#include <memory>
#include <string>

#include <QPointer>

#include "controls/common/display/DisplayVariable.h"
#include "controls/framebase/FrameDisplayCtrl.h"
#include "controls/common/transparent/CTransparentImage.h"
#include "interfaces/displaystack/IHostedWidget.h"

namespace qv::display {

// The picture item's size before an image is loaded: 167 x 192 dialog units at the dialog font's
// base units (6 x 13 pixels).
inline constexpr std::int32_t kImageDefaultWidth = 167 * 6 / 4;
inline constexpr std::int32_t kImageDefaultHeight = 192 * 13 / 8;

class CImageCtrl : public CFrameDisplayCtrl, public IHostedWidget {
public:
  CImageCtrl();
  ~CImageCtrl() override;

  // 0 when the file is shown, 1 when it could not be loaded (the previous image stays).
  int LoadFromFile(const std::string& path);
  // One of our own bitmaps by its resource id; the second argument has no effect.
  int LoadImage(std::int32_t resourceId, std::uint32_t unused);

  // IBaseDisplayCtrl
  HRESULT SetVariableInfo(const std::string& varId, const std::string& labelRef, const std::string& legend,
                          std::int32_t displayCondition, const std::string& alignment, const std::string& formatControl,
                          const ObjectPtr& presentation, const ObjectPtr& sdkManager, const ObjectPtr& sdkDDProcessing,
                          std::int32_t status) override;
  HRESULT GetDimension(std::int32_t& labelDx, std::int32_t& controlDx, std::int32_t& unitDx, std::int32_t& dy) override;
  // (0, 0) with display style bit 0; else the bitmap's size, or the picture item's without one.
  HRESULT GetSize(std::int32_t& dx, std::int32_t& dy) override;
  HRESULT SetSize(std::int32_t, std::int32_t) override { return S_FALSE; }
  HRESULT Disconnect() override;
  HRESULT Display() override;
  HRESULT SetDisplayStyle(std::int32_t displayStyle) override;
  HRESULT SetModuleID(const std::string& moduleId) override;

  // IHostedWidget: the control's window with its picture item.
  QWidget* Widget() override;

  const CTransparentImage& Image() const { return image_; }
  const std::string& ParameterRef() const { return parameterRef_; }

private:
  void AttachPicture();

  CDisplayVariable variable_;
  CTransparentImage image_;
  QPointer<QWidget> window_;
  QPointer<QWidget> picture_;
  std::string windowText_;
  std::string parameterRef_;
  std::string moduleId_;
  std::int32_t displayStyle_ = 0;
};

}  // namespace qv::display
