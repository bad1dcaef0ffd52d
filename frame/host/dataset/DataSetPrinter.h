#pragma once
// Prints a DTM's offline data set as a user reads it: one line a variable (label, name, value with
// its unit or "(no value)", state) in columns as wide as their widest entry, under the heading of the device's upload
// menu and, indented, its sub-menus'. It reaches the data set through the DTM's model provider, as the DTM's own views
// do, and reads nothing from a device.

#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "interfaces/InterfacesFwd.h"
#include "interfaces/FieldTypesFwd.h"

namespace qv {

class DataSetPrinter {
public:
  // The DTM's texts in the language ("en", "de", "fr").
  DataSetPrinter(const IFdtModelProviderPtr& provider, std::ostream& out, std::string language = "en");

  // Prints the menu the DTM uploads (its standard menu entry 1); false when the model has none.
  bool PrintUploadMenu();
  // The number of variables printed.
  int Printed() const noexcept { return printed_; }

private:
  // A heading (no name) or a variable's row, printed once every row is known, so that the columns
  // are as wide as their widest entry.
  struct Line {
    int depth = 0;
    std::string label;
    std::string name;
    std::string value;
    std::string state;
  };

  void PrintMenu(const DDDefinitionPtr& menu, int depth);
  void PrintVariable(const DDDefinitionPtr& definition, int depth);
  void PrintLines() const;
  std::string InLanguage(const std::string& text) const;

  IDDComponentsPtr model_;
  IKernelInformationPtr information_;
  IDDKernelPtr kernel_;
  IDDDisplayTextPtr texts_;
  std::ostream& out_;
  std::string language_;
  std::set<std::string> visited_;
  std::vector<Line> lines_;
  int printed_ = 0;
};

}  // namespace qv
