/*
 * Prints the upload menu of a data set as aligned columns, with sub-menus indented under their
 * parents. PrintMenu walks the menus recursively and PrintVariable adds the variables, both
 * collecting into lines_; PrintLines writes only afterwards, because the column widths depend on
 * all lines. PrintUploadMenu does not reset lines_, visited_ or printed_, so a printer serves one
 * call.
 */
#include "frame/host/dataset/DataSetPrinter.h"

#include <algorithm>
#include <utility>

#include <ostream>

#include "frame/host/common/EchoedInput.h"
#include "frame/host/common/ShownText.h"
#include "frame/host/dataset/EnteredValue.h"
#include "frame/host/common/UnpaddedText.h"
#include "frame/host/dataset/UploadMenu.h"
#include "frame/host/dataset/VariableUnit.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

constexpr const char* kDisplayTextClass = "DtmCoreLib.CDDDisplayText";
constexpr int kDeepestMenu = 8;

std::string Indent(int depth) { return std::string(static_cast<std::size_t>(2 * depth), ' '); }

}  // namespace

DataSetPrinter::DataSetPrinter(const IFdtModelProviderPtr& provider, std::ostream& out, std::string language)
    : model_(provider ? provider->OfflineComponentsObject() : nullptr),
      information_(provider ? provider->InformationObject() : nullptr), out_(out), language_(std::move(language)) {
  // A null provider ends here too, as it leaves model_ null. The kernel is taken from the model
  // only after this test.
  if (!model_) throw ComError(E_FAIL, "dtmframe", "The DTM has no data set.");
  kernel_ = model_->DDKernelExtension();
  texts_ = CreateObjectAs<IDDDisplayText>(kDisplayTextClass);
}

std::string DataSetPrinter::InLanguage(const std::string& text) const { return texts_->LanguageText(text, language_); }

bool DataSetPrinter::PrintUploadMenu() {
  const std::string name = UploadMenuName(information_);
  if (name.empty()) return false;
  PrintMenu(DDDefinition::Create(name, DDItemKind::Menu), 0);
  PrintLines();
  // Only variables count, not headings: a menu that yields headings alone prints them and still
  // returns false.
  return printed_ > 0;
}

void DataSetPrinter::PrintMenu(const DDDefinitionPtr& definition, int depth) {
  // The top menu has depth 0, so nine levels can print. A menu reached twice appears only at its
  // first place, which also ends menus that contain each other. Depth is tested first, so a menu
  // cut off for depth is not marked as visited and can still print from a shallower place.
  if (depth > kDeepestMenu || !visited_.insert(definition->Name()).second) return;
  const auto menu = TryValue([&] { return kernel_->GetMenu(definition); }).value_or(nullptr);
  if (!menu || !menu->Items()) return;
  // The menu's label heads its variables; a sub-menu's is indented under its parent's.
  const std::string label = EscapedText(InLanguage(menu->Label()));
  const std::string unlabelled = depth == 0 ? "Upload menu (" + definition->Name() + ")" : definition->Name();
  // The empty name marks the line as a heading for PrintLines.
  lines_.push_back({depth, label.empty() ? unlabelled : label, "", "", ""});
  for (const auto& item : *menu->Items()) {
    const auto& entry = item ? item->Definition() : nullptr;
    if (!entry) continue;
    if (entry->Kind() == DDItemKind::Variable) {
      PrintVariable(entry, depth + 1);
    } else if (entry->Kind() == DDItemKind::Menu) {
      PrintMenu(entry, depth + 1);
    }
  }
}

void DataSetPrinter::PrintVariable(const DDDefinitionPtr& definition, int depth) {
  const auto variable = TryValue([&] { return kernel_->GetVariable(definition); }).value_or(nullptr);
  if (!variable) return;
  std::string value = variable->Value().IsEmpty() ? std::string() : InLanguage(texts_->VariableDisplayString(variable));
  if (variable->Value().IsString()) value = UnpaddedText(value);
  // Stored texts are shown as set echoes them: control bytes and bytes that are not UTF-8 escaped.
  value = EscapedText(value);
  const std::string unit = EscapedText(VariableUnit(kernel_, texts_, definition, variable, language_));
  // The unit is added only to a value with text, so an empty one does not leave a unit standing
  // alone.
  if (!value.empty() && !unit.empty()) value.append(" ").append(unit);
  std::string state;
  // An error takes precedence: a changed variable with an error shows only the error.
  if (variable->ErrorCode() != 0) {
    state = std::string("error: ").append(EscapedText(InLanguage(variable->ErrorText())));
  } else if (variable->ToBeWritten()) {
    state = "changed";
  }
  // Set after the unit was joined, so the placeholder carries none.
  if (variable->Value().IsEmpty()) value = "(no value)";
  lines_.push_back({depth, EscapedText(InLanguage(variable->Label())), definition->Name(), value, state});
  ++printed_;
}

void DataSetPrinter::PrintLines() const {
  // These are minimum widths: labels of up to 32 keep the column at 32, while one of 40 widens it
  // to 40 for every variable.
  std::size_t labels = 32;
  std::size_t names = 30;
  for (const auto& line : lines_) {
    // Headings stand outside the columns, so a long one does not widen them.
    if (line.name.empty()) continue;
    labels = std::max(labels, ShownWidth(line.label));
    names = std::max(names, ShownWidth(line.name));
  }
  bool first = true;
  for (const auto& line : lines_) {
    if (line.name.empty()) {
      // A menu's heading; a sub-menu's after a blank line.
      out_ << (first ? "" : "\n") << Indent(line.depth) << line.label << "\n";
    } else {
      out_ << Indent(line.depth) << PaddedRight(line.label, labels) << " " << PaddedRight(line.name, names) << " "
           << line.value;
      if (!line.state.empty()) out_ << "  (" << line.state << ")";
      out_ << "\n";
    }
    first = false;
  }
}

}  // namespace qv
