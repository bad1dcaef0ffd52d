// The GUI container's life: creation, layout, showing and hiding, the asynchronizer and the release.

#include "Ctrl/container/ctrlGUIContainer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTabBar>
#include <QTextBrowser>

#include "Ctrl/container/GuiContainerLayout.h"
#include "Ctrl/container/GuiContainerSettings.h"
#include "Ctrl/container/GuiContainerWindow.h"
#include "Ctrl/container/GuiContainerFiles.h"
#include "Ctrl/container/SdkConf.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IGuiCtrl.h"
#include "interfaces/gui/MessageKind.h"
#include "interfaces/gui/ViewRefreshedProperty.h"
#include "platform/sdk/ISDKManager.h"
#include "Ctrl/common/StdCodeCtlCompat.h"
#include "Ctrl/container/GuiContainerText.h"
#include "Ctrl/common/clsIESubclass.h"
#include "Ctrl/status/ctrlDTMStatus.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDDebugTracer.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/automation/Variant.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/MessagePump.h"
#include "platform/eventloop/UiAsyncPump.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDVariable.h"

QV_REGISTER_CLASS(qv::ctrlGUIContainer::kProgId, qv::ctrlGUIContainer::kClsid, qv::ctrlGUIContainer)

namespace qv {

bool ControlExtender::Visible() const { return widget ? !widget->isHidden() : visible; }

void ControlExtender::SetVisible(bool shown) {
  visible = shown;
  if (widget) widget->setVisible(shown);
}

ctrlGUIContainer::ctrlGUIContainer() { UserControl_Initialize(); }

ctrlGUIContainer::~ctrlGUIContainer() {
  UserControl_Terminate();
  if (window_) {
    window_->Detach();
    delete window_.data();
  }
}

std::shared_ptr<ctrlGUIContainer> ctrlGUIContainer::ParentContainer(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (const auto* window = qobject_cast<const GuiContainerWindow*>(w)) {
      return window->Owner() ? window->Owner()->weak_from_this().lock() : nullptr;
    }
  }
  return nullptr;
}

QWidget* ctrlGUIContainer::Widget() { return window_; }

GuiContainerWindow* ctrlGUIContainer::Window() const { return window_; }

ctrlDTMStatus* ctrlGUIContainer::Status() const { return window_ ? window_->status : nullptr; }

void ctrlGUIContainer::UserControl_Initialize() {
  window_ = new GuiContainerWindow(this);
  window_->setProperty(kViewRefreshedProperty, false);
  // The status bar, no tabs, the big bar.
  window_->status->show();
  window_->status->raise();
  tabTitles_.clear();
  while (window_->tabSelection->count() > 0) window_->tabSelection->removeTab(0);
  bottomBarStyle_ = bbsBig;
  tmrAsynchronizer_ = std::make_unique<UiAsyncPump>();
  tmrAsynchronizer_->SetSignalHandler([this](const Variant&) { SignalEvent(); });
  tmrAsynchronizer_->SetTimerHandler([this] { TimerEvent(); });
  tmrAsynchronizer_->StartTimer(200);
  const int defaultWidth = 1015, defaultHeight = 635;
  const int w = TryValue([&] { return ReadKeyValueAsPixels("Width", defaultWidth); }).value_or(defaultWidth);
  const int h = TryValue([&] { return ReadKeyValueAsPixels("Height", defaultHeight); }).value_or(defaultHeight);
  window_->resize(w, h);
  window_->small.indicator->resize(16, 16);
  window_->big.indicator->resize(124, 42);
  minClientHeight_ = minClientWidth_ = 0;
  useConnectionMenu_ = useErrorHandler_ = true;
  closeDepth_ = 0;
  showStatistics_ = false;
  lastDuration_.clear();
  averageDuration_.clear();
  onlinePageShown_ = false;
  browserSubclass_ = std::make_unique<clsIESubclass>();
  onlinePanelShown_ = refreshPending_ = false;
}

int ctrlGUIContainer::ReadKeyValueAsPixels(const char* name, int defaultPixels) {
  return guicontainer::ReadKeyValue(kDtmRegistryKey, name, Variant(static_cast<std::int32_t>(defaultPixels))).ToLong();
}

void ctrlGUIContainer::UserControl_Resize() {
  if (!window_ || !componentModel_ || !IsModelUsable()) return;
  GuiContainerWindow& w = *window_;
  LayoutBars();
  guicontainer::ContainerLayoutInput in;
  in.innerWidth = w.width();
  in.innerHeight = w.height();
  in.tabCount = w.tabSelection->count();
  in.style = bottomBarStyle_;
  in.tabBarHeight = w.tabSelection->sizeHint().height();
  const BottomBar& bar = bottomBarStyle_ == bbsSmall ? w.small : w.big;
  in.barHeight = bottomBarStyle_ == bbsSmall || bottomBarStyle_ == bbsBig ? bar.bar->height() : 0;
  in.indicatorLeft = bar.indicator->x();
  in.statusStart = bottomBarStyle_ == bbsSmall ? smallStatusLeft_ : bigStatusLeft_;
  in.minClientWidth = minClientWidth_;
  in.minClientHeight = minClientHeight_;
  if (header_ && header_->widget) {
    header_->widget->show();
    header_->widget->setFocusPolicy(Qt::NoFocus);
    header_->widget->setGeometry(0, 0, w.width(), header_->widget->height());
    in.headerHeight = header_->widget->height();
  }
  const auto layout = guicontainer::LayoutContainer(in);
  if (w.width() < layout.minWidth || w.height() < layout.minHeight) {
    w.resize(std::max(w.width(), layout.minWidth), std::max(w.height(), layout.minHeight));
    return;  // the resize lays out again
  }
  switch (bottomBarStyle_) {
    case bbsNone:
      w.big.bar->hide();
      w.small.bar->hide();
      w.status->hide();
      break;
    case bbsSmall:
    case bbsBig: {
      (bottomBarStyle_ == bbsBig ? w.small : w.big).bar->hide();
      bar.bar->show();
      bar.bar->setGeometry(layout.bar.left, layout.bar.top, layout.bar.width, layout.bar.height);
      w.status->show();
      if (layout.statusMoved) {
        w.status->SetDoubleHeight(layout.statusDoubleHeight);
        w.status->setGeometry(layout.status.left, layout.status.top, layout.status.width, w.status->height());
      }
      w.status->raise();
      break;
    }
    default:
      break;
  }
  const auto& t = layout.tabs;
  w.tabSelection->setGeometry(t.left, t.top, t.width, std::min(t.height, in.tabBarHeight));
  w.picOnlineState->setGeometry(t.left, t.top, t.width, t.height);
  w.tabSelection->lower();
  w.tabSelection->setVisible(layout.tabsShown && (connected_ || !onlineFunction_));
  const auto& v = layout.views;
  for (const auto& list : {&startedViews_, &sdkViews_}) {
    for (const auto& view : *list) {
      if (view->widget) view->widget->setGeometry(v.left, v.top, v.width, v.height);
    }
  }
  w.picOnlineState->raise();
}

void ctrlGUIContainer::UserControl_Show() {
  if (componentModel_ && !IsModelUsable()) return;
  if (!sdkViews_.empty()) {
    sdkViews_.front()->SetVisible(true);
  } else if (!startedViews_.empty()) {
    startedViews_.front()->SetVisible(true);
  }
  SetButtonToolTips();
  UpdateBars();
  // Until the model reports its online state, the state read at binding shows.
  if (Status() && Status()->text().empty() && onlineStateVar_) SetOnlineStateText(OnlineStateText(onlineStateVar_));
  UserControl_Resize();
}

void ctrlGUIContainer::UserControl_Hide() {
  if (!IsBusy()) CloseFunction();
}

void ctrlGUIContainer::UserControl_Terminate() {
  CloseFunction();
  dtmEvents_.reset();
  TryStep([&] { SetComponentModel(nullptr); });
  refreshPending_ = false;
}

void ctrlGUIContainer::SignalEvent() {
  if (IsModelUsable()) RefreshView();
}

void ctrlGUIContainer::TimerEvent() {
  if (releaseState_ != 0) TryStep([&] { PrepareToRelease(); });
}

bool ctrlGUIContainer::IsModelUsable() {
  if (!componentModel_) return true;
  return TryValue([&] { return componentModel_->DDKernel() != nullptr; }).value_or(false);
}

bool ctrlGUIContainer::IsBusy() {
  if (MessagePump::LoopLevel() <= 0) return false;
  return modalMessage_ != nullptr || syncProcessLock_ || (lockControls_ && !lockUpdate_);
}

void ctrlGUIContainer::Trace(std::int32_t level, const std::string& text) {
  TryStep([&] {
    const auto gui = componentModel_ ? componentModel_->DDGUI() : nullptr;
    if (const auto tracer = gui ? gui->TraceObject() : nullptr) tracer->TraceText(level, text);
  });
}

bool ctrlGUIContainer::NotifyApplicationClosed() {
  if (releaseState_ == 1 || !dtmEvents_) return false;
  return TryStep([&] {
    dtmEvents_->OnParameterChanged(systemTag_, "<?xml version=\"1.0\"?><FDT/>");
    dtmEvents_->OnApplicationClosed(invokeId_);
  });
}

bool ctrlGUIContainer::PrepareToRelease() {
  if (!componentModel_) {
    CloseFunction();
    if (dtmEvents_) TryStep([&] { dtmEvents_->OnApplicationClosed(invokeId_); });
    dtmEvents_.reset();
    return true;
  }
  // Another modal function of the DTM is open: it has to close first.
  const auto modal = TryValue([&]() -> std::int32_t {
    const auto kernel = componentModel_->DDKernel();
    const auto variable =
        kernel ? kernel->GetVariable(DDDefinition::Create(LibraryItem::ActiveModalFunctionId, 0)) : nullptr;
    if (!variable) return 0;
    const Variant& value = variable->Value();
    return value.IsEmpty() || value.IsNull() ? 0 : value.ToLong();
  });
  if (modal && *modal != 0 && *modal != functionId_) {
    const std::string title = StdCodeCtlCompat::LangText(ModalFunctionLabel(*modal));
    std::string message = StdCodeCtlCompat::LangText(
        "Please close the function \"%TITLE%\" first.|de|Bitte schließen Sie zuerst die Funktion \"%TITLE%\".");
    for (auto at = message.find("%TITLE%"); at != std::string::npos; at = message.find("%TITLE%", at + title.size())) {
      message.replace(at, 7, title);
    }
    std::int32_t displayId = -1;
    if (const auto gui = componentModel_->DDGUI())
      gui->ShowUserMessage(displayId, MessageKind::Warning, "Warning", message, "", -1, nullptr);
    return false;
  }
  // SDK modules may refuse or ask for time.
  bool refused = false;
  for (const auto& entry : sdkViews_) {
    const auto module = std::dynamic_pointer_cast<ISDKUIModule>(entry->object);
    if (!module) continue;
    std::int32_t state = TryValue([&] { return module->State(); }).value_or(0);
    if (state == 1) {
      refused = true;
      continue;
    }
    // A module still closing is asked five more times; between asks the loop handles its events
    // (at most 10 ms each), so a module that finishes wakes the wait at once.
    for (int again = 0; state == 3 && again < 5; ++again) {
      EventLoop::Current().ProcessPendingEvents();
      EventLoop::Current().WaitForEvents(10);
      state = TryValue([&] { return module->State(); }).value_or(0);
    }
  }
  if (refused) return false;
  const bool gone = !IsModelUsable();
  if (IsBusy() || gone) {
    if (releaseState_ == 0) {
      releaseState_ = 2;
    } else if (releaseState_ >= 2 && releaseState_ < 22) {
      ++releaseState_;
    } else if (releaseState_ == 22 && NotifyApplicationClosed()) {
      releaseState_ = 1;
    }
    if (!gone) Trace(0, "FDT-Call: IDtmActiveXControl_PrepareToRelease");
    return true;
  }
  Trace(0, "FDT-Call: IDtmActiveXControl_PrepareToRelease");
  if (const auto manager = std::dynamic_pointer_cast<ISDKUIManager>(sdkManager_)) {
    TryStep([&] { manager->StopUI(functionId_, invokeId_); });
  }
  sdkManager_.reset();
  NotifyApplicationClosed();
  CloseFunction();
  dtmEvents_.reset();
  SetComponentModel(nullptr);
  return true;
}

void ctrlGUIContainer::HideOnlineStatePanel() {
  if (!onlinePanelShown_ || !window_) return;
  browserSubclass_->DetachBrowser();
  onlinePanelShown_ = false;
  window_->picOnlineState->setEnabled(false);
  window_->picOnlineState->hide();
}

bool ctrlGUIContainer::ShowOnlineStatePage(const std::string& path) {
  if (guicontainer::FirstExisting({path}).empty() || !window_) return false;
  window_->wbOnlineState->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
  window_->imgOnline->hide();
  OnlinePageLoaded();
  return true;
}

bool ctrlGUIContainer::QueryClose() {
  if (syncProcessLock_ || lockControls_) return false;
  if (header_) {
    if (const auto control = std::dynamic_pointer_cast<IGuiCtrl>(header_->object)) TryStep([&] { control->QueryClose(); });
  }
  for (const auto& view : std::vector<ControlExtenderPtr>(startedViews_)) {
    if (const auto control = std::dynamic_pointer_cast<IGuiCtrl>(view->object)) TryStep([&] { control->QueryClose(); });
  }
  syncProcessLock_ = true;
  // A close that does not follow at once leaves the model to the views again.
  EventLoop::Current().Post([weak = weak_from_this()] {
    const auto self = weak.lock();
    if (self && self->syncProcessLock_ && self->dtm_) self->SetSyncProcessLock(false);
  });
  return true;
}

void ctrlGUIContainer::GetClientAreaInfo(float& width, float& height, float& textHeight) const {
  width = window_ ? static_cast<float>(window_->width()) : 0;
  height = window_ ? static_cast<float>(window_->height()) : 0;
  textHeight = window_ ? static_cast<float>(QFontMetrics(window_->font()).boundingRect("|").height()) : 0;
}

namespace {

double TwipsPerPixel(const QWidget* window) { return window ? 1440.0 / window->logicalDpiX() : 15.0; }

}  // namespace

std::int32_t ctrlGUIContainer::width() const {
  return window_ ? static_cast<std::int32_t>(std::lround(window_->width() * TwipsPerPixel(window_))) : 0;
}

void ctrlGUIContainer::SetWidth(std::int32_t twips) {
  if (window_) window_->resize(static_cast<int>(std::lround(twips / TwipsPerPixel(window_))), window_->height());
}

std::int32_t ctrlGUIContainer::height() const {
  return window_ ? static_cast<std::int32_t>(std::lround(window_->height() * TwipsPerPixel(window_))) : 0;
}

void ctrlGUIContainer::SetHeight(std::int32_t twips) {
  if (window_) window_->resize(window_->width(), static_cast<int>(std::lround(twips / TwipsPerPixel(window_))));
}

}  // namespace qv
