// Device variables of the identification and loop replies that show universal codes: write
// protect (own texts), physical signaling, operating mode, loop current mode and the device flags
// (texts copied from their code tables at every evaluation).

#include <cstdint>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/EnumBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr VariableBlock kWriteProtect{
    .label = "Security Switch",
    .help =
        "Write Protect Mode- Indicates whether variables can be written to the Field Device, or whether commands "
        "that cause actions, to be performed in the Field Device, can or cannot occur. Depending on the Field "
        "Device, this is a mode that is controllable by the user, either via the Field Device hardware or the "
        "HART Protocol."
        "|fr|Mode de protection en écriture- Indique si des variables ou des commandes peuvent être transmises à "
        "l'instrument. Selon l'instrument, la protection en écriture peut être activée ou désactivée par "
        "l'utilisateur au niveau de l'électronique de l'instrument ou à l'aide du protocole HART."
        "|de|Schreibschutz- bei aktiviertem Schreibschutz akzeptiert das Feldgerät keine Aenderung seiner "
        "Konfiguration, bzw. beschränkt die Durchführung von Befehlen. Abhängig vom entsprechenden Feldgerät kann "
        "der Schreibschutz vom Anwender kontrolliert werden, entweder über das Gerät selbst bzw. HART Protokoll."
        "|kt|kakikomikinnsi mo-do - fwi-rudodebaisuni kakikomiwo okonaltutabaai mataha akusyonnkomanndowo "
        "okonaltutabaaini kanouka hukanouwo hyouzisimasu. koreha komyunike-ta mataha debaisuha-dowheade "
        "kanntannni seltuteisurukotogadekimasu.",
    .classFlags = CodeBits({DDClassFlag::Device}),
    .handling = VarHandling::Read,
    .size = 1,
};

constexpr EnumRow kWriteProtectRows[] = {
    {0, "Off|fr|Arrêt|de|Aus|kt|.b.Off.e.", ""},
    {1, "On|fr|Marche|de|Ein|kt|.b.On.e.", ""},
};

constexpr VariableBlock kPhysicalSignalingCode{
    .label = "Physicl signl code|fr|Code signal phys|de|Code phys.Sign.|kt|fwizikaru sigunaru ko-do",
    .help =
        "Physical Signaling Code- The Physical Signaling Code describes the type of Physical Layer that has been "
        "implemented in the hardware that is responsible for the HART Communication port."
        "|fr|Code de signalisation physique- Le code de signalisation physique décrit le type de couche physique "
        "mis en oeuvre pour le port de communication HART."
        "|de|Code physikal.Signal- dieser Code beschreibt den Typ der im Gerät vorgesehenen phys. "
        "Uebertragungsschicht f. HART Kommunikations- Anschluß."
        "|kt|fwizikaru sigunaruko-do - fwizikaru sigunaru ko-doha .b.HART .e.komyunike-syonn po-tono "
        "ha-dowheani taisite ataerareteiru fwizikaru reiya-no taipuwo hyouzisiteimasu.",
    .classFlags = CodeBits({DDClassFlag::Device}),
    .handling = VarHandling::Read,
    .size = 1,
};

constexpr std::int32_t kPhysicalSignalingValues[] = {0, 1, 2, 3, 4, 6};

constexpr VariableBlock kOperatingMode{
    .label = "Operate mode 1|fr|Mode fonct 1|de|Betriebsart 1|kt|sousa mo-do1",
    .help = "Field Device Specific Operating Mode 1- A possible mode of operation in Field Device."
            "|fr|Mode de fonctionnement 1 de l'instrument- Mode de fonctionnement possible de l'instrument."
            "|de|Feldgerätespezifische Betriebsart 1- Eine Betriebsart des Feldgerätes."
            "|kt|fwi-rudodebaisu supesifwiltuku opere-thinngu mo-do1 - gennzaino fwi-rudodebaisuno "
            "opere-syonnmo-do.",
    .classFlags = CodeBits({DDClassFlag::Device, DDClassFlag::Diagnostic}),
    .handling = VarHandling::Read,
    .size = 1,
};

constexpr std::int32_t kOperatingModeValues[] = {0};

constexpr VariableBlock kLoopCurrentMode{
    .label = "Loop current mode",
    .help = "Loop Current Mode- Indicates whether the loop current is active or fixed (i.e., the device is in "
            "multi-drop)",
    .classFlags = CodeBits({DDClassFlag::AnalogOutput}),
    .size = 1,
};

constexpr std::int32_t kLoopCurrentModeValues[] = {0, 1};

constexpr VariableBlock kDeviceFlags{
    .label = "Dev flags|fr|Fanions instrument|de|Gerätekennzeichen|kt|debaisu sirusi",
    .help = "Field Device Flags- Describes special features of the Field Device that affect the Data Link Layer."
            "|fr|Fanions d'instrument- Décrivent des particularités de l'instrument touchant à la couche liaison "
            "de données."
            "|de|Gerätekennzeichen- beschreibt spezielle Bauart des Feldgerätes, die die Datenübertrag.schicht "
            "betrifft.",
    .classFlags = CodeBits({DDClassFlag::Device}),
    .handling = VarHandling::Read,
    .size = 1,
};

constexpr CopiedBitRow kDeviceFlagBits[] = {{0x01}, {0x02}, {0x04}, {0x08}, {0x40}, {0x80}};

}  // namespace

QV_VAR_ATTRS(write_protect) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kWriteProtect, kWriteProtectRows);
}

QV_VAR_ATTRS(physical_signaling_code) {
  return BuildCopiedEnumeration(Kernel, ComponentModel, Obj, kPhysicalSignalingCode, "physical_signaling_codes",
                                kPhysicalSignalingValues);
}

QV_VAR_ATTRS(operatingMode) {
  return BuildCopiedEnumeration(Kernel, ComponentModel, Obj, kOperatingMode, "operating_mode_code",
                                kOperatingModeValues);
}

QV_VAR_ATTRS(loop_current_mode) {
  return BuildCopiedEnumeration(Kernel, ComponentModel, Obj, kLoopCurrentMode, "loop_current_mode_codes",
                                kLoopCurrentModeValues);
}

QV_VAR_ATTRS(device_flags) {
  return BuildCopiedBitEnumeration(Kernel, ComponentModel, Obj, kDeviceFlags, "flag_assignment", kDeviceFlagBits);
}

}  // namespace qv
