#pragma once
// clsDocumentation: the FDT documentation document of a DTM function, for printing. The business
// object sets SchemaPath, ModelProvider and ComponentModel and calls GetDocumentation (the listed
// menus and variables, with their current values, display texts, units, ranges and error states)
// or GetTrend (a bitmap of the trend) once. The template "Documentation.XML" gives the frame of
// the document: its header placeholders come from the registry and the kernel information, and
// "$(FDT)" takes the body. While it works it reports "Prepare printing data:" to the frame; the
// progress display is closed at the end, also when the document fails.
//
// A variable whose read fails is documented with its error and the document goes on; a menu that
// holds itself is documented once on each path.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class CDDComponents;
class DDDataSet;
class IDtmEvents;
class clsXmlConverter;

class clsDocumentation : public Object {
public:
  clsDocumentation();
  ~clsDocumentation() override;

  void SetDTMStyleForCompleteDocument(const std::string& Style) { style_ = Style; }
  void SetDTMSpecificXMLData(const std::string& Data) { specificData_ = Data; }
  void SetSchemaPath(const std::string& Path) { schemaPath_ = Path; }
  void SetComponentModel(std::shared_ptr<CDDComponents> Model);
  void SetModelProvider(IFdtModelProviderPtr Provider);

  // DocumentMenus: database entries of menus (kind 2) and variables (kind 0), in order.
  std::string GetDocumentation(const std::vector<DDObjectPtr>& DocumentMenus, const std::string& Title);
  std::string GetTrend(const std::string& Title, const std::string& BmpFile);

private:
  std::string FillHeader();
  std::string VersionInformation();
  std::string Localized(const std::string& text);
  // In the document's language; a bit-enumerated value joins its bits' texts with "|".
  std::string DisplayText(const DDVariablePtr& variable);
  std::string DocumentVariable(const DDVariablePtr& variable);
  std::string VariableEntry(const DDDefinitionPtr& definition);
  std::string MenuElement(const DDMenuPtr& menu, const std::string* title, DDDataSet& path);
  std::int32_t CountVariables(const DDMenuPtr& menu, DDDataSet& path);
  std::string StylePart() const;
  void ReportProgress(std::int32_t percent, bool show);

  std::shared_ptr<CDDComponents> model_;
  IFdtModelProviderPtr provider_;
  std::shared_ptr<IDtmEvents> events_;
  std::unique_ptr<clsXmlConverter> converter_;
  std::string style_, specificData_, schemaPath_, language_ = "en";
  std::int32_t counter_ = 0;
  std::int32_t total_ = 1;
};

namespace FDTObjectsConst {

// The DTM function of that identifier registered for the data-model class under its "Functions"
// key: its label, start object ("object [control]" when a start control is given) and online use.
// False when none is registered or its registration cannot be read.
bool GetRegisteredFunctions(std::int32_t FunctionId, const std::string& DataModelClass, std::string& Label,
                            std::string& StartObject, bool& OnlineUse);

}  // namespace FDTObjectsConst
}  // namespace qv
