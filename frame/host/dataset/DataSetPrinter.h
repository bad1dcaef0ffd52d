#pragma once
// Prints a DTM's offline data set as a user reads it: one line a variable (label, name, value with
// its unit, state), under the heading of the device's upload menu and, indented, its sub-menus'. It reaches the data
// set through the DTM's model provider, as the DTM's own views do, and reads nothing from a device.

#include <iosfwd>
#include <memory>
#include <set>
#include <string>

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
  void PrintMenu(const DDDefinitionPtr& menu, int depth);
  void PrintVariable(const DDDefinitionPtr& definition, int depth);
  std::string InLanguage(const std::string& text) const;

  IDDComponentsPtr model_;
  IKernelInformationPtr information_;
  IDDKernelPtr kernel_;
  IDDDisplayTextPtr texts_;
  std::ostream& out_;
  std::string language_;
  std::set<std::string> visited_;
  int printed_ = 0;
};

}  // namespace qv
