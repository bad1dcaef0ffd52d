/*
 * Keeps one page per GUI module and shows the pages as tabs, each a flat list of rows. Host calls
 * check the module index and item handle, then change the page's CTreeListCtrl; that tree calls
 * back to refill its list, and its reports travel through Relay to the command window as messages.
 * Pages do not need widgets: Widget builds the tabs on its first call from what the pages store,
 * and AddModule builds the list itself once the tabs exist. A page's place in pages_ is also its
 * tab index, and an image-list id is a place in imageLists_. Initialize has to supply a model
 * before AddModule can add anything.
 */
#include "controls/navtreeview/CNavigationCtrl.h"
#include "controls/common/transparent/ImageFile.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QIcon>
#include <QKeySequence>
#include <QPainter>
#include <QShortcut>
#include <QSignalBlocker>
#include <QPixmap>
#include <QTabWidget>
#include <QTreeWidget>

#include <cstdlib>
#include <functional>
#include <optional>

#include "controls/common/transparent/ImageStrip.h"
#include "interfaces/displaycontrols/ICommandWindow.h"
#include "interfaces/layoutmodel/QxMessages.h"
#include "platform/com/errors/HResultOf.h"

namespace qv::display {
namespace {

using namespace qv::layout;

// Also the indent per level and the width of the box that takes clicks, so drawing and hit testing
// move together. StateImage draws at fixed coordinates that fit 16 pixels and would have to change
// with it.
constexpr std::int32_t kImageSize = 16;

// An image list from a strip of 16-pixel images, the bottom-left pixel's colour transparent.
std::vector<QImage> CutStrip(const QImage& strip) {
  if (strip.isNull()) return {};
  return CutImageStrip(strip, kImageSize, StripMaskColour(strip, kMaskFromBitmap));
}

// A module's icon: a bitmap whose bottom-left pixel's colour is transparent; null when it does not load.
QImage TabIcon(const std::string& path) {
  const QImage bitmap = ReadImageFile(path);
  if (bitmap.isNull()) return {};
  // Cutting at the bitmap's own width makes the whole picture one image, so the first is the icon.
  auto images = CutImageStrip(bitmap, bitmap.width(), StripMaskColour(bitmap, kMaskFromBitmap));
  return images.empty() ? QImage() : images.front();
}

// Our own state images: a boxed plus, a boxed minus, nothing.
QPixmap StateImage(std::int32_t state) {
  QPixmap image(kImageSize, kImageSize);
  image.fill(Qt::transparent);
  if (state == STATE_EMPTY) return image;
  QPainter painter(&image);
  painter.setPen(QColor(0x70, 0x70, 0x70));
  // With a pen one pixel wide the frame covers pixels 3 to 12 in both directions; the strokes from
  // 5 to 10 stay inside it.
  painter.drawRect(3, 3, 9, 9);
  painter.setPen(Qt::black);
  painter.drawLine(5, 8, 10, 8);
  if (state == STATE_PLUS) painter.drawLine(8, 5, 8, 10);
  return image;
}

// The text colour an item's icon bits ask for; a later match wins.
std::optional<QColor> TextColour(std::int32_t icon) {
  std::optional<QColor> colour;
  if (icon & 0x1000) colour = QColor(255, 0, 0);
  if (icon & 0x2000) colour = QColor(0, 128, 192);
  // Both bits together make a third colour, so this test must follow the two single ones. 0x3000
  // passes through red and blue and ends yellow; 0x7000 goes one step further and ends as (0, 0,
  // 240).
  if ((icon & 0x3000) == 0x3000) colour = QColor(255, 230, 0);
  if (icon & 0x4000) colour = QColor(0, 0, 240);
  return colour;
}

// Hands the list's viewport events to a function first; true when it took the event.
class ViewportFilter : public QObject {
public:
  // The parent owns the filter: made with the list as parent, it goes when the list is deleted.
  ViewportFilter(QObject* parent, std::function<bool(QEvent*)> handler)
      : QObject(parent), handler_(std::move(handler)) {}
  // True stops the event here; false lets the viewport handle it as usual.
  bool eventFilter(QObject*, QEvent* event) override { return handler_(event); }

private:
  std::function<bool(QEvent*)> handler_;
};

// A row's level, kept with its column 0.
constexpr int kLevelRole = Qt::UserRole + 1;

// How far a row is indented: one image per level.
int RowIndent(const QModelIndex& index) { return index.data(kLevelRole).toInt() * kImageSize; }

// Column 0 indented by the row's level as a whole: the plus or minus box, the icon and the label.
class IndentDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem indented(option);
    // Only the left edge moves, so the cell still ends at the column's border and a deep row has
    // less room for its text.
    if (index.column() == 0) indented.rect.setLeft(option.rect.left() + RowIndent(index));
    QStyledItemDelegate::paint(painter, indented, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Without the added indent, a column sized to its contents would cut the deeper rows.
    return index.column() == 0 ? size + QSize(RowIndent(index), 0) : size;
  }
};

// The room between a cell's edge and its picture, and between its picture and its text.
int CellMargin(const QTreeWidget& list) { return list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1; }

// Where column 0's picture begins on a row: the plus or minus box, then the item's icon.
int StateBoxLeft(const QTreeWidget& list, const QTreeWidgetItem& row) {
  // The section's viewport position already takes horizontal scrolling into account, so the result
  // can be compared with mouse positions. Unscrolled, with a margin of 3, a row of level 2 gives 0
  // + 3 + 32 = 35.
  return list.header()->sectionViewportPosition(0) + CellMargin(list) + row.data(0, kLevelRole).toInt() * kImageSize;
}

constexpr std::size_t kToolTipLength = 79;

}  // namespace

std::string TreeLabelToolTip(int clientWidth, int labelLeft, int textWidth, const std::string& label) {
  // With a label at 40 that is 100 wide, a client width of 144 gives no tip and 143 gives one.
  if (clientWidth >= labelLeft + textWidth + 4) return {};
  // At most 79 characters, never cutting one in two.
  std::size_t at = 0;
  // The text is UTF-8: each pass takes one lead byte and the continuation bytes (10xxxxxx) after
  // it. So count runs in characters and at in bytes; 79 letters of two bytes each end at byte 158.
  for (std::size_t count = 0; at < label.size() && count < kToolTipLength; ++count) {
    ++at;
    while (at < label.size() && (static_cast<unsigned char>(label[at]) & 0xC0) == 0x80) ++at;
  }
  return label.substr(0, at);
}

// List 0, the standard one, exists from the start though empty, so AddModule accepts id 0 before
// any images are loaded.
CNavigationCtrl::CNavigationCtrl() : imageLists_(1) {}

CNavigationCtrl::~CNavigationCtrl() {
  // The pointer is a QPointer: it is null when a parent widget has already deleted the tabs, which
  // keeps them from being deleted twice.
  if (tabs_) delete tabs_.data();
}

HRESULT CNavigationCtrl::Initialize(const ObjectPtr& model, const ObjectPtr& sdkManager) {
  // An object that is no IGuiXmlModel leaves model_ null. The call still returns S_OK; AddModule
  // then answers E_POINTER and GuiLabel gives empty text.
  model_ = std::dynamic_pointer_cast<IGuiXmlModel>(model);
  sdkManager_ = sdkManager;
  return S_OK;
}

HRESULT CNavigationCtrl::SetCmdHandlerWnd(const ObjectPtr& commandWindow) {
  // Null is allowed and turns the messages off; calls that change a page's items still do so.
  commandWindow_ = commandWindow;
  return S_OK;
}

bool CNavigationCtrl::Has(std::int32_t module, std::int32_t item) const {
  // The module is tested first because the item test indexes pages_ with it. Handles belong to one
  // page, so the same number can be valid on one module and not on another.
  return module >= 0 && module < PageCount() && pages_[static_cast<std::size_t>(module)].tree->Valid(item);
}

// Needs a model; AddModule checks for one before it calls this. A failure is thrown for the
// HResultOf around those calls, and a success code other than S_OK counts as a feature without a
// value.
std::string CNavigationCtrl::Feature(const std::string& moduleId, const char* name) const {
  std::string value;
  const HRESULT result = model_->GetModuleFeature(moduleId, name, value);
  if (result < 0) throw ComError(result, "IGuiXmlModel", std::string("GetModuleFeature ") + name);
  return result == S_OK ? value : std::string();
}

// A number replaces the default when it has 1 to 11 characters, read as atoi reads it.
std::int32_t CNavigationCtrl::NumberFeature(const std::string& moduleId, const char* name,
                                            std::int32_t fallback) const {
  const std::string value = Feature(moduleId, name);
  // 11 characters are enough for -2147483648. Text that is not a number does not bring the default
  // back: "120px" gives 120 and "abc" gives 0.
  if (value.empty() || value.size() > 11) return fallback;
  return static_cast<std::int32_t>(std::atoi(value.c_str()));
}

// The result code is not looked at, so a label the model does not supply shows as an empty header.
std::string CNavigationCtrl::GuiLabel(const char* id) const {
  std::string text;
  if (model_) model_->GetGuiLabel(id, text);
  return text;
}

// Fills all three headers even when the page shows only the label column. A list takes them over
// while it is built, so new texts show once MakePageWidget has run again.
void CNavigationCtrl::ReadHeaders(NavigationColumns& columns) const {
  columns.headers[0] = GuiLabel("naviColumnHeadLabel");
  columns.headers[1] = GuiLabel("naviColumnHeadValue");
  columns.headers[2] = GuiLabel("naviColumnHeadUnit");
}

HRESULT CNavigationCtrl::AddModule(const std::string& iconPath, const std::string& label, std::int32_t imageListId,
                                   const std::string& language, const std::string& moduleId,
                                   std::int32_t& moduleIndex) {
  if (!model_) return E_POINTER;
  if (imageListId < 0 || imageListId >= ImageListCount()) return S_FALSE;
  // The page is put together apart and appended last, so a feature read that fails leaves pages_
  // and moduleIndex as they were.
  const HRESULT added = HResultOf([&] {
    // Only the exact word "Disabled" hides new items; a missing feature or any other text leaves
    // them shown.
    itemsShown_ = Feature(moduleId, "InitialTreeMenuItemsShow") != "Disabled";
    PageEntry page;
    // Read before the page is appended, so it equals the place the page will take.
    const auto index = PageCount();
    // The reporter holds the index and not a reference to the page, since pages_ may move its
    // entries as it grows. The tree itself sits behind a unique_ptr and keeps its address.
    page.tree = std::make_unique<CTreeListCtrl>(
        [this, index](CTreeListCtrl::Report report, std::int32_t item) { Relay(index, report, item); });
    page.tree->SetLanguage(language);
    page.tree->SetModuleId(moduleId);
    page.columns.labelWidth = NumberFeature(moduleId, "InitialTreeColumnLabelWidth", TREE_COLUMN_LABEL_WIDTH);
    page.columns.valueWidth = NumberFeature(moduleId, "InitialTreeColumnValueWidth", TREE_COLUMN_VALUE_WIDTH);
    page.columns.unitWidth = NumberFeature(moduleId, "InitialTreeColumnUnitWidth", TREE_COLUMN_UNIT_WIDTH);
    page.tree->SetInitialExpandLevels(NumberFeature(moduleId, "InitialMenuExpandLevels", 0));
    page.columns.valueUnitShown = Feature(moduleId, "TreeValueUnitColumnsShow") != "Disabled";
    ReadHeaders(page.columns);
    page.imageList = imageListId;
    page.tabText = label;
    if (!iconPath.empty()) page.tabIcon = TabIcon(iconPath);
    moduleIndex = index;
    pages_.push_back(std::move(page));
  });
  if (added != S_OK) return added;
  // Without tabs the page is only stored, and Widget builds its list later. The tab has to exist
  // before SwitchTo can bring it to the front.
  if (tabs_) MakePageWidget(moduleIndex);
  if (moduleIndex == 0) SwitchTo(0);
  return S_OK;
}

HRESULT CNavigationCtrl::LoadStdImageList(const std::shared_ptr<IModuleResources>& resources, std::int32_t resourceId) {
  QImage strip;
  if (!resources || !resources->Bitmap(resourceId, strip) || strip.isNull()) return E_FAIL;
  // Appended, not replaced: a second load adds to the list and the earlier images keep their
  // numbers. Rows already drawn take up new images at their next refill.
  for (QImage& image : CutStrip(strip)) imageLists_[0].push_back(image);
  return S_OK;
}

HRESULT CNavigationCtrl::LoadUserImageList(const std::shared_ptr<IModuleResources>& resources, std::int32_t resourceId,
                                           std::int32_t& imageListId) {
  imageListId = -1;
  QImage strip;
  if (!resources || !resources->Bitmap(resourceId, strip) || strip.isNull()) return E_FAIL;
  imageLists_.push_back(CutStrip(strip));
  // The id is the new list's place in the vector; as 0 is the standard list, the first user list
  // gets 1. On failure the id stays -1, which AddModule refuses.
  imageListId = ImageListCount() - 1;
  return S_OK;
}

HRESULT CNavigationCtrl::LoadUserImageListFromFile(const std::string& path, std::int32_t& imageListId) {
  imageListId = -1;
  const QImage strip = ReadImageFile(path);
  if (strip.isNull()) return S_FALSE;
  imageLists_.push_back(CutStrip(strip));
  imageListId = ImageListCount() - 1;
  return S_OK;
}

void CNavigationCtrl::SwitchTo(std::int32_t module) {
  if (module == current_) return;
  previous_ = current_;
  // Set before the tab changes: the currentChanged handler then finds its index equal to current_
  // and sends nothing, so a switch made by the host is not reported back to it.
  current_ = module;
  if (tabs_) tabs_->setCurrentIndex(module);
}

HRESULT CNavigationCtrl::SetActiveModule(std::int32_t module) {
  if (module < 0 || module >= PageCount()) return S_FALSE;
  SwitchTo(module);
  return S_OK;
}

HRESULT CNavigationCtrl::GetActiveModule(std::int32_t& module) const {
  // With no pages the caller's value is left untouched, and the result is still S_OK.
  if (!pages_.empty()) module = current_;
  return S_OK;
}

HRESULT CNavigationCtrl::AddRootMenu(std::int32_t module, const std::string& id, const std::string& label,
                                     std::int32_t icon, std::int32_t type, std::int32_t& item) {
  if (module < 0 || module >= PageCount()) return S_FALSE;
  // Parent -1 makes the item a root.
  item = Page(module).AddItem(id, label, icon, type, itemsShown_, -1);
  return S_OK;
}

HRESULT CNavigationCtrl::InsertTreeItem(std::int32_t module, std::int32_t parent, const std::string& id,
                                        const std::string& label, std::int32_t icon, std::int32_t type,
                                        std::int32_t& item) {
  // The parent is checked here because AddItem would turn an unknown one into a root instead of
  // refusing it.
  if (!Has(module, parent)) return S_FALSE;
  item = Page(module).AddItem(id, label, icon, type, itemsShown_, parent);
  return S_OK;
}

HRESULT CNavigationCtrl::UpdateMenu(std::int32_t module, std::int32_t item, const Variant& menu) {
  if (!Has(module, item)) return S_FALSE;
  Page(module).ApplyMenu(item, menu);
  if (!commandWindow_) return S_OK;
  // Stored before the message goes out, so that GetLastMenu already returns this menu to a host
  // that asks for it while handling WM_ITEMGOTMENU. Without a command window the stored menu does
  // not change.
  lastMenu_ = menu;
  Send(WM_ITEMGOTMENU, module, item);
  return S_OK;
}

HRESULT CNavigationCtrl::GetLastMenu(Variant& menu) const {
  menu = lastMenu_;
  return S_OK;
}

HRESULT CNavigationCtrl::UpdateVariable(std::int32_t module, std::int32_t item, const std::string& value) {
  if (!Has(module, item)) return S_FALSE;
  // Columns are 0 for the label, 1 for the value and 2 for the unit.
  Page(module).SetItemText(item, 1, value);
  return S_OK;
}

HRESULT CNavigationCtrl::UpdateVariableUnit(std::int32_t module, std::int32_t item, const std::string& unit) {
  if (!Has(module, item)) return S_FALSE;
  Page(module).SetItemText(item, 2, unit);
  return S_OK;
}

HRESULT CNavigationCtrl::UpdateLabel(std::int32_t module, std::int32_t item, const std::string& label) {
  if (!Has(module, item)) return S_FALSE;
  Page(module).SetItemText(item, 0, label);
  return S_OK;
}

HRESULT CNavigationCtrl::UpdateValidity(std::int32_t module, std::int32_t item, std::int32_t valid) {
  if (!Has(module, item)) return S_FALSE;
  Page(module).SetValidity(item, valid != 0);
  return S_OK;
}

HRESULT CNavigationCtrl::UpdateDisplayValidity(std::int32_t module, std::int32_t item, std::int32_t valid) {
  if (!Has(module, item)) return S_FALSE;
  // A handler that looks at the page during this message still finds the rows as they were before
  // the change.
  if (commandWindow_) Send(valid ? WM_DISPLAYVALIDITYSET : WM_DISPLAYVALIDITYRESET, module, item);
  Page(module).SetDisplayValidity(item, valid != 0);
  return S_OK;
}

HRESULT CNavigationCtrl::UpdateIcon(std::int32_t module, std::int32_t item, std::int32_t icon) {
  if (!Has(module, item)) return S_FALSE;
  Page(module).SetIcon(item, icon);
  return S_OK;
}

HRESULT CNavigationCtrl::UpdateMenuVisibilty(std::int32_t module, std::int32_t item, std::int32_t visible) {
  if (!Has(module, item)) return S_FALSE;
  Page(module).SetVisibility(item, visible != 0);
  return S_OK;
}

HRESULT CNavigationCtrl::SetConditionalLabels(std::int32_t module, std::int32_t item, const Variant& labels) {
  if (!Has(module, item)) return S_FALSE;
  Page(module).SetConditionalLabels(item, labels);
  return S_OK;
}

HRESULT CNavigationCtrl::UpdateLabelRef(std::int32_t module, std::int32_t item, const Variant& labelRef) {
  if (!Has(module, item)) return S_FALSE;
  // Picks from the table that SetConditionalLabels stored; a reference that is not in it leaves
  // the label alone.
  Page(module).ApplyLabelRef(item, labelRef);
  return S_OK;
}

HRESULT CNavigationCtrl::SelectTreeItem(std::int32_t module, std::int32_t item, bool forward) {
  if (!Has(module, item)) return S_FALSE;
  SwitchTo(module);
  Page(module).Select(item, forward);
  return S_OK;
}

HRESULT CNavigationCtrl::ExpandRoot(std::int32_t module) {
  if (module < 0 || module >= PageCount()) return S_FALSE;
  // Without a command window the roots are not opened either, as AnnounceRoots does both the
  // announcing and the opening.
  if (!commandWindow_) return S_OK;
  Page(module).AnnounceRoots([&](std::int32_t item) { Send(WM_ITEMEXPANDED, module, item); });
  return S_OK;
}

HRESULT CNavigationCtrl::OnLanguageIDChangeModuleItem(std::int32_t module, const std::string& label,
                                                      const std::string& language) {
  // An unknown module is E_FAIL here, where SetActiveModule and ExpandRoot answer S_FALSE.
  if (module < 0 || module >= PageCount()) return E_FAIL;
  PageEntry& page = pages_[static_cast<std::size_t>(module)];
  page.tree->SetLanguage(language);
  page.tabText = label;
  ReadHeaders(page.columns);
  if (tabs_) {
    tabs_->setTabText(module, QString::fromStdString(label));
    // The list is built again because its header texts are set only while it is being built.
    MakePageWidget(module);
  }
  return S_OK;
}

HRESULT CNavigationCtrl::ExpandTreePath(const std::string& treePath) {
  const std::size_t slash = treePath.find('/');
  // A path without a slash, or with nothing before it, is ignored with S_OK, and so is an unknown
  // module id. "mod/a/b|Jump=true" splits into the module "mod" and the tree path "a/b|Jump=true".
  if (slash == std::string::npos || slash == 0) return S_OK;
  const std::string moduleId = treePath.substr(0, slash);
  for (std::int32_t module = 0; module < PageCount(); ++module) {
    if (Page(module).ModuleId() != moduleId) continue;
    SwitchTo(module);
    Page(module).RunTreePath(treePath.substr(slash + 1));
    return S_OK;
  }
  return S_OK;
}

// Callers test commandWindow_ before they come here.
void CNavigationCtrl::Send(std::uint32_t message, std::int32_t module, std::int32_t item) {
  SendWindowMessage(commandWindow_, {message, module, item, {}});
}

// A page's report for the host: a selection as it is; an expansion or collapse as the item's
// children, each followed by the children of those that are expanded, depth first.
void CNavigationCtrl::Relay(std::int32_t module, CTreeListCtrl::Report report, std::int32_t item) {
  if (!commandWindow_) return;
  if (report == CTreeListCtrl::Report::Selected) return Send(WM_SELCHANGED, module, item);
  RelayChildren(module, report == CTreeListCtrl::Report::Expanded ? WM_ITEMEXPANDED : WM_ITEMCOLLAPSED, item);
}

void CNavigationCtrl::RelayChildren(std::int32_t module, std::uint32_t message, std::int32_t item) {
  // The item itself is not sent. With the children A (expanded, holding A1) and B, the messages
  // name A, A1, B. Rows play no part, only the children and their collapsed flags, so the walk
  // also works during a collapse, when the item's own flag is already set.
  for (const std::int32_t child : Page(module).Item(item).children) {
    Send(message, module, child);
    if (!Page(module).Item(child).collapsed) RelayChildren(module, message, child);
  }
}

QTreeWidget* CNavigationCtrl::PageWidget(std::int32_t module) const {
  // Null before the widget exists, and also for an index that has no tab.
  return tabs_ ? qobject_cast<QTreeWidget*>(tabs_->widget(module)) : nullptr;
}

// The label of a row whose text the list's width cuts.
std::string CNavigationCtrl::RowToolTip(std::int32_t module, std::int32_t row) const {
  QTreeWidget* list = PageWidget(module);
  QTreeWidgetItem* item = list ? list->topLevelItem(row) : nullptr;
  if (!item) return {};
  const std::int32_t handle = item->data(0, Qt::UserRole).toInt();
  const CTreeListCtrl& tree = *pages_[static_cast<std::size_t>(module)].tree;
  // The icon is 32 wide, for box and item icon together. Level 1 with a margin of 3, unscrolled:
  // 19 + 32 + 6 = 57.
  const int labelLeft = StateBoxLeft(*list, *item) + list->iconSize().width() + 2 * CellMargin(*list);
  // Measured in the row's own font, since a bold label is wider than a plain one.
  const int textWidth = QFontMetrics(item->font(0)).horizontalAdvance(item->text(0));
  return TreeLabelToolTip(list->viewport()->width(), labelLeft, textWidth, tree.Item(handle).texts[0]);
}

QWidget* CNavigationCtrl::Widget() {
  if (!tabs_) {
    tabs_ = new QTabWidget;
    tabs_->setObjectName("NavigationCtrl");
    tabs_->setTabPosition(QTabWidget::South);
    for (std::int32_t module = 0; module < PageCount(); ++module) MakePageWidget(module);
    // Done before the handler is connected, so building the tabs sends the host no message.
    if (current_ >= 0) tabs_->setCurrentIndex(current_);
    // A tab the user chose: its page comes to the front and the host hears of it, as the page
    // reports no selection of its own.
    QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this](int index) {
      // -1 means that no tab is left; an index equal to current_ means that SwitchTo started the
      // change.
      if (index < 0 || index == current_) return;
      SwitchTo(index);
      if (commandWindow_) Send(WM_MODULETABCHANGED, index, -1);
    });
  }
  return tabs_;
}

// The page's rows as a flat list: indent per level, a state image and the item's icon.
QTreeWidget* CNavigationCtrl::MakePageWidget(std::int32_t module) {
  PageEntry& page = pages_[static_cast<std::size_t>(module)];
  auto* list = new QTreeWidget;
  // All rows are top-level items, so Qt's own branches and indentation are off; IndentDelegate
  // shows the depth.
  list->setRootIsDecorated(false);
  list->setIndentation(0);
  list->setItemDelegate(new IndentDelegate(list));
  list->setIconSize(QSize(2 * kImageSize, kImageSize));
  const int columns = page.columns.valueUnitShown ? 3 : 1;
  list->setColumnCount(columns);
  QStringList headers;
  for (int column = 0; column < columns; ++column) headers << QString::fromStdString(page.columns.headers[column]);
  list->setHeaderLabels(headers);
  list->header()->resizeSection(0, page.columns.labelWidth);
  if (columns == 3) {
    list->header()->resizeSection(1, page.columns.valueWidth);
    list->header()->resizeSection(2, page.columns.unitWidth);
  }
  // Rebuilds every row from the tree. It captures the module number and looks up page and images
  // on each run, because both vectors may have moved their entries since.
  const auto fill = [this, list, module, columns] {
    CTreeListCtrl& tree = Page(module);
    const auto& images = imageLists_[static_cast<std::size_t>(pages_[static_cast<std::size_t>(module)].imageList)];
    list->clear();
    for (const std::int32_t handle : tree.Rows()) {
      const CTreeListItem& record = tree.Item(handle);
      auto* row = new QTreeWidgetItem(list);
      // The handle is the link back: clicks, double clicks and tool tips read it to find the
      // tree's record.
      row->setData(0, Qt::UserRole, handle);
      row->setData(0, kLevelRole, record.level);
      // One pixmap carries both pictures, the state image at 0 and the item's icon at 16, as a
      // cell has room for a single icon.
      QPixmap icon(2 * kImageSize, kImageSize);
      icon.fill(Qt::transparent);
      QPainter painter(&icon);
      painter.drawPixmap(0, 0, StateImage(tree.StateImage(handle)));
      // The low byte chooses the image and higher bits style the text: 0x1103 is image 3, bold, in
      // red. A number beyond the list leaves the place blank.
      const auto index = static_cast<std::size_t>(record.icon & 0xFF);
      if (index < images.size()) painter.drawImage(kImageSize, 0, images[index]);
      // Painting has to end before the pixmap is handed to the icon.
      painter.end();
      row->setIcon(0, QIcon(icon));
      row->setText(0, QString::fromStdString(record.texts[0]));
      for (int column = 1; column < columns; ++column)
        row->setText(column, QString::fromStdString(record.texts[column]));
      QFont font = row->font(0);
      font.setBold(record.icon & 0x100);
      row->setFont(0, font);
      if (const auto colour = TextColour(record.icon))
        for (int column = 0; column < columns; ++column) row->setForeground(column, *colour);
      // Clearing the list dropped Qt's selection, so it is restored from the tree, which holds the
      // real one.
      if (handle == tree.Selected()) row->setSelected(true);
    }
  };
  // Takes the place of the function bound to the page's former list, which is deleted further
  // down.
  Page(module).SetChanged(fill);
  fill();
  // The wait cursor over the list while a branch fills or empties.
  Page(module).SetBusyIndicator([viewport = QPointer<QWidget>(list->viewport())](bool busy) {
    if (!viewport) return;
    if (busy) viewport->setCursor(Qt::WaitCursor);
    else viewport->unsetCursor();
  });
  QObject::connect(list, &QTreeWidget::itemDoubleClicked, list,
                   [this, module](QTreeWidgetItem* row) { Page(module).Toggle(row->data(0, Qt::UserRole).toInt()); });
  list->viewport()->installEventFilter(new ViewportFilter(list, [this, list, module](QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
      // A click on the plus or minus box toggles the item.
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      QTreeWidgetItem* row = list->itemAt(at);
      const int box = row ? StateBoxLeft(*list, *row) : 0;
      // The box is half open: starting at 19 it takes clicks from 19 to 34. The handle is read
      // before Toggle runs, since the refill deletes the row. False is returned either way, so Qt
      // still handles the press.
      if (row && at.x() >= box && at.x() < box + kImageSize) Page(module).Toggle(row->data(0, Qt::UserRole).toInt());
      return false;
    }
    if (event->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(event);
      QTreeWidgetItem* row = list->itemAt(help->pos());
      const std::string tip = row ? RowToolTip(module, list->indexOfTopLevelItem(row)) : std::string();
      if (tip.empty()) QToolTip::hideText();
      else QToolTip::showText(help->globalPos(), QString::fromStdString(tip), list->viewport());
      // Handled even when there is no tip, so the viewport does not bring up one of its own.
      return true;
    }
    return false;
  }));
  QObject::connect(list, &QTreeWidget::itemClicked, list, [this, module](QTreeWidgetItem* row) {
    Page(module).Select(row->data(0, Qt::UserRole).toInt(), false);
  });
  const std::pair<Qt::Key, CTreeListCtrl::Key> keys[] = {
      {Qt::Key_Return, CTreeListCtrl::Key::Enter},  {Qt::Key_Plus, CTreeListCtrl::Key::Add},
      {Qt::Key_Asterisk, CTreeListCtrl::Key::Star}, {Qt::Key_Minus, CTreeListCtrl::Key::Subtract},
      {Qt::Key_Left, CTreeListCtrl::Key::Left},     {Qt::Key_Right, CTreeListCtrl::Key::Right}};
  for (const auto& [qtKey, key] : keys) {
    // Active only while the list itself has the focus. The shortcut takes the key first, so the
    // arrows do not reach QTreeWidget's own key handling.
    auto* shortcut = new QShortcut(QKeySequence(qtKey), list, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(shortcut, &QShortcut::activated, list, [this, module, key = key] { Page(module).OnKey(key); });
  }
  // A page made anew keeps the current module's tab in front.
  const QSignalBlocker quiet(tabs_.data());
  // An index below the count means the page already has a tab. removeTab does not delete the
  // widget, hence the delete; a new page is inserted at the end.
  if (module < tabs_->count()) {
    QWidget* old = tabs_->widget(module);
    tabs_->removeTab(module);
    delete old;
  }
  tabs_->insertTab(module, list, QIcon(QPixmap::fromImage(page.tabIcon)), QString::fromStdString(page.tabText));
  // While Widget is still adding pages, the current module's tab may not exist yet, hence the
  // upper bound.
  if (current_ >= 0 && current_ < tabs_->count()) tabs_->setCurrentIndex(current_);
  return list;
}

}  // namespace qv::display
