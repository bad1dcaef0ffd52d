#pragma once
// The two forms of the Callendar-Van Dusen coefficients of a resistance sensor and their
// conversion as the coefficient methods compute it, step by step on single-precision values:
//   alpha = 100 B + A,  delta = (B / alpha) (-1E4),  beta = (C / alpha) (-1E8)
//   A = (delta / 100 + 1) alpha,  B = -(alpha delta / 1E4),  C = -(alpha beta / 1E8)
// An alpha of 0 or not a number gives delta and beta 0 without a division. A conversion stops at
// the first fault of its arithmetic; the caller ends the method when arithmetic.Faulted().

#include "devicemodel/methods/run/FloatArithmetic.h"

namespace qv {

struct CvdCoefficients {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
};

struct CvdAlphaForm {
  float alpha = 0.0f;
  float delta = 0.0f;
  float beta = 0.0f;
};

CvdAlphaForm ToAlphaForm(const CvdCoefficients& coefficients, FloatArithmetic& arithmetic);
CvdCoefficients ToCoefficients(const CvdAlphaForm& form, FloatArithmetic& arithmetic);

}  // namespace qv
