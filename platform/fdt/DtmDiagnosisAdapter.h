#pragma once
// DtmDiagnosisAdapter: IDtmDiagnosis for a class that also implements IDtmOnlineDiagnosis, whose
// Compare differs only in its result. The class overrides IDtmDiagnosis_Compare instead; callers
// still call Compare through an IDtmDiagnosis pointer.

#include "platform/fdt/IDtmDiagnosis.h"

namespace qv {

class DtmDiagnosisAdapter : public IDtmDiagnosis {
public:
  bool Compare() final { return IDtmDiagnosis_Compare(); }

protected:
  // The offline comparison of IDtmDiagnosis::Compare.
  virtual bool IDtmDiagnosis_Compare() = 0;
};

}  // namespace qv
