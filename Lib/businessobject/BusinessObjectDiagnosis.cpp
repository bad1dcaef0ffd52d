// Offline diagnosis (IDtmDiagnosis): the offline data set's values checked against their types,
// and the data set compared with the data set of another instance of this DTM in the frame's
// project, which the frame lends through its topology until the compare is released.

#include "Lib/businessobject/clsFDT12BusinessObject.h"
#include "Lib/common/CStdCodeParams.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/gui/clsDiagnosis.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IKernelInformation.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtContainer.h"
#include "platform/fdt/IFdtTopology.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

constexpr std::int32_t kVerifyNothing = 2;
constexpr std::int32_t kVerifyEditable = 1;

DDDefinitionPtr MenuDefinition(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Menu); }

std::int32_t TypeCodeOf(const DDVariable& variable) {
  return variable.TypeInfo() ? variable.TypeInfo()->TypeCode() : -1;
}

bool IsDateType(std::int32_t typeCode) { return typeCode >= 11 && typeCode <= 13; }

// Whether Verify looks at the entry's variable in the mode.
bool VerifiesVariable(const DDMenuItem& item, const DDVariable& variable, std::int32_t mode) {
  if (TypeCodeOf(variable) == -1 || !variable.Validity() || variable.Value().IsEmpty()) return false;
  if (mode != kVerifyEditable) return true;
  return !item.IsReadOnly() && !IsDateType(TypeCodeOf(variable)) && variable.CanRead() && variable.CanWrite() &&
         !variable.IsLocal() && !variable.IsDynamic();
}

}  // namespace

DDMenuPtr clsFDT12BusinessObject::GetOfflineCompareMenu(const IDDComponentsPtr& model) {
  if (!model) return nullptr;
  if (auto menu = TryValue([&] {
                    return model->DDKernel()->GetMenu(MenuDefinition(LibraryItem::OfflineCompareMenu));
                  }).value_or(nullptr)) {
    return menu;
  }
  return TryValue([&]() -> DDMenuPtr {
           const auto information = model->KernelInformation();
           if (!information) return nullptr;
           return model->DDKernelExtension()->GetMenu(MenuDefinition(StripMenuName(information->StdMenuEntry(1))));
         })
      .value_or(nullptr);
}

bool clsFDT12BusinessObject::Verify() {
  if (!DtmState::IsConfigured(dtmState_)) return false;
  const auto model = OfflineComponents();
  const auto information = GetKernelInformation();
  if (!model || !information) return false;
  const auto menu = model->DDKernelExtension()->GetMenu(MenuDefinition(StripMenuName(information->StdMenuEntry(1))));
  if (!menu) return false;
  const auto events = FrameEvents();
  const auto& settings = StdCodeParams();
  const std::int32_t mode = settings ? settings->PrmRegValVerifyMode() : 0;
  if (mode == kVerifyNothing) return true;
  const bool showInvalid = settings && settings->PrmShowInVerifyInvalidVariables();

  bool passed = true;
  if (!menu->Items()) return passed;
  const auto kernel = model->DDKernel();
  for (const auto& item : *menu->Items()) {
    const auto& definition = item ? item->Definition() : nullptr;
    if (!definition || definition->Kind() != DDItemKind::Variable) continue;
    const auto variable = kernel->GetVariable(definition);
    if (!variable || !VerifiesVariable(*item, *variable, mode)) continue;
    if (variable->CheckValue(true)) continue;
    if (!showInvalid) return false;
    passed = false;
    if (events) {
      TryStep([&] { events->OnErrorMessage(systemTag_, "Variable : " + definition->Name() + " - HAS INVALID VALUE"); });
    }
  }
  return passed;
}

bool clsFDT12BusinessObject::InitCompare(const std::string& systemTag) {
  if (!DtmState::IsConfigured(dtmState_)) return false;
  if (!UserRoleSufficient()) {
    if (auto events = FrameEvents()) events->OnErrorMessage(systemTag_, kUserRoleTooLow);
    return false;
  }
  if (diagnosisComponent_) return false;
  const auto topology = std::dynamic_pointer_cast<IFdtTopology>(parentContainer_);
  if (!topology) return false;
  const auto other = TryValue([&] {
                       return std::dynamic_pointer_cast<IFdtModelProvider>(topology->GetDtmForSystemTag(systemTag));
                     }).value_or(nullptr);
  if (!other) return false;
  const auto ownModel = TryValue([&] { return OfflineComponents(); }).value_or(nullptr);
  const auto ownMenu = GetOfflineCompareMenu(ownModel);
  if (!ownMenu) return false;
  const auto otherModel = TryValue([&] { return other->OfflineComponentsObject(); }).value_or(nullptr);
  const auto otherMenu = GetOfflineCompareMenu(otherModel);
  if (!otherMenu) return false;

  diagnosisComponent_ = std::make_shared<clsDiagnosis>();
  const auto& settings = StdCodeParams();
  if (settings && settings->PrmCompareShowErrorVariables()) diagnosisComponent_->SetDtmEvents(FrameEvents());
  diagnosisComponent_->InitCompare(systemTag, ownModel, otherModel, ownMenu, otherMenu);
  return true;
}

bool clsFDT12BusinessObject::IDtmDiagnosis_Compare() {
  if (!DtmState::IsConfigured(dtmState_)) return false;
  if (!UserRoleSufficient()) {
    if (auto events = FrameEvents()) events->OnErrorMessage(systemTag_, kUserRoleTooLow);
    return false;
  }
  if (!diagnosisComponent_) return false;
  return TryValue([&] { return diagnosisComponent_->Compare(); }).value_or(false);
}

bool clsFDT12BusinessObject::ReleaseCompare() {
  if (!DtmState::IsConfigured(dtmState_)) return false;
  const auto topology = std::dynamic_pointer_cast<IFdtTopology>(parentContainer_);
  if (!topology || !diagnosisComponent_) return false;
  const bool released =
      TryValue([&] { return topology->ReleaseDtmForSystemTag(diagnosisComponent_->systemTag()); }).value_or(false);
  if (!released) return false;
  diagnosisComponent_->ReleaseCompare();
  diagnosisComponent_.reset();
  return true;
}

}  // namespace qv
