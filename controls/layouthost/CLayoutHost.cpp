#include "controls/layouthost/CLayoutHost.h"

#include <algorithm>

#include <QApplication>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWidget>

#include "controls/common/display/DisplayVariable.h"
#include "controls/common/display/LinkLabel.h"
#include "controls/layouthost/DisplayPage.h"
#include "controls/layouthost/DisplayPageRow.h"
#include "controls/layouthost/HostCommandWindow.h"
#include "controls/layouthost/HostResources.h"
#include "controls/layouthost/LayoutFolderCheck.h"
#include "controls/layouthost/LayoutMessageLog.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/displaycontrols/IDisplayDlgControl.h"
#include "interfaces/displaycontrols/IHeaderFields.h"
#include "interfaces/gui/IContainerCommands.h"
#include "interfaces/gui/IContainerViews.h"
#include "interfaces/gui/ViewRefreshedProperty.h"
#include "interfaces/layoutmodel/QxMessages.h"
#include "platform/com/CreateObject.h"
#include "platform/com/ModulePath.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/sdk/ISDKDDMenuProvider.h"
#include "platform/sdk/ISDKDDProcessing.h"
#include "platform/sdk/ISDKObserver.h"

namespace qv::display {
namespace {

// The DTM's user level and the level that may not change the device.
constexpr const char* kObserverLevel = "0";
// Between the labels of a page's path.
constexpr const char* kPageSeparator = " > ";
// The layout's function of the device's own pages.
constexpr std::int32_t kLayoutFunction = 1;
// The layout's function is an online one: values come from the online model.
constexpr std::int32_t kOnlineSlot = 0;
// The header's online set of fields.
constexpr std::int32_t kHeaderOnline = 1;
// No background colour of the header's own: above 0xFFFFFF.
constexpr std::int32_t kNoHeaderColour = 0x1000000;
// The tool bar's images, and the host's own bitmap for it (it has none).
constexpr std::int32_t kIconSize = 16;
constexpr std::int32_t kHostToolbarBitmap = 1;
constexpr std::uint32_t kMaskFromBitmap = 0xFFFFFFFF;
// The tool bar's help button.
constexpr const char* kHelpFunction = "help";

std::vector<std::string> Column(const Variant& list, std::int32_t column, bool table) {
  std::vector<std::string> values;
  if (!list.IsArray()) return values;
  const VariantArray& array = list.AsArray();
  for (std::int32_t row = array.LBound(1); row <= array.UBound(1); ++row) {
    values.push_back((table ? array.At(row, column) : array.At(row)).ToString());
  }
  return values;
}

// An address inside this module, for the folder it lies in.
void ModuleAnchor() {}

QWidget* WidgetOf(const ObjectPtr& control) {
  const auto hosted = std::dynamic_pointer_cast<IHostedWidget>(control);
  return hosted ? hosted->Widget() : nullptr;
}

}  // namespace

CLayoutHost::CLayoutHost()
    : helpLauncher_(DesktopLauncher()), commandWindow_(std::make_shared<HostCommandWindow>(
                                            [this](const WindowMessage& message) { return HandleMessage(message); })) {}

CLayoutHost::~CLayoutHost() {
  commandWindow_->Detach();
  ReleaseWatches();
  // The user level's observation holds its row (and the row this host) until it is let go.
  if (userLevel_) userLevel_->Release();
  userLevel_.reset();
  ReleaseDialog();
  delete widget_.data();
}

ObjectPtr CLayoutHost::CommandWindow() const { return commandWindow_; }

HRESULT CLayoutHost::Initialize(const std::string& /*variableId*/, std::int32_t functionId,
                                const std::string& /*initString*/, const ObjectPtr& sdkManager) {
  sdkManager_ = sdkManager;
  if (const HRESULT loaded = LoadModel(); loaded != S_OK) return loaded;
  functionId_ = functionId;
  if (const HRESULT created = CreateControls(); created != S_OK) return created;
  Widget();
  PlaceControls();
  FillNavigation();
  InitializeHeader();
  WatchUserLevel();
  return S_OK;
}

// The model with the layout and its texts read, or E_FAIL with the cause in layoutFailure_. The
// files are checked first, so that the cause names the one that is missing.
HRESULT CLayoutHost::LoadModel() {
  layoutFailure_.clear();
  if (layoutFolder_.empty())
    layoutFolder_ = ModuleFolder(reinterpret_cast<const void*>(&ModuleAnchor)) + "/LayoutXmlReader";
  const auto failed = [this](const std::string& cause) {
    layoutFailure_.push_back("the layout could not be read: " + cause);
    return E_FAIL;
  };
  if (const std::string unreadable = UnreadableLayoutFile(layoutFolder_, kLayoutFile, kTextsFile); !unreadable.empty())
    return failed(unreadable);
  const auto model = TryValue([] { return CreateObjectAs<layout::IGuiXmlModel>(layout::kGuiXmlModelProgId); });
  if (!model || !*model) return failed(std::string("the layout model ") + layout::kGuiXmlModelProgId + " is missing");
  const auto messages = std::make_shared<LayoutMessageLog>();
  (*model)->SetMessageBox(messages);
  const HRESULT read =
      (*model)->Initialize(layoutFolder_, kLayoutFile, kTextsFile, language_, kLayoutFunction, nullptr);
  // Boxes after the reading (a language whose texts cannot be read) go where the model writes them
  // without a box of the host's.
  (*model)->SetMessageBox(nullptr);
  if (read != S_OK) {
    layoutFailure_ = messages->Messages();
    return failed(layoutFolder_ + ": the layout model could not read it");
  }
  model_ = *model;
  return S_OK;
}

HRESULT CLayoutHost::SetLanguage(const std::string& language) {
  if (language.empty()) return E_INVALIDARG;
  if (!model_) {
    language_ = language;
    return S_OK;
  }
  ChangeLanguage(language);
  return language_ == language ? S_OK : S_FALSE;
}

HRESULT CLayoutHost::ReleaseModule() {
  commandWindow_->Detach();
  ReleaseWatches();
  // The user level's observation holds its row (and the row this host) until it is let go.
  if (userLevel_) userLevel_->Release();
  userLevel_.reset();
  ReleaseDialog();
  if (header_) header_->Disconnect(0);
  displays_.clear();
  if (page_) page_->Clear();
  return S_OK;
}

HRESULT CLayoutHost::CreateControls() {
  const ObjectPtr window = commandWindow_;
  const auto navigation = TryValue([] { return CreateObjectAs<INavigationCtrl>(kNavigationCtrlProgId); });
  const auto menuBar = TryValue([] { return CreateObjectAs<IMenuBarCtrl>(kMenuBarCtrlProgId); });
  const auto toolBar = TryValue([] { return CreateObjectAs<IToolbarControl>(kToolbarControlProgId); });
  if (!navigation || !*navigation || !menuBar || !*menuBar || !toolBar || !*toolBar) return E_FAIL;
  navigation_ = *navigation;
  menuBar_ = *menuBar;
  toolBar_ = *toolBar;
  navigation_->Initialize(model_, sdkManager_);
  navigation_->SetCmdHandlerWnd(window);
  // The menu's enumerations observe and write the model the display dialog works on.
  (*menuBar)->Initialize(model_, sdkManager_, kOnlineSlot);
  std::int32_t height = 0;
  (*menuBar)->LoadDtmMenu(model_, window, &height);
  // The bar and its image list first: the layout's buttons and icons go onto it.
  (*toolBar)->LoadImageList(std::make_shared<HostResources>(), kHostToolbarBitmap, kIconSize, kIconSize, 0,
                            kMaskFromBitmap);
  (*toolBar)->SetGuiXmlModel(model_);
  (*toolBar)->EnableTooltips(std::make_shared<HostResources>());
  (*toolBar)->LoadDTMToolbar(model_, window);
  // The header band, where its module is installed.
  if (const auto header = TryValue([] { return CreateObjectAs<IHeaderControl>(kHeaderControlProgId); }))
    header_ = *header;
  return S_OK;
}

// The header shows the online set; its fields observe through the SDK manager, which also
// processes their writes.
void CLayoutHost::InitializeHeader() {
  if (!header_) return;
  const std::string moduleId = moduleIds_.empty() ? std::string() : moduleIds_.front();
  header_->Initialize(model_, sdkManager_, sdkManager_, kHeaderOnline, commandWindow_, 0, 1, kNoHeaderColour, moduleId,
                      functionId_);
  FitHeader();
  WatchHeaderFields();
}

// The picture waits for the header's values as for the page's.
void CLayoutHost::WatchHeaderFields() {
  if (const auto fields = std::dynamic_pointer_cast<IHeaderFields>(header_))
    for (const std::string& variable : fields->FieldVariables()) Watch(variable, nullptr);
}

// A variable's item shows its value and unit.
void CLayoutHost::WatchTreeItem(std::int32_t module, std::int32_t item, const std::string& variableId) {
  Watch(variableId, [this, module, item](const DisplayPageRow& row) {
    navigation_->UpdateVariable(module, item, row.ValueText());
    navigation_->UpdateVariableUnit(module, item, row.UnitText());
  });
}

// A value shown outside the page (a header field's, a tree item's), observed for the completion mark;
// shown, when given, is told each value and unit.
void CLayoutHost::Watch(const std::string& variableId, std::function<void(const DisplayPageRow&)> shown) {
  if (!sdkManager_) return;
  auto row = std::make_shared<DisplayPageRow>(variableId, layout::PAR_VARIABLE, "", "", model_);
  const DisplayPageRow* watched = row.get();
  row->SetValueListener([this, watched, shown = std::move(shown)] {
    if (shown) shown(*watched);
    CompletionChanged();
  });
  row->Observe(sdkManager_, kOnlineSlot);
  watched_.push_back(std::move(row));
}

void CLayoutHost::ReleaseWatches() {
  for (const auto& row : watched_) row->Release();
  watched_.clear();
}

void CLayoutHost::FitHeader() {
  QWidget* band = WidgetOf(header_);
  std::int32_t height = 0;
  if (!band || header_->GetNeededHeight(&height) != S_OK) return;
  band->setFixedHeight(height);
  band->setVisible(height > 0);
}

std::string CLayoutHost::ModuleName(const std::string& moduleId) const {
  std::string name, icon, treeIcons, help;
  std::dynamic_pointer_cast<layout::IGuiXmlModel>(model_)->GetModuleInfo(moduleId, name, icon, treeIcons, help);
  return name;
}

std::string CLayoutHost::ItemLabel(const std::string& moduleId, const std::string& menuId,
                                   const std::string& entryId) const {
  auto& layout = *std::dynamic_pointer_cast<layout::IGuiXmlModel>(model_);
  std::string label, displayId;
  std::int32_t conditional = 0, iconId = 0, itemType = 0;
  layout.GetItemInfo(moduleId, menuId, entryId, label, conditional, iconId, displayId, itemType);
  if (!menuId.empty()) return label;
  std::int32_t displayType = 0;
  std::string validityId;
  if (label.empty()) layout.GetDisplayInfo(moduleId, displayId, label, displayType, validityId);
  return label.empty() ? entryId : label;
}

void CLayoutHost::FillNavigation() {
  auto& layout = *std::dynamic_pointer_cast<layout::IGuiXmlModel>(model_);
  Variant modules;
  layout.GetTabModules(1, modules);
  for (const std::string& moduleId : Column(modules, 0, true)) {
    std::string name, icon, treeIcons, help;
    layout.GetModuleInfo(moduleId, name, icon, treeIcons, help);
    // The module's tree icons, else the navigation's standard list.
    std::int32_t imageList = -1;
    if (treeIcons.empty() || navigation_->LoadUserImageListFromFile(treeIcons, imageList) != S_OK) imageList = 0;
    std::int32_t module = -1;
    if (navigation_->AddModule(icon, name, imageList, language_, moduleId, module) != S_OK) continue;
    moduleIds_.push_back(moduleId);
    Variant roots;
    layout.GetModuleRootMenus(moduleId, roots);
    for (const std::string& rootId : Column(roots, 0, false)) {
      std::string label, displayId;
      std::int32_t conditional = 0, iconId = 0, itemType = 0;
      layout.GetItemInfo(moduleId, "", rootId, label, conditional, iconId, displayId, itemType);
      label = ItemLabel(moduleId, "", rootId);
      std::int32_t item = -1;
      if (navigation_->AddRootMenu(module, rootId, label, layout::ICON_ROOTMENU, layout::ITEM_ROOTMENU, item) != S_OK) {
        continue;
      }
      displays_[{module, item}] = {rootId, displayId};
      // The module alone opens its first root menu.
      const std::string rootTree = moduleId + "/" + rootId;
      if (std::none_of(pages_.begin(), pages_.end(), [&](const PagePath& page) { return page.labels == name; }))
        pages_.push_back({name, rootTree, module, -1, 0, "", "", -1});
      pages_.push_back({name + kPageSeparator + label, rootTree, module, item, layout::ITEM_ROOTMENU, "", rootId, -1});
      AddMenuEntries(module, moduleId, rootId, item, static_cast<int>(pages_.size()) - 1);
    }
    navigation_->ExpandRoot(module);
  }
  if (moduleIds_.empty()) return;
  // The first module opens on its first root menu's display, as a user's selection opens it.
  ShowModule(0);
}

std::int32_t CLayoutHost::FirstItem(std::int32_t module) const {
  const auto first = displays_.lower_bound({module, -1});
  return first != displays_.end() && first->first.first == module ? first->first.second : -1;
}

// A module's tab shows the display of the item selected on it, else of its first root menu; the
// tree selects that item, which opens its display as a user's selection does.
void CLayoutHost::ShowModule(std::int32_t module) {
  const auto selected = selected_.find(module);
  const std::int32_t item = selected != selected_.end() ? selected->second : FirstItem(module);
  if (item < 0) {
    navigation_->SetActiveModule(module);
    return;
  }
  navigation_->SelectTreeItem(module, item, true);
}

void CLayoutHost::AddMenuEntries(std::int32_t module, const std::string& moduleId, const std::string& menuId,
                                 std::int32_t parent, int parentPage) {
  auto& layout = *std::dynamic_pointer_cast<layout::IGuiXmlModel>(model_);
  Variant entries;
  if (layout.GetMenuItems(moduleId, menuId, entries) != S_OK) return;
  for (const std::string& entryId : Column(entries, 0, true)) {
    std::string label, displayId;
    std::int32_t conditional = 0, iconId = 0, itemType = 0;
    if (layout.GetItemInfo(moduleId, menuId, entryId, label, conditional, iconId, displayId, itemType) != S_OK)
      continue;
    std::int32_t item = -1;
    const std::int32_t icon = iconId == layout::ICON_DEFAULT ? itemType - 1 : iconId;
    if (navigation_->InsertTreeItem(module, parent, entryId, label, icon, itemType, item) != S_OK) continue;
    if (itemType == layout::ITEM_VARIABLE) WatchTreeItem(module, item, entryId);
    // A menu's own display shows that menu's entries; another item's, the entries of its menu.
    displays_[{module, item}] = {itemType == layout::ITEM_MENU ? entryId : menuId, displayId};
    const PagePath& parentPath = pages_[static_cast<std::size_t>(parentPage)];
    pages_.push_back({parentPath.labels + kPageSeparator + label, parentPath.tree + "/" + entryId, module, item,
                      itemType, menuId, entryId, parentPage});
    if (itemType == layout::ITEM_MENU)
      AddMenuEntries(module, moduleId, entryId, item, static_cast<int>(pages_.size()) - 1);
  }
}

// The model reads the language's texts; every part of the view shows them. The tree's values are
// observed anew, so that their enumeration texts and units follow.
void CLayoutHost::ChangeLanguage(const std::string& language) {
  auto& layout = *std::dynamic_pointer_cast<layout::IGuiXmlModel>(model_);
  if (language.empty() || language == language_ || layout.OnLanguageIDChange(language, nullptr) != S_OK) return;
  language_ = language;
  for (std::size_t module = 0; module < moduleIds_.size(); ++module)
    navigation_->OnLanguageIDChangeModuleItem(static_cast<std::int32_t>(module), ModuleName(moduleIds_[module]),
                                              language_);
  ReleaseWatches();
  for (PagePath& page : pages_) {
    const std::string& moduleId = moduleIds_[static_cast<std::size_t>(page.module)];
    const std::string moduleName = ModuleName(moduleId);
    if (page.item < 0) {
      page.labels = moduleName;
      continue;
    }
    const std::string label = ItemLabel(moduleId, page.menuId, page.entryId);
    navigation_->OnLanguageIDChangeTreeItem(page.module, page.item, label);
    page.labels =
        (page.parent >= 0 ? pages_[static_cast<std::size_t>(page.parent)].labels : moduleName) + kPageSeparator + label;
    if (page.itemType == layout::ITEM_VARIABLE) WatchTreeItem(page.module, page.item, page.entryId);
  }
  std::int32_t height = 0;
  if (const auto menuBar = std::dynamic_pointer_cast<IMenuBarCtrl>(menuBar_))
    menuBar->LoadDtmMenu(model_, commandWindow_, &height);
  // The tool bar reads its tips anew; its buttons and images stay.
  if (const auto toolBar = std::dynamic_pointer_cast<IToolbarControl>(toolBar_)) toolBar->SetGuiXmlModel(model_);
  if (header_) {
    header_->OnLanguageIDChange(model_);
    FitHeader();
    WatchHeaderFields();
  }
  if (dialog_) dialog_->OnLanguageIDChange(model_);
  if (page_ && !page_->DisplayId().empty()) {
    const std::string moduleId = page_->ModuleId(), displayId = page_->DisplayId();
    page_->Show(model_, sdkManager_, kOnlineSlot, moduleId, displayId);
  }
  CompletionChanged();
}

std::string CLayoutHost::OpenPage(const std::vector<std::string>& labels) {
  std::string wanted;
  for (const std::string& label : labels) wanted += (wanted.empty() ? "" : kPageSeparator) + label;
  const auto found =
      std::find_if(pages_.begin(), pages_.end(), [&](const PagePath& page) { return page.labels == wanted; });
  if (found != pages_.end() && navigation_) {
    navigation_->ExpandTreePath(found->tree + "|Jump=true");
    return {};
  }
  std::string choices;
  for (const PagePath& page : pages_) choices += "\n  " + page.labels;
  return "the layout has no such page; its pages:" + choices;
}

bool CLayoutHost::ViewComplete() {
  return page_ && page_->Complete() && std::all_of(watched_.begin(), watched_.end(), [](const auto& row) {
           return !row->Observed() || row->Answered();
         });
}

// The frame's completion mark: the page's rows, the header's fields and the tree's items show values.
void CLayoutHost::CompletionChanged() {
  if (widget_) widget_->setProperty(kViewRefreshedProperty, ViewComplete());
  if (const auto container = std::dynamic_pointer_cast<IContainerViews>(container_.lock()))
    container->ViewCompletionChanged();
}

std::int64_t CLayoutHost::HandleMessage(const WindowMessage& message) {
  if (message.message == layout::WM_SELCHANGED) {
    const auto module = static_cast<std::int32_t>(message.wParam);
    const auto found = displays_.find({module, static_cast<std::int32_t>(message.lParam)});
    if (found == displays_.end()) return 0;
    selected_[module] = found->first.second;
    if (!found->second.displayId.empty()) OpenDisplay(module, found->second);
    return 0;
  }
  if (message.message == layout::WM_MODULETABCHANGED) {
    ShowModule(static_cast<std::int32_t>(message.wParam));
    return 0;
  }
  if (message.message == WM_COMMAND && message.wParam == layout::WM_SETLANGUAGE) {
    ChangeLanguage(message.text);
    return 0;
  }
  if (message.message == WM_COMMAND && message.wParam == layout::WM_DISPLAYMODULE) {
    OpenModule(message.text);
    return 0;
  }
  if (message.message == WM_COMMAND &&
      (message.wParam == layout::WM_QX_FUNCTION || message.wParam == layout::WM_CALLFUNCTION)) {
    RunFunction(message.text);
    return 0;
  }
  // The header needs more height.
  if (message.message == WM_SIZE) FitHeader();
  return 0;
}

void CLayoutHost::OpenDisplay(std::int32_t module, const DisplayTarget& target) {
  Widget();
  if (module < 0 || module >= static_cast<std::int32_t>(moduleIds_.size())) return;
  const std::string& moduleId = moduleIds_[static_cast<std::size_t>(module)];
  ShowDialog(moduleId, target);
  page_->Show(model_, sdkManager_, kOnlineSlot, moduleId, target.displayId);
}

// The DTM's user level as the SDK manager reports it; level 0 (observer) may not change the device.
void CLayoutHost::WatchUserLevel() {
  if (!sdkManager_) return;
  userLevel_ = std::make_shared<DisplayPageRow>(LibraryItem::FDTUserLevel, layout::PAR_VARIABLE, "", "", model_);
  userLevel_->SetValueListener([this] { ApplyUserLevel(); });
  userLevel_->Observe(sdkManager_, kOnlineSlot);
}

void CLayoutHost::ApplyUserLevel() {
  writable_ = !(userLevel_ && userLevel_->HasValue() && userLevel_->ValueText() == kObserverLevel);
  if (dialog_) dialog_->SetDTMWriteHandling(writable_ ? 1 : 0);
  if (page_) page_->SetLocked(!writable_);
}

// The dialog's editor gives up the focus while the dialog still stands (an editor that loses it
// restores its value and has the dialog laid out), then the dialog lets go of its controls.
void CLayoutHost::ReleaseDialog() {
  QWidget* focused = QApplication::focusWidget();
  if (dialogWindow_ && focused && dialogWindow_->isAncestorOf(focused)) focused->clearFocus();
  if (dialog_) dialog_->Disconnect();
  delete dialogWindow_.data();
  dialog_.reset();
}

// The display dialog, where it is installed, shows the display in place of the page; the page then
// only follows the display's values for the completion mark.
void CLayoutHost::ShowDialog(const std::string& moduleId, const DisplayTarget& target) {
  const std::string& displayId = target.displayId;
  ReleaseDialog();
  const auto dialog =
      TryValue([] { return CreateObjectAs<IDisplayDlgControl>(kDisplayDlgControlProgId); }).value_or(nullptr);
  QWidget* window = WidgetOf(dialog);
  if (!dialog || !window) return;
  auto& layout = *std::dynamic_pointer_cast<layout::IGuiXmlModel>(model_);
  std::string label, validityId;
  std::int32_t displayType = layout::DISPLAY_CUSTOM;
  layout.GetDisplayInfo(moduleId, displayId, label, displayType, validityId);
  std::shared_ptr<ISDKDDMenu> ddMenu;
  if (const auto provider = std::dynamic_pointer_cast<ISDKDDMenuProvider>(sdkManager_))
    provider->GetDDMenu(model_, moduleId, target.menuId, displayId, true, ddMenu);
  splitter_->insertWidget(1, window);
  dialog->Initialize(moduleId, target.menuId, displayId, model_, sdkManager_, sdkManager_, ddMenu, commandWindow_,
                     nullptr, kOnlineSlot, displayType);
  dialog->DisplayActivation(1);
  if (!writable_) dialog->SetDTMWriteHandling(0);
  dialog_ = dialog;
  dialogWindow_ = window;
  page_->hide();
}

void CLayoutHost::OpenModule(const std::string& moduleId) {
  for (std::size_t index = 0; index < moduleIds_.size(); ++index) {
    if (moduleIds_[index] == moduleId) ShowModule(static_cast<std::int32_t>(index));
  }
}

// The window may be asked for before Initialize (a container takes it on creation): the controls
// take their places in it once they exist.
void CLayoutHost::RunFunction(const std::string& function) {
  if (function == kHelpFunction) {
    OpenHelp();
    return;
  }
  const auto commands = std::dynamic_pointer_cast<IContainerCommands>(container_.lock());
  if (function == "upload" || function == "download" || function == "refresh") {
    if (!commands) return;
    if (function == "upload") commands->Upload();
    if (function == "download") commands->Download();
    if (function == "refresh") commands->Refresh();
    return;
  }
  // A method of the online model; the kernel refuses what the user's role may not run.
  const auto items = std::dynamic_pointer_cast<ISDKObserverManager>(sdkManager_);
  const auto processing = std::dynamic_pointer_cast<ISDKDDProcessing>(sdkManager_);
  ObjectPtr item;
  if (!items || !processing || items->LookupItem(true, function, item) != S_OK) return;
  processing->Write(nullptr, item, Variant(), nullptr);
}

// The device's help page in the model's language, without anchor, through a help link's own road:
// the SDK manager's help object first, then a redirect page for the launcher.
void CLayoutHost::OpenHelp() {
  auto& layout = *std::dynamic_pointer_cast<layout::IGuiXmlModel>(model_);
  std::string path, application, parameter;
  std::int32_t anchor = layout::kNO;
  layout.GetHelpFilePath(layout::kHELPDTM, path, anchor);
  if (path.empty()) return;
  layout.GetSDKInitHelp(application, parameter);
  CLinkLabel link(helpLauncher_);
  link.SetLink(application.empty() ? kDefaultHelpApplication : application, path, layout::kNO, sdkManager_);
  link.Click();
}

QWidget* CLayoutHost::Widget() {
  if (widget_) return widget_;
  widget_ = new QWidget();
  auto* layout = new QVBoxLayout(widget_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  splitter_ = new QSplitter(widget_);
  page_ = new DisplayPage(splitter_);
  page_->SetCompletionListener([this](bool) { CompletionChanged(); });
  splitter_->addWidget(page_);
  splitter_->setStretchFactor(1, 1);
  layout->addWidget(splitter_, 1);
  widget_->resize(900, 520);
  PlaceControls();
  return widget_;
}

// Menu bar, header and tool bar above the navigation and the page, each once.
void CLayoutHost::PlaceControls() {
  if (!widget_ || controlsPlaced_ || !navigation_) return;
  controlsPlaced_ = true;
  auto* layout = static_cast<QVBoxLayout*>(widget_->layout());
  int row = 0;
  for (const ObjectPtr& control : {menuBar_, ObjectPtr(header_), toolBar_})
    if (QWidget* bar = WidgetOf(control)) layout->insertWidget(row++, bar);
  if (QWidget* tree = WidgetOf(navigation_)) splitter_->insertWidget(0, tree);
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
}

}  // namespace qv::display
