#pragma once
// IDtmDiagnosis: offline checks of the data set and comparison with another instance's data set.
// A class that also implements IDtmOnlineDiagnosis derives from DtmDiagnosisAdapter instead.

#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IDtmDiagnosis : public virtual Object {
public:
  // True when the values of the data set pass their checks.
  virtual bool Verify() = 0;
  // Prepares the comparison with the data set of the instance named by the system tag.
  virtual bool InitCompare(const std::string& systemTag) = 0;
  // True when the two data sets prepared by InitCompare are equal.
  virtual bool Compare() = 0;
  // Ends the comparison and gives the other instance back to the frame.
  virtual bool ReleaseCompare() = 0;
};

}  // namespace qv
