#pragma once
// DtmOnlineDiagnosisAdapter: IDtmOnlineDiagnosis for a class that also implements IDtmDiagnosis,
// whose Compare differs only in its result. The class overrides IDtmOnlineDiagnosis_Compare
// instead; callers still call Compare through an IDtmOnlineDiagnosis pointer.

#include <string>

#include "platform/fdt/IDtmOnlineDiagnosis.h"

namespace qv {

class DtmOnlineDiagnosisAdapter : public IDtmOnlineDiagnosis {
public:
  std::string Compare() final { return IDtmOnlineDiagnosis_Compare(); }

protected:
  // The comparison with the device of IDtmOnlineDiagnosis::Compare.
  virtual std::string IDtmOnlineDiagnosis_Compare() = 0;
};

}  // namespace qv
