#pragma once
// IDtmOnlineDiagnosis: comparison of the data set with the device, and the device's status.
// A class that also implements IDtmDiagnosis derives from DtmOnlineDiagnosisAdapter instead.

#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IDtmOnlineDiagnosis : public virtual Object {
public:
  // Compares the data set with the device; the answer document.
  virtual std::string Compare() = 0;
  // Reads the device status; the answer document.
  virtual std::string GetDeviceStatus() = 0;
};

}  // namespace qv
