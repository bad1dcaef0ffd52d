// Key functions of the component interfaces: their type information and vtables live in this
// library, so QueryInterface (dynamic_pointer_cast) works the same across every module.

#include "interfaces/dtm/IActiveXCallBack.h"
#include "interfaces/dtm/ICommBusinessObject.h"
#include "interfaces/dd/IComponentModelFactory.h"
#include "interfaces/dtm/IComponentProvider.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "interfaces/dd/IDDBuiltinLib2.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/gui/IDDDTMGUIManager.h"
#include "interfaces/gui/IDDDTMGUIUpdateControl.h"
#include "interfaces/gui/IResponseCodeAnswer.h"
#include "interfaces/dd/IDDDataModel.h"
#include "interfaces/dd/IDDDebugTracer.h"
#include "interfaces/dd/IDDKernel3.h"
#include "interfaces/dd/IMethodOutcomeRecord.h"
#include "interfaces/dd/ITransactionVerdictRecord.h"
#include "interfaces/dtm/IDtmInternalFunctions.h"
#include "interfaces/gui/IFdtDialogProvider.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "interfaces/dd/IDDErrorHandler.h"
#include "interfaces/dd/IDDExternalTracer.h"
#include "interfaces/dd/IDDExternalTracerCallBack.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDKernel2.h"
#include "interfaces/dd/IKernelReadOperation.h"
#include "interfaces/dd/ICommRequestsInProgress.h"
#include "interfaces/dd/IKernelValuesAtHand.h"
#include "interfaces/dd/IVariableWriteOutcome.h"
#include "interfaces/dd/ICommandExecuteOutcome.h"
#include "interfaces/dd/IVariableReadOutcome.h"
#include "interfaces/gui/IDDPrint.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IDataBaseExtension.h"
#include "interfaces/dd/IDataModelExtension.h"
#include "interfaces/dtm/IDtmStateHolder.h"
#include "interfaces/dtm/IFDTCommWrapper.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/IGuiCont2.h"
#include "interfaces/gui/IGuiContainer.h"
#include "interfaces/gui/IGuiContainerInformation.h"
#include "interfaces/gui/IGuiCtrl.h"
#include "interfaces/gui/IGuiCtrl2.h"
#include "interfaces/gui/IGuiManager.h"
#include "interfaces/gui/IGuiManagerControl.h"
#include "interfaces/dd/IKernelInformation.h"

namespace qv {

// Each destructor is defaulted here and not in its header, which makes it a non-inline virtual
// function. In an interface whose other virtual members are pure it is then the key function, and
// under the Itanium C++ ABI the vtable and type information are emitted only where that function
// is defined. Defaulted in the header, they would be emitted in every module that needs them, and
// casts between modules could fail where type information is compared by address. A new interface
// that declares its destructor this way needs a line here, or linking fails.
IActiveXCallBack::~IActiveXCallBack() = default;
ICommBusinessObject::~ICommBusinessObject() = default;
// The interface only builds and releases models. Destroying a factory through this destructor does
// not call ReleaseModel, so a model's reference cycles have to be broken by an explicit call.
IComponentModelFactory::~IComponentModelFactory() = default;
IComponentProvider::~IComponentProvider() = default;
// The default body does no work of its own. Restoring the variable changes a method did not save
// therefore falls to the implementing class, whose destructor runs before this one.
IDDBuiltinLib::~IDDBuiltinLib() = default;
IDDBuiltinLib2::~IDDBuiltinLib2() = default;
IDDCommWrapper::~IDDCommWrapper() = default;
IDDComponents::~IDDComponents() = default;
IDDDTMGUI::~IDDDTMGUI() = default;
// The class inherits Object virtually, so an ObjectPtr cannot be turned into this interface by a
// static cast. The dynamic cast is the way down, and it needs the type information anchored here.
IDDDTMGUIManager::~IDDDTMGUIManager() = default;
IDDDTMGUIUpdateControl::~IDDDTMGUIUpdateControl() = default;
IResponseCodeAnswer::~IResponseCodeAnswer() = default;
IDDKernel3::~IDDKernel3() = default;
IMethodOutcomeRecord::~IMethodOutcomeRecord() = default;
ITransactionVerdictRecord::~ITransactionVerdictRecord() = default;

// Returns string literals, which live as long as the library stays loaded and must not be freed or
// modified by the caller.
const char* MethodOutcomeText(MethodOutcome outcome) {
  // There is deliberately no default label in the switch: compilers that check enum switches can
  // then warn when a new outcome has no text.
  switch (outcome) {
    case MethodOutcome::NotRun:
      return "not run";
    case MethodOutcome::Completed:
      return "completed";
    case MethodOutcome::Refused:
      return "refused by the device";
    case MethodOutcome::Cancelled:
      return "cancelled";
    case MethodOutcome::Failed:
      return "failed";
    case MethodOutcome::DeviceLost:
      return "the device stopped answering";
    case MethodOutcome::EndedByChoice:
      return "ended at the user's choice";
    // Kept apart from EndedByChoice so that the text still tells of the refusal: the same choice
    // by the user reads differently once the device has refused something.
    case MethodOutcome::EndedByChoiceAfterRefusal:
      return "ended at the user's choice after a device refusal";
    case MethodOutcome::NotApplicable:
      return "not applicable to the device as it is set up";
    // Close in wording to NotApplicable above but a separate outcome; merging the two texts would
    // make them indistinguishable to a reader.
    case MethodOutcome::CannotRunAsSetUp:
      return "not possible as the device is set up";
    case MethodOutcome::ValueNotRead:
      return "a value it shows was not read";
  }
  // Reached only by a value outside the cases, such as an integer cast to MethodOutcome. It also
  // keeps the function from running off its end without a return value, which would be undefined
  // behaviour.
  return "unknown";
}
IDtmInternalFunctions::~IDtmInternalFunctions() = default;
IFdtDialogProvider::~IFdtDialogProvider() = default;
IDDDataModel::~IDDDataModel() = default;
IDDDebugTracer::~IDDDebugTracer() = default;
IDDDisplayText::~IDDDisplayText() = default;
IDDErrorHandler::~IDDErrorHandler() = default;
IDDExternalTracer::~IDDExternalTracer() = default;
IDDExternalTracerCallBack::~IDDExternalTracerCallBack() = default;
IDDKernel::~IDDKernel() = default;
IDDKernel2::~IDDKernel2() = default;
IKernelReadOperation::~IKernelReadOperation() = default;
IKernelValuesAtHand::~IKernelValuesAtHand() = default;
ICommRequestsInProgress::~ICommRequestsInProgress() = default;
IVariableWriteOutcome::~IVariableWriteOutcome() = default;
// The inline ExecuteCommandWithOutcome finds this interface by a dynamic cast on the kernel. If
// that cast failed, no error would be raised: the command would still be executed, but the result
// would read as nothing sent.
ICommandExecuteOutcome::~ICommandExecuteOutcome() = default;
IVariableReadOutcome::~IVariableReadOutcome() = default;
IDDPrint::~IDDPrint() = default;
IDDWorkerDB::~IDDWorkerDB() = default;
IDataBaseExtension::~IDataBaseExtension() = default;
IDataModelExtension::~IDataModelExtension() = default;
IDtmStateHolder::~IDtmStateHolder() = default;
IFDTCommWrapper::~IFDTCommWrapper() = default;
IFdtModelProvider::~IFdtModelProvider() = default;
IGuiCont2::~IGuiCont2() = default;
IGuiContainer::~IGuiContainer() = default;
IGuiContainerInformation::~IGuiContainerInformation() = default;
IGuiCtrl::~IGuiCtrl() = default;
IGuiCtrl2::~IGuiCtrl2() = default;
IGuiManager::~IGuiManager() = default;
IGuiManagerControl::~IGuiManagerControl() = default;
IKernelInformation::~IKernelInformation() = default;

}  // namespace qv
