/*
 * Finds out why a variable is missing from the upload menu by writing other values of the menu's
 * choices to the kernel and reading the menu each one yields. NotKeptReason words what
 * ChoiceLeavingOut finds; that takes a listing menu from MenuOfAnotherValueListing and looks up
 * the counterpart with EntryInThePlaceOf. The trial writes go to the same kernel that holds the
 * data set, so the order of reading, trying and writing back matters.
 */
#include "frame/host/dataset/ChoiceMenu.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "frame/host/common/EchoedInput.h"
#include "frame/host/common/UnpaddedText.h"
#include "frame/host/dataset/EnteredValue.h"
#include "frame/host/dataset/TypeRanges.h"
#include "frame/host/dataset/UploadMenu.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

// The variables whose value chooses entries of the upload menu, as a message calls them.
struct MenuChoice {
  const char* variable;
  const char* called;
};
// The order counts: ChoiceLeavingOut stops at the first choice that has a value listing the
// variable.
constexpr MenuChoice kMenuChoices[] = {
    {"primary_variable_code", "the PV"}, {"sensor_1_type", "sensor 1's type"}, {"sensor_2_type", "sensor 2's type"}};

bool Lists(const std::vector<std::string>& menu, const std::string& name) {
  return std::find(menu.begin(), menu.end(), name) != menu.end();
}

// A lookup that fails gives null, as does a kernel that returns none, so one null test covers
// both.
DDVariablePtr VariableOf(const IDDKernelPtr& kernel, const std::string& name) {
  return TryValue([&] { return kernel->GetVariable(DDDefinition::Create(name, DDItemKind::Variable)); })
      .value_or(nullptr);
}

// Text that cannot be translated is returned as it came.
std::string English(const IDDDisplayTextPtr& texts, const std::string& text) {
  return TryValue([&] { return texts->LanguageText(text, "en"); }).value_or(text);
}

std::string Shown(const IDDDisplayTextPtr& texts, const DDVariablePtr& variable) {
  return TryValue([&] { return English(texts, texts->VariableDisplayString(variable)); }).value_or(std::string());
}

// The upload menu of each other value of the choice, until one lists the name; the choice's value
// is written back after.
std::optional<std::vector<std::string>> MenuOfAnotherValueListing(
    const IFdtModelProviderPtr& provider, const IDDKernelPtr& kernel, const IDDDisplayTextPtr& texts,
    const std::string& choiceName, const DDVariablePtr& choice, const std::string& name) {
  const auto definition = DDDefinition::Create(choiceName, DDItemKind::Variable);
  // Taken before the first trial write, since the loop overwrites the value that has to be put
  // back.
  const Variant held = choice->Value();
  std::optional<std::vector<std::string>> listing;
  for (const auto& value :
       LabelledChoices(*choice->TypeInfo(), [&](const std::string& text) { return English(texts, text); })) {
    // The value that stands now is skipped, as its menu is the one without the name. A held value
    // that is no number matches nothing, so each listed value is tried.
    if (held.IsNumberKind() && CLng(held) == value.value) continue;
    // When the kernel refuses a value, the menu would still be that of the value before, so it is
    // not read.
    if (!TryStep([&] { kernel->WriteVariable(definition, Variant(value.value)); })) continue;
    auto menu = KeptVariableNames(provider);
    if (Lists(menu, name)) {
      listing = std::move(menu);
      break;
    }
  }
  // Reached after a hit as well as after a full pass, which is why the loop breaks and does not
  // return the listing directly.
  TryStep([&] { kernel->WriteVariable(definition, held); });
  return listing;
}

}  // namespace

std::optional<std::string> EntryInThePlaceOf(const std::vector<std::string>& other,
                                             const std::vector<std::string>& menu, const std::string& name) {
  // Example: other is A, X, Y, B, menu is A, P, Q, B and name is Y. The shared neighbours are A
  // and B, menu's own entries between them are P and Q, and Y is the second after A, so the result
  // is Q.
  const auto at = std::find(other.begin(), other.end(), name);
  if (at == other.end()) return std::nullopt;
  // The neighbours both list: the last before the name and the first after it.
  auto before = at;
  while (before != other.begin() && !Lists(menu, *std::prev(before))) --before;
  auto after = std::next(at);
  while (after != other.end() && !Lists(menu, *after)) ++after;
  // Without a shared neighbour on one side, the stretch runs to that end of menu.
  const auto from =
      before == other.begin() ? menu.begin() : std::next(std::find(menu.begin(), menu.end(), *std::prev(before)));
  const auto to = after == other.end() ? menu.end() : std::find(menu.begin(), menu.end(), *after);
  std::vector<std::string> own;
  std::copy_if(from, to, std::back_inserter(own), [&](const std::string& entry) { return !Lists(other, entry); });
  // The iterator before rests on the first entry after the shared neighbour, so the offset counts
  // from zero: 1 for Y in the example.
  const auto offset = static_cast<std::size_t>(at - before);
  // Menu may have fewer entries of its own here than other has; with only P between A and B, Y has
  // no counterpart.
  if (offset >= own.size()) return std::nullopt;
  return own[offset];
}

std::optional<LeavingChoice> ChoiceLeavingOut(const IFdtModelProviderPtr& provider, const IDDDisplayTextPtr& texts,
                                              const std::string& name) {
  const auto model = provider ? provider->OfflineComponentsObject() : nullptr;
  const auto kernel = model ? model->DDKernel() : nullptr;
  if (!kernel) return std::nullopt;
  // Read before any trial write, so this is the menu of the choices as they stand.
  const auto menu = KeptVariableNames(provider);
  for (const auto& choice : kMenuChoices) {
    const auto variable = VariableOf(kernel, choice.variable);
    if (!variable || !variable->TypeInfo()) continue;
    const auto listing = MenuOfAnotherValueListing(provider, kernel, texts, choice.variable, variable, name);
    if (!listing) continue;
    // The choice is fetched again after the write-back, so the clause names the standing value and
    // not the one tried last.
    LeavingChoice leaving{std::string(choice.called) + " is " + Shown(texts, VariableOf(kernel, choice.variable)),
                          EntryInThePlaceOf(*listing, menu, name)};
    // A variable set cannot change is named as none.
    const auto inItsPlace = leaving.inItsPlace ? VariableOf(kernel, *leaving.inItsPlace) : nullptr;
    if (!inItsPlace || !inItsPlace->CanWrite()) leaving.inItsPlace.reset();
    return leaving;
  }
  return std::nullopt;
}

std::string NotKeptReason(const IFdtModelProviderPtr& provider, const IDDDisplayTextPtr& texts,
                          const std::string& name) {
  const std::string refused = name + ": the data set does not keep this variable";
  const auto leaving = ChoiceLeavingOut(provider, texts, name);
  if (!leaving) return refused + " (it keeps the variables of the upload menu)";
  return refused + " while " + leaving->clause +
         (leaving->inItsPlace ? " (it keeps " + *leaving->inItsPlace + ")" : "");
}

std::string ValueAsNamed(const IDDKernelPtr& kernel, const IDDDisplayTextPtr& texts, const std::string& name) {
  const auto variable = VariableOf(kernel, name);
  if (!variable || variable->Value().IsEmpty()) return "(no value)";
  // A variable without type information is treated as a Float, so a number in it is still printed
  // as a number.
  const auto type = variable->TypeInfo() ? variable->TypeInfo()->TypeCode() : DDTypeCode::Float;
  if ((type == DDTypeCode::Float || type == DDTypeCode::Double) && variable->Value().IsNumberKind())
    return RangeNumber(CDbl(variable->Value()));
  // Also taken by a Float or Double whose value is no number, which RangeNumber could not print.
  return EscapedText(UnpaddedText(Shown(texts, variable)));
}

}  // namespace qv
