/*
 * Breaks the include cycles between the component interfaces by declaring them incomplete and
 * naming shared_ptr aliases for nearly all of them. An interface header can then use the aliases
 * in its signatures, and a source file includes the full header only for the interfaces it calls
 * or casts. The aliases are owning pointers, so two components that hold each other through them
 * keep each other alive until one side lets go.
 */
#pragma once
// Forward declarations of the component interfaces and their shared pointers, so that the
// interface headers can name each other without including each other.

#include <memory>

namespace qv {

// Base of the interfaces, inherited virtually where their headers define them. That relation is
// not visible here, so converting an interface pointer to ObjectPtr needs the interface's own
// header.
class Object;
class Collection;

// DD component interfaces.
class IDDKernel;
// A separate type from IDDKernel as far as this header shows. Code that holds an IDDKernelPtr asks
// for the further interface with dynamic_pointer_cast, which yields nullptr when the object does
// not offer it.
class IDDKernel2;
// Shows why the declarations are needed: IDDBuiltinLib takes and returns an IDDComponentsPtr,
// while the builtin object is itself obtained from IDDComponents.
class IDDComponents;
class IDDWorkerDB;
class IDataBaseExtension;
class IDDDataModel;
class IKernelInformation;
class IDDBuiltinLib;
class IDDBuiltinLib2;
class IDDDTMGUI;
class IDDDTMGUIUpdateControl;
class IDDDTMGUIManager;
class IDDKernel3;
class IMethodOutcomeRecord;
class IDtmInternalFunctions;
class IFdtDialogProvider;
class IDDErrorHandler;
class IDDDebugTracer;
class IDDPrint;
class IDDCommWrapper;
class IFDTCommWrapper;
class IDDExternalTracer;
class IDDExternalTracerCallBack;

// The library's own interfaces between the business object, the controls and the GUI manager.
class IFdtModelProvider;
class IComponentProvider;
class IActiveXCallBack;
class IGuiCtrl;
class IGuiCtrl2;
class IGuiContainer;
class IGuiCont2;
class IGuiManager;
class IDataModelExtension;
class IComponentModelFactory;
class IDDDisplayText;
// This class and IDtmStateHolder have no Ptr alias below, so users write out std::shared_ptr for
// them.
class ICommBusinessObject;
class IDtmStateHolder;

// Interfaces of the frame, the communication channel and the SDK layer.
class IFdtCommunication;
// Unlike the interfaces in the groups above, the three of this group have no destructor defined in
// Interfaces.cpp.
class IFdtContainer;
class ISDKManager;

using ObjectPtr = std::shared_ptr<Object>;
using CollectionPtr = std::shared_ptr<Collection>;

using IDDKernelPtr = std::shared_ptr<IDDKernel>;
using IDDKernel2Ptr = std::shared_ptr<IDDKernel2>;
using IDDComponentsPtr = std::shared_ptr<IDDComponents>;
using IDDWorkerDBPtr = std::shared_ptr<IDDWorkerDB>;
using IDataBaseExtensionPtr = std::shared_ptr<IDataBaseExtension>;
using IDDDataModelPtr = std::shared_ptr<IDDDataModel>;
using IKernelInformationPtr = std::shared_ptr<IKernelInformation>;
using IDDBuiltinLibPtr = std::shared_ptr<IDDBuiltinLib>;
using IDDBuiltinLib2Ptr = std::shared_ptr<IDDBuiltinLib2>;
using IDDDTMGUIPtr = std::shared_ptr<IDDDTMGUI>;
using IDDDTMGUIUpdateControlPtr = std::shared_ptr<IDDDTMGUIUpdateControl>;
using IDDDTMGUIManagerPtr = std::shared_ptr<IDDDTMGUIManager>;
using IDDKernel3Ptr = std::shared_ptr<IDDKernel3>;
using IMethodOutcomeRecordPtr = std::shared_ptr<IMethodOutcomeRecord>;
using IDtmInternalFunctionsPtr = std::shared_ptr<IDtmInternalFunctions>;
using IFdtDialogProviderPtr = std::shared_ptr<IFdtDialogProvider>;
using IDDErrorHandlerPtr = std::shared_ptr<IDDErrorHandler>;
using IDDDebugTracerPtr = std::shared_ptr<IDDDebugTracer>;
using IDDPrintPtr = std::shared_ptr<IDDPrint>;
using IDDCommWrapperPtr = std::shared_ptr<IDDCommWrapper>;
using IFDTCommWrapperPtr = std::shared_ptr<IFDTCommWrapper>;
using IDDExternalTracerPtr = std::shared_ptr<IDDExternalTracer>;
using IDDExternalTracerCallBackPtr = std::shared_ptr<IDDExternalTracerCallBack>;

using IFdtModelProviderPtr = std::shared_ptr<IFdtModelProvider>;
using IComponentProviderPtr = std::shared_ptr<IComponentProvider>;
using IActiveXCallBackPtr = std::shared_ptr<IActiveXCallBack>;
using IGuiCtrlPtr = std::shared_ptr<IGuiCtrl>;
using IGuiCtrl2Ptr = std::shared_ptr<IGuiCtrl2>;
using IGuiContainerPtr = std::shared_ptr<IGuiContainer>;
using IGuiCont2Ptr = std::shared_ptr<IGuiCont2>;
using IGuiManagerPtr = std::shared_ptr<IGuiManager>;
using IDataModelExtensionPtr = std::shared_ptr<IDataModelExtension>;
using IComponentModelFactoryPtr = std::shared_ptr<IComponentModelFactory>;
using IDDDisplayTextPtr = std::shared_ptr<IDDDisplayText>;

using IFdtCommunicationPtr = std::shared_ptr<IFdtCommunication>;
using IFdtContainerPtr = std::shared_ptr<IFdtContainer>;
using ISDKManagerPtr = std::shared_ptr<ISDKManager>;

}  // namespace qv
