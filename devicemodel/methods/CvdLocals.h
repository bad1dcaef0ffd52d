#pragma once
// The single-precision Callendar-Van Dusen locals of the sensor methods and their transfer to and
// from the coefficient variables of a sensor (index 0 sensor 1, 1 sensor 2).

#include <cstdint>
#include <string>
#include <vector>

#include "devicemodel/methods/CvdConversion.h"
#include "devicemodel/methods/run/MethodRun.h"

namespace qv {

// sensor_<n>_special_snsr_coeff_<coefficient>, n = sensorIndex + 1.
std::string CvdVariable(std::int16_t sensorIndex, const char* coefficient);

struct CvdLocals {
  float A = 0.0f;
  float B = 0.0f;
  float C = 0.0f;
  float R0 = 0.0f;
  float alpha = 0.0f;
  float delta = 0.0f;
  float beta = 0.0f;

  // The seven locals in this order, as the method state shows them.
  std::vector<MethodLocal> Entries() const;
  // A, B, C from the sensor's variables.
  void Read(IDDBuiltinLib& lib, std::int16_t sensorIndex);
  void Set(const CvdCoefficients& coefficients);
  void Set(const CvdAlphaForm& form);
  CvdCoefficients Coefficients() const { return {A, B, C}; }
  CvdAlphaForm AlphaForm() const { return {alpha, delta, beta}; }
  // alpha, beta, delta (in this order) or A, B, C into the sensor's variables.
  void AssignAlphaForm(IDDBuiltinLib& lib, std::int16_t sensorIndex) const;
  void AssignCoefficients(IDDBuiltinLib& lib, std::int16_t sensorIndex) const;
};

// The fourteen locals of the methods that enter a sensor's coefficients, in the order of their
// method state.
struct SensorCoefficientLocals {
  DDLocalValuePtr status = MethodRun::CharArray(3);
  std::vector<std::int32_t> v_id = std::vector<std::int32_t>(2, 0);
  std::int32_t which_sensor = 0;
  std::int32_t which_dev_var = 0;
  std::int32_t sensor_choice = 0;
  std::int32_t orig_snsr = 0;
  std::int32_t calvandu_type = 0;
  CvdLocals cvd;

  void HandTo(MethodRun& run) const;
};

}  // namespace qv
