/*
 * Keeps a tool bar as a list of buttons with images, tips and states, and mirrors that list into a
 * QToolBar once the widget is asked for. The buttons come from the layout model, from a module's
 * toolbar resource or from single calls; each change ends in Refresh, which brings the actions up
 * to date. A click goes through OnCommand to the item's handler, the command object or the
 * button's handler. Availability follows write handling, connection status and the disabled
 * functions, while a module's own buttons are polled by a timer.
 */
#include "controls/toolbarview/ToolbarControl.h"
#include "controls/common/transparent/ImageFile.h"

#include <QAction>
#include <algorithm>
#include <QIcon>
#include <QPixmap>
#include <QToolBar>

#include "controls/common/transparent/ImageStrip.h"
#include "controls/common/transparent/TransparentBlitter.h"
#include "interfaces/displaycontrols/ICommandWindow.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "interfaces/layoutmodel/QxMessages.h"
#include "platform/eventloop/EventLoop.h"

namespace qv::display {
namespace {

using namespace qv::layout;

// Room of a button around its image and the width of a separator, as the platform's tool bar gives.
constexpr std::int32_t kButtonMargin = 8;
constexpr std::int32_t kSeparatorWidth = 8;

// Only the low 16 bits of the flag count, so -1 and 1 switch the bit on while 0x10000 switches it
// off. The other state bits are kept.
void SetStateBit(ToolbarButton& button, std::uint8_t bit, std::int32_t on) {
  if (on & 0xFFFF) button.state |= bit;
  else button.state &= static_cast<std::uint8_t>(~bit);
}

}  // namespace

ToolbarControl::ToolbarControl() = default;

ToolbarControl::~ToolbarControl() {
  // The timer's callback captures this object, so it is stopped before anything else goes.
  StopTimer();
  if (bar_) delete bar_.data();
}

QWidget* ToolbarControl::Widget() {
  if (!bar_) {
    bar_ = new QToolBar;
    bar_->setObjectName("DTM Toolbar");
    // Buttons added before the widget existed are held in buttons_ only; this turns them into
    // actions.
    Refresh();
  }
  return bar_;
}

// The bar's buttons as actions: made again when the buttons changed, else brought up to date in
// place (a click may change states while its action is still signalling).
void ToolbarControl::Refresh() {
  if (!bar_) return;
  const QList<QAction*> actions = bar_->actions();
  // The sizes are compared first because std::equal would otherwise read past the shorter action
  // list. Buttons count as the same if command and separator role agree in order; image and style
  // aren't compared.
  const bool sameButtons = actions.size() == static_cast<qsizetype>(buttons_.size()) &&
                           std::equal(buttons_.begin(), buttons_.end(), actions.begin(), [](const auto& b, QAction* a) {
                             return a->data().toInt() == b.command && a->isSeparator() == (b.style == TBSTYLE_SEP);
                           });
  if (!sameButtons) {
    bar_->clear();
    bar_->setIconSize(imageSize_);
    for (const ToolbarButton& button : buttons_) {
      QAction* action =
          button.style == TBSTYLE_SEP ? bar_->addSeparator() : bar_->addAction(QString::number(button.command));
      action->setData(button.command);
      if (button.style == TBSTYLE_SEP) continue;
      // An image index outside the list leaves the button without an icon, showing its command
      // number as text.
      if (button.image >= 0 && button.image < static_cast<std::int32_t>(images_.size()))
        action->setIcon(QIcon(QPixmap::fromImage(images_[static_cast<std::size_t>(button.image)])));
      action->setCheckable(button.style == TBSTYLE_CHECK);
      // Copied because the reference into buttons_ ends with the loop and the vector may move
      // later; the click looks the button up again by its id.
      const std::int32_t command = button.command;
      QObject::connect(action, &QAction::triggered, bar_, [this, command](bool checked) {
        // Qt has already toggled the action when it signals. The new state is stored before the
        // command runs, else the next Refresh would set the action back to the old one.
        if (ToolbarButton* clicked = Find(command); clicked && clicked->style == TBSTYLE_CHECK)
          SetStateBit(*clicked, TBSTATE_CHECKED, checked);
        OnCommand(command);
      });
    }
  }
  const QList<QAction*> current = bar_->actions();  // held: the list is returned by value
  auto action = current.begin();
  for (const ToolbarButton& button : buttons_) {
    // Advanced for separators too, as they have actions of their own; otherwise the following
    // buttons would get each other's states.
    QAction* shown = *action++;
    if (button.style == TBSTYLE_SEP) continue;
    // Setting the state from code doesn't emit triggered, so this can't run the command again.
    shown->setChecked(button.state & TBSTATE_CHECKED);
    shown->setEnabled(button.state & TBSTATE_ENABLED);
    const auto tip = ToolTip(button.command);
    shown->setToolTip(tip ? QString::fromStdString(*tip) : QString());
  }
}

// With a bar set up, the size is worked out from the buttons and needs no widget: three buttons
// with 16 by 16 images and one separator give 3 * (16 + 8) + 8 = 80 wide and 16 + 8 - 1 = 23 high.
// Otherwise the widget's present size is given, or 0 without a widget.
HRESULT ToolbarControl::GetMaxSize(std::int32_t& width, std::int32_t& height) {
  if (!hasBar_) {
    width = bar_ ? bar_->width() : 0;
    height = bar_ ? bar_->height() : 0;
    return S_OK;
  }
  width = 0;
  for (const ToolbarButton& button : buttons_)
    width += button.style == TBSTYLE_SEP ? kSeparatorWidth : imageSize_.width() + kButtonMargin;
  height = imageSize_.height() + kButtonMargin - 1;
  return S_OK;
}

// Drops buttons and images together, since the buttons hold indices into images_. Handlers,
// labels, tips and DTM items are left as they are.
void ToolbarControl::CreateBar() {
  buttons_.clear();
  images_.clear();
  hasBar_ = true;
}

// New images go behind those already there, so the indices of earlier buttons stay valid.
void ToolbarControl::AddImages(const QImage& strip, std::int32_t cx, QRgb maskColour) {
  for (QImage& image : CutImageStrip(strip, cx, maskColour)) images_.push_back(std::move(image));
}

HRESULT ToolbarControl::LoadImageList(const std::shared_ptr<IModuleResources>& resources, std::int32_t resourceId,
                                      std::int32_t cx, std::int32_t cy, std::int32_t, std::uint32_t mask) {
  // Refused before CreateBar, so unusable arguments leave the existing bar untouched.
  if (!resources || cx <= 0 || cy <= 0) return S_FALSE;
  CreateBar();
  imageSize_ = QSize(cx, cy);
  QImage strip;
  // A missing bitmap isn't a failure: the bar is there and takes buttons, only without icons.
  if (resources->Bitmap(resourceId, strip) && !strip.isNull()) {
    AddImages(strip, cx, StripMaskColour(strip, mask));
  }
  Refresh();
  return S_OK;
}

HRESULT ToolbarControl::AddButton(std::int32_t image, std::int32_t command, const std::string& labelId,
                                  const ObjectPtr& handler, std::int32_t state, std::int32_t style) {
  if (!hasBar_) return S_FALSE;
  // State and style are cut to one byte. For a command added twice the newer handler replaces the
  // older one, while the label added first stays.
  buttons_.push_back({image, command, static_cast<std::uint8_t>(state), static_cast<std::uint8_t>(style)});
  handlers_[command] = handler;
  if (!labelId.empty()) labels_.emplace(command, labelId);
  Refresh();
  return S_OK;
}

// The source also acts as the switch for all tips: with null, ToolTip gives none, not even the
// labels of the layout model. Refresh applies the change to the actions at once.
HRESULT ToolbarControl::EnableTooltips(const std::shared_ptr<IModuleResources>& source) {
  tooltipSource_ = source;
  Refresh();
  return S_OK;
}

HRESULT ToolbarControl::DisableTooltips() { return EnableTooltips(nullptr); }

// Separators are passed over because they carry command 0 and have no state to ask for. The
// pointer holds only until buttons_ is next changed in size.
ToolbarButton* ToolbarControl::Find(std::int32_t command) {
  for (ToolbarButton& button : buttons_)
    if (button.command == command && button.style != TBSTYLE_SEP) return &button;
  return nullptr;
}

const ToolbarButton* ToolbarControl::Find(std::int32_t command) const {
  return const_cast<ToolbarControl*>(this)->Find(command);
}

// For an unknown command the caller's variable isn't written, so its value counts only with S_OK.
HRESULT ToolbarControl::IsButtonChecked(std::int32_t command, std::int32_t& checked) const {
  const ToolbarButton* button = Find(command);
  if (!button) return S_FALSE;
  checked = (button->state & TBSTATE_CHECKED) ? 1 : 0;
  return S_OK;
}

HRESULT ToolbarControl::IsButtonEnabled(std::int32_t command, std::int32_t& enabled) const {
  const ToolbarButton* button = Find(command);
  if (!button) return S_FALSE;
  enabled = (button->state & TBSTATE_ENABLED) ? 1 : 0;
  return S_OK;
}

HRESULT ToolbarControl::CheckButton(std::int32_t command, std::int32_t check) {
  ToolbarButton* button = Find(command);
  if (!button) return S_FALSE;
  SetStateBit(*button, TBSTATE_CHECKED, check);
  Refresh();
  return S_OK;
}

HRESULT ToolbarControl::EnableButton(std::int32_t command, std::int32_t enable) {
  ToolbarButton* button = Find(command);
  if (!button) return S_FALSE;
  SetStateBit(*button, TBSTATE_ENABLED, enable);
  Refresh();
  return S_OK;
}

HRESULT ToolbarControl::LoadDTMToolbar(const ObjectPtr& presentation, const ObjectPtr& handler) {
  // The command ids of the new rows start again at WM_QX_TOOLBAR_COMMAND, so the old items have to
  // go for index and id to agree.
  items_.clear();
  // Taken before the new strip is added: the rows count their bitmaps from the start of that
  // strip.
  const auto firstImage = static_cast<std::int32_t>(images_.size());
  if (!presentation) {
    UpdateButtonStates();
    return S_FALSE;
  }
  model_ = std::dynamic_pointer_cast<IGuiXmlModel>(presentation);
  if (!model_) return E_NOINTERFACE;
  std::string iconsPath;
  HRESULT result = model_->GetToolbarIconsList(iconsPath);
  if (result < 0) return result;
  std::int32_t iconCount = 0;
  // Only a negative result ends the loading; S_FALSE just means that there is no icon list, and
  // the rows are read all the same.
  const QImage icons = result == S_OK ? ReadImageFile(iconsPath) : QImage();
  if (!icons.isNull()) {
    AddImages(icons, imageSize_.width(), TransparentBlitter::MaskColour(icons));
    // This is the size of the whole list, not of the strip alone, and serves as the upper bound
    // for the row images. It stays 0 without icons.
    iconCount = static_cast<std::int32_t>(images_.size());
  }
  Variant rows;
  result = model_->GetToolbarItems(rows);
  if (result < 0) return result;
  if (result == S_OK && rows.IsArray()) result = ReadDtmRows(rows, handler, firstImage, iconCount);
  if (result >= 0) UpdateButtonStates();
  Refresh();
  return result;
}

// The model's rows as buttons, separators and check items. A command id is used only by a button
// the bar took, so that the items stay in step with their command ids.
std::int32_t ToolbarControl::ReadDtmRows(const Variant& rows, const ObjectPtr& handler, std::int32_t firstImage,
                                         std::int32_t iconCount) {
  const VariantArray& table = rows.AsArray();
  std::int32_t command = WM_QX_TOOLBAR_COMMAND;
  HRESULT result = S_OK;
  // The columns are label, type, action, function argument, bitmap and display argument. A row
  // with a value that can't be converted is skipped as a whole, before it has used a command id,
  // and the reading goes on.
  for (std::int32_t row = table.LBound(1); row <= table.UBound(1); ++row) {
    std::string labelId, functionArgument, displayArgument;
    std::int32_t type = 0, action = 0, bitmap = 0;
    try {
      labelId = table.At(row, 0).ToString();
      type = table.At(row, 1).ToLong();
      action = table.At(row, 2).ToLong();
      functionArgument = table.At(row, 3).ToString();
      bitmap = table.At(row, 4).ToLong();
      displayArgument = table.At(row, 5).ToString();
    } catch (const ComError& error) {
      result = error.Number();
      continue;
    }
    std::int32_t image = firstImage + bitmap;
    // With 3 images before and 5 new ones, firstImage is 3 and iconCount 8: bitmap 2 gives image
    // 5, while bitmap 6 would give 9 and falls back to image 0.
    if (image >= iconCount) image = 0;
    if (type == kTOOLBAR_BUTTON) {
      result = hasBar_ ? S_OK : S_FALSE;
      if (result != S_OK) continue;
      buttons_.push_back({image, command, TBSTATE_ENABLED, TBSTYLE_BUTTON});
      const std::string& label = labelId.empty() ? displayArgument : labelId;
      if (!label.empty()) labels_.emplace(command, label);
      // Item and command id advance together, because OnCommand finds the item by the distance of
      // the id from WM_QX_TOOLBAR_COMMAND.
      items_.push_back({displayArgument, action, handler, functionArgument, command});
      ++command;
    } else if (type == kTOOLBAR_SEP) {
      result = hasBar_ ? S_OK : S_FALSE;
      if (result == S_OK) buttons_.push_back({0, 0, 0, TBSTYLE_SEP});
    } else if (type == kTOOLBAR_CHECK) {
      if (AddButton(0, command, "", handler, TBSTATE_CHECKED | TBSTATE_ENABLED, TBSTYLE_CHECK) != S_OK) continue;
      // The command id -1 matches no button made here, so UpdateButtonStates leaves the state of
      // check buttons alone.
      items_.push_back({std::to_string(command + 1), action, handler, "", -1});
      ++command;
    }
  }
  return result;
}

HRESULT ToolbarControl::LoadModuleToolbar(std::int32_t toolbarId, const std::shared_ptr<IModuleResources>& module,
                                          const ObjectPtr& handler, const ObjectPtr& guiCommand, bool leftMost) {
  // Stored even if the call is then refused; from here on it decides where OnCommand and the timer
  // turn.
  commands_ = std::dynamic_pointer_cast<IResInfo>(guiCommand);
  if (!commands_ || !module || !handler) {
    UpdateButtonStates();
    return S_FALSE;
  }
  ToolbarResource resource;
  if (module->Toolbar(toolbarId, resource) && resource.version == 1 && !resource.commandIds.empty()) {
    // Has to come before the first AddButton, as it starts a new bar and drops the buttons
    // present.
    LoadImageList(module, toolbarId, resource.bitmapWidth, resource.bitmapHeight, 8, kMaskFromBitmap);
    if (!leftMost) AddButton(0, 0, "", nullptr, 0, TBSTYLE_SEP);
    // Counts buttons only, since separators have no picture in the bitmap: the ids 10, 0, 11 give
    // the images 0 and 1 to the commands 10 and 11.
    std::int32_t image = 0;
    for (const std::uint16_t id : resource.commandIds) {
      if (id == 0) {
        AddButton(0, 0, "", nullptr, 0, TBSTYLE_SEP);
        continue;
      }
      std::string tip;
      // moduleTips_ serves twice: as the source of the tips, cut to 1000 bytes, and as the list of
      // commands whose state OnTimer asks for.
      if (module->String(id, tip)) moduleTips_.emplace(id, tip.substr(0, 1000));
      AddButton(image++, id, "", handler, TBSTATE_ENABLED, TBSTYLE_BUTTON);
      tooltipSource_ = module;
    }
  }
  moduleToolbar_ = true;
  // One timer is enough for repeated loads. It captures this object, so the destructor has to stop
  // it.
  if (!timerId_) timerId_ = EventLoop::Current().StartTimer(kToolbarModuleTimerMs, [this] { OnTimer(); });
  UpdateButtonStates();
  Refresh();
  return S_OK;
}

// An id of 0 means that no timer runs, so a second call does nothing.
void ToolbarControl::StopTimer() {
  if (!timerId_) return;
  EventLoop::Current().StopTimer(timerId_);
  timerId_ = 0;
}

HRESULT ToolbarControl::SetDTMWriteHandling(std::int32_t writable) {
  writable_ = writable != 0;
  UpdateButtonStates();
  return S_OK;
}

HRESULT ToolbarControl::SetDisabledFunctionIDs(const std::string& disabledFunctionIds) {
  disabledFunctionIds_ = disabledFunctionIds;
  UpdateButtonStates();
  return S_OK;
}

HRESULT ToolbarControl::SetGuiXmlModel(const ObjectPtr& presentation) {
  // Null keeps the present model, whereas an object without the model interface clears it. The
  // tips are read anew because their labels come from the model.
  if (presentation) model_ = std::dynamic_pointer_cast<IGuiXmlModel>(presentation);
  Refresh();
  return S_OK;
}

HRESULT ToolbarControl::OnConnectionStatusChange(const std::string&, std::int32_t status) {
  const bool status0 = status == 0;
  // Only a change between zero and non-zero matters; going from status 1 to 2 updates nothing.
  if (status0 == status0_) return S_OK;
  status0_ = status0;
  UpdateButtonStates();
  return S_OK;
}

// Nothing is enabled without write access. A kFUNCTION item works in any connection status, the
// others need status 0. The parentheses make the search exact: with "(12)(7)" disabled, function 1
// is looked up as "(1)", isn't found and stays enabled. An item without a function argument can't
// be disabled by the list.
bool ToolbarControl::FunctionEnabled(const ToolbarItem& item) const {
  return writable_ && (item.actionType == kFUNCTION || status0_) &&
         (item.functionArgument.empty() ||
          disabledFunctionIds_.find("(" + item.functionArgument + ")") == std::string::npos);
}

void ToolbarControl::UpdateButtonStates() {
  for (const ToolbarItem& item : items_) {
    // Items with other actions, such as opening a module, keep the state they were added with.
    if (item.actionType != kFUNCTION && item.actionType != kFUNCTIONONLINE) continue;
    if (ToolbarButton* button = Find(item.commandId)) SetStateBit(*button, TBSTATE_ENABLED, FunctionEnabled(item));
  }
  Refresh();
}

bool ToolbarControl::OnCommand(std::int32_t command) {
  // The DTM items own the ids from WM_QX_TOOLBAR_COMMAND on: that id plus 2 means items_[2]. Ids
  // outside the range belong to module or single buttons.
  const std::int32_t index = command - WM_QX_TOOLBAR_COMMAND;
  if (index >= 0 && index < static_cast<std::int32_t>(items_.size())) {
    const ToolbarItem& item = items_[static_cast<std::size_t>(index)];
    // A command in the item range is settled here and never falls through to the command object
    // below, even if nothing can be done with it.
    if (!item.handler) return false;
    if (item.actionType == kMODULE)
      return PostWindowMessage(item.handler, {WM_COMMAND, WM_DISPLAYMODULE, 0, item.displayArgument});
    if (item.actionType == kFUNCTION || item.actionType == kFUNCTIONONLINE)
      return PostWindowMessage(item.handler, {WM_COMMAND, WM_CALLFUNCTION, 0, item.functionArgument});
    return false;
  }
  // Once a module toolbar has set the command object, it takes each remaining command; the
  // handlers given to AddButton are used only without it.
  if (commands_) {
    commands_->ExecuteCommand(static_cast<std::uint16_t>(command & 0xFFFF));
    return true;
  }
  const auto handler = handlers_.find(command);
  if (handler == handlers_.end() || !handler->second) return false;
  const ToolbarButton* button = Find(command);
  // Sent directly rather than posted as for the items above, with the button's state bits, or -1
  // if no button has this command.
  SendWindowMessage(handler->second, {WM_COMMAND, command, button ? button->state : -1, {}});
  return true;
}

void ToolbarControl::OnTimer() {
  if (!commands_) return;
  std::int32_t checked = 0, enabled = 1;
  for (const auto& [id, tip] : moduleTips_) {
    // A command whose state can't be had keeps what it shows, and the next one is tried.
    if (commands_->GetCommandState(id, checked, enabled) < 0) continue;
    CheckButton(id, checked & 0xFFFF);
    EnableButton(id, enabled & 0xFFFF);
  }
}

std::optional<std::string> ToolbarControl::ToolTip(std::int32_t command) const {
  // Command 0 belongs to separators, which have no tip.
  if (!tooltipSource_ || command == 0) return std::nullopt;
  // With a module toolbar loaded only its own tips count; the labels of the layout model aren't
  // tried.
  if (moduleToolbar_) {
    const auto tip = moduleTips_.find(command);
    if (tip == moduleTips_.end()) return std::nullopt;
    return tip->second;
  }
  const auto label = labels_.find(command);
  std::string text;
  // The model's label comes first; the string resource with the command's number stands in when
  // there is no model, no label or no text for it.
  if (model_ && label != labels_.end() && model_->GetGuiLabel(label->second, text) == S_OK) return text;
  if (tooltipSource_->String(command & 0xFFFF, text)) return text;
  return std::nullopt;
}

}  // namespace qv::display
