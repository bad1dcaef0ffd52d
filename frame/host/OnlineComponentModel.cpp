#include "frame/host/OnlineComponentModel.h"

#include "Lib/common/CStdCodeParams.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/kernel/CHARTKernel.h"
#include "Lib/database/CDDWorkerDB.h"
#include "Lib/database/COptDataReader.h"
#include "interfaces/IDDCommWrapper.h"
#include "interfaces/IDDDTMGUI.h"
#include "interfaces/IDDKernel.h"
#include "interfaces/IDDWorkerDB.h"
#include "interfaces/IFDTCommWrapper.h"
#include "interfaces/IKernelInformation.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {

namespace {
constexpr const char* kKernelClass = "DtmCoreLib.CHARTKernel";
constexpr const char* kKernelExtensionClass = "DtmCoreLib.CSecureKernel";
constexpr const char* kDatabaseClass = "DtmCoreLib.CDDWorkerDB";
constexpr const char* kCommWrapperClass = "DtmCoreLib.CDDCommWrapper";
constexpr const char* kBuiltinLibClass = "DtmCoreLib.CDDBuiltinLib";
constexpr const char* kDataModelSuffix = ".DDDataModel";
constexpr std::int32_t kOnlineModel = 1;

// The kernel and database switches an online model takes from the settings of its DD class.
void ApplyKernelSettings(const IDDKernelPtr& kernel, const IDDWorkerDBPtr& database, const std::string& dataModelClass) {
  std::string ddClass = dataModelClass;
  if (ddClass.size() > std::string_view(kDataModelSuffix).size() && ddClass.ends_with(kDataModelSuffix))
    ddClass.resize(ddClass.size() - std::string_view(kDataModelSuffix).size());
  CStdCodeParams settings;
  settings.Initialize(ddClass);
  if (auto own = std::dynamic_pointer_cast<CHARTKernel>(kernel)) {
    own->SetForceReadInvalidVariables(settings.PrmForceReadInvalidVariables());
    own->SetAutoDetectStaticObjects(settings.PrmAutoDetectStaticObjects());
    own->SetOptimizeStaticRelations(settings.PrmOptimizeStaticRelations());
    own->SetDetectConditionalObjects(settings.PrmDetectConditionalObjects());
    own->SetWriteAllVariablesAfterEdit(settings.PrmWriteAllVariablesAfterEdit());
    own->SetModelKind(kOnlineModel);
  }
  if (auto own = std::dynamic_pointer_cast<CDDWorkerDB>(database)) {
    own->SetModelKind(kOnlineModel);
    own->InitUnitTable();
  }
}
}  // namespace

// The container's own Initialize creates the library's GUI manager, which this host replaces by
// its console GUI; so the parts are created and wired here, in the container's order.
OnlineComponentModel::OnlineComponentModel(std::shared_ptr<IDDDTMGUI> gui, const std::string& dataModelClass) {
  container_ = CreateObjectAs<CDDComponents>(CDDComponents::kProgId);
  auto& container = *container_;
  container.SetKernelClass(kKernelClass);
  container.SetKernelExtensionClass(kKernelExtensionClass);
  container.SetCommWrapperClass(kCommWrapperClass);
  container.SetDataModelClass(dataModelClass);
  const IDDComponentsPtr self = container_;

  auto kernel = CreateObjectAs<IDDKernel>(kKernelClass);
  container.SetDDKernel(kernel);
  kernel->SetComponentModel(self);

  auto facade = CreateObjectAs<IDDKernel>(kKernelExtensionClass);
  container.SetDDKernelExtension(facade);
  facade->SetComponentModel(self);

  container.SetKernelInformation(
      CreateObjectAs<IKernelInformation>(CDDComponents::KernelInformationClass(dataModelClass)));

  auto database = CreateObjectAs<IDDWorkerDB>(kDatabaseClass);
  container.SetDDWorkerDB(database);
  database->SetComponentModel(self);

  container.SetDDDTMGUI(gui);
  gui->SetComponentModel(self);

  auto wrapper = CreateObjectAs<IDDCommWrapper>(kCommWrapperClass);
  container.SetHARTCommWrapper(wrapper);
  wrapper->SetComponentModel(self);

  container.SetDDBuitlinLibName(kBuiltinLibClass);

  kernel->InitializeDB(dataModelClass);
  ApplyKernelSettings(kernel, database, dataModelClass);
  database->SetVariableAvailable(nullptr, false);
  TryStep([&] {
    if (auto own = std::dynamic_pointer_cast<CDDWorkerDB>(database)) own->InitDefaultData(dataModelClass);
  });

  wrapper->Initialize();
  wrapper->SetEmulate(wrapper->Emulate());

  container.SetUpDownloadMenuName(CDDComponents::kDefaultUpDownloadMenu);
  if (auto entry = TryValue([&] { return container.KernelInformation()->StdMenuEntry(1); })) {
    container.SetUpDownloadMenuName(*entry);
  }

  // Problems with the optimisation file never fail the model; the console GUI has no tracer.
  COptDataReader reader;
  TryStep([&] { reader.ConfigureOptimization(self); });
}

OnlineComponentModel::~OnlineComponentModel() {
  if (container_) container_->PrepareTermination();
}

IDDComponentsPtr OnlineComponentModel::Components() const { return container_; }

IDDKernelPtr OnlineComponentModel::Kernel() const { return container_->DDKernelExtension(); }

IDDCommWrapperPtr OnlineComponentModel::CommWrapper() const { return container_->HARTComm(); }

std::shared_ptr<IFDTCommWrapper> OnlineComponentModel::FdtCommWrapper() const {
  return std::dynamic_pointer_cast<IFDTCommWrapper>(container_->HARTComm());
}

}  // namespace qv
