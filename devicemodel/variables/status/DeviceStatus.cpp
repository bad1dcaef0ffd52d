// The field device status byte: eight bits with their status and output classes.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/EnumBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

// One string for several languages: the English text comes first and the tags |fr|, |de| and |kt|
// start the others. The pieces are joined with nothing between them, so the space at the end of a
// piece is part of the text. Seven of the eight bits share it; Configuration Changed has its own
// help.
constexpr const char* kFieldDeviceStatusHelp =
    "Field Device Status- Data indicating that the Field Device has detected condition(s) in the Field Device "
    "relating to: its hardware / the validity of a variable / its operating status / an internal process."
    "|fr|Etat d'instrument- Données indiquant que l'instrument a détecté, à son niveau, une ou plusieurs "
    "conditions relatives à son module électronique / à la validité d'une variable / à son état de "
    "fonctionnement / à un processus interne."
    "|de|Status Feldgerät- Daten die anzeigen, daß das Feldgerät Zustandsveränderungen festgestellt hat in "
    "Verbindung mit: seinen Bauteilen /die Zulässigkeit von Variablen /seiner Arbeitsweise /ein interner "
    "Prozeß."
    "|kt|fwi-rudodebaisu sute-tasu - fwi-rudodebaisuno ha-dowhea / bariaburuno zyoutai / opere-thinngu "
    "sute-tasu / naibusyorinitaisite kennsyutusareta konndhisyonnwo hyouzisimasu.";

// Output class of the two out-of-limits bits; the row below serves the two analog output bits.
// These four bits carry an output class and no status classes, the other four the reverse.
constexpr OutputClassRow kOutputKind0[] = {{0, false, true}};
constexpr OutputClassRow kOutputKind2[] = {{2, false, true}};

// Each value is a mask for one bit, so several conditions can hold at once: 72 is 64 plus 8, read
// as Configuration Changed and Analog Output Fixed. A new row must use a single bit that no other
// row has.
constexpr BitRow kDeviceStatusBits[] = {
    {1, "Primary Variable Out of Limits", kFieldDeviceStatusHelp, 0, kOutputKind0},
    {2, "Non-Primary Variable Out of Limits", kFieldDeviceStatusHelp, 0, kOutputKind0},
    {4, "Analog Output Saturated", kFieldDeviceStatusHelp, 0, kOutputKind2},
    {8, "Analog Output Fixed", kFieldDeviceStatusHelp, 0, kOutputKind2},
    {16, "More Status Available", kFieldDeviceStatusHelp, CodeBits({13, 15})},
    {32, "Cold Start", kFieldDeviceStatusHelp, CodeBits({5, 15})},
    {64, "Configuration Changed", "Configuration Changed", CodeBits({5})},
    {128, "Field Device Malfunction", kFieldDeviceStatusHelp, CodeBits({13})},
};

// One byte is just enough for the highest mask, 128.
constexpr VariableBlock kDeviceStatus{
    .label = "Device Status",
    .help = "",
    .classFlags = CodeBits({DDClassFlag::Hart, DDClassFlag::Dynamic, DDClassFlag::Diagnostic}),
    .handling = VarHandling::Read,
    .size = 1,
};

}  // namespace

QV_VAR_ATTRS(device_status) {
  return BuildStaticBitEnumeration(Kernel, ComponentModel, Obj, kDeviceStatus, kDeviceStatusBits);
}

}  // namespace qv
