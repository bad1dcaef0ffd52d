#pragma once
// "DtmCoreCtrl.ctrlBarHolder": one row of the observe view: a bar graph of one variable, with its
// label, unit and help in the view's language. Its range is set once from the variable's first
// value; a hidden bar, or one whose variable is not valid, takes no space.

#include <QWidget>

#include <string>

#include "interfaces/FieldTypesFwd.h"

namespace qv {

class BarGraph;

class BarHolder : public QWidget {
public:
  explicit BarHolder(const std::string& index = {}, QWidget* parent = nullptr);

  const std::string& Index() const { return index_; }
  const DDVariablePtr& CurrentVariable() const { return variable_; }
  const std::string& Help() const { return help_; }
  std::string Caption() const;
  bool BarVisible() const { return barVisible_; }
  void SetBarVisible(bool value);
  BarGraph& Graph() const { return *graph_; }

  // Shows the variable: range once, label, value, unit and help in that language.
  void RefreshVariable(const DDVariablePtr& variable, const std::string& languageId);
  // Shown unless hidden or its variable is not valid.
  bool Shown() const;

private:
  void LayOut();

  std::string index_;
  DDVariablePtr variable_;
  std::string help_;
  bool barVisible_ = true;
  bool rangeInitialised_ = false;
  BarGraph* graph_ = nullptr;
};

}  // namespace qv
