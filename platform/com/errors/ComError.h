#pragma once
// Failures of every component travel as one exception type: an HRESULT number, a source and a
// description, as the component model reports them.

#include <cstdint>
#include <exception>
#include <string>

namespace qv {

using HRESULT = std::int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x80020004u);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000Au);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3u);
constexpr HRESULT CO_E_ERRORINDLL = static_cast<HRESULT>(0x800401F9u);
// Win32 errors as HRESULTs (0x8007xxxx): a missing key or file, a module that cannot be loaded,
// data that cannot be read.
constexpr HRESULT HRESULT_ERROR_FILE_NOT_FOUND = static_cast<HRESULT>(0x80070002u);
constexpr HRESULT HRESULT_ERROR_INVALID_DATA = static_cast<HRESULT>(0x8007000Du);
constexpr HRESULT HRESULT_ERROR_MOD_NOT_FOUND = static_cast<HRESULT>(0x8007007Eu);
constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201u);

// Run-time errors of the original language, raised as 0x800A0000 + number.
enum class VbErrorCode : int {
  InvalidProcedureCall = 5,
  Overflow = 6,
  SubscriptOutOfRange = 9,
  TypeMismatch = 13,
  InvalidUseOfNull = 94,
  InvalidPatternString = 93,
  ObjectNotSet = 91,
  KeyAlreadyAssociated = 457,
};

constexpr HRESULT VbError(int number) {
  return static_cast<HRESULT>(0x800A0000u | static_cast<std::uint32_t>(number & 0xFFFF));
}
constexpr HRESULT VbError(VbErrorCode code) { return VbError(static_cast<int>(code)); }

class ComError : public std::exception {
public:
  ComError(HRESULT number, std::string source, std::string description);

  HRESULT Number() const noexcept { return number_; }
  const std::string& Source() const noexcept { return source_; }
  const std::string& Description() const noexcept { return description_; }

  // For a run-time error of the original language (0x800A....), its number (6, 13 ...), else 0.
  int VbNumber() const noexcept;

  const char* what() const noexcept override { return what_.c_str(); }

private:
  HRESULT number_;
  std::string source_;
  std::string description_;
  std::string what_;
};

// The standard description of a run-time error of the original language ("Overflow" for 6).
std::string VbErrorDescription(int number);

[[noreturn]] void RaiseVbError(VbErrorCode code, const std::string& source = {});
[[noreturn]] void RaiseVbError(int number, const std::string& source = {});

// The HRESULT as the original shows it in messages: signed decimal.
std::string HResultText(HRESULT number);

}  // namespace qv
