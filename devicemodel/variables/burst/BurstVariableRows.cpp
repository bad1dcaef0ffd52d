#include "devicemodel/variables/burst/BurstVariableRows.h"

#include "devicemodel/framework/ItemReference.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {

const char* const kBurstModeSelectHelp =
    "Burst Mode Select- Selects the mode for the Burst Mode functionality. If Burst is enabled the Field Device will "
    "generate HART messages on the Link without individual requests from the Host."
    "|fr|Sélection de mode rafale- Sélection du mode rafale. Si le mode rafale est activé, l'instrument transmettra "
    "sur la liaison des messages HART sans y être invité par l'hôte."
    "|de|Burst-Betriebsart- aktiviert die Burst-Betriebsart. Bei aktivierter Burst-Betriebsart sendet das Feldgerät "
    "HART Informationen aus, ohne Anforderung vom Abfragemedium."
    "|kt|ba-sutomo-do senntaku - ba-sutomo-do kinouno senntakumo-dodesu. ba-sutowosenntakusitabaai "
    "rinnkusaretahosutoga youkyuusinakutemo fwi-rudodebaisuha .b.HART.e.no meltuse-ziwo sousinnsimasu.";

const char* const kBurstOptionHelp =
    "Burst Option- Selects the variable(s) that will be Bursted if Burst Mode is enabled."
    "|fr|Option de mode rafale- Choix de la ou des variables dont la valeur sera transmise en mode rafale si "
    "celui-ci est activé."
    "|de|Burst-Option- Auswahl der Variable(n), die bei aktivierter Burst-Betriebsart ausgesendet werden."
    "|kt|ba-suto opusyonn - ba-sutomo-doga .b.On.e.ninaltuteirutokini ba-sutosyuturyokuno opusyonnwo "
    "senntakudekimasu.";

namespace {

constexpr std::int32_t kRead = DDHandling::Read;
constexpr std::int32_t kWrite = DDHandling::Write;

// Copied entries (descriptions from the code table) for the values first to last.
void AddCopiedRange(std::vector<EnumEntrySpec>& entries, std::int32_t first, std::int32_t last) {
  for (std::int32_t value = first; value <= last; ++value) entries.push_back({value});
}

VarSpec CopiedEnumeration(const char* label, std::int32_t classFlag, std::int32_t largest,
                          std::vector<EnumEntrySpec> entries, const char* codeTable) {
  return VarSpec{.label = label,
                 .help = "",
                 .classFlags = {classFlag},
                 .type = EnumType(1, largest, std::move(entries), codeTable)};
}

// Equal to the 16-bit constant as the runtime compares variants; a null value is not equal.
bool ValueIs(const Variant& value, std::int16_t constant) {
  return !value.IsNull() && ValueEquals(value, Variant(constant));
}

}  // namespace

VarSpec TriggerUnitsRow(const char* label, std::int32_t classFlag) {
  std::vector<EnumEntrySpec> entries;
  AddCopiedRange(entries, 1, 124);
  AddCopiedRange(entries, 130, 155);
  AddCopiedRange(entries, 160, 169);
  AddCopiedRange(entries, 235, 239);
  AddCopiedRange(entries, 250, 253);
  return CopiedEnumeration(label, classFlag, 253, std::move(entries), "units_code");
}

VarSpec TriggerClassificationRow(const char* label, std::int32_t classFlag) {
  std::vector<EnumEntrySpec> entries = {{0}};
  AddCopiedRange(entries, 64, 91);
  return CopiedEnumeration(label, classFlag, 91, std::move(entries), "device_variable_classification_codes");
}

VarSpec TriggerModeRow(const char* label, std::int32_t classFlag) {
  std::vector<EnumEntrySpec> entries;
  AddCopiedRange(entries, 0, 4);
  return CopiedEnumeration(label, classFlag, 4, std::move(entries), "burst_message_trigger_mode_codes");
}

VarSpec UpdatePeriodRow(const char* label, const char* help) {
  return VarSpec{.label = label,
                 .help = help,
                 .classFlags = {DDClassFlag::Device},
                 .type = ScaledUnsignedType(4, Variant(kSecondsPerTimeCount)),
                 .constantUnit = "s"};
}

VarSpec TriggerLevelRow(const char* label) {
  return VarSpec{.label = label,
                 .help = "",
                 .classFlags = {DDClassFlag::Device},
                 .handling = {kRead, kWrite},
                 .type = FloatType()};
}

VarSpec BurstModeRow(const char* label) {
  return VarSpec{.label = label,
                 .help = kBurstModeSelectHelp,
                 .classFlags = {DDClassFlag::Device},
                 .type = EnumType(1, 1, {{0, "|en|Disabled"}, {1, "|en|Enabled"}})};
}

VarSpec BurstContentRow(const char* label) {
  return VarSpec{.label = label,
                 .help = kBurstOptionHelp,
                 .classFlags = {DDClassFlag::Device},
                 .type = EnumType(2, 110,
                                  {{1, "PV Only"},
                                   {2, "Percent of Range"},
                                   {3, "PV, SV, TV and QV"},
                                   {9, "Device Variables"},
                                   {33, "Process Variables"},
                                   {48, "Device Status"},
                                   {110, "Dynamic Variables"}})};
}

VarSpec SlotRow(const char* label, const char* help, const char* array, std::int32_t classFlag,
                SlotHandling handling, HandlingChoice byContent) {
  VarSpec spec{.label = label,
               .help = help,
               .classFlags = {classFlag},
               .type = IndexType(1, array),
               .placement = BlockPlacement::HandlingAfterType};
  if (handling == SlotHandling::ReadWrite) spec.handling = {kRead, kWrite};
  if (handling == SlotHandling::ByContent) spec.handlingChoice = byContent;
  return spec;
}

std::vector<std::int32_t> HandlingByContent(const IDDKernelPtr& Kernel, const char* contentVariable) {
  const bool deviceVariables = ValueIs(ReadValue(Kernel, contentVariable), 9);
  const bool processVariables = ValueIs(ReadValue(Kernel, contentVariable), 33);
  if (deviceVariables || processVariables) return {kRead, kWrite};
  return {kRead};
}

}  // namespace qv
