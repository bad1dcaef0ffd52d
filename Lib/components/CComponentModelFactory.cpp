/*
 * Builds the component models for online and offline work and ends them again. For an online model
 * it creates the container, then each part by its class name, and links the two in both directions
 * before the database is opened and the settings are applied. An offline model is only a wrapper
 * around a new worker database. A failed build and ReleaseModel both end the container through
 * PrepareTermination.
 */
#include "Lib/components/CComponentModelFactory.h"

#include <string_view>

#include "Lib/common/CStdCodeParams.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/components/COfflineComponentModel.h"
#include "Lib/database/IDDWorkerDBInternal.h"
#include "Lib/database/COptDataReader.h"
#include "Lib/kernel/CHARTKernel.h"
#include "Lib/kernel/KernelServices.h"
#include "Lib/stdmodel/CFDTDataModel.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"

QV_REGISTER_CLASS(qv::CComponentModelFactory::kProgId, qv::CComponentModelFactory::kClsid,
                  qv::CComponentModelFactory)

namespace qv {

namespace {
constexpr const char* kDatabaseClass = "DtmCoreLib.CDDWorkerDB";
constexpr const char* kCommWrapperClass = "DtmCoreLib.CDDCommWrapper";
constexpr std::string_view kDataModelSuffix = ".DDDataModel";
}  // namespace

// The kernel and database switches an online model takes from the settings of its DD class.
void CComponentModelFactory::ApplyKernelSettings(const IDDKernelPtr& kernel, const IDDWorkerDBPtr& database,
                                                 const std::string& dataModelClass) {
  std::string ddClass = dataModelClass;
  // The settings are kept under the class name without the suffix: "Abc.DDDataModel" is looked up
  // as "Abc". A name that is nothing but the suffix is left whole, so the result is not empty.
  if (ddClass.size() > kDataModelSuffix.size() && ddClass.ends_with(kDataModelSuffix))
    ddClass.resize(ddClass.size() - kDataModelSuffix.size());
  CStdCodeParams settings;
  settings.Initialize(ddClass);
  // The switches exist only on CHARTKernel. With another kernel class the cast gives null and that
  // kernel keeps its own defaults.
  if (auto own = std::dynamic_pointer_cast<CHARTKernel>(kernel)) {
    own->SetForceReadInvalidVariables(settings.PrmForceReadInvalidVariables());
    own->SetAutoDetectStaticObjects(settings.PrmAutoDetectStaticObjects());
    own->SetOptimizeStaticRelations(settings.PrmOptimizeStaticRelations());
    own->SetDetectConditionalObjects(settings.PrmDetectConditionalObjects());
    own->SetAttributeReuse(static_cast<AttributeReuse>(settings.PrmAttributeReuse()));
    own->SetWriteAllVariablesAfterEdit(settings.PrmWriteAllVariablesAfterEdit());
    own->SetModelKind(kOnlineModel);
  }
  // Likewise, a database without internal services is passed over, and no unit table is set up.
  if (auto own = InternalServicesOf(database)) {
    own->SetModelKind(kOnlineModel);
    own->InitUnitTable();
  }
}

// The parts are created and wired here, in the container's order, with the online model's
// kernel and database settings applied between.
IDDComponentsPtr CComponentModelFactory::CreateOnlineModel(const std::string& DataModelClass) {
  // Installed only when no factory is there yet, so one that was set before is kept.
  if (!HasStandardDataModelFactory()) CFDTDataModel::Install();
  auto container = CreateObjectAs<CDDComponents>(CDDComponents::kProgId);
  const IDDComponentsPtr self = container;
  try {
    // The class names come first because the kernel, its extension and the wrapper are created
    // below from what the container returns.
    container->SetKernelClass(CDDComponents::kDefaultKernelClass);
    container->SetKernelExtensionClass(CDDComponents::kDefaultKernelExtensionClass);
    container->SetCommWrapperClass(kCommWrapperClass);
    container->SetDataModelClass(DataModelClass);

    // Each part is put into the container before it is given the container as its component model,
    // so it can already be found there when it gets that link.
    auto kernel = CreateObjectAs<IDDKernel>(container->KernelClass());
    container->SetDDKernel(kernel);
    kernel->SetComponentModel(self);

    auto facade = CreateObjectAs<IDDKernel>(container->KernelExtensionClass());
    container->SetDDKernelExtension(facade);
    facade->SetComponentModel(self);

    container->SetKernelInformation(
        CreateObjectAs<IKernelInformation>(CDDComponents::KernelInformationClass(DataModelClass)));

    auto database = CreateObjectAs<IDDWorkerDB>(kDatabaseClass);
    container->SetDDWorkerDB(database);
    database->SetComponentModel(self);

    auto gui = CreateObjectAs<IDDDTMGUI>(CDDComponents::kGuiManagerClass);
    container->SetDDDTMGUI(gui);
    gui->SetComponentModel(self);

    auto wrapper = CreateObjectAs<IDDCommWrapper>(container->CommWrapperClass());
    container->SetHARTCommWrapper(wrapper);
    wrapper->SetComponentModel(self);

    container->SetDDBuitlinLibName(CDDComponents::kBuiltinLibClass);

    // Opening the database waits until all parts are linked, and the settings follow it because
    // they act on both the kernel and the database.
    kernel->InitializeDB(DataModelClass);
    ApplyKernelSettings(kernel, database, DataModelClass);
    database->SetVariableAvailable(nullptr, false);
    // Default data is optional: an error in this step is swallowed and the build goes on.
    TryStep([&] {
      if (auto own = InternalServicesOf(database)) own->InitDefaultData(DataModelClass);
    });

    wrapper->Initialize();
    wrapper->SetEmulate(wrapper->Emulate());

    // The library's name is set first as a fallback. The kernel information's entry 1 replaces it
    // only if it can be read, so an error there still leaves a usable menu name.
    container->SetUpDownloadMenuName(LibraryItem::UploadVariables);
    if (auto entry = TryValue([&] { return container->KernelInformation()->StdMenuEntry(1); })) {
      container->SetUpDownloadMenuName(*entry);
    }

    // Problems with the optimisation file never fail the model.
    COptDataReader reader;
    TryStep([&] { reader.ConfigureOptimization(self); });
  } catch (const ComError&) {
    // The parts already hold the container by now, so it is told to shut down before the same
    // error goes on to the caller.
    container->PrepareTermination();
    throw;
  }
  return self;
}

IDDComponentsPtr CComponentModelFactory::CreateOfflineModel() {
  return std::make_shared<COfflineComponentModel>(CreateObjectAs<IDDWorkerDB>(kDatabaseClass));
}

void CComponentModelFactory::ReleaseModel(const IDDComponentsPtr& Model) noexcept {
  // Null, or a model that is no CDDComponents, makes the cast fail and nothing happens. The method
  // is noexcept, so an exception leaving PrepareTermination would end the program.
  if (auto container = std::dynamic_pointer_cast<CDDComponents>(Model)) container->PrepareTermination();
}

}  // namespace qv
