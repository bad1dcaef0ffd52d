// The documentation of the DTM's functions for printing (IDtmDocumentation): the menus and
// variables a function shows, taken from its model and turned into the documentation document;
// the trend as a bitmap; and the DTM's own print request, handed to the frame by the print job.

#include <vector>

#include "Lib/businessobject/clsFDT12BusinessObject.h"
#include "Lib/common/CStdCodeParams.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/documents/CXMLTester.h"
#include "Lib/documents/clsDocumentation.h"
#include "Lib/documents/clsXml.h"
#include "Lib/gui/CLockObject.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/gui/IDDPrint.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/FdtTypes.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

constexpr const char* kInternalPrint = "INTERNAL";
constexpr const char* kEmptyDocument = "<FDT/>";
constexpr const char* kTrendControl = "[DtmCoreCtrl.ctrlStdTrend]";
constexpr std::int32_t kPrintingTitle = 22100;
constexpr std::int32_t kTrendTitle = 1513;

// A standard function documented from one standard menu entry: the model and the title. The
// titles are the functions' own labels (Observe shows the process variables).
struct MenuFunction {
  std::int16_t functionId;
  std::int32_t menuEntry;
  bool online;
  std::int32_t title;
};
constexpr MenuFunction kMenuFunctions[] = {
    {FdtFunctionId::Configuration, 12, false, 1515},
    {FdtFunctionId::Diagnosis, 6, true, 1509},
    {FdtFunctionId::Observe, 4, true, 1512},
    {FdtFunctionId::Force, 11, true, 1505},
    {FdtFunctionId::OnlineParameterize, 3, true, 1502},
    {FdtFunctionId::Hotkeys, 8, true, 1507},
    {FdtFunctionId::Selftest, 7, true, 1510},
    {FdtFunctionId::AdjustSetValue, 10, true, 1514},
};

const MenuFunction* FindMenuFunction(std::int16_t functionId) {
  for (const auto& function : kMenuFunctions) {
    if (function.functionId == functionId) return &function;
  }
  return nullptr;
}

std::string TableText(std::int32_t id) { return AccessStandardString(id).ToString(); }

DDDefinitionPtr Definition(const std::string& name, std::int32_t kind) { return DDDefinition::Create(name, kind); }

}  // namespace

DDObjectPtr clsFDT12BusinessObject::PrintMenuObject(const std::string& menuName, const IDDComponentsPtr& model) {
  if (menuName.empty() || !model) return nullptr;
  const auto database = model->DDWorkerDB();
  auto entry = database->ReadObject(Definition(menuName + "_print", DDItemKind::Menu));
  if (!entry) entry = database->ReadObject(Definition(menuName, DDItemKind::Menu));
  if (!entry || !entry->ObjectDefinition()) return nullptr;
  const auto menu = model->DDKernelExtension()->GetMenu(entry->ObjectDefinition());
  return menu ? DDObject::Create(menu) : nullptr;
}

Variant clsFDT12BusinessObject::CanPrintFunction(std::int16_t functionId) {
  if (activeModalFunctionId_ != 0) return Variant(false);
  bool online = false;
  if (onlineModel_) {
    online = TryValue([&] {
               const auto state = onlineModel_->DDKernel()->ReadVariable(
                   Definition(LibraryItem::DTMOnlineState, DDItemKind::Variable));
               return state && state->Value().ToLong() != DTMOnlineStateNoConnection;
             }).value_or(false);
  }
  if (!GetKernelInformation()) return Variant();
  switch (functionId) {
    case FdtFunctionId::OnlineGroup:
    case FdtFunctionId::About:
    case FdtFunctionId::Reconnect:
    case FdtFunctionId::Refresh:
      return Variant(false);
    case FdtFunctionId::OfflineParameterize:
    case FdtFunctionId::Configuration:
    case FdtFunctionId::Trend:
      return Variant(true);
    default:
      if (FindMenuFunction(functionId)) return Variant(online);
  }
  bool printable = false;
  if (RegisteredFunctionPrintable(functionId, online, printable) || SdkFunctionPrintable(functionId, printable)) {
    return Variant(printable);
  }
  return Variant();
}

void clsFDT12BusinessObject::CollectDocumentedObjects(std::int16_t functionId, std::vector<DDObjectPtr>& objects,
                                                      IDDComponentsPtr& model, std::string& title) {
  const auto information = GetKernelInformation();
  const auto menuEntry = [&](std::int32_t entry) {
    return information ? StripMenuName(information->StdMenuEntry(entry)) : std::string();
  };
  const auto add = [&](const DDObjectPtr& object) {
    if (object) objects.push_back(object);
  };

  if (functionId == FdtFunctionId::OfflineParameterize) {
    model = OfflineComponents();
    title = TableText(1501);
    const auto& settings = StdCodeParams();
    if (settings && settings->PrmUseConnectionMenu()) add(PrintMenuObject(LibraryItem::ConnectionMenu, model));
    const auto printMenu = PrintMenuObject(menuEntry(2), model);
    const auto menu = printMenu ? printMenu->Menu() : nullptr;
    if (!menu || !menu->Items()) return;
    const auto kernel = model->DDKernelExtension();
    for (const auto& item : *menu->Items()) {
      const auto& definition = item ? item->Definition() : nullptr;
      if (!definition) continue;
      TryStep([&] {
        if (definition->Kind() == DDItemKind::Menu) {
          if (auto sub = kernel->GetMenu(definition)) add(DDObject::Create(sub));
        } else if (definition->Kind() == DDItemKind::Variable) {
          if (auto variable = kernel->GetVariable(definition)) add(DDObject::Create(variable));
        }
      });
    }
    return;
  }
  if (const auto* function = FindMenuFunction(functionId)) {
    model = function->online ? OnlineComponents() : OfflineComponents();
    title = TableText(function->title);
    add(PrintMenuObject(menuEntry(function->menuEntry), model));
    return;
  }
  std::string label, startObject;
  bool onlineUse = false;
  if (!FDTObjectsConst::GetRegisteredFunctions(functionId, ddClass_ + ".DDDataModel", label, startObject, onlineUse)) {
    return;
  }
  title = LangText(label, Variant(languageCode_));
  model = TryValue([&] { return onlineUse ? OnlineComponents() : OfflineComponents(); }).value_or(nullptr);
  if (model) add(PrintMenuObject(StripMenuName(startObject), model));
}

std::string clsFDT12BusinessObject::TrendDocumentation() {
  if (!onlineModel_) return kEmptyDocument;
  const auto printer = std::dynamic_pointer_cast<IDDPrint>(onlineModel_->DDGUI());
  const auto information = GetKernelInformation();
  if (!printer || !information) return kEmptyDocument;
  std::string menu = information->StdMenuEntry(5);
  if (StripMenuGuiClass(menu, "").empty()) menu += std::string(" ") + kTrendControl;
  Variant file;
  if (!TryValue([&] { return printer->DoPrint(menu, "BMP,640,480", file); }).value_or(false)) return kEmptyDocument;
  const std::string path = TryValue([&] { return file.ToString(); }).value_or(std::string());
  if (path.empty()) return kEmptyDocument;
  AddTemporaryFile(path);
  clsDocumentation documentation;
  documentation.SetSchemaPath(schemaPath_);
  documentation.SetComponentModel(onlineModel_);
  documentation.SetModelProvider(std::dynamic_pointer_cast<IFdtModelProvider>(shared_from_this()));
  return documentation.GetTrend(TableText(kTrendTitle), path);
}

std::string clsFDT12BusinessObject::DocumentObjects(const std::vector<DDObjectPtr>& objects,
                                                    const IDDComponentsPtr& model, const std::string& title,
                                                    const std::string& empty) {
  const auto components = std::dynamic_pointer_cast<CDDComponents>(model);
  if (objects.empty() || !components) return empty;
  clsDocumentation documentation;
  documentation.SetSchemaPath(schemaPath_);
  documentation.SetModelProvider(std::dynamic_pointer_cast<IFdtModelProvider>(shared_from_this()));
  documentation.SetComponentModel(components);

  const auto database = model->DDWorkerDB();
  const auto progressTitle = Definition(LibraryItem::ProgressTitle, DDItemKind::Variable);
  const DDObjectPtr saved = TryValue([&] { return database->ReadObject(progressTitle); }).value_or(nullptr);
  TryStep([&] { database->WriteValue(progressTitle, AccessStandardString(kPrintingTitle)); });

  std::string result = empty;
  try {
    result = documentation.GetDocumentation(objects, title);
  } catch (const ComError& error) {
    std::string description = error.Description();
    const std::string text = "Error On Printing: " + FilterCtrlChars(description);
    TryStep([&] {
      if (auto gui = model->DDGUI()) gui->EvaluationError(text);
    });
  }
  if (saved) {
    TryStep([&] {
      database->WriteObject(saved);
      if (auto gui = model->DDGUI()) gui->ShowObject(saved);
    });
  }
  return result;
}

std::string clsFDT12BusinessObject::GetDocumentation(const std::string& functionCall) {
  if (!DtmState::IsConfigured(dtmState_)) return std::string();
  if (functionCall.starts_with(kInternalPrint)) {
    jobHandler_->StartJob(functionCall.substr(std::string(kInternalPrint).size()), JobKind::InternalPrint);
    TraceFdtCall("IDtmDocumentation_GetDocumentation\nfunctionCall: " + functionCall + "\nresult: print job queued");
    return std::string();
  }

  const auto functionId = TryValue([&] {
    clsXml reader;
    reader.SetSchemaPath(schemaPath_);
    reader.SetXmlStream(functionCall);
    const std::string text = reader.GetInformation("FDT/FDTFunctionCall/func:functionId", nullptr);
    return CInt(Variant(text));
  });
  if (!functionId) return std::string();
  const Variant allowed = CanPrintFunction(*functionId);
  if (!allowed.IsBoolean() || !allowed.ToBool()) return std::string();

  std::vector<DDObjectPtr> objects;
  IDDComponentsPtr model;
  std::string title;
  std::string result = kEmptyDocument;
  if (*functionId == FdtFunctionId::Trend) {
    CLockObject lock;
    if (onlineModel_) lock.SetLock(onlineModel_->DDGUI());
    result = TrendDocumentation();
  } else {
    CollectDocumentedObjects(*functionId, objects, model, title);
    CLockObject lock;
    if (onlineModel_) lock.SetLock(onlineModel_->DDGUI());
    result = DocumentObjects(objects, model, title, result);
  }

  TraceFdtCall("IDtmDocumentation_GetDocumentation\nfunctionCall: " + functionCall + "\nresult: " + result);
  if (xmlTester_) TryStep([&] { xmlTester_->Test(result, "IDtmDocumentation_GetDocumentation result"); });
  return result;
}

}  // namespace qv
