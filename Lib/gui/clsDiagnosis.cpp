/*
 * Compares two data sets in two passes, each taking the variables of one menu and looking for them
 * in the other. InitCompare has to supply both models and both menus first; Compare answers false
 * without them. The first failure ends the work, and differences of type, validity or value go
 * through Report. A variable that the database cannot supply raises an error instead of a false
 * result.
 */
#include "Lib/gui/clsDiagnosis.h"

#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/com/errors/ComError.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fieldtypes/ComparedVariable.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

std::int32_t TypeCodeOf(const DDVariable& variable) {
  return variable.TypeInfo() ? variable.TypeInfo()->TypeCode() : -1;
}

// The model's variable of the definition: its database entry, or the kernel's computed variable
// while the entry's attributes are not there yet.
DDVariablePtr FetchVariable(const IDDComponentsPtr& model, const DDDefinitionPtr& definition) {
  const auto entry = model->DDWorkerDB()->ReadObject(definition);
  auto variable = entry ? entry->MakeVariable() : nullptr;
  if (!variable) {
    throw ComError(E_FAIL, "clsDiagnosis", "The data set holds no variable " + definition->Name() + ".");
  }
  // A type code of -1, which also stands for missing type information, sends the request to the
  // kernel.
  if (TypeCodeOf(*variable) == -1 || !entry->AttributesAvailable()) variable = model->DDKernel()->GetVariable(definition);
  return variable;
}

std::size_t ItemCount(const DDMenu& menu) { return menu.Items() ? menu.Items()->Items().size() : 0; }

}  // namespace

void clsDiagnosis::InitCompare(const std::string& systemTag, IDDComponentsPtr ComponentModel1,
                               IDDComponentsPtr ComponentModel2, DDMenuPtr UploadVariableMenu1,
                               DDMenuPtr UploadVariableMenu2) {
  systemTag_ = systemTag;
  model1_ = std::move(ComponentModel1);
  model2_ = std::move(ComponentModel2);
  menu1_ = std::move(UploadVariableMenu1);
  menu2_ = std::move(UploadVariableMenu2);
}

// The event sink stays set, so a compare after the next InitCompare can still report.
void clsDiagnosis::ReleaseCompare() {
  systemTag_.clear();
  model1_.reset();
  model2_.reset();
  menu1_.reset();
  menu2_.reset();
}

IDDComponentsPtr clsDiagnosis::ComponentModel(std::int16_t Index) const {
  return Index == 0 ? model1_ : Index == 1 ? model2_ : nullptr;
}

DDMenuPtr clsDiagnosis::UploadMenu(std::int16_t Index) const {
  return Index == 0 ? menu1_ : Index == 1 ? menu2_ : nullptr;
}

bool clsDiagnosis::Compare() {
  if (!menu1_ || !menu2_ || !model1_ || !model2_) return false;
  // Unequal counts end the compare without a report.
  if (ItemCount(*menu1_) != ItemCount(*menu2_)) return false;
  // The second pass finds what the first skips. With x and a dynamic y against x and a static,
  // valid z, the counts agree and pass one accepts x and skips y; only pass two notices that z is
  // missing. A failed first pass leaves the second out, so at most one difference is reported.
  return ComparePass(model1_, menu1_, model2_, menu2_) && ComparePass(model2_, menu2_, model1_, menu1_);
}

bool clsDiagnosis::ComparePass(const IDDComponentsPtr& modelX, const DDMenuPtr& menuX, const IDDComponentsPtr& modelY,
                               const DDMenuPtr& menuY) {
  if (!menuX->Items()) return true;
  for (const auto& item : menuX->Items()->Items()) {
    const auto& definition = item ? item->Definition() : nullptr;
    if (!definition || definition->Kind() != 0 || definition->Name() == ReplyStatusItem::DeviceStatus) continue;
    const auto mine = FetchVariable(modelX, definition);
    // Only the side being walked is filtered. A variable that is invalid here but valid in the
    // other model is caught by the other pass, at its validity test.
    if (mine->IsDynamic() || mine->IsLocal() || !mine->Available() || !mine->Validity()) continue;

    DDDefinitionPtr found;
    if (menuY->Items()) {
      for (const auto& other : menuY->Items()->Items()) {
        if (other && other->Definition() && other->Definition()->Compare(mine->Definition())) {
          found = other->Definition();
          break;
        }
      }
    }
    // A variable missing from the other menu fails the compare without a report.
    if (!found) return false;
    const auto theirs = FetchVariable(modelY, found);
    const std::string name = mine->Definition() ? mine->Definition()->Name() : definition->Name();
    // Types come before values, so the value compare only sees two variables with the same type
    // code.
    if (TypeCodeOf(*mine) != TypeCodeOf(*theirs)) {
      Report("KIND", name);
      return false;
    }
    if (!theirs->Validity()) {
      Report("VALIDITY", name);
      return false;
    }
    if (!SameComparedVariableValue(*mine, *theirs)) {
      Report("VALUE", name);
      return false;
    }
  }
  return true;
}

void clsDiagnosis::Report(const std::string& what, const std::string& name) {
  if (dtmEvents_) dtmEvents_->OnErrorMessage(systemTag_, "COMPARE FAILED (" + what + "): VARIABLE " + name);
}

}  // namespace qv
