/*
 * Shows one parameter in four grid columns (label, editor, unit, state) and carries edits back to
 * the item's editor model. MakeEditor picks the Qt widget for the value kind and connects its
 * signals; Update replaces that widget when the kind changes, fills the other columns and lets
 * ShowValue fill the editor. ShowValue blocks signals, so a value being shown is not taken for
 * user input. Events of the editor widgets pass through eventFilter, which informs the model
 * before ItemEvent does the common part.
 */
#include "controls/displaystack/widgets/ParameterRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/displaystack/DisplayModel.h"
#include "controls/displaystack/widgets/UserInput.h"

namespace qv {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A label caption has its "&" doubled; a plain label shows the text itself.
QString LabelText(const std::string& caption) { return Q(caption).replace("&&", "&"); }

}  // namespace

// The grid is kept by reference for later editor changes, so it must outlive the row.
ParameterRow::ParameterRow(QGridLayout& grid, int row, std::weak_ptr<DisplayModel> display,
                           std::shared_ptr<DisplayItemModel> item)
    : ItemRow(std::move(display), std::move(item)), grid_(grid), row_(row) {
  QWidget* parent = grid.parentWidget();
  label_ = new QLabel(parent);
  label_->setTextFormat(Qt::PlainText);
  unit_ = new QLabel(parent);
  unit_->setTextFormat(Qt::PlainText);
  state_ = new QToolButton(parent);
  state_->setAutoRaise(true);
  // A click on the state icon leaves the focus in the editor.
  state_->setFocusPolicy(Qt::NoFocus);
  grid.addWidget(label_, row, 0);
  grid.addWidget(unit_, row, 2);
  grid.addWidget(state_, row, 3);
  connect(state_, &QToolButton::clicked, this, [this] {
    if (auto d = display_.lock()) d->ClickStateIcon(Index());
  });
  MakeEditor();
  Update();
}

ParameterRow::~ParameterRow() {
  // The row may go while one of its widgets handles an event.
  for (QWidget* w : {static_cast<QWidget*>(label_), static_cast<QWidget*>(editor_), static_cast<QWidget*>(unit_), static_cast<QWidget*>(state_)}) {
    RetireWidget(w);
  }
}

void ParameterRow::MakeEditor() {
  RetireWidget(editor_);
  const auto& editor = item_->Editor();
  editorKind_ = editor->ValueKind();
  QWidget* parent = grid_.parentWidget();
  QWidget* widget = nullptr;
  switch (editorKind_) {
    case vkList: {
      auto* combo = new QComboBox(parent);
      // activated reports only the user's choices, not a current index set by code.
      connect(combo, qOverload<int>(&QComboBox::activated), this, [this](int i) { item_->Editor()->UserChoose(i); });
      widget = combo;
      break;
    }
    case vkDate: {
      auto* date = new QDateEdit(parent);
      date->setDisplayFormat("yyyy-MM-dd");
      date->setCalendarPopup(true);
      connect(date, &QDateEdit::userDateChanged, this,
              [this](QDate d) { item_->Editor()->UserType(d.toString("yyyy-MM-dd").toStdString()); });
      widget = date;
      break;
    }
    case vkBitList: {
      widget = new QWidget(parent);
      auto* column = new QVBoxLayout(widget);
      column->setContentsMargins(0, 0, 0, 0);
      column->setSpacing(0);
      break;
    }
    default: {
      auto* line = new QLineEdit(parent);
      connect(line, &QLineEdit::textEdited, this, [this](const QString& t) { item_->Editor()->UserType(t.toStdString()); });
      widget = line;
      break;
    }
  }
  widget->installEventFilter(this);
  // Inner parts, such as the line edit of a date editor, get events of their own and need the
  // filter too. Bit boxes do not exist yet; ShowValue installs it on them.
  for (QObject* child : widget->children()) child->installEventFilter(this);
  editor_ = widget;
  grid_.addWidget(widget, row_, 1);
}

void ParameterRow::ShowValue() {
  const auto& editor = item_->Editor();
  const QSignalBlocker block(editor_);
  if (auto* line = qobject_cast<QLineEdit*>(editor_)) {
    line->setEchoMode(editor->PasswordMode() ? QLineEdit::Password : QLineEdit::Normal);
    // Zero or less sets no limit of its own; 32767 is the default of QLineEdit.
    line->setMaxLength(editor->MaxLength() > 0 ? editor->MaxLength() : 32767);
    // Setting the same text again would move the cursor to the end while the user types in the
    // middle.
    if (line->text().toStdString() != editor->EditText()) line->setText(Q(editor->EditText()));
    line->setReadOnly(editor->ReadOnly());
    std::int32_t start = 0, length = 0;
    if (editor->TakeSelection(start, length)) {
      // A negative length selects to the end: "12345" with start 2 and length -1 selects 5 - 2 = 3
      // characters, "345".
      line->setSelection(start, length < 0 ? static_cast<int>(line->text().size()) - start : length);
    }
  } else if (auto* combo = qobject_cast<QComboBox*>(editor_)) {
    QStringList texts;
    for (const auto& text : editor->Settings().listTexts) texts << Q(text);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    if (shown != texts) {
      combo->clear();
      combo->addItems(texts);
    }
    // A text that is not in the list gives -1, which leaves the box without a selection.
    combo->setCurrentIndex(combo->findText(Q(editor->EditText())));
    combo->setEnabled(editor->Enabled() && !editor->ReadOnly());
  } else if (auto* date = qobject_cast<QDateEdit*>(editor_)) {
    date->setDate(QDate::fromString(Q(editor->EditText()), "yyyy-MM-dd"));
    date->setReadOnly(editor->ReadOnly());
  } else if (editorKind_ == vkBitList) {
    auto* column = static_cast<QVBoxLayout*>(editor_->layout());
    const auto& texts = editor->Settings().listTexts;
    // The boxes stay while their number does: a toggled box must outlive its own signal.
    if (column->count() != static_cast<int>(texts.size())) {
      while (column->count() > 0) RetireWidget(column->itemAt(0)->widget());
      for (std::size_t i = 0; i < texts.size(); ++i) {
        auto* box = new QCheckBox(editor_);
        const auto bit = static_cast<std::int32_t>(i);
        connect(box, &QCheckBox::toggled, this, [this, bit](bool on) { item_->Editor()->UserSetBit(bit, on); });
        box->installEventFilter(this);
        column->addWidget(box);
      }
    }
    const std::string& bits = editor->EditText();
    for (int i = 0; i < column->count(); ++i) {
      auto* box = static_cast<QCheckBox*>(column->itemAt(i)->widget());
      // The blocker on editor_ covers only the container, not the boxes inside it; without this
      // one, setChecked would come back as UserSetBit.
      const QSignalBlocker blockBox(box);
      box->setText(Q(texts[static_cast<std::size_t>(i)]));
      // Character i belongs to box i and missing characters count as off: "101" with four boxes
      // checks the first and third.
      box->setChecked(static_cast<std::size_t>(i) < bits.size() && bits[static_cast<std::size_t>(i)] == '1');
      box->setEnabled(!editor->ReadOnly());
    }
  }
  QPalette palette = editor_->palette();
  const QColor color = OleColor(editor->ValueForeColor());
  // An invalid color is replaced by the parent's, because the editor's palette still holds the
  // color of an earlier update.
  palette.setColor(QPalette::Text, color.isValid() ? color : editor_->parentWidget()->palette().color(QPalette::Text));
  editor_->setPalette(palette);
}

void ParameterRow::Update() {
  const auto& editor = item_->Editor();
  if (editor->ValueKind() != editorKind_) MakeEditor();
  label_->setText(LabelText(editor->LabelCaption()));
  label_->setToolTip(Q(editor->HelpText()));
  editor_->setToolTip(Q(editor->HelpText()));
  unit_->setText(editor->ShowUnit() ? Q(editor->UnitText()) : QString());
  // The editor's own check result comes first; the shown one counts only while that is crOk.
  state_->setIcon(StateIcon(editor->CheckValue() != crOk ? editor->CheckValue() : editor->ShownCheckValue(),
                            item_->ParamState()));
  state_->setToolTip(Q(editor->Icon2ToolTip()));
  // Before the value: a read-only drop-down list stays disabled.
  editor_->setEnabled(editor->Enabled());
  label_->setEnabled(editor->Enabled());
  ShowValue();
  const bool visible = editor->Visible();
  for (QWidget* w : {static_cast<QWidget*>(label_), editor_.data(), static_cast<QWidget*>(unit_), static_cast<QWidget*>(state_)}) {
    w->setVisible(visible);
  }
}

void ParameterRow::Focus() {
  if (editor_ && !editor_->hasFocus()) editor_->setFocus(Qt::OtherFocusReason);
}

bool ParameterRow::eventFilter(QObject* watched, QEvent* event) {
  auto display = display_.lock();
  if (!display) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // Only reported: ItemEvent returns false for a press, so the widget still handles the click.
      display->ClickParameter(Index());
      break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      // An open drop-down list takes Enter itself.
      auto* combo = qobject_cast<QComboBox*>(editor_);
      // Must be current before ItemEvent forwards the key below. Editors without a drop-down list
      // report false.
      item_->Editor()->SetDropDownOpen(combo && combo->view()->isVisible());
      break;
    }
    default:
      break;
  }
  return ItemEvent(*display, *event) || QObject::eventFilter(watched, event);
}

}  // namespace qv
