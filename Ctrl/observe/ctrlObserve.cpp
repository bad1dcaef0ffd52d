/*
 * Shows the variables of a menu as a scrolling stack of bars. RefreshAllData fetches the menu and
 * FillBars matches the rows to it; afterwards ShowObject passes single new values to the row of
 * that name. bars_ is the common list that layout, configuration, the observed data set and the
 * completeness check walk, while the bar widgets are children of content_. lockUpdate_ makes
 * ShowObject drop values during a refresh or while the configuration dialog is open. SetStartMenu
 * has to come before RefreshAllData, which uses its menu name and language.
 */
#include "Ctrl/observe/ctrlObserve.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

#include "Ctrl/bar/BarGraph.h"
#include "Ctrl/observe/BarConfiguration.h"
#include "Ctrl/observe/BarHolder.h"
#include "Ctrl/observe/ConfigDialog.h"
#include "Ctrl/common/ContainerAccess.h"
#include "Ctrl/common/ProgressTitle.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDKernel2.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/gui/IDDDTMGUIManager.h"
#include "interfaces/gui/IGuiContainer.h"
#include "interfaces/gui/IGuiManager.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

QV_REGISTER_CLASS(qv::ctrlObserve::kProgId, "{9C4E2B17-5A3D-4F81-B6E0-2D7A9C1F4E52}", qv::ctrlObserve)

namespace qv {
namespace {

// Types that get a bar when they appear in the menu later: numbers and times.
bool IsNumericType(std::int32_t code) { return (code >= 0 && code <= 3) || (code >= 11 && code <= 15); }

DDVariablePtr EntryVariable(const std::shared_ptr<DDMenuItem>& item) {
  return item->Object() ? item->Object()->MakeVariable() : nullptr;
}

constexpr int kConfigButtonSize = 20;

// The configuration button's picture: three bars of different lengths with a pen.
QIcon ConfigPicture() {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  const QColor colors[] = {QColor(0xFF, 0, 0), QColor(0, 0xA0, 0), QColor(0, 0, 0xFF)};
  // Widths 5, 8 and 11 at y 2, 6 and 10: each bar is 3 pixels high, which leaves one pixel free
  // between them.
  for (int i = 0; i < 3; ++i) painter.fillRect(1, 2 + 4 * i, 5 + 3 * i, 3, colors[i]);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
  painter.drawLine(QPointF(9, 14), QPointF(15, 3));
  return QIcon(picture);
}

// Lays the view out again when it is resized or its bars ask for other heights.
class LayoutTrigger : public QObject {
public:
  LayoutTrigger(QObject* parent, std::function<void()> layOut) : QObject(parent), layOut_(std::move(layOut)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) layOut_();
    return false;
  }

private:
  std::function<void()> layOut_;
};

}  // namespace

ctrlObserve::ctrlObserve()
    : GuiCtrlProperties("ctrlObserve", {.enabled = Rule::Fixed,
                                        .online = Rule::Fixed,
                                        .actionType = Rule::Fixed,
                                        .synchronousMode = Rule::Fixed,
                                        .enabledAtStart = false}) {}

ctrlObserve::~ctrlObserve() {
  if (!window_) return;
  // The wheel hook is taken off while the window still exists. Deleting the window also deletes
  // its child widgets: content, bars, button and scroll bar.
  MouseWheelHook::Remove(window_);
  delete window_.data();
}

bool ctrlObserve::QueryClose() {
  if (window_) MouseWheelHook::Remove(window_);
  return false;
}

int RowScrollMaximum(int contentHeight, int innerHeight, int rowHeight) {
  // Counts the row steps that bring the end into view; max keeps the divisor at 1 or more. Content
  // 205, window 100 and row 40 give 105 / 40 + 0.5 = 3.125, so 3 steps.
  const double rows = static_cast<double>(contentHeight - innerHeight) / std::max(rowHeight, 1) + 0.5;
  return static_cast<int>(std::nearbyint(rows));  // halves to even
}

// The bars stacked from the top, scrolled a bar's height per step; at the end the last bar sits
// on the bottom edge.
void ctrlObserve::UpdateView() {
  // Setting the scroll bar's value or range, or the content's geometry, can lead back here through
  // valueChanged and the resize filter; the flag ends such nested calls at once.
  if (!window_ || layingOut_) return;
  layingOut_ = true;
  const bool hasBars = !bars_.empty();
  btConfig_->setVisible(hasBars);
  btConfig_->setEnabled(hasBars);
  content_->setVisible(hasBars);
  bool scrolls = false;
  if (hasBars) {
    const int inner = window_->height();
    // One pixel is kept between the bars and the button column. If the bars need more than the
    // window offers, their minimum width wins and the column moves right with it.
    const int width = std::max(window_->width() - kConfigButtonSize - 1, content_->minimumSizeHint().width());
    // The row height H is the tallest bar's; the content height C counts a pixel after each bar.
    int rowHeight = 1;
    for (const BarHolder* bar : bars_)
      if (!bar->isHidden()) rowHeight = std::max(rowHeight, bar->sizeHint().height());
    // The layout puts one pixel between rows, and the 1 stands for the pixel after the last: three
    // rows of 40 give 122 + 1 = 123.
    const int contentHeight = content_->sizeHint().height() + 1;
    const int right = kConfigButtonSize + width + 1;
    btConfig_->move(right - kConfigButtonSize, 0);
    btConfig_->raise();
    scrolls = inner < contentHeight;
    if (!scrolls) {
      vScroll_->setValue(0);
    } else {
      vScroll_->setRange(0, RowScrollMaximum(contentHeight, inner, rowHeight));
      const int top = kConfigButtonSize + 1;
      vScroll_->setGeometry(right - kConfigButtonSize, top, kConfigButtonSize, std::max(inner - top, 0));
    }
    int offset = -rowHeight * vScroll_->value();
    // With content 205, window 100 and row 40, step 3 gives -120 and would end the content at 85,
    // above the bottom edge; the offset becomes 100 - 205 = -105 instead.
    if (offset < 0 && inner > offset + contentHeight) offset = inner - contentHeight;
    content_->setGeometry(0, offset, width, contentHeight - 1);
  }
  // Shown or hidden only on a change: each change asks the view for another layout.
  vScroll_->setVisible(scrolls);
  layingOut_ = false;
}

void ctrlObserve::Configure() {
  // The dialog can process events while it is open, and ShowObject could otherwise change the rows
  // being edited.
  lockUpdate_ = true;
  BarConfiguration configuration;
  configuration.Update(bars_);
  {
    ConfigDialog dialog(configuration, languageId_, window_);
    dialog.save = [this](const BarConfiguration& edits) {
      edits.Save(bars_);
      UpdateView();
    };
    if (runConfigDialog_) {
      runConfigDialog_(dialog);
    } else {
      dialog.exec();
    }
  }
  lockUpdate_ = false;
  // Raised whichever way the dialog was closed: Apply may have changed a bar's visibility before a
  // Cancel, and visibility decides what CollectObservedData adds.
  if (const auto model = Model()) {
    TryStep([&] {
      if (const auto manager = std::dynamic_pointer_cast<IGuiManager>(model->DDGUI()))
        manager->ObservedDataChangeEvent();
    });
  }
}

void ctrlObserve::HandleMouseWheel(int delta) {
  if (vScroll_) MouseWheelHook::ScrollOneStep(*vScroll_, delta);
}

QWidget* ctrlObserve::Widget() {
  if (!window_) {
    window_ = new QWidget;
    window_->setObjectName("ctrlObserve");
    content_ = new QWidget(window_);
    rows_ = new QVBoxLayout(content_);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(1);
    rows_->setSizeConstraint(QLayout::SetNoConstraint);
    MouseWheelHook::Install(window_, this);
    // The configuration button at the top right, the scroll bar below it.
    btConfig_ = new QToolButton(window_);
    btConfig_->setObjectName("btConfig");
    btConfig_->setFixedSize(kConfigButtonSize, kConfigButtonSize);
    btConfig_->setIcon(ConfigPicture());
    btConfig_->setToolTip("Configure variables");
    QObject::connect(btConfig_, &QToolButton::clicked, window_, [this] { Configure(); });
    vScroll_ = new QScrollBar(Qt::Vertical, window_);
    vScroll_->setObjectName("VScroll");
    vScroll_->setSingleStep(1);
    vScroll_->setPageStep(1);
    vScroll_->hide();
    QObject::connect(vScroll_, &QScrollBar::valueChanged, window_, [this] { UpdateView(); });
    auto* trigger = new LayoutTrigger(window_, [this] { UpdateView(); });
    window_->installEventFilter(trigger);
    content_->installEventFilter(trigger);
    UpdateView();
  }
  return window_;
}

IDDComponentsPtr ctrlObserve::Model() { return ContainerComponentModel(container_); }

void ctrlObserve::SetStartMenu(const std::string& vNewValue) {
  startMenuName_ = vNewValue;
  // The language is read here and kept for the bars and the dialog, so container_ has to be set by
  // then.
  languageId_ = ContainerLanguage(container_);
}

BarHolder* ctrlObserve::Bar(const std::string& index) const {
  const auto found = std::find_if(bars_.begin(), bars_.end(), [&](BarHolder* b) { return b->Index() == index; });
  return found == bars_.end() ? nullptr : *found;
}

QColor ctrlObserve::ColorOf(std::size_t n) {
  static const QColor colors[] = {QColor(0, 0, 255),   QColor(255, 0, 0),   QColor(0, 255, 0),
                                  QColor(255, 0, 255), QColor(255, 255, 0), QColor(0, 255, 255)};
  // The colours repeat after six. AddBar passes the list size after adding, so the first bar gets
  // index 1, red, and the sixth gets 6 % 6 = 0, blue.
  return colors[n % 6];
}

bool ctrlObserve::AddBar(const std::string& name) {
  if (Bar(name)) return false;  // a second row of that name cannot be created
  // Makes sure that rows_ exists. The bar is created without a parent; adding it to the layout
  // puts it under content_.
  Widget();
  auto* bar = new BarHolder(name);
  rows_->addWidget(bar);
  bars_.push_back(bar);
  bar->Graph().SetBarColor(ColorOf(bars_.size()));
  return true;
}

void ctrlObserve::RemoveBar(BarHolder* bar) {
  // The row leaves the list first, so that no later walk over bars_ meets a deleted widget.
  std::erase(bars_, bar);
  delete bar;
}

void ctrlObserve::FillBars(const DDMenuPtr& menu) {
  const auto items = menu && menu->Items() ? menu->Items()->Items() : std::vector<std::shared_ptr<DDMenuItem>>{};
  // The first fill takes the menu's variables whatever their type, even an entry that yields no
  // variable object. Later fills add only new names with a numeric type, leave existing rows as
  // they are, and drop rows whose name is no longer in the menu.
  const bool first = bars_.empty();
  for (const auto& item : items) {
    const auto definition = item->Definition();
    if (!definition || definition->Kind() != DDItemKind::Variable) continue;
    const auto variable = EntryVariable(item);
    if (!first && (Bar(definition->Name()) || !variable || !IsNumericType(variable->TypeInfo()->TypeCode()))) continue;
    if (AddBar(definition->Name()) && variable) Bar(definition->Name())->RefreshVariable(variable, languageId_);
  }
  if (first) return;
  // Walks a copy, because RemoveBar erases from bars_.
  for (auto* bar : std::vector<BarHolder*>(bars_)) {
    const bool listed = std::any_of(items.begin(), items.end(), [&](const auto& item) {
      return item->Definition() && item->Definition()->Name() == bar->Index();
    });
    if (!listed) RemoveBar(bar);
  }
}

void ctrlObserve::RefreshAllData() {
  lockUpdate_ = true;
  const auto model = Model();
  if (!model) {
    lockUpdate_ = false;
    return;
  }
  ShowProgressTitle(model, "Start ...");
  TryStep([&] {
    const auto definition = DDDefinition::Create(startMenuName_, DDItemKind::Menu);
    const auto facade = model->DDKernelExtension();
    // The asynchronous start is used where the kernel object offers IDDKernel2, the plain one
    // otherwise.
    const auto async = std::dynamic_pointer_cast<IDDKernel2>(facade);
    FillBars(async ? async->AsyncStartMenu(definition) : facade->StartMenu(definition));
  });
  TryStep([&] {
    if (const auto manager = std::dynamic_pointer_cast<IGuiManager>(model->DDGUI())) manager->ObservedDataChangeEvent();
  });
  ShowProgressTitle(model, nullptr);
  UpdateView();
  // ViewComplete stays false until this first pass has finished.
  refreshed_ = true;
  lockUpdate_ = false;
}

void ctrlObserve::CollectObservedData(const DDDataSetPtr& ObsData) {
  for (auto* bar : bars_) {
    const auto& variable = bar->CurrentVariable();
    if (bar->BarVisible() && variable && variable->Validity()) ObsData->Add(variable->Definition());
  }
}

void ctrlObserve::ShowObject(const DDObjectPtr& Obj) {
  if (lockUpdate_ || !Obj) return;
  const auto definition = Obj->ObjectDefinition();
  if (!definition || definition->Kind() != DDItemKind::Variable) return;
  const auto variable = Obj->MakeVariable();
  if (!variable) return;
  // Noted before the availability test below, so that a failed read without a value still counts;
  // a later read without an error takes the name out again.
  if (variable->ErrorCode() != 0) {
    failedReads_.insert(definition->Name());
  } else {
    failedReads_.erase(definition->Name());
  }
  if (!variable->Available() || variable->ToBeWritten()) return;
  if (auto* bar = Bar(definition->Name())) bar->RefreshVariable(variable, languageId_);
  UpdateView();
}

bool ctrlObserve::ViewComplete() {
  // A bar waits for its value, unless its read failed.
  return refreshed_ && std::all_of(bars_.begin(), bars_.end(), [this](BarHolder* bar) {
           // Rows that are not shown do not hold the view up. A shown row without a variable does,
           // until one arrives.
           const auto& variable = bar->CurrentVariable();
           return !bar->Shown() ||
                  (variable && (variable->Available() || failedReads_.contains(variable->Definition()->Name())));
         });
}

}  // namespace qv
