/*
 * Writes an item's explanation into its rich tool tip, from the title through value and status to
 * the help, the value list and the DD name. The text is added run by run, with the format set
 * before a run and switched back after it, so the order of the calls matters. The later parts run
 * through TryStep one by one, and the DD name follows only when the list step reports success. The
 * switch for DD information is read on first use and kept for all items.
 */
#include "Ctrl/stdparam/ItemInformation.h"

#include "Ctrl/paramvalue/CtlText.h"
#include "Ctrl/paramvalue/ItemUpdate.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/displaystack/DisplayConstants.h"
#include "interfaces/displaystack/IDisplay.h"
#include "interfaces/displaystack/IDisplayItem.h"
#include "interfaces/displaystack/IDisplayItems.h"
#include "interfaces/displaystack/IDisplayStack.h"
#include "interfaces/displaystack/IParameterEditor.h"
#include "interfaces/displaystack/IRichToolTip.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/registry/RegUtil.h"

namespace qv {
namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kMasked = "********";
// Colours hold red in the lowest byte: 255 is full red, 0x8000 is green at 128.
constexpr std::int32_t kRed = 255;
constexpr std::int32_t kGreen = 0x8000;
constexpr std::int32_t kInformationKind = 9;
constexpr std::int32_t kBulletIndent = 240;
constexpr std::int32_t kListHangingIndent = 480;

// An empty switch means not read yet. It is the one state shared by all calls.
std::optional<bool>& Switch() {
  static std::optional<bool> value;
  return value;
}

// One line of an enumeration or bit list: the value (with the DD information), the description and
// the help in italics.
void AddListLine(IRichToolTip& tip, std::int32_t value, const std::string& description, const std::string& help) {
  std::string line = ItemInformation::ShowDDInformation() ? std::to_string(value) : std::string();
  // The tab is written even without the number, so the descriptions start at the same stop in both
  // modes.
  tip.AddText(line + "\t" + ctl::ShownText(description));
  if (!help.empty()) {
    tip.SetItalic(true);
    tip.AddText(std::string(kCrLf) + "\t" + ctl::ShownText(help));
    tip.SetItalic(false);
  }
  tip.AddText(kCrLf);
}

void AddValueList(IRichToolTip& tip, const DDObject& object) {
  // Objects other than variables, and variables whose type has no value list, add nothing.
  if (object.Kind() != DDItemKind::Variable) return;
  const auto variable = object.MakeVariable();
  if (!variable) return;
  const auto& type = *variable->TypeInfo();
  if (type.TypeCode() == DDTypeCode::BitEnumerated && type.BitEnumValues()) {
    for (const auto& bit : *type.BitEnumValues()) AddListLine(tip, bit->Mask(), bit->Description(), bit->Help());
  } else if (type.TypeCode() == DDTypeCode::Enumerated && type.EnumValues()) {
    for (const auto& entry : *type.EnumValues()) AddListLine(tip, entry->Value(), entry->Description(), entry->Help());
  }
}

}  // namespace

bool ItemInformation::ShowDDInformation() {
  // The default is kept as well when the value is missing, so a later change in the registry has
  // no effect until the switch is emptied.
  if (!Switch()) {
    bool on = true;
    TryStep([&] {
      const Variant value = GetRegValue(kDtmRegistryKey, "ShowDDInformation", Variant());
      if (!value.IsEmpty() && !value.IsNull()) on = CLng(value) != 0;
    });
    Switch() = on;
  }
  return *Switch();
}

// Passing nullopt empties the switch, and the next ShowDDInformation reads the registry again.
void ItemInformation::SetShowDDInformation(std::optional<bool> value) { Switch() = value; }

void ItemInformation::ShowItemInformation(const IDisplayStackPtr& stack, std::int32_t pageIndex, std::int32_t itemIndex) {
  const auto page = stack->Page(pageIndex);
  const auto item = page->Items()->item(itemIndex);
  const auto control = item->Control();
  const auto tip = page->DisplayToolTip(itemIndex, kInformationKind);
  const auto object = item->Tag().As<DDObject>();
  // Without a DDObject in the item's tag this stays null; the label and the help are then empty,
  // but the tip is still written.
  const auto& untyped = object ? object->UntypedObject() : nullptr;

  tip->SetParagraphAlignment(0);
  tip->SetFontName("Arial");
  tip->SetFontSize(10);
  tip->SetBold(true);
  const bool parameter = item->IsParameter();
  const std::string label = untyped ? ctl::GetLangText(untyped->Label()) : std::string();
  tip->AddText(ctl::StandardText(parameter ? ctl::idsTitleParameter : ctl::idsTitleAction) + " '" + label + "'");
  tip->SetBold(false);
  tip->AddText(kCrLf);
  tip->SetBullet(true);
  tip->SetHangingIndent(kBulletIndent);

  // Only a control that is a parameter editor gets value, status and error lines; for others the
  // description follows the title directly.
  if (const auto editor = std::dynamic_pointer_cast<IParameterEditor>(control)) {
    const auto variable = object && object->Kind() == DDItemKind::Variable ? object->MakeVariable() : nullptr;
    std::string valueText = editor->ValueText();
    // The mask has a fixed length, so it doesn't tell how long the password is. An empty value
    // stays empty, which shows that nothing is entered.
    if (variable && variable->TypeInfo()->TypeCode() == DDTypeCode::Password && !valueText.empty()) valueText = kMasked;
    tip->AddText(ctl::StandardText(ctl::idsValue) + ": " + valueText);
    tip->AddText(std::string(kCrLf) + ctl::StandardText(ctl::idsStatus) + ": ");
    tip->SetItalic(true);
    tip->SetTextColor(editor->ValueForeColor());
    std::string status = editor->Icon2ToolTip();
    // The prompt to click the icon is no status, so the normal text stands in for it.
    if (status == ctl::StandardText(ctl::idsClickIcon)) status = ctl::StandardText(ctl::idsNormal);
    tip->AddText(status);
    tip->SetItalic(false);
    tip->SetTextColor(kColorWindowText);
    if (variable && !variable->ErrorText().empty()) {
      const std::string error = ctl::ShownText(variable->ErrorText());
      // A non-zero code puts the error on a line of its own in red; with code 0 the text is a
      // remark, added in green brackets behind the status.
      if (variable->ErrorCode() != 0) {
        tip->AddText(std::string(kCrLf) + ctl::StandardText(ctl::idsError) + ": ");
        tip->SetItalic(true);
        tip->SetTextColor(kRed);
        tip->AddText(error);
      } else {
        tip->SetItalic(true);
        tip->SetTextColor(kGreen);
        tip->AddText(" (" + error + ")");
      }
    }
    // Both error branches leave italic and their colour on, so the format is reset before the
    // description.
    tip->SetItalic(false);
    tip->SetTextColor(kColorWindowText);
    tip->AddText(kCrLf);
  }
  tip->AddText(ctl::StandardText(ctl::idsDescription) + ":" + kCrLf);
  tip->SetFontSize(8);
  tip->SetIndent(tip->Indent());
  // Each setting has its own step, so a failure in one doesn't keep the next from being tried.
  TryStep([&] { tip->SetBullet(false); });
  TryStep([&] { tip->AddText((untyped ? ctl::GetLangText(untyped->Help()) : std::string()) + kCrLf); });
  TryStep([&] { tip->SetIndent(kBulletIndent); });
  TryStep([&] { tip->SetHangingIndent(kListHangingIndent); });
  const bool listed = TryStep([&] {
    if (object) AddValueList(*tip, *object);
  });
  if (!listed || !ShowDDInformation()) return;
  TryStep([&] {
    tip->SetIndent(0);
    tip->SetHangingIndent(0);
    const auto definition = object ? object->ObjectDefinition() : nullptr;
    // An object without a definition still gets the line, with an empty name.
    tip->AddText(std::string(kCrLf) + "DD Ref: " + (definition ? definition->Name() : std::string()));
  });
}

void ItemInformation::RefreshItemStateTip(const IDisplayStackPtr& stack, std::int32_t page, std::int32_t item) {
  ItemUpdate::UpdateStateToolTip(stack->Page(page)->Items()->item(item));
}

}  // namespace qv
