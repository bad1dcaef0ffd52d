/*
 * Builds one component model from class names and later takes it apart again. Initialize creates
 * each part, stores it in its member and hands most of them the container, then loads the
 * database, starts the communication wrapper and reads the optimisation data. PrepareTermination
 * undoes the attachment before it drops the parts. DDBuiltinLib can serve method runs once
 * Initialize or the setter has supplied the library's class name.
 */
#include "Lib/components/CDDComponents.h"

#include <exception>

#include "Lib/database/COptDataReader.h"
#include "Lib/database/CDDWorkerDB.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDDebugTracer.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"

QV_REGISTER_CLASS(qv::CDDComponents::kProgId, qv::CDDComponents::kClsid, qv::CDDComponents)

namespace qv {

namespace {
constexpr const char* kSource = "DtmCoreLib.CDDComponents";

// Detaches a part from its component model; a missing part or one that refuses is skipped.
template <class Part>
void DetachQuietly(const std::shared_ptr<Part>& part) noexcept {
  if (!part) return;
  try {
    // A part may throw only types derived from std::exception here; another type leaving this
    // noexcept function ends the process.
    part->SetComponentModel(nullptr);
  } catch (const std::exception&) {
  }
}
}  // namespace

CDDComponents::CDDComponents() = default;
CDDComponents::~CDDComponents() = default;

// Yields no container while no shared pointer owns it, for example on the stack or inside its
// constructor, and throws E_POINTER then.
IDDComponentsPtr CDDComponents::Self() {
  auto self = weak_from_this().lock();
  if (!self) throw ComError(E_POINTER, kSource, "The component container is not held by a shared reference");
  return self;
}

// "Abc.Model.X" gives "Abc.KernelInformation", and an empty class name gives ".KernelInformation".
std::string CDDComponents::KernelInformationClass(const std::string& dataModelClass) {
  const auto dot = dataModelClass.find('.');
  return (dot == std::string::npos ? dataModelClass : dataModelClass.substr(0, dot)) + ".KernelInformation";
}

void CDDComponents::Initialize(bool SecureKernel) {
  // Taken first, so that a container without a shared owner fails before any part is created.
  const IDDComponentsPtr self = Self();

  kernel_ = CreateObjectAs<IDDKernel>(kernelClass_);
  kernel_->SetComponentModel(self);

  if (SecureKernel) {
    kernelExtension_ = CreateObjectAs<IDDKernel>(kernelExtensionClass_);
    kernelExtension_->SetComponentModel(self);
  } else {
    kernelExtension_ = kernel_;
  }

  kernelInformation_ = CreateObjectAs<IKernelInformation>(KernelInformationClass(dataModelClass_));

  workerDB_ = std::make_shared<CDDWorkerDB>();
  workerDB_->SetComponentModel(self);

  // The GUI manager reads the kernel information when it is attached.
  gui_ = CreateObjectAs<IDDDTMGUI>(kGuiManagerClass);
  gui_->SetComponentModel(self);

  commWrapper_ = CreateObjectAs<IDDCommWrapper>(commWrapperClass_);
  commWrapper_->SetComponentModel(self);

  builtinLibName_ = kBuiltinLibClass;

  // The kernel is handed only the class name, so workerDB_ must already be set for it to find the
  // database through the container.
  kernel_->InitializeDB(dataModelClass_);
  workerDB_->SetVariableAvailable(nullptr, false);

  TryStep([&] {
    if (auto database = InternalServicesOf(workerDB_)) database->InitDefaultData(dataModelClass_);
  });

  commWrapper_->Initialize();
  // Re-applied while attached, so that the wrapper publishes its mode to the database.
  commWrapper_->SetEmulate(commWrapper_->Emulate());

  // The fallback is set first; an entry read without error replaces it, even an empty one.
  upDownloadMenuName_ = LibraryItem::UploadVariables;
  if (kernelInformation_) {
    if (auto entry = TryValue([&] { return kernelInformation_->StdMenuEntry(1); })) upDownloadMenuName_ = *entry;
  }

  COptDataReader reader;
  reader.ConfigureOptimization(self);
  // Read errors do not end Initialize; they are only traced, and go unreported when the GUI
  // manager has no trace object.
  if (!reader.ErrorReport().empty()) {
    if (auto tracer = gui_->TraceObject()) {
      tracer->TraceText(-1, "Errors reading optimization data: \r\n" + reader.ErrorReport());
    }
  }
}

// All parts are detached before the first is released, so one that looks up another meanwhile
// still finds it. A second call finds only null members and does nothing.
void CDDComponents::PrepareTermination() {
  DetachQuietly(gui_);
  DetachQuietly(kernel_);
  // Without a secure kernel this is the same object as kernel_, which is then detached twice.
  DetachQuietly(kernelExtension_);
  DetachQuietly(workerDB_);
  DetachQuietly(commWrapper_);
  kernel_.reset();
  kernelExtension_.reset();
  workerDB_.reset();
  gui_.reset();
  commWrapper_.reset();
}

// The container keeps no reference to the new library, so the caller owns it and
// PrepareTermination does not detach it.
IDDBuiltinLibPtr CDDComponents::DDBuiltinLib(const DDObjectPtr& CurrentObject, const std::string& CurrentMethodName) {
  auto builtins = CreateObjectAs<IDDBuiltinLib>(builtinLibName_);
  builtins->SetComponentModel(Self());
  builtins->Initialize(CurrentObject, CurrentMethodName);
  return builtins;
}

}  // namespace qv
