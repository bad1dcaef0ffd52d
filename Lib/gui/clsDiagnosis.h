#pragma once
// clsDiagnosis: the data-set compare of two DTM instances. It compares, variable by variable over
// a DD menu of each model, the static, valid and available variables of one model with the same
// variables of the other, both ways; the first difference met is reported to the frame (when an
// event sink is set) with the other instance's tag.

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class IDtmEvents;

class clsDiagnosis {
public:
  const std::string& systemTag() const noexcept { return systemTag_; }
  // True when the two data sets are equal; false when anything is missing or differs.
  bool Compare();
  // Stores what is to be compared, untested.
  void InitCompare(const std::string& systemTag, IDDComponentsPtr ComponentModel1, IDDComponentsPtr ComponentModel2,
                   DDMenuPtr UploadVariableMenu1, DDMenuPtr UploadVariableMenu2);
  void ReleaseCompare();
  // Index 0 the first (own) model or menu, 1 the second; any other nothing.
  IDDComponentsPtr ComponentModel(std::int16_t Index) const;
  DDMenuPtr UploadMenu(std::int16_t Index) const;
  void SetDtmEvents(std::shared_ptr<IDtmEvents> events) { dtmEvents_ = std::move(events); }

private:
  bool ComparePass(const IDDComponentsPtr& modelX, const DDMenuPtr& menuX, const IDDComponentsPtr& modelY,
                   const DDMenuPtr& menuY);
  void Report(const std::string& what, const std::string& name);

  DDMenuPtr menu1_;
  DDMenuPtr menu2_;
  IDDComponentsPtr model1_;
  IDDComponentsPtr model2_;
  std::string systemTag_;
  std::shared_ptr<IDtmEvents> dtmEvents_;
};

}  // namespace qv
