// Status of a HART exchange and lock state of the device: the response code (first reply item of
// every command), the communication error summary, the lock request and the reported lock state.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/EnumBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

// In HART the first status byte of a reply has two meanings: with its top bit clear it is a
// response code, with the top bit set it is a summary of communication errors. This block
// describes the first meaning, kCommStatus the second. The help is one string whose |fr| and |de|
// tags start the translations.
constexpr VariableBlock kResponseCode{
    .label = "Response code",
    .help = "Command Specific Response Code- Data that is returned in the Field Device response, that indicates the "
            "relative success of the Command sent in the Host request. This information may relate to the Data of "
            "the Host request or to the command itself."
            "|fr|Code de réponse propre à la commande- Information contenue dans la réponse de l'instrument "
            "indiquant le succès relatif de la commande contenue dans la requête de l'hôte. Cette information peut "
            "se rapporter aux données de la requête de l'hôte ou à la commande elle-même."
            "|de|Befehlspezifischer Antwortcode- Daten, die in der Antwort des Feldgerätes enthalten sind. Dies "
            "zeigt den Erfolg der vom Abfragemedium gestellten Anforderung. Die Daten können sich auf die "
            "Anforderung beziehen, oder auf den Befehl selbst.",
    .classFlags = CodeBits({DDClassFlag::Hart, DDClassFlag::Diagnostic}),
    .handling = VarHandling::Read,
    .size = 1,
};

// Whole values, not masks: 6 is an entry of its own and does not mean 2 and 4 together. The
// numbers have gaps, for example at 1 and from 8 to 15, and such a code finds no text here. The
// codes stay below 128, which fits a byte whose top bit is clear. Entries from 32 upwards have
// English text only.
constexpr EnumRow kResponseCodes[] = {
    {0, "Success|fr|Succès|de|Erfolg|kt|seikou", ""},
    {2, "Invalid selection|fr|Mauvaise sélection|de|Ungültige Wahl|kt|mukouna senntakudesu", ""},
    {3, "Value was too high|fr|Val trop haute|de|Wert war zu hoch|kt|suutiga takasugimasu", ""},
    {4, "Value was too low|fr|Val trop basse|de|Wert w.z.niedrig|kt|suutiga hikusugimasu", ""},
    {5,
     "Too few data bytes received|fr|Trop peu d'octets reçus|de|Zu wenig Datenbytes empfang|kt|tadasiku "
     "tuusinnsaremasenndesita",
     ""},
    {6, "Field device specific error|fr|Erreur spécifique instrument|de|Feldgeräte-spez.Fehler|kt|fwi-rudodebaisu era-",
     ""},
    {7, "In write protect mode|fr|En mode protection d'écriture|de|Schreibschutz aktiv|kt|kakikomikinnsi mo-do", ""},
    {16, "Access restricted|fr|Accès limité|de|Zugriff eingeschr|kt|siyouseigennsareteimasu", ""},
    {32, "Busy", ""},
    {33, "Delayed response initiated", ""},
    {34, "Delayed response running", ""},
    {35, "Delayed response dead", ""},
    {36, "Delayed response conflict", ""},
    {64, "Command not implemented", ""},
};

// Also Dynamic, which the response code is not. Its help covers the whole summary, so the single
// bits add only their names.
constexpr VariableBlock kCommStatus{
    .label = "Communication status",
    .help = "Communications Error Summary- The Field Device has detected the following error condition while "
            "attempting to receive the Host request. Therefore the Command was not accepted, and the Host request "
            "caused no change to occur in the Field Device."
            "|fr|Compte rendu d'erreur de communication- L'instrument a détecté l'erreur suivante en tentant de "
            "recevoir la requête de l'hôte. La commande n'a donc pas été prise en compte et la requête de l'hôte "
            "n'a eu aucun effet sur l'instrument."
            "|de|Summe Kommunikationsfehler- Das Feldgerät hat die folgenden Fehlerzustände festgestellt während "
            "des Versuchs die Anforderungen vom Abfragemedium zu empfangen. Deshalb wurden die Befehle nicht "
            "durchgeführt und die Daten im Feldgerät blieben unverändert."
            "|kt|tuusinn era- naiyou - hosutonoyoukyuunitaisi fwi-rudodebaisuga tuginoyouna zyoutainotoki "
            "era-ninarimasu. komanndowo uketorenaitoki, hosutono youkyuunitasi fwi-rudodebaisuga "
            "hennkoudekinairibaaai.",
    .classFlags = CodeBits({DDClassFlag::Hart, DDClassFlag::Dynamic, DDClassFlag::Diagnostic}),
    .handling = VarHandling::Read,
    .size = 1,
};

// Shared by the five error bits, so a change here reclassifies them together. The result is a
// constant, which lets the bit table be constexpr.
constexpr std::uint32_t kCommErrorClasses = CodeBits({0, 9});

// Errors can occur together: 0x48 is 0x40 plus 0x08, read as a vertical and a longitudinal parity
// error. Masks 0x01, 0x04 and 0x80 have no row, so those bits get no text from this table.
constexpr BitRow kCommStatusBits[] = {
    {0x02, "Buffer overflow|fr|Débordement tampon|de|Pufferüberlauf|kt|baltufwa- o-ba-huro-", "", kCommErrorClasses},
    {0x08, "Longitudinal parity error|fr|Erreur parité longitudinale|de|Längsparitätsfehler", "", kCommErrorClasses},
    {0x10, "Framing error|fr|Erreur trame|de|Formfehler|kt|hure-mu era-", "", kCommErrorClasses},
    {0x20, "Overrun error|fr|Erreur cadence|de|Ueberlauffehler|kt|o-ba-rann era-", "", kCommErrorClasses},
    {0x40, "Vertical parity error|fr|Erreur parité verticale|de|Vertikalparitätsfehl", "", kCommErrorClasses},
};

// The lock request can only be written; the resulting state is read from lock_device_status_code.
// Both variables carry the same label but encode their values differently, so a value must not be
// copied from one to the other. By the texts, 3 written here asks for Lock All, while 3 in the
// status is 0x02 plus 0x01, a permanent lock on a locked device.
constexpr VariableBlock kLockDeviceCode{
    .label = "|en|Lock Status",
    .help = "|en|",
    .classFlags = CodeBits({DDClassFlag::Device}),
    .handling = VarHandling::Write,
    .size = 1,
};

// In descending order of value.
constexpr EnumRow kLockDeviceCodes[] = {
    {3, "Lock All", ""},
    {2, "Lock - Permanent", ""},
    {1, "Lock - Temporary", ""},
    {0, "Unlocked", ""},
};

// The reported state is a set of bits, so it can tell who holds the lock as well as that there is
// one: 0x05 is 0x04 plus 0x01, locked and held by the primary master. The rows name their members,
// so those left out, such as the status classes, keep their defaults.
constexpr VariableBlock kLockDeviceStatusCode{
    .label = "|en|Lock Status",
    .help = "",
    .classFlags = CodeBits({DDClassFlag::Device}),
    .handling = VarHandling::Read,
    .size = 1,
};

// In descending order of mask; no bit has status classes.
constexpr BitRow kLockDeviceStatusBits[] = {
    {.mask = 0x10, .description = "Locked by Gateway", .help = "", .hasStatusObject = false},
    {.mask = 0x08,
     .description = "Configuration cannot be changed by any application",
     .help = "",
     .hasStatusObject = false},
    {.mask = 0x04, .description = "Locked by Primary Master", .help = "", .hasStatusObject = false},
    {.mask = 0x02, .description = "Lock is Permanent", .help = "", .hasStatusObject = false},
    {.mask = 0x01,
     .description = "Device is Locked",
     .help = "|en|Lock Device Code- Indicates whether the device has been placed in a locked position to prevent "
             "any changes from being made manually or from another master.",
     .hasStatusObject = false},
};

}  // namespace

QV_VAR_ATTRS(response_code) {
  // The plain enumeration builder suits a table whose entries are compared as whole values; its
  // rows must be EnumRow.
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kResponseCode, kResponseCodes);
}

QV_VAR_ATTRS(comm_status) {
  // Needs the bit builder, because one status byte can match several rows at once.
  return BuildStaticBitEnumeration(Kernel, ComponentModel, Obj, kCommStatus, kCommStatusBits);
}

QV_VAR_ATTRS(lock_device_code) {
  // Passes the request table, whose values 0 to 3 exclude one another.
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLockDeviceCode, kLockDeviceCodes);
}

QV_VAR_ATTRS(lock_device_status_code) {
  // Passes the state table, built as bits although the request is a plain enumeration. Mixing up
  // the two tables would give wrong texts for the same number.
  return BuildStaticBitEnumeration(Kernel, ComponentModel, Obj, kLockDeviceStatusCode, kLockDeviceStatusBits);
}

}  // namespace qv
