#include "devicemodel/methods/CvdConversion.h"

#include <cmath>

namespace qv {

namespace {
constexpr double kDeltaScale = -10000.0;
constexpr double kBetaScale = -100000000.0;
}  // namespace

CvdAlphaForm ToAlphaForm(const CvdCoefficients& coefficients, FloatArithmetic& arithmetic) {
  CvdAlphaForm form;
  form.alpha = arithmetic.Store(100.0 * double(coefficients.b) + double(coefficients.a));
  if (arithmetic.Faulted()) return form;
  // Quiet tests: an ordered compare with not-a-number would raise an invalid operation.
  if (std::isnan(form.alpha) || form.alpha == 0.0f) return form;
  form.delta = arithmetic.Store(double(coefficients.b) / double(form.alpha) * kDeltaScale);
  if (arithmetic.Faulted()) return form;
  const double quotient = arithmetic.Check(double(coefficients.c) / double(form.alpha));
  if (arithmetic.Faulted()) return form;
  form.beta = arithmetic.Store(quotient * kBetaScale);
  return form;
}

CvdCoefficients ToCoefficients(const CvdAlphaForm& form, FloatArithmetic& arithmetic) {
  CvdCoefficients coefficients;
  coefficients.a = arithmetic.Store((double(form.delta) / 100.0 + 1.0) * double(form.alpha));
  if (arithmetic.Faulted()) return coefficients;
  coefficients.b = arithmetic.Store(-(double(form.alpha) * double(form.delta) / 10000.0));
  if (arithmetic.Faulted()) return coefficients;
  const double product = arithmetic.Check(double(form.alpha) * double(form.beta));
  if (arithmetic.Faulted()) return coefficients;
  coefficients.c = arithmetic.Store(-(product / 100000000.0));
  return coefficients;
}

}  // namespace qv
