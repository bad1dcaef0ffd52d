// The offline data set as FDT parameter documents (read and applied through clsParameters), and
// the whole persisted data set imported from and exported into a stream of the frame.

#include <initializer_list>

#include "Lib/businessobject/clsFDT12BusinessObject.h"
#include "Lib/documents/FDT12Utils.h"
#include "Lib/common/STRING_UTIL.h"
#include "Lib/common/CStdCodeParams.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/documents/CXMLTester.h"
#include "Lib/documents/FDT12PersistBag.h"
#include "Lib/documents/clsParameters.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IDataBaseExtension.h"
#include "interfaces/dd/IKernelInformation.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IStream.h"
#include "platform/fdt/StreamConverter.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/propertybag/PropertyBag.h"
#include "platform/registry/RegistryKeyPath.h"

namespace qv {

namespace {

constexpr const char* kBusCategoriesOpen = "<fdt:BusCategories>";
constexpr const char* kBusCategoriesClose = "</fdt:BusCategories>";
constexpr const char* kSupportedLanguages = "$(SUPPORTED_LANGUAGES)";

// A menu of the model when its database holds an entry of that name.
DDMenuPtr ModelMenu(const IDDComponentsPtr& model, const std::string& name) {
  const auto definition = DDDefinition::Create(name, DDItemKind::Menu);
  if (!model->DDWorkerDB()->ReadObject(definition)) return nullptr;
  return model->DDKernel()->GetMenu(definition);
}

IDataBaseExtensionPtr DataBaseExtension(const IDDComponentsPtr& model) {
  return model ? std::dynamic_pointer_cast<IDataBaseExtension>(model->DDWorkerDB()) : nullptr;
}

}  // namespace

DDMenuPtr clsFDT12BusinessObject::ExportMenu() {
  const auto model = OfflineComponents();
  if (!model) return nullptr;
  DDMenuPtr menu = TryValue([&] { return ModelMenu(model, LibraryItem::ExportedVariables); }).value_or(nullptr);
  const auto& settings = StdCodeParams();
  if (!menu && settings && settings->PrmExportUploadMenu()) {
    menu = TryValue([&] { return ModelMenu(model, StripMenuName(GetKernelInformation()->StdMenuEntry(1))); })
               .value_or(nullptr);
  }
  return menu;
}

std::string clsFDT12BusinessObject::GetParameters(const std::string& parameterPath) {
  if (!DtmState::IsConfigured(dtmState_)) {
    return std::string();
  }
  const auto menu = ExportMenu();
  clsParameters parameters;
  parameters.SetFDTBusinessObject(std::dynamic_pointer_cast<IFdtModelProvider>(shared_from_this()));
  parameters.SetDDComponents(offlineModel_);
  parameters.SetDDMenu(menu);
  parameters.SetSchemaPath(schemaPath_);
  std::string document = parameters.GetParameters(parameterPath);
  if (document.empty()) document = "<FDT/>";

  // The bus categories and languages the DTM supports, as its information document gives them.
  const std::string busCategories = BusCategoriesElement();
  if (!busCategories.empty()) {
    const auto open = document.find(kBusCategoriesOpen);
    const auto close = open == std::string::npos ? std::string::npos : document.find(kBusCategoriesClose, open);
    if (close != std::string::npos) {
      document.replace(open, close + std::string(kBusCategoriesClose).size() - open, busCategories);
    }
  }
  document = ReplaceAll(document, kSupportedLanguages, SupportedLanguagesElement());

  TraceFdtCall("IDtmParameter_GetParameters\nparameterPath: " + parameterPath + "\nresult: " + document);
  if (xmlTester_) TryStep([&] { xmlTester_->Test(document, "IDtmParameter_GetParameters result"); });
  return document;
}

bool clsFDT12BusinessObject::SetParameters(const std::string& parameterPath, const std::string& xmlDocument) {
  return ApplyParameterDocument(parameterPath, xmlDocument, false);
}

bool clsFDT12BusinessObject::ApplyParameterDocument(const std::string& parameterPath, const std::string& xmlDocument,
                                                    bool othersUnavailable) {
  if (!DtmState::IsConfigured(dtmState_)) {
    return false;
  }
  clsParameters parameters;
  parameters.SetDDComponents(offlineModel_);
  parameters.SetFDTBusinessObject(std::dynamic_pointer_cast<IFdtModelProvider>(shared_from_this()));
  parameters.SetSchemaPath(schemaPath_);
  parameters.SetOthersUnavailable(othersUnavailable);
  const auto events = FrameEvents();
  const auto tell = [&](const std::string& text) {
    if (events) TryStep([&] { events->OnErrorMessage(systemTag_, text); });
  };
  if (IsObserver()) {
    tell(std::string("SetParameters Failed: ") + kUserRoleTooLow);
    return false;
  }
  if (DataSetLockedByOther()) {
    tell("SetParameters Failed: DataSet is locked");
    return false;
  }
  if (!LockDataSet()) return false;
  const bool applied = TryValue([&] { return parameters.SetParameters(parameterPath, xmlDocument); }).value_or(false);
  if (!applied) tell("SetParameters Failed");
  UnLockDataSet();
  TraceFdtCall("IDtmParameter_SetParameters\nparameterPath: " + parameterPath + "\nFdtXmlDocument: " + xmlDocument +
               "\nresult: " + (applied ? "True" : "False"));
  return applied;
}

bool clsFDT12BusinessObject::Export(const std::shared_ptr<IStream>& stream) {
  bool result = false;
  if (dtmState_ == DtmState::Configured && UserRoleSufficient()) {
    result = TryValue([&] {
               const auto model = OfflineComponents();
               if (!model || !stream) return false;
               const auto extension = DataBaseExtension(model);
               const bool wasDirty = extension && extension->IsDirty();
               PropertyBag bag;
               WriteProperties(bag);
               // An export is no save of the data set.
               if (extension) extension->SetIsDirty(wasDirty);
               StreamConverter().WriteAll(*stream, bag.ToBytes());
               return true;
             }).value_or(false);
  }
  TraceFdtCall(std::string("IDtmImportExport_Export\nresult: ") + (result ? "True" : "False"));
  return result;
}

bool clsFDT12BusinessObject::Import(const std::shared_ptr<IStream>& stream) {
  bool result = false;
  if (dtmState_ == DtmState::Configured && UserRoleSufficient() && stream) {
    result = TryValue([&] {
               auto dataSet = ReadDataSet(PropertyBag::FromBytes(StreamConverter().ReadAll(*stream)));
               // This instance's model is the only one it may hold.
               if (!RegistryNamesEqual(dataSet.ddClass, ddClass_)) {
                 if (const auto events = FrameEvents()) {
                   TryStep([&] {
                     events->OnErrorMessage(systemTag_, "Import Failed: the data set is of another device type (" +
                                                            dataSet.ddClass + ", not " + ddClass_ + ").");
                   });
                 }
                 return false;
               }
               // A value the model cannot hold refuses the import before anything is taken.
               if (offlineModel_) {
                 try {
                   FDT12Utils::CheckDataSetRecords(*dataSet.offlineRecords, *dataSet.onlineRecords, offlineModel_);
                 } catch (const ComError& error) {
                   if (const auto events = FrameEvents()) {
                     TryStep([&] { events->OnErrorMessage(systemTag_, "Import Failed: " + error.Description()); });
                   }
                   return false;
                 }
               }
               TakeDataSet(dataSet);
               if (offlineModel_) {
                 RestoreOfflineValues(offlineModel_);
               } else {
                 OfflineComponents();
               }
               const auto extension = DataBaseExtension(offlineModel_);
               if (!extension) return false;
               extension->SetIsDirty(true);
               return true;
             }).value_or(false);
  }
  TraceFdtCall(std::string("IDtmImportExport_Import\nresult: ") + (result ? "True" : "False"));
  return result;
}

}  // namespace qv
