/*
 * Turns the errors offered to the handler into lines for the console, which it holds only weakly.
 * Object and evaluation errors lock it first and return 0, unreported, when it is gone, else
 * kTaken.
 */
#include "frame/host/console/ConsoleErrorReporter.h"

#include "frame/host/console/ConsoleContainer.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "interfaces/gui/ObjectErrorKind.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"

namespace qv {

namespace {
constexpr const char* kDisplayTextClass = "DtmCoreLib.CDDDisplayText";
constexpr std::int32_t kTaken = 1;
}  // namespace

ConsoleErrorReporter::ConsoleErrorReporter(std::weak_ptr<ConsoleContainer> console) : console_(std::move(console)) {}

IDDDisplayText& ConsoleErrorReporter::Texts() {
  // Kept after the first use; a creation that throws leaves texts_ empty, so the next object error
  // tries again.
  if (!texts_) texts_ = CreateObjectAs<IDDDisplayText>(kDisplayTextClass);
  return *texts_;
}

// "object error: <item>: <the library's text for the code>", in English.
std::int32_t ConsoleErrorReporter::ObjectError(const DDObjectPtr& Obj, std::int32_t ItemIndex) {
  const auto console = console_.lock();
  if (!console) return 0;
  const auto definition = Obj ? Obj->ObjectDefinition() : nullptr;
  // The texts object is created inside this call too. Without a value, or with an empty text, the
  // code itself is shown: ItemIndex 7 gives "error 7".
  std::string text = TryValue([&] {
                       return Texts().LanguageText(Texts().ResourceString(ObjectErrorTextId(ItemIndex)), "en");
                     }).value_or(std::string());
  if (text.empty()) text = "error " + std::to_string(ItemIndex);
  console->ReportError("object error: " + (definition ? definition->Name() : std::string("?")) + ": " + text);
  return kTaken;
}

std::int32_t ConsoleErrorReporter::EvaluationError(const std::string& ErrorMessage) {
  const auto console = console_.lock();
  if (!console) return 0;
  console->ReportError("error: " + ErrorMessage);
  return kTaken;
}

}  // namespace qv
