#pragma once
// clsParameters: the FDT parameter document of a data set (DTMParameterSchema with the data types
// of FDTDataTypesSchema) and its application back to the data set. The business object makes one
// per request: it sets DDComponents (the offline model), DDMenu (the variables to export, or
// none), FDTBusinessObject and SchemaPath, then calls GetParameters or SetParameters once.
//
// GetParameters: one line of XML: the states of the data set, the device type filled from the
// template "DtmDeviceType.XML", and the device element with tag, channel references, bus address
// and the exported variables. The business object fills "$(SUPPORTED_LANGUAGES)" and the bus
// categories afterwards.
//
// SetParameters: the whole document is checked first (every variable known, every value of a data
// type that fits the variable and accepted by its value check) and only then applied, so that a
// document with a fault changes nothing; the frame is told which variable is at fault.

#include <memory>
#include <string>
#include <vector>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"
#include "platform/xml/XmlScanTree.h"

namespace qv {

class CDDComponents;
class RegistryKey;
class clsXmlConverter;

class clsParameters : public Object {
public:
  clsParameters();
  ~clsParameters() override;

  void SetDDMenu(DDMenuPtr Menu) { menu_ = std::move(Menu); }
  void SetDDComponents(std::shared_ptr<CDDComponents> Model);
  void SetFDTBusinessObject(IFdtModelProviderPtr BusinessObject) { business_ = std::move(BusinessObject); }
  void SetSchemaPath(const std::string& Path) { schemaPath_ = Path; }
  // For a document that reports the data set as changed elsewhere: once it is applied, the
  // variables it does not carry (the tag and bus address count as carried) are not available.
  void SetOthersUnavailable(bool value) { othersUnavailable_ = value; }
  bool ErrorsDetected() const noexcept { return errorsDetected_; }

  // The whole parameter document; the argument is not used. Errors underneath reach the caller.
  std::string GetParameters(const std::string& parameterPath);
  // Applies a parameter document; true when it was applied whole. parameterPath is not used.
  bool SetParameters(const std::string& parameterPath, const std::string& FdtXmlDocument);

private:
  struct Change;

  std::string BuildParameterDocument();
  std::string BuildStateAttributes();
  std::string BuildDtmDeviceType();
  std::string BuildDeviceInformation(const RegistryKey& key, const std::string& version);
  std::string BuildDtmDevice();
  std::string BuildBusInformation();
  std::string BuildExportedVariables();
  std::string BuildMenuVariables();
  std::string BuildBusCategoryVariables();
  std::string DocumentLanguageText(const std::string& text);

  // Reading the document: the change of one fdt:DtmVariable element, or nothing to change; a
  // fault is reported to the frame and raises.
  using Element = XmlScanTree::Element;
  std::vector<Change> CheckVariables(const XmlScanTree& document);
  bool ReadChange(const XmlScanTree& document, const Element& element, Change& change);
  Variant DocumentValue(const XmlScanTree& document, const Element& element, const DDVariable& variable, bool& unchanged);
  Variant BitEnumeratorValue(const XmlScanTree& document, const Element& variable, const std::string& name);
  void ApplyChanges(const std::vector<Change>& changes, DDVariablePtr& busCategory, Variant& newBusCategory);
  void ApplyBusCategoryDefaults(const DDVariable& busCategory, const Variant& value);
  void MarkOthersUnavailable(const XmlScanTree& document);
  void ReportToFrame(const std::string& message);
  [[noreturn]] void Refuse(const std::string& message);

  std::shared_ptr<CDDComponents> model_;
  DDMenuPtr menu_;
  IFdtModelProviderPtr business_;
  std::string schemaPath_;
  std::string language_;
  std::unique_ptr<clsXmlConverter> converter_;
  bool errorsDetected_ = false;
  bool othersUnavailable_ = false;
};

}  // namespace qv
