#pragma once
// The arithmetic of method bodies on single-precision locals: an expression is evaluated in double
// precision and rounded to single precision when it is stored. A store (or an intermediate result
// the body checks) that raised an invalid operation, a division by zero or an overflow since the
// arithmetic started is a fault; underflow and inexact results are not. A quiet not-a-number
// carried through an expression raises nothing and is no fault.

namespace qv {

class FloatArithmetic {
public:
  // Clears the floating-point exception flags: what the builtins raised before does not count.
  FloatArithmetic();

  // value rounded to single precision; a fault is remembered.
  float Store(double value);
  // An intermediate result the body checks before it goes on (a quotient or a product).
  double Check(double value);

  // True once a store or a check met a fault.
  bool Faulted() const { return faulted_; }

private:
  bool faulted_ = false;
};

}  // namespace qv
