// The frame's user information (Config), the language (SetLanguage) and the permission for
// private dialogs (PrivateDialogEnabled).

#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include "Lib/businessobject/clsFDT12BusinessObject.h"
#include "Lib/businessobject/DataSetCleanScope.h"
#include "Lib/businessobject/DeviceClassFiles.h"
#include "Lib/common/CStdCodeParams.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/documents/clsXml.h"
#include "Lib/documents/xmlTools.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/gui/IGuiManagerControl.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"

namespace qv {

namespace {
DDDefinitionPtr Variable(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Variable); }

// The whole text as a number; nothing when it is not one.
std::optional<double> ParseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::int32_t> UserLevelOf(const std::string& text) {
  static const std::map<std::string, std::int32_t> levels = {
      {"observer", 0}, {"operator", 1}, {"maintenance", 2}, {"planningEngineer", 3}};
  const auto it = levels.find(text);
  if (it == levels.end()) return std::nullopt;
  return it->second;
}

// 1 for a true value ("true", a non-zero number), 0 for a false one; nothing otherwise.
std::optional<std::uint8_t> TruthOf(const std::string& text) {
  if (text == "true") return 1;
  if (text == "false") return 0;
  if (auto number = ParseNumber(text)) return *number != 0 ? 1 : 0;
  return std::nullopt;
}

std::string Required(const XmlElement& element, const char* name) {
  auto value = element.getAttribute(name);
  if (!value) throw ComError(E_FAIL, clsFDT12BusinessObject::kSource, std::string("Missing attribute ") + name);
  return *value;
}

struct LanguageRow {
  const char* code;
  std::initializer_list<std::int32_t> ids;
};

const std::map<std::int32_t, std::string>& LanguageCodes() {
  static const std::map<std::int32_t, std::string> codes = [] {
    const LanguageRow rows[] = {
        {"ar", {1025, 2049, 3073, 4097, 5121, 6145, 7169, 8193, 9217, 10241, 11265, 12289, 13313, 14337, 15361, 16385}},
        {"bg", {1026}}, {"ca", {1027}}, {"zh", {1028, 2052, 3076, 4100, 5124}}, {"cs", {1029}}, {"da", {1030}},
        {"de", {1031, 2055, 3079, 4103, 5127}}, {"el", {1032}},
        {"en", {1033, 2057, 3081, 4105, 5129, 6153, 7177, 8201, 9225, 10249, 11273, 12297, 13321, 1050}},
        {"es", {1034, 2058, 3082, 4106, 5130, 6154, 7178, 8202, 9226, 10250, 11274, 12298, 13322, 14346, 15370,
                16394, 17418, 18442, 19466, 20490}},
        {"fi", {1035}}, {"fr", {1036, 2060, 3084, 4108, 5132, 6156}}, {"iw", {1037}}, {"hu", {1038}},
        {"is", {1039}}, {"it", {1040, 2064}}, {"ja", {1041}}, {"ko", {1042}}, {"nl", {1043, 2067}},
        {"no", {1044, 2068}}, {"po", {1045}}, {"pt", {1046, 2070}}, {"ro", {1048}}, {"ru", {1049}},
        {"et", {1051}}, {"sq", {1052}}, {"sv", {1053, 2077}}, {"th", {1054}}, {"tr", {1055}}, {"ur", {1056}},
        {"in", {1057}}, {"uk", {1058}}, {"be", {1059}}, {"sl", {1060}}, {"lv", {1062}}, {"lt", {1063}},
        {"vi", {1066}}, {"hy", {1067}}, {"az", {1068, 2092}}, {"eu", {1069}}, {"mk", {1071}}, {"af", {1078}},
        {"ka", {1079}}, {"fo", {1080}}, {"hi", {1081}}, {"ms", {1086, 2110}}, {"kk", {1087}}, {"ky", {1088}},
        {"sw", {1089}}, {"uz", {1091, 2115}}, {"tt", {1092}}, {"pa", {1094}}, {"gu", {1095}}, {"ta", {1097}},
        {"te", {1098}}, {"kn", {1099}}, {"mr", {1102}}, {"sa", {1103}}, {"mn", {1104}}, {"gl", {1110}},
        {"sr", {2074, 3098}},
    };
    std::map<std::int32_t, std::string> table;
    for (const auto& row : rows) {
      for (auto id : row.ids) table.emplace(id, row.code);
    }
    return table;
  }();
  return codes;
}
}  // namespace

bool clsFDT12BusinessObject::ReadUserInformation(const std::string& userInfo, bool& levelKnown) {
  userLevel_ = 0;
  projectName_.clear();
  userName_.clear();
  administrator_ = 0;
  oemService_ = 0;
  loginLocation_.clear();
  sessionDescription_.clear();
  userInfoPending_ = true;

  clsXml reader;
  reader.SetSchemaPath(schemaPath_);
  reader.SetXmlStream(userInfo);
  const auto elements = reader.FindElements("FDTUserInformation");
  auto element = elements ? std::dynamic_pointer_cast<XmlElement>(elements->item(0)) : nullptr;
  if (!element) return false;
  const auto level = UserLevelOf(Required(*element, "userLevel"));
  if (!level) {
    levelKnown = false;
    return false;
  }
  userLevel_ = *level;
  projectName_ = Required(*element, "projectName");
  userName_ = Required(*element, "userName");
  if (auto text = element->getAttribute("administrator")) administrator_ = TruthOf(*text).value_or(0);
  if (auto text = element->getAttribute("oemService")) oemService_ = TruthOf(*text).value_or(0);
  loginLocation_ = element->getAttribute("loginLocation").value_or("");
  sessionDescription_ = element->getAttribute("sessionDescription").value_or("");
  return true;
}

void clsFDT12BusinessObject::WriteModelVariable(const IDDComponentsPtr& model, const std::string& name,
                                                const Variant& value) {
  model->DDKernel()->WriteVariable(Variable(name), value);
}

void clsFDT12BusinessObject::WriteOfflineVariable(const std::string& name, const Variant& value) {
  WriteModelVariable(OfflineComponents(), name, value);
}

void clsFDT12BusinessObject::ApplyUserInformation() {
  if (!userInfoPending_) return;
  const DataSetCleanScope clean(OfflineComponents());
  WriteOfflineVariable(LibraryItem::FDTUserLevel, Variant(userLevel_));
  WriteModelVariable(OnlineComponents(), LibraryItem::FDTUserLevel, Variant(userLevel_));
  WriteOfflineVariable(LibraryItem::FDTUserName, Variant(userName_));
  WriteOfflineVariable(LibraryItem::FDTAdministrator, Variant(administrator_));
  WriteOfflineVariable(LibraryItem::FDTOEMService, Variant(oemService_));
  WriteOfflineVariable(LibraryItem::FDTLoginLocation, Variant(loginLocation_));
  WriteOfflineVariable(LibraryItem::FDTProjectName, Variant(projectName_));
  WriteOfflineVariable(LibraryItem::FDTSessionDescription, Variant(sessionDescription_));
  userInfoPending_ = false;
}

std::string clsFDT12BusinessObject::GetLanguageCode(std::int32_t languageId) {
  const auto& codes = LanguageCodes();
  const auto it = codes.find(languageId);
  return it == codes.end() ? "en" : it->second;
}

bool clsFDT12BusinessObject::IsEnglishLanguage(std::int32_t languageId) {
  static const std::set<std::int32_t> english = {1033, 2057, 3081, 4105, 5129, 6153, 7177,
                                                 8201, 9225, 10249, 11273, 12297, 13321};
  return english.count(languageId) > 0;
}

std::string clsFDT12BusinessObject::DeviceClassFile(const std::string& fileName) {
  return DeviceClassFiles::ReadFile(GetKernelInformation(), fileName);
}

std::string clsFDT12BusinessObject::SupportedLanguagesDocument() { return DeviceClassFile("DtmSupportedLanguages.xml"); }

std::string clsFDT12BusinessObject::BusCategoriesElement() {
  return DeviceClassFiles::BusCategoriesText(GetKernelInformation());
}

std::string clsFDT12BusinessObject::SupportedLanguagesElement() {
  return DeviceClassFiles::SupportedLanguagesElement(GetKernelInformation());
}

bool clsFDT12BusinessObject::IsLanguageSupported(std::int32_t languageId) {
  const std::string text = SupportedLanguagesDocument();
  if (text.empty()) return languageId == 1031 || languageId == 1033 || languageId == 1036;
  auto document = XmlDocument::Create();
  if (!document->LoadXml(text)) return false;
  const auto elements = document->getElementsByTagName("LanguageId");
  for (long i = 0; elements && i < elements->length(); ++i) {
    auto element = std::dynamic_pointer_cast<XmlElement>(elements->item(i));
    if (!element) continue;
    const auto number = ParseNumber(element->getAttribute("languageId").value_or(""));
    const std::int32_t id = number ? static_cast<std::int32_t>(*number) : 0;
    if (id != 0 && id == languageId) return true;
  }
  return false;
}

bool clsFDT12BusinessObject::SetLanguage(std::int32_t languageId) {
  if (!StateIsOneOf({DtmState::Running, DtmState::Configured, DtmState::CommunicationSet})) return false;
  languageId_ = languageId;
  std::vector<IDDComponentsPtr> models;
  if (!ddClass_.empty()) {
    models.push_back(OfflineComponents());
    if (onlineModel_) models.push_back(onlineModel_);
  }
  const bool result = ApplyLanguage(models);
  if (!models.empty() && FrameEvents()) FrameEvents()->OnFunctionChanged(systemTag_);
  TraceFdtCall("SetLanguage(" + std::to_string(languageId) + ") = " + (result ? "True" : "False"));
  return result;
}

bool clsFDT12BusinessObject::ApplyLanguage(const std::vector<IDDComponentsPtr>& models) {
  bool result = false;
  if (IsLanguageSupported(languageId_)) {
    languageCode_ = GetLanguageCode(languageId_);
    result = languageCode_ != "en" || IsEnglishLanguage(languageId_);
    if (!result) languageId_ = 1033;
  } else {
    languageId_ = 1033;
    languageCode_ = "en";
  }
  for (const auto& model : models) {
    if (auto gui = model ? model->DDGUI() : nullptr) gui->SetLanguageID(languageCode_);
  }
  return result;
}

bool clsFDT12BusinessObject::PrivateDialogEnabled(bool enabled) {
  if (!DtmState::IsConfigured(dtmState_)) return false;
  const auto& settings = StdCodeParams();
  privateDialogsEnabled_ = (settings && settings->PrmForcePrivateDialogEnabled()) || enabled;
  const Variant flag(std::int32_t{privateDialogsEnabled_ ? 1 : 0});
  const Variant interfaceVersion(std::int32_t{1});
  for (const auto& model : {IDDComponentsPtr(offlineModel_), IDDComponentsPtr(onlineModel_)}) {
    if (auto gui = model ? std::dynamic_pointer_cast<IGuiManagerControl>(model->DDGUI()) : nullptr) {
      gui->SetPrivateDialogsEnabled(privateDialogsEnabled_);
    }
  }
  if (offlineModel_) {
    const DataSetCleanScope clean(offlineModel_);
    auto database = offlineModel_->DDWorkerDB();
    database->WriteValue(Variable(LibraryItem::InterfaceVersion), interfaceVersion);
    database->WriteValue(Variable(LibraryItem::PrivateDialogEnabled), flag);
    offlineModel_->DDGUI()->ShowObject(database->ReadObject(Variable(LibraryItem::PrivateDialogEnabled)));
  }
  if (onlineModel_) {
    auto database = onlineModel_->DDWorkerDB();
    database->WriteValue(Variable(LibraryItem::InterfaceVersion), interfaceVersion);
    onlineModel_->DDKernel()->WriteVariable(Variable(LibraryItem::PrivateDialogEnabled), flag);
    onlineModel_->DDGUI()->ShowObject(database->ReadObject(Variable(LibraryItem::PrivateDialogEnabled)));
  }
  TraceFdtCall(std::string("PrivateDialogEnabled(") + (enabled ? "True" : "False") + ") = True");
  return true;
}

}  // namespace qv
