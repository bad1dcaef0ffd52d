// CDDBuiltinLib: the numbered library functions (mathematics with the runtime's error rules,
// rounding, dates, texts, running a method, messages) and unit registration.

#include <cmath>
#include <functional>
#include <map>

#include "Lib/builtins/CDDBuiltinLib.h"
#include "Lib/common/CHartUnit.h"
#include "Lib/database/CDDSiStorManager.h"
#include "Lib/database/IDDWorkerDBInternal.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/gui/MessageKind.h"
#include "platform/automation/Collection.h"
#include "platform/automation/OleDate.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {
constexpr const char* kSource = "DtmCoreLib.CDDBuiltinLib";
constexpr double kHalfPi = 3.14159265358979 / 2;
constexpr std::int32_t kOnlineModel = 1;

// The runtime's errors of the arithmetic: a result that is not a finite number is one.
double Checked(double value) {
  if (std::isnan(value)) RaiseVbError(VbErrorCode::InvalidProcedureCall, kSource);
  if (std::isinf(value)) RaiseVbError(VbErrorCode::Overflow, kSource);
  return value;
}

double Divide(double numerator, double denominator) {
  if (denominator == 0.0) RaiseVbError(11, kSource);  // Division by zero
  return Checked(numerator / denominator);
}

double Log(double x) {
  if (!(x > 0.0)) RaiseVbError(VbErrorCode::InvalidProcedureCall, kSource);
  return std::log(x);
}

double Sqr(double x) {
  if (x < 0.0) RaiseVbError(VbErrorCode::InvalidProcedureCall, kSource);
  return std::sqrt(x);
}

double Exp(double x) { return Checked(std::exp(x)); }

double ArcSine(double x) { return Checked(std::atan(Divide(x, Sqr(-x * x + 1)))); }

// Rounding to the nearest, halves to the even neighbour, as the runtime rounds.
double RoundHalfEven(double value) { return std::nearbyint(value); }

double DayNumberOfHartDate(const Variant& packed) {
  const std::int32_t value = packed.ToLong();
  const auto ymd = YmdFromHartDate(static_cast<std::uint32_t>(value));
  if (!IsValidDate(ymd.year, ymd.month, ymd.day)) RaiseVbError(VbErrorCode::InvalidProcedureCall, kSource);
  return OleDateFromHartDate(static_cast<std::uint32_t>(value));
}

std::int16_t FloatClass(double x) {
  if (std::isnan(x)) return 3;
  if (std::isinf(x)) return 2;
  if (x == 0.0) return 4;
  return 1;
}

using MathFunction = std::function<Variant(double)>;

const std::map<std::int32_t, MathFunction>& MathFunctions() {
  static const std::map<std::int32_t, MathFunction> functions = {
      {1000, [](double x) { return Variant(Checked(std::cos(x))); }},
      {1001, [](double x) { return Variant(Checked(std::sin(x))); }},
      {1002, [](double x) { return Variant(Checked(std::tan(x))); }},
      {1003, [](double x) { return Variant(Checked(kHalfPi - ArcSine(x))); }},
      {1004, [](double x) { return Variant(ArcSine(x)); }},
      {1005, [](double x) { return Variant(Checked((Exp(x) + Exp(-x)) / 2)); }},
      {1006, [](double x) { return Variant(Checked((Exp(x) - Exp(-x)) / 2)); }},
      {1007, [](double x) { return Variant(Divide(Exp(x) - Exp(-x), Exp(x) + Exp(-x))); }},
      {1008, [](double x) { return Variant(Exp(x)); }},
      {1009, [](double x) { return Variant(Log(x)); }},
      {1010, [](double x) { return Variant(Log(x) / std::log(10.0)); }},
      {1011, [](double x) { return Variant(Log(x) / std::log(2.0)); }},
      {1013, [](double x) { return Variant(Sqr(x)); }},
      {1014, [](double x) {
         if (x < 0.0) RaiseVbError(VbErrorCode::InvalidProcedureCall, kSource);
         return Variant(Checked(std::pow(x, 1 / 3.0)));
       }},
      {1015, [](double x) { return Variant(Checked(-std::floor(-x))); }},
      {1017, [](double x) { return Variant(Variant(x).ToInteger()); }},
      {1018, [](double x) { return Variant(Checked(std::floor(x))); }},
      {1019, [](double x) { return Variant(FloatClass(x)); }},
      {1020, [](double x) { return Variant(x); }},
      {1021, [](double x) { return Variant(x); }},
      {4013, [](double x) { return Variant(static_cast<std::int32_t>(HartDateFromOleDate(x))); }},
  };
  return functions;
}

Variant Absolute(const Variant& x) {
  switch (x.VarType()) {
    case VT_I2:
      if (x.ToInteger() == INT16_MIN) RaiseVbError(VbErrorCode::Overflow, kSource);
      return Variant(static_cast<std::int16_t>(std::abs(x.ToInteger())));
    case VT_I4:
      if (x.ToLong() == INT32_MIN) RaiseVbError(VbErrorCode::Overflow, kSource);
      return Variant(static_cast<std::int32_t>(std::abs(x.ToLong())));
    case VT_R4: return Variant(std::fabs(static_cast<float>(x.ToDouble())));
    default: return Variant(std::fabs(x.ToDouble()));
  }
}
}  // namespace

Variant CDDBuiltinLib::Func1(std::int32_t ID, const Variant& par) {
  Variant result;
  const bool done = TryStep([&] {
    if (const auto it = MathFunctions().find(ID); it != MathFunctions().end()) {
      result = it->second(par.ToDouble());
      return;
    }
    switch (ID) {
      case 1012: result = Absolute(par); return;
      case 4001: result = Variant(RunMethodByName(par.ToString())); return;
      case 4002: CopyToOfflineDataSet(par.ToString()); return;
      case 4010: result = Variant(Now()); return;
      case 4012: result = Variant(DayNumberOfHartDate(par)); return;
      default: RaiseVbError(VbErrorCode::InvalidProcedureCall, kSource);
    }
  });
  if (!done) {
    isAbort_ = true;
    return Variant();
  }
  return result;
}

Variant CDDBuiltinLib::Func2(std::int32_t ID, const Variant& par1, const Variant& par2) {
  Variant result;
  const bool done = TryStep([&] {
    switch (ID) {
      case 1016: {
        const std::int16_t places = par2.ToInteger();
        if (places < 0) RaiseVbError(VbErrorCode::InvalidProcedureCall, kSource);
        const double scale = std::pow(10.0, places);
        result = Variant(Checked(RoundHalfEven(Checked(par1.ToDouble() * scale)) / scale));
        return;
      }
      case 3000: result = Variant(par1.ToString() == par2.ToString()); return;
      case 3001: result = Variant(AssignString(par1.ToString(), par2.ToString())); return;
      case 4000: ShowFunctionMessage(par1, par2); return;
      case 4011:
        result = Variant(std::floor(DayNumberOfHartDate(par1) - DayNumberOfHartDate(par2)));
        return;
      default: RaiseVbError(VbErrorCode::InvalidProcedureCall, kSource);
    }
  });
  if (!done) {
    isAbort_ = true;
    return Variant();
  }
  return result;
}

bool CDDBuiltinLib::RunMethodByName(const std::string& name) {
  const auto database = Database();
  const auto kernel = Kernel();
  std::int32_t position = 0;
  while ((position = database->FindNextObject(position + 1, DDItemKind::Method)) != -1) {
    if (position <= 0) continue;
    auto entry = database->Object(Variant(position));
    const auto definition = entry ? entry->ObjectDefinition() : nullptr;
    if (!definition) continue;
    const auto method = kernel->GetMethod(definition);
    if (!method || definition->Name() != name) continue;
    if (method->Validity()) {
      bool inAbort = false;
      const auto facade = componentModel_->DDKernelExtension();
      if (!facade) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
      facade->ExecuteMethod(definition, entry, inAbort);
    }
    return true;
  }
  return false;
}

void CDDBuiltinLib::CopyToOfflineDataSet(const std::string& name) {
  const auto database = DatabaseInternal();
  if (!database || database->ModelKind() != kOnlineModel) return;
  const auto variable = TryValue([&] { return LookupVariable(name); }).value_or(nullptr);
  if (!variable) return;
  const auto& manager = database->SiStorManager();
  if (!manager) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  manager->UploadVariableValue(variable->Definition(), variable->Value());
}

void CDDBuiltinLib::ShowFunctionMessage(const Variant& text, const Variant& values) {
  PrepareMessage();
  const std::string title = GetMethodTitle();
  const std::string prompt = FormatPrompt(text.ToString(), values);
  Gui()->ShowUserMessage(messageDisplayId_, MessageKind::Error, title, prompt, std::string(), -1, nullptr);
}

void CDDBuiltinLib::AddUnit(std::int32_t ID, double factor, double offset, const std::string& Name,
                            const std::string& Help) {
  auto unit = std::make_shared<CHartUnit>();
  unit->Initialize(ID, factor, offset, Name, Help);
  const auto database = DatabaseInternal();
  if (!database) RaiseVbError(VbErrorCode::TypeMismatch, kSource);
  database->AddUnit(unit);
}

}  // namespace qv
