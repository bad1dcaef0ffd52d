/*
 * Walks through all widgets below the root, at any depth, and replaces the texts of those whose
 * tag leads to a library string. The root itself is not among them.
 */
#include "Ctrl/common/TaggedTexts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "Ctrl/common/StdCodeCtlCompat.h"

namespace qv {
namespace {

constexpr std::int32_t kTextOffset = 4000;

}  // namespace

void ApplyTaggedTexts(QWidget& root, const std::string& languageId) {
  for (auto* widget : root.findChildren<QWidget*>()) {
    bool number = false;
    // A missing or non-numeric property leaves number false. Tag 12 leads to string 4012.
    const int tag = widget->property("tag").toInt(&number);
    if (!number || tag == 0) continue;
    const std::string text = StdCodeCtlCompat::StandardString(tag + kTextOffset);
    if (text.empty()) continue;
    const QString shown = QString::fromStdString(StdCodeCtlCompat::LangText(text, languageId));
    // A missing style reads as 0 and so means a caption. Widgets that are neither button, label
    // nor group box have no caption set here.
    if (widget->property("style").toInt() == 1) {
      widget->setToolTip(shown);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      button->setText(shown);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      label->setText(shown);
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
      box->setTitle(shown);
    }
  }
}

}  // namespace qv
