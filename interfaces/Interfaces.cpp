// Key functions of the component interfaces: their type information and vtables live in this
// library, so QueryInterface (dynamic_pointer_cast) works the same across every module.

#include "interfaces/IActiveXCallBack.h"
#include "interfaces/ICommBusinessObject.h"
#include "interfaces/IComponentModelFactory.h"
#include "interfaces/IComponentProvider.h"
#include "interfaces/IDDBuiltinLib.h"
#include "interfaces/IDDBuiltinLib2.h"
#include "interfaces/IDDCommWrapper.h"
#include "interfaces/IDDComponents.h"
#include "interfaces/IDDDTMGUI.h"
#include "interfaces/IDDDTMGUIUpdateControl.h"
#include "interfaces/IDDDataModel.h"
#include "interfaces/IDDDebugTracer.h"
#include "interfaces/IDDDisplayText.h"
#include "interfaces/IDDErrorHandler.h"
#include "interfaces/IDDExternalTracer.h"
#include "interfaces/IDDExternalTracerCallBack.h"
#include "interfaces/IDDKernel.h"
#include "interfaces/IDDKernel2.h"
#include "interfaces/IKernelReadOperation.h"
#include "interfaces/IDDPrint.h"
#include "interfaces/IDDWorkerDB.h"
#include "interfaces/IDataBaseExtension.h"
#include "interfaces/IDataModelExtension.h"
#include "interfaces/IDtmStateHolder.h"
#include "interfaces/IFDTCommWrapper.h"
#include "interfaces/IFdtModelProvider.h"
#include "interfaces/IGuiCont2.h"
#include "interfaces/IGuiContainer.h"
#include "interfaces/IGuiCtrl.h"
#include "interfaces/IGuiCtrl2.h"
#include "interfaces/IGuiManager.h"
#include "interfaces/IGuiManagerControl.h"
#include "interfaces/IKernelInformation.h"

namespace qv {

IActiveXCallBack::~IActiveXCallBack() = default;
ICommBusinessObject::~ICommBusinessObject() = default;
IComponentModelFactory::~IComponentModelFactory() = default;
IComponentProvider::~IComponentProvider() = default;
IDDBuiltinLib::~IDDBuiltinLib() = default;
IDDBuiltinLib2::~IDDBuiltinLib2() = default;
IDDCommWrapper::~IDDCommWrapper() = default;
IDDComponents::~IDDComponents() = default;
IDDDTMGUI::~IDDDTMGUI() = default;
IDDDTMGUIUpdateControl::~IDDDTMGUIUpdateControl() = default;
IDDDataModel::~IDDDataModel() = default;
IDDDebugTracer::~IDDDebugTracer() = default;
IDDDisplayText::~IDDDisplayText() = default;
IDDErrorHandler::~IDDErrorHandler() = default;
IDDExternalTracer::~IDDExternalTracer() = default;
IDDExternalTracerCallBack::~IDDExternalTracerCallBack() = default;
IDDKernel::~IDDKernel() = default;
IDDKernel2::~IDDKernel2() = default;
IKernelReadOperation::~IKernelReadOperation() = default;
IDDPrint::~IDDPrint() = default;
IDDWorkerDB::~IDDWorkerDB() = default;
IDataBaseExtension::~IDataBaseExtension() = default;
IDataModelExtension::~IDataModelExtension() = default;
IDtmStateHolder::~IDtmStateHolder() = default;
IFDTCommWrapper::~IFDTCommWrapper() = default;
IFdtModelProvider::~IFdtModelProvider() = default;
IGuiCont2::~IGuiCont2() = default;
IGuiContainer::~IGuiContainer() = default;
IGuiCtrl::~IGuiCtrl() = default;
IGuiCtrl2::~IGuiCtrl2() = default;
IGuiManager::~IGuiManager() = default;
IGuiManagerControl::~IGuiManagerControl() = default;
IKernelInformation::~IKernelInformation() = default;

}  // namespace qv
