/*
 * Builds one observed row around a BarGraph and feeds it from a variable. RefreshVariable passes
 * label, value and unit to the graph and keeps the help text here; LayOut then shows or hides the
 * row from the user's setting and the variable's validity.
 */
#include "Ctrl/observe/BarHolder.h"

#include <QVBoxLayout>

#include "Ctrl/bar/BarGraph.h"
#include "Ctrl/bar/HostedControl.h"
#include "Ctrl/common/StdCodeCtlCompat.h"
#include "Ctrl/common/RangeCalc.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDVariable.h"

QV_REGISTER_CLASS("DtmCoreCtrl.ctrlBarHolder", "{2A7C5E13-9B4D-4F60-8C21-D3E5F7A9B103}",
                  qv::HostedControl<qv::BarHolder>)

namespace qv {

BarHolder::BarHolder(const std::string& index, QWidget* parent) : QWidget(parent), index_(index) {
  setObjectName(QString::fromStdString(index));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  graph_ = new BarGraph(this);
  layout->addWidget(graph_);
  graph_->SetIndicatorsVisible(true);
}

std::string BarHolder::Caption() const { return graph_->Label(); }

void BarHolder::SetBarVisible(bool value) {
  if (value == barVisible_) return;
  barVisible_ = value;
  LayOut();
}

// A row that has no variable yet counts as shown; validity matters once one is set.
bool BarHolder::Shown() const { return barVisible_ && (!variable_ || variable_->Validity()); }

void BarHolder::LayOut() { setVisible(Shown()); }

void BarHolder::RefreshVariable(const DDVariablePtr& variable, const std::string& languageId) {
  if (!variable) return;
  // Limits edited after this first setup survive later refreshes, because the flag stops the
  // default range from being set again.
  if (variable->Available() && !rangeInitialised_) {
    const auto range = RangeCalc::CalcDefaultRange(variable);
    graph_->SetRange(range.scaleMin, range.scaleMax);
    rangeInitialised_ = true;
  }
  variable_ = variable;
  const auto text = [&](const std::string& t) { return StdCodeCtlCompat::LangText(t, languageId); };
  graph_->SetLabel(text(variable->Label()));
  // An empty or null value has no number to draw, so the graph keeps its previous reading.
  if (!variable->Value().IsEmpty() && !variable->Value().IsNull()) graph_->SetValue(variable->Value().ToDouble());
  graph_->SetUnit(text(!variable->Unit().empty() ? variable->Unit() : variable->ConstantUnit()));
  help_ = text(variable->Help());
  LayOut();
}

}  // namespace qv
