// clsParameters: building the parameter document.

#include "Lib/documents/clsParameters.h"

#include "Lib/components/CDDComponents.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/documents/DtmClassInformation.h"
#include "Lib/documents/clsXmlConverter.h"
#include "Lib/documents/xmlTools.h"
#include "Lib/stdmodel/DataSetState.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/registry/RegistryKey.h"

namespace qv {

namespace {

constexpr const char* kDocumentStart =
    "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:DTMParameterSchema.xml\" "
    "xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\" ";
constexpr const char* kChannelReferences =
    "<fdt:ChannelReferences><fdt:ChannelReference idref=\"PV_PRIMARY_VARIABLE_ID\"/>"
    "<fdt:ChannelReference idref=\"PV_PRIMARY_VARIABLE_UNIT_ID\"/></fdt:ChannelReferences>";
// BuildBusInformation replaces the placeholder; the constant itself stays a template.
constexpr const char* kBusInformation = "<BusInformation><SlaveAddress slaveAddress=\"$(POLL_ADDRESS)\"/></BusInformation>";

struct AddressInformation {
  std::int32_t pollingAddress = 0;
  std::string tag;
  std::string longAddress;
};

// Asks the HART wrapper afresh on each call instead of caching, so the device element, the bus
// element and the address variables of the menu each make their own query.
AddressInformation ReadAddressInformation(const IDDComponentsPtr& model) {
  AddressInformation address;
  model->HARTComm()->GetAddressInformation(address.pollingAddress, address.tag, address.longAddress);
  return address;
}

std::string Encode(const std::string& text) { return xmlTools::EncodeXmlValue(Variant(text)); }

}  // namespace

clsParameters::clsParameters() : converter_(std::make_unique<clsXmlConverter>()) {}

clsParameters::~clsParameters() = default;

// Has to run before GetParameters, because the builders use model_ without testing it. The
// converter gets the same model. With no model, or a model without DDDTMGUI, the document language
// is "en".
void clsParameters::SetDDComponents(std::shared_ptr<CDDComponents> Model) {
  model_ = std::move(Model);
  converter_->SetComponentModel(model_);
  language_ = model_ && model_->DDDTMGUI() ? model_->DDDTMGUI()->LanguageID() : std::string("en");
}

std::string clsParameters::GetParameters(const std::string&) { return BuildParameterDocument(); }

// An empty language is replaced by "en" in the member itself, so later texts of the same document
// use the same language.
std::string clsParameters::DocumentLanguageText(const std::string& text) {
  if (language_.empty()) language_ = "en";
  return LangText(text, Variant(language_));
}

// kDocumentStart leaves the FDT start tag open. The state attributes must therefore come next, and
// the ">" after them closes the tag before the first child element.
std::string clsParameters::BuildParameterDocument() {
  return kDocumentStart + BuildStateAttributes() + ">" + BuildDtmDeviceType() + BuildDtmDevice() + "</FDT>";
}

// Turns the two state numbers into attributes. After ApplyChanges has set data set state 1 and
// storage state 0, for example, the result is "transient" with "validModified". A data set state
// other than 0, 1 or 3 gives an empty dataSetState.
std::string clsParameters::BuildStateAttributes() {
  const std::int32_t storage = DataSetState::GetStorageState(model_);
  const std::int32_t dataSet = DataSetState::GetDataSetState(model_);
  const char* dataSetText = dataSet == 0 ? "default" : dataSet == 1 ? "validModified" : dataSet == 3 ? "allDataLoaded" : "";
  return std::string(storage != 0 ? "fdt:storageState=\"persistent\"  " : "fdt:storageState=\"transient\" ") +
         "fdt:dataSetState=\"" + dataSetText + "\"";
}

std::string clsParameters::BuildDeviceInformation(const RegistryKey& key, const std::string& version) {
  const auto information = model_->KernelInformation();
  const std::string name = DtmClassInformation::Value(key, "Description", information->DeviceName());
  const std::string description = DtmClassInformation::Value(key, "DeviceDescription", information->DeviceDescription());
  // What precedes the first dash is left out: a version text "1-2-3" is shown as "2-3", and one
  // without a dash is shown whole.
  const auto dash = version.find('-');
  // The line break reference is joined on after encoding. If it went through Encode with the
  // texts, its ampersand would be escaped and the break would show as plain characters.
  std::string text = Encode(name + ":" + description) + "&#10;" +
                     Encode("DD-Vers.:" + (dash == std::string::npos ? version : version.substr(dash + 1)));
  // The identification text is optional: when nothing remains after trimming, neither it nor its
  // semicolon is added.
  const std::string ident = DtmClassInformation::Trimmed(
      xmlTools::ReadTemplateFile("identdata.dat", DtmClassInformation::DeviceModelFolder(information)));
  if (!ident.empty()) text.append(1, ';').append(Encode(ident));
  return text;
}

// Loads the template and replaces its placeholders one after another in the text. Plain values are
// encoded before they go in. The device information and the icon element arrive as finished markup
// and must not be encoded a second time.
std::string clsParameters::BuildDtmDeviceType() {
  using DtmClassInformation::Fill;
  std::string text = xmlTools::ReadTemplateFile("DtmDeviceType.XML");
  const std::string icon =
      "<fdt:DeviceIcon path=\"" + Encode(xmlTools::TemplateFolder() + "/DevIcon.ico") + "\"/>";
  const RegistryKey key = DtmClassInformation::OpenClassKey(model_->DataModelClass());
  const auto information = model_->KernelInformation();
  if (!information) return text;
  const std::string version = DtmClassInformation::VersionText(key, information);
  const std::string description = DtmClassInformation::Value(key, "DeviceDescription", information->DeviceDescription());
  const std::string name = CStr(key.Data("Description"));  // no default: a missing name fails
  // Manufacturer and device number are fields 1 and 2 of the same version text from which
  // BuildDeviceInformation takes the DD version.
  Fill(text, "$(ManufacturerId)", Encode(DtmClassInformation::VersionField(version, 1)));
  Fill(text, "$(DeviceId)", Encode(DtmClassInformation::VersionField(version, 2)));
  Fill(text, "$(DeviceInfo)", BuildDeviceInformation(key, version));
  Fill(text, "$(Classification)", Encode(DtmClassInformation::Classify(description, false)));
  Fill(text, "$(DtmName)", Encode(name));
  Fill(text, "$(VendorName)", Encode(DtmClassInformation::Value(key, "Vendor", information->ManufacturerName())));
  Fill(text, "$(DtmVersion)", Encode(DtmClassInformation::Value(key, "Version", information->GetLocalVersion())));
  Fill(text, "$(DtmDate)", Encode(DtmClassInformation::Value(key, "Date", DtmClassInformation::LibraryDate(information))));
  Fill(text, "$(SubDeviceType)", Encode(model_->DataModelClass()));
  Fill(text, "$(DeviceIconElement)", icon);
  return text;
}

// The tag comes from the HART wrapper, not from the stored variable "tag". SetParameters compares
// this attribute with both when the document comes back.
std::string clsParameters::BuildDtmDevice() {
  const AddressInformation address = ReadAddressInformation(model_);
  return "<DtmDevice" + converter_->xmlConvertAttribute("fdt:tag", Variant(address.tag)) + ">" + kChannelReferences +
         BuildBusInformation() + BuildExportedVariables() + "</DtmDevice>";
}

// A polling address of 5 gives slaveAddress="5". SetParameters reads the first attribute of
// SlaveAddress whatever its name, so an attribute put ahead of this one would be taken for the
// address.
std::string clsParameters::BuildBusInformation() {
  std::string text = kBusInformation;
  DtmClassInformation::Fill(text, "$(POLL_ADDRESS)", std::to_string(ReadAddressInformation(model_).pollingAddress));
  return text;
}

// Nests the groups in one outer group named after the device. Without a menu the menu group is
// left out and just the bus category remains.
std::string clsParameters::BuildExportedVariables() {
  const std::string deviceName = DocumentLanguageText(model_->KernelInformation()->DeviceName());
  std::string text = "<ExportedVariables><fdt:DtmVariables" + converter_->xmlConvertAttribute("name", Variant(deviceName)) + ">";
  if (menu_) text += BuildMenuVariables();
  text += BuildBusCategoryVariables();
  return text + "</fdt:DtmVariables></ExportedVariables>";
}

// Exports the menu's variables from their stored copies, in menu order. A variable missing from
// the data set stops the whole document, while one the kernel extension cannot supply is left out.
std::string clsParameters::BuildMenuVariables() {
  const auto database = model_->DDWorkerDB();
  std::string variables;
  for (const auto& entry : *menu_->Items()) {
    const auto& definition = entry->Definition();
    // Entries without a definition and entries of another kind are passed over; the loop does not
    // descend into submenus.
    if (!definition || definition->Kind() != DDItemKind::Variable) continue;
    const auto stored = database->ReadObject(definition);
    if (!stored) throw ComError(E_FAIL, "clsParameters", "The variable \"" + definition->Name() + "\" is not in the data set.");
    DDVariablePtr variable = stored->MakeVariable();
    const std::string& name = definition->Name();
    // The wrapper's tag is the variable "tag" (longTag only with the long-tag switch, which is
    // off): longTag keeps its own value, so that applying the document does not overwrite it.
    if (name == "tag" || name == "polling_address") {
      const AddressInformation address = ReadAddressInformation(model_);
      // The current address replaces the stored value in this copy, so the exported variables
      // agree with the device element.
      variable->SetValue(name == "polling_address" ? Variant(address.pollingAddress) : Variant(address.tag));
    } else {
      // An unknown type code means that the stored copy cannot be converted as it is, so the
      // variable is read through the kernel extension, which may return nothing.
      if (variable->TypeInfo()->TypeCode() == DDTypeCode::Unknown) variable = model_->DDKernelExtension()->ReadVariable(definition);
      if (!variable) continue;
    }
    // A variable without a value gets no element, but its error code is still looked at below.
    // errorsDetected_ is not cleared here, so one error marks the whole run.
    if (!variable->Value().IsEmpty() && !variable->Value().IsNull())
      variables += converter_->xmlConvertDtmVariable(variable, entry->IsReadOnly(), "");
    if (variable->ErrorCode() != 0) errorsDetected_ = true;
  }
  const std::string className = DocumentLanguageText(model_->DataModelClass());
  return "<fdt:DtmVariables" + converter_->xmlConvertAttribute("name", Variant(className)) + ">" + variables +
         "</fdt:DtmVariables>";
}

// The bus category is optional: a failed read, a missing entry or a missing variable gives an
// empty text instead of an error.
std::string clsParameters::BuildBusCategoryVariables() {
  const auto definition = DDDefinition::Create(LibraryItem::BusCategory, DDItemKind::Variable);
  const auto stored = TryValue([&] { return model_->DDWorkerDB()->ReadObject(definition); });
  // TryValue wraps the pointer in an optional, hence two tests: the first for a read that failed,
  // the second for a read that found nothing.
  if (!stored || !*stored) return {};
  DDVariablePtr variable = (*stored)->MakeVariable();
  if (variable && variable->TypeInfo()->TypeCode() == DDTypeCode::Unknown) variable = model_->DDKernel()->ReadVariable(definition);
  if (!variable) return {};
  // An unset category is exported as 0, so the element is present whenever the variable exists.
  if (variable->Value().IsEmpty() || variable->Value().IsNull()) variable->SetValue(Variant(std::int16_t{0}));
  return "<fdt:DtmVariables name=\"Bus Category\">" + converter_->xmlConvertDtmVariable(variable, false, "") +
         "</fdt:DtmVariables>";
}

}  // namespace qv
