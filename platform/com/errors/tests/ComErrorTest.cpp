#include <gtest/gtest.h>

#include <functional>

#include "platform/com/errors/ComError.h"
#include "platform/com/errors/HResultOf.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {
namespace {

TEST(ComError, CarriesNumberSourceAndDescription) {
  ComError error(E_INVALIDARG, "CHARTKernel", "bad argument");
  EXPECT_EQ(error.Number(), static_cast<HRESULT>(0x80070057u));
  EXPECT_EQ(error.Number(), -2147024809);
  EXPECT_EQ(error.Source(), "CHARTKernel");
  EXPECT_EQ(error.Description(), "bad argument");
  EXPECT_EQ(error.VbNumber(), 0);
}

TEST(ComError, RuntimeErrorsOfTheOriginalLanguage) {
  struct Case { VbErrorCode code; HRESULT number; const char* text; };
  const Case cases[] = {
      {VbErrorCode::InvalidProcedureCall, static_cast<HRESULT>(0x800A0005u), "Invalid procedure call or argument"},
      {VbErrorCode::Overflow, static_cast<HRESULT>(0x800A0006u), "Overflow"},
      {VbErrorCode::SubscriptOutOfRange, static_cast<HRESULT>(0x800A0009u), "Subscript out of range"},
      {VbErrorCode::TypeMismatch, static_cast<HRESULT>(0x800A000Du), "Type mismatch"},
      {VbErrorCode::ObjectNotSet, static_cast<HRESULT>(0x800A005Bu), "Object variable or With block variable not set"},
      {VbErrorCode::KeyAlreadyAssociated, static_cast<HRESULT>(0x800A01C9u),
       "This key is already associated with an element of this collection"},
  };
  for (const auto& c : cases) {
    try {
      RaiseVbError(c.code, "Src");
      FAIL() << "no raise";
    } catch (const ComError& e) {
      EXPECT_EQ(e.Number(), c.number);
      EXPECT_EQ(e.VbNumber(), static_cast<int>(c.code));
      EXPECT_EQ(e.Description(), c.text);
      EXPECT_EQ(e.Source(), "Src");
    }
  }
}

TEST(HResultOf, ReturnsTheNumberOfAComErrorAndPassesOthersOn) {
  int calls = 0;
  EXPECT_EQ(HResultOf([&] { ++calls; }), S_OK);
  EXPECT_EQ(HResultOf([&] {
              ++calls;
              throw ComError(E_NOINTERFACE, "Test", "no interface");
            }),
            E_NOINTERFACE);
  EXPECT_EQ(calls, 2);
  EXPECT_THROW(HResultOf([] { throw std::runtime_error("other"); }), std::runtime_error);
}

TEST(HResultOf, PassesOnTheResultOfACallThatReturnsOne) {
  EXPECT_EQ(HResultOf([] { return S_FALSE; }), S_FALSE);
  EXPECT_EQ(HResultOf([]() -> HRESULT { throw ComError(E_NOINTERFACE, "Test", "no interface"); }), E_NOINTERFACE);
}

TEST(CallbackResult, AnswersEveryFailureWithANumber) {
  struct Case {
    const char* name;
    std::function<HRESULT()> call;
    HRESULT expected;
  };
  const Case cases[] = {
      {"returned", [] { return S_FALSE; }, S_FALSE},
      {"com error", []() -> HRESULT { throw ComError(E_NOINTERFACE, "Test", "no interface"); }, E_NOINTERFACE},
      {"other exception", []() -> HRESULT { throw std::runtime_error("other"); }, E_FAIL},
  };
  for (const auto& c : cases) EXPECT_EQ(CallbackResult(c.call), c.expected) << c.name;
  int calls = 0;
  EXPECT_EQ(CallbackResult([&] { ++calls; }), S_OK);
  EXPECT_EQ(calls, 1);
}

TEST(IgnoreErrors, EachStepRunsAndFailuresAreSwallowed) {
  int ran = 0;
  EXPECT_FALSE(TryStep([&] { ++ran; throw ComError(E_FAIL, "", "x"); }));
  EXPECT_TRUE(TryStep([&] { ++ran; }));
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(TryValue([] { return 7; }).value(), 7);
  EXPECT_FALSE(TryValue([]() -> int { throw ComError(E_FAIL, "", "x"); }).has_value());

  IgnoredErrors steps;
  EXPECT_TRUE(steps.Run([] {}));
  EXPECT_FALSE(steps.Failed());
  EXPECT_FALSE(steps.Run([] { throw ComError(E_NOTIMPL, "S", "not"); }));
  ASSERT_TRUE(steps.Failed());
  EXPECT_EQ(steps.Last()->Number(), E_NOTIMPL);
}

TEST(IgnoreErrors, ConditionalStepSwallowsOnlyWhenAsked) {
  const auto fail = [] { throw ComError(E_FAIL, "", "x"); };
  EXPECT_FALSE(TryStepWhen(true, fail));
  EXPECT_THROW(TryStepWhen(false, fail), ComError);
  int ran = 0;
  EXPECT_TRUE(TryStepWhen(false, [&] { ++ran; }));
  EXPECT_TRUE(TryStepWhen(true, [&] { ++ran; }));
  EXPECT_EQ(ran, 2);
}

TEST(IgnoreErrors, OtherExceptionsPassThrough) {
  EXPECT_THROW(TryStep([] { throw std::runtime_error("bug"); }), std::runtime_error);
}

}  // namespace
}  // namespace qv
