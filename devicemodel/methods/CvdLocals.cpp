#include "devicemodel/methods/CvdLocals.h"

#include "interfaces/dd/IDDBuiltinLib.h"

namespace qv {

std::string CvdVariable(std::int16_t sensorIndex, const char* coefficient) {
  return "sensor_" + std::to_string(sensorIndex + 1) + "_special_snsr_coeff_" + coefficient;
}

std::vector<MethodLocal> CvdLocals::Entries() const {
  return {Local("A", A),         Local("B", B),         Local("C", C),      Local("R0", R0),
          Local("alpha", alpha), Local("delta", delta), Local("beta", beta)};
}

void CvdLocals::Read(IDDBuiltinLib& lib, std::int16_t sensorIndex) {
  Set(CvdCoefficients{static_cast<float>(lib.FvarValue(CvdVariable(sensorIndex, "a"))),
                      static_cast<float>(lib.FvarValue(CvdVariable(sensorIndex, "b"))),
                      static_cast<float>(lib.FvarValue(CvdVariable(sensorIndex, "c")))});
}

void CvdLocals::Set(const CvdCoefficients& coefficients) {
  A = coefficients.a;
  B = coefficients.b;
  C = coefficients.c;
}

void CvdLocals::Set(const CvdAlphaForm& form) {
  alpha = form.alpha;
  delta = form.delta;
  beta = form.beta;
}

void CvdLocals::AssignAlphaForm(IDDBuiltinLib& lib, std::int16_t sensorIndex) const {
  lib.Fassign(CvdVariable(sensorIndex, "alpha"), alpha);
  lib.Fassign(CvdVariable(sensorIndex, "beta"), beta);
  lib.Fassign(CvdVariable(sensorIndex, "delta"), delta);
}

void CvdLocals::AssignCoefficients(IDDBuiltinLib& lib, std::int16_t sensorIndex) const {
  lib.Fassign(CvdVariable(sensorIndex, "a"), A);
  lib.Fassign(CvdVariable(sensorIndex, "b"), B);
  lib.Fassign(CvdVariable(sensorIndex, "c"), C);
}

void SensorCoefficientLocals::HandTo(MethodRun& run) const {
  std::vector<MethodLocal> entries = {Local("status", status),
                                      Local("v_id", v_id),
                                      Local("which_sensor", which_sensor),
                                      Local("which_dev_var", which_dev_var),
                                      Local("sensor_choice", sensor_choice),
                                      Local("orig_snsr", orig_snsr),
                                      Local("calvandu_type", calvandu_type)};
  for (auto& entry : cvd.Entries()) entries.push_back(std::move(entry));
  run.Locals(std::move(entries));
}

}  // namespace qv
