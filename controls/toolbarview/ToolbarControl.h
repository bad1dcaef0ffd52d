#pragma once
// ToolbarControl ("ZUVL__000Gui.ToolbarControl"): the button bar of the layout-driven user
// interface, filled with the layout model's DTM tool bar, a module's tool bar resource, or button by
// button by its host. A click becomes a command to the host's command window: WM_DISPLAYMODULE or
// WM_CALLFUNCTION posted with the item's own text for a DTM item, the module's command object for a
// module tool bar, WM_COMMAND sent with the button's state for a host button. The DTM's function
// buttons follow the write permission, the connection and the disabled function ids.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPointer>

#include "interfaces/displaycontrols/IFrameControls.h"
#include "interfaces/displaycontrols/IModuleResources.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "platform/automation/Object.h"
#include "platform/com/errors/ComError.h"
#include "platform/sdk/IResInfo.h"

class QToolBar;

namespace qv::display {

enum ToolbarButtonState : std::uint8_t { TBSTATE_CHECKED = 1, TBSTATE_ENABLED = 4 };
enum ToolbarButtonStyle : std::uint8_t { TBSTYLE_BUTTON = 0, TBSTYLE_SEP = 1, TBSTYLE_CHECK = 2 };
inline constexpr std::int32_t kToolbarModuleTimerMs = 500;

struct ToolbarButton {
  std::int32_t image = 0;
  std::int32_t command = 0;
  std::uint8_t state = 0;
  std::uint8_t style = 0;
};

// One DTM tool bar item with a command id (-1 for a check item).
struct ToolbarItem {
  std::string displayArgument;
  std::int32_t actionType = 0;
  ObjectPtr handler;
  std::string functionArgument;
  std::int32_t commandId = -1;
};

class ToolbarControl : public IHostedWidget, public IToolbarControl {
public:
  ToolbarControl();
  ~ToolbarControl() override;

  HRESULT GetMaxSize(std::int32_t& width, std::int32_t& height);
  // A new, empty bar with the resource bitmap cut into cx-wide images; mask 0xFFFFFFFF takes the
  // bitmap's bottom-left pixel as its transparent colour. 1 without resources or bitmap.
  HRESULT LoadImageList(const std::shared_ptr<IModuleResources>& resources, std::int32_t resourceId, std::int32_t cx,
                        std::int32_t cy, std::int32_t grow, std::uint32_t mask) override;
  // 1 when the bar refuses the button (there is no bar yet).
  HRESULT AddButton(std::int32_t image, std::int32_t command, const std::string& labelId, const ObjectPtr& handler,
                    std::int32_t state, std::int32_t style);
  HRESULT EnableTooltips(const std::shared_ptr<IModuleResources>& source) override;
  HRESULT DisableTooltips();
  // 1 with nothing written when the bar has no such button.
  HRESULT IsButtonChecked(std::int32_t command, std::int32_t& checked) const;
  HRESULT CheckButton(std::int32_t command, std::int32_t check);
  HRESULT IsButtonEnabled(std::int32_t command, std::int32_t& enabled) const;
  HRESULT EnableButton(std::int32_t command, std::int32_t enable);
  HRESULT LoadDTMToolbar(const ObjectPtr& presentation, const ObjectPtr& handler) override;
  HRESULT LoadModuleToolbar(std::int32_t toolbarId, const std::shared_ptr<IModuleResources>& module,
                            const ObjectPtr& handler, const ObjectPtr& guiCommand, bool leftMost);
  HRESULT SetDTMWriteHandling(std::int32_t writable);
  HRESULT SetDisabledFunctionIDs(const std::string& disabledFunctionIds);
  // The buttons' tips are read again from the model (its language may have changed).
  HRESULT SetGuiXmlModel(const ObjectPtr& presentation) override;
  HRESULT OnConnectionStatusChange(const std::string& busId, std::int32_t status);

  // A click on the command id; false when nothing handled it.
  bool OnCommand(std::int32_t command);
  // The module's command states onto its buttons (the 500 ms timer of a module tool bar).
  void OnTimer();
  // The tool tip of a button; none while tool tips are off or for id 0.
  std::optional<std::string> ToolTip(std::int32_t command) const;

  // IHostedWidget
  QWidget* Widget() override;

  bool HasBar() const { return hasBar_; }
  const std::vector<ToolbarButton>& Buttons() const { return buttons_; }
  const std::vector<ToolbarItem>& Items() const { return items_; }
  const std::vector<QImage>& Images() const { return images_; }
  bool TimerRunning() const { return timerId_ != 0; }

private:
  void CreateBar();
  void AddImages(const QImage& strip, std::int32_t cx, QRgb maskColour);
  std::int32_t ReadDtmRows(const Variant& rows, const ObjectPtr& handler, std::int32_t firstImage,
                           std::int32_t iconCount);
  void UpdateButtonStates();
  bool FunctionEnabled(const ToolbarItem& item) const;
  ToolbarButton* Find(std::int32_t command);
  const ToolbarButton* Find(std::int32_t command) const;
  void StopTimer();
  void Refresh();

  bool hasBar_ = false;
  std::vector<ToolbarButton> buttons_;
  std::vector<QImage> images_;
  QSize imageSize_{16, 15};
  std::shared_ptr<IModuleResources> tooltipSource_;
  std::vector<ToolbarItem> items_;
  std::map<std::int32_t, ObjectPtr> handlers_;
  std::map<std::int32_t, std::string> labels_;
  std::map<std::int32_t, std::string> moduleTips_;
  std::shared_ptr<IResInfo> commands_;
  std::shared_ptr<layout::IGuiXmlModel> model_;
  bool moduleToolbar_ = false;
  int timerId_ = 0;
  std::string disabledFunctionIds_;
  bool writable_ = true;
  bool status0_ = false;
  QPointer<QToolBar> bar_;
};

}  // namespace qv::display
