/*
 * Builds the XML documents for printing and looks up registered DTM functions. GetDocumentation
 * walks the requested entries twice: first to count the variables for the progress scale, then to
 * write them through MenuElement, VariableEntry and DocumentVariable. Both walks keep the menus
 * they are inside in one shared set, which stops menus that hold themselves. GetTrend uses the
 * same header, version and style parts around a single picture reference. The component model must
 * be set before either call; the provider only serves the progress reports.
 */
#include "Lib/documents/clsDocumentation.h"

#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/common/modDDPrintF.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/documents/DtmClassInformation.h"
#include "Lib/documents/clsXmlConverter.h"
#include "Lib/documents/xmlTools.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/OleDate.h"
#include "platform/com/HallmoorError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtContainer.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKey.h"

namespace qv {

namespace {

constexpr const char* kProgressTitle = "Prepare printing data:";

std::string Encode(const std::string& text) { return xmlTools::EncodeXmlValue(Variant(text)); }

// Closes the frame's progress display when the document is done, also when it fails.
class ProgressClosing {
public:
  explicit ProgressClosing(std::function<void()> close) : close_(std::move(close)) {}
  // Runs during unwinding too, when a second exception leaving the destructor would end the
  // program, so a failing close is swallowed. Copying is deleted because each copy would close the
  // display again.
  ~ProgressClosing() { TryStep(close_); }
  ProgressClosing(const ProgressClosing&) = delete;
  ProgressClosing& operator=(const ProgressClosing&) = delete;

private:
  std::function<void()> close_;
};

}  // namespace

clsDocumentation::clsDocumentation() : converter_(std::make_unique<clsXmlConverter>()) {}

clsDocumentation::~clsDocumentation() = default;

// The language is taken once here, so a later change in the GUI shows only after the model is set
// again. Without a model, a GUI or a language identifier the texts are in "en".
void clsDocumentation::SetComponentModel(std::shared_ptr<CDDComponents> Model) {
  model_ = std::move(Model);
  converter_->SetComponentModel(model_);
  language_ = model_ && model_->DDDTMGUI() ? model_->DDDTMGUI()->LanguageID() : std::string();
  if (language_.empty()) language_ = "en";
}

// Progress goes to the parent container if that also implements IDtmEvents; otherwise reporting is
// silently off. events_ is set only together with provider_, which lets ReportProgress use
// provider_ without testing it.
void clsDocumentation::SetModelProvider(IFdtModelProviderPtr Provider) {
  provider_ = std::move(Provider);
  events_ = provider_ ? std::dynamic_pointer_cast<IDtmEvents>(provider_->ParentContainer()) : nullptr;
}

std::string clsDocumentation::Localized(const std::string& text) {
  if (language_.empty()) language_ = "en";
  return LangText(text, Variant(language_));
}

void clsDocumentation::ReportProgress(std::int32_t percent, bool show) {
  if (events_) events_->OnProgress(provider_->systemTag(), kProgressTitle, static_cast<std::int16_t>(percent), show);
}

std::string clsDocumentation::FillHeader() {
  using DtmClassInformation::Fill;
  std::string text = xmlTools::ReadTemplateFile("Documentation.XML");
  // A failure to open the class key becomes an empty result and is raised as one E_FAIL frame
  // error: without the key there is no document.
  const auto key = TryValue([&] { return DtmClassInformation::OpenClassKey(model_->DataModelClass()); });
  if (!key) RaiseFrameError(E_FAIL, "");
  const auto information = model_->KernelInformation();
  // Kept unencoded because Classify needs the plain text, and the description line joins it to the
  // device name before encoding the whole once.
  const std::string description =
      DtmClassInformation::Value(*key, "DeviceDescription", information->DeviceDescription());
  Fill(text, "$(TITLE)", Encode(CStr(key->Data("Description"))));
  Fill(text, "$(MANUFACTURER_ID)", Encode(DtmClassInformation::Value(*key, "ManufacturerID", "255")));
  Fill(text, "$(CLASSIFICATION)", Encode(DtmClassInformation::Classify(description, true)));
  Fill(text, "$(DEVICE_TYPEID)", Encode(DtmClassInformation::Value(*key, "DeviceID", "255")));
  Fill(text, "$(DESCRIPTION)",
       Encode(DtmClassInformation::Value(*key, "Description", information->DeviceName()) + ":" + description));
  Fill(text, "$(DATE)", Encode(DtmClassInformation::Value(*key, "Date", FormatIsoDate(Today()))));
  return text;
}

std::string clsDocumentation::VersionInformation() {
  const auto information = model_->KernelInformation();
  std::string text =
      "<fdt:VersionInformation" + converter_->xmlConvertAttribute("name", Variant(information->DeviceName()));
  if (const auto vendor = information->ManufacturerName(); !vendor.empty())
    text += converter_->xmlConvertAttribute("vendor", Variant(vendor));
  if (const auto version = information->GetLocalVersion(); !version.empty())
    text += converter_->xmlConvertAttribute("version", Variant(version));
  if (const auto descriptor = information->DeviceDescription(); !descriptor.empty())
    text += converter_->xmlConvertAttribute("descriptor", Variant(Localized(descriptor)));
  return text + converter_->xmlConvertAttribute("date", Variant::Date(Now())) + "/>";
}

std::string clsDocumentation::DisplayText(const DDVariablePtr& variable) {
  // A variable without a value shows none, never the 0 its number would convert to.
  if (variable->Value().IsEmpty() || variable->Value().IsNull()) return {};
  const auto& type = *variable->TypeInfo();
  if (type.TypeCode() != DDTypeCode::BitEnumerated) return Localized(GetVariableDisplayString(variable));
  // A text is taken only when all bits of its mask are set. With value 5 and masks 1, 2 and 4 the
  // tests give 1, 0 and 4, so the first and third texts are joined; a mask of 6 gives 4 and is
  // passed over.
  const std::int64_t value = CLng(variable->Value());
  std::string text;
  if (const auto& bits = type.BitEnumValues()) {
    for (const auto& bit : *bits) {
      if ((value & bit->Mask()) != bit->Mask()) continue;
      if (!text.empty()) text += "|";
      text += Localized(bit->Description());
    }
  }
  return text;
}

std::string clsDocumentation::DocumentVariable(const DDVariablePtr& variable) {
  // A step wrapped by this may fail on its own: it then adds nothing, and the rest of the element
  // is still written.
  auto part = [](auto&& step) { return TryValue(step).value_or(std::string()); };
  std::string text = "<DocumentVariable";
  text += part([&] { return converter_->xmlConvertAttribute("fdt:name", Variant(Localized(variable->Label()))); });
  text += part([&] { return converter_->xmlConvertAttribute("fdt:descriptor", Variant(Localized(variable->Help()))); });
  text += part([&] { return converter_->xmlConvertAttribute("fdt:display", Variant(DisplayText(variable))); });
  // Ends the start tag, so attributes have to be added before this line and child elements after
  // it.
  text += converter_->xmlConvertAttribute("fdt:statusFlag", Variant(variable->ErrorCode() != 0 ? "error" : "ok")) + ">";
  if (!variable->ConstantUnit().empty() || variable->UnitVariable())
    text += part([&] { return converter_->xmlConvertUnit(variable); });
  if (variable->TypeInfo()->LastRangeIndex() >= 0) text += part([&] { return converter_->xmlConvertRanges(variable); });
  text += part([&] { return converter_->xmlConvertStatusInformation(variable); });
  return text + "</DocumentVariable>";
}

std::string clsDocumentation::VariableEntry(const DDDefinitionPtr& definition) {
  // Counted before the validity test, because CountVariables counts invalid variables as well.
  // With three variables total_ is 4, and the reports are 25, 50 and 75.
  ++counter_;
  ReportProgress(static_cast<std::int32_t>(RoundHalfEven(100.0 * counter_ / total_)), true);
  const auto kernel = model_->DDKernelExtension();
  const auto variable = kernel->GetVariable(definition);
  if (!variable || !variable->Validity()) return {};
  // When the read returns nothing, the variable found above is documented with what it holds.
  const auto read = kernel->ReadVariable(definition);
  return DocumentVariable(read ? read : variable);
}

std::string clsDocumentation::MenuElement(const DDMenuPtr& menu, const std::string* title, DDDataSet& path) {
  std::string name = title ? Localized(*title) : Localized(menu->Label());
  if (name.empty() && menu->Definition()) name = menu->Definition()->Name();
  std::string elements;
  // path holds the menus from the outermost down to this one. A menu without a definition cannot
  // be tracked and counts as entered; one already on the path gets an element with no entries.
  const bool entered = !menu->Definition() || path.Add(menu->Definition());
  for (const auto& item : *menu->Items()) {
    const auto& definition = item->Definition();
    if (!entered || !definition) continue;
    if (definition->Kind() == DDItemKind::Variable) {
      elements += VariableEntry(definition);
    } else if (definition->Kind() == DDItemKind::Menu && !path.Contains(definition)) {
      // Leaving out only menus on the current path ends a cycle without hiding repeats: if A holds
      // B and B holds A, the inner A is dropped, while a menu listed under two parents is written
      // under both.
      if (const auto sub = model_->DDKernelExtension()->GetMenu(definition))
        elements += MenuElement(sub, nullptr, path);
    }
  }
  // Taken off again so that a sibling branch may list the same menu. When Add was refused, the
  // entry belongs to an outer call and must stay.
  if (entered && menu->Definition()) path.Remove(menu->Definition());
  return "<DocumentVariables" + converter_->xmlConvertAttribute("fdt:name", Variant(name)) + ">\r" + elements +
         "\r</DocumentVariables>";
}

// Has to follow the same rules as MenuElement, or the progress scale would not fit: a repeated
// variable counts each time, and a menu already on the path counts 0. A submenu whose lookup fails
// also counts 0, so counting goes on.
std::int32_t clsDocumentation::CountVariables(const DDMenuPtr& menu, DDDataSet& path) {
  if (!menu || (menu->Definition() && !path.Add(menu->Definition()))) return 0;
  std::int32_t count = 0;
  for (const auto& item : *menu->Items()) {
    const auto& definition = item->Definition();
    if (!definition) continue;
    if (definition->Kind() == DDItemKind::Variable) ++count;
    else if (definition->Kind() == DDItemKind::Menu)
      count += CountVariables(
          TryValue([&] { return model_->DDKernelExtension()->GetMenu(definition); }).value_or(nullptr), path);
  }
  if (menu->Definition()) path.Remove(menu->Definition());
  return count;
}

std::string clsDocumentation::StylePart() const {
  // Without a style nothing is added, not even specific data that has been set. Both strings go in
  // unescaped, so they must already be well-formed XML.
  if (style_.empty()) return {};
  return "<DTMStyleForCompleteDocument>" + style_ + "</DTMStyleForCompleteDocument><DTMSpecificXMLData>" +
         specificData_ + "</DTMSpecificXMLData>";
}

std::string clsDocumentation::GetDocumentation(const std::vector<DDObjectPtr>& DocumentMenus,
                                               const std::string& Title) {
  std::string text = FillHeader();
  ReportProgress(0, true);
  // Declared after the opening report, so each later exit, by return or by exception, closes the
  // display. A header that fails above has opened none.
  const ProgressClosing closing([this] { ReportProgress(100, false); });
  DDDataSet path;
  // Starting at 1 keeps the division in VariableEntry away from zero and holds back 100 percent
  // for the closing report.
  total_ = 1;
  for (const auto& entry : DocumentMenus) {
    const auto definition = entry ? entry->ObjectDefinition() : nullptr;
    if (!definition) continue;
    if (definition->Kind() == DDItemKind::Variable) ++total_;
    else if (definition->Kind() == DDItemKind::Menu) total_ += CountVariables(entry->Menu(), path);
  }
  // Counting has taken off each menu it added, so path is empty again for the writing pass.
  counter_ = 0;
  const std::string titleAttribute = converter_->xmlConvertAttribute("fdt:name", Variant(Localized(Title)));
  std::string body = VersionInformation();
  // A single menu brings its own group element, which takes the title in place of the menu's
  // label; a single variable needs the group written here. An empty list goes to the other branch
  // and gives a titled group without entries.
  if (DocumentMenus.size() == 1) {
    const auto& entry = DocumentMenus.front();
    const auto definition = entry ? entry->ObjectDefinition() : nullptr;
    if (definition && definition->Kind() == DDItemKind::Menu) {
      body += "\r" + MenuElement(entry->Menu(), &Title, path);
    } else if (definition && definition->Kind() == DDItemKind::Variable) {
      body += "\r<DocumentVariables" + titleAttribute + ">\r" + VariableEntry(definition) + "\r</DocumentVariables>";
    }
  } else {
    body += "\r<DocumentVariables" + titleAttribute + ">";
    for (const auto& entry : DocumentMenus) {
      const auto definition = entry ? entry->ObjectDefinition() : nullptr;
      if (!definition) continue;
      body += "\r\n" + (definition->Kind() == DDItemKind::Menu ? MenuElement(entry->Menu(), nullptr, path)
                                                               : VariableEntry(definition));
    }
    body += "\r</DocumentVariables>";
  }
  body += StylePart();
  DtmClassInformation::Fill(text, "$(FDT)", body);
  return text;
}

// Sends no progress reports. The bitmap is only named by its path and is not opened here.
std::string clsDocumentation::GetTrend(const std::string& Title, const std::string& BmpFile) {
  std::string text = FillHeader();
  const Variant title(Localized(Title));
  std::string body =
      VersionInformation() + "\r<DocumentVariables" + converter_->xmlConvertAttribute("fdt:name", title) +
      ">\r<GraphicReference" + converter_->xmlConvertAttribute("title", title) +
      converter_->xmlConvertAttribute("path", Variant(BmpFile)) + "/>\r</DocumentVariables>" + StylePart();
  DtmClassInformation::Fill(text, "$(FDT)", body);
  return text;
}

namespace FDTObjectsConst {

bool GetRegisteredFunctions(std::int32_t FunctionId, const std::string& DataModelClass, std::string& Label,
                            std::string& StartObject, bool& OnlineUse) {
  return TryValue([&] {
           const RegistryKey functions =
               RegistryHive::Default()->OpenKey(std::string(kDtmRegistryKey) + "\\" + DataModelClass + "\\Functions");
           for (const auto& name : functions.SubKeyNames()) {
             const RegistryKey function = functions.OpenSubKey(name);
             // Subkey names do not matter: the first subkey with this FUNCTIONID decides. If none
             // has it, the output parameters keep their values.
             if (CLng(function.Data("FUNCTIONID")) != FunctionId) continue;
             Label = CStr(function.Data("LABEL"));
             OnlineUse = CLng(function.Data("ONLINEUSE")) != 0;
             const std::string control = DtmClassInformation::Value(function, "STARTCONTROL");
             StartObject = CStr(function.Data("STARTOBJECT"));
             // STARTOBJECT "Lib.View" with STARTCONTROL "Main" gives "Lib.View [Main]".
             if (!control.empty()) StartObject += " [" + control + "]";
             return true;
           }
           return false;
         })
      .value_or(false);
}

}  // namespace FDTObjectsConst
}  // namespace qv
