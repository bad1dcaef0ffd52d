#pragma once
// Response-code descriptions that many commands share, each with all its languages in one text.

namespace qv::ResponseCodeText {

inline constexpr const char* kNoSpecificError =
    "No specific error"
    "|fr|Pas d'erreur spécifique"
    "|de|Kein spez.Fehler"
    "|kt|tokuteino era-ha arimasenn";

inline constexpr const char* kFieldDeviceSpecificError =
    "Field device specific error"
    "|fr|Erreur spécifique instrument"
    "|de|Feldgeräte-spez.Fehler"
    "|kt|fwi-rudodebaisu era-";

inline constexpr const char* kUpdateFail =
    "Update fail"
    "|fr|La mise à jour a échoué"
    "|de|Fehlerbehebung"
    "|kt|altupude-toni siltupaisimasita";

inline constexpr const char* kAccessRestricted =
    "Access restricted"
    "|fr|Accès limité"
    "|de|Zugriff eingeschr"
    "|kt|siyouseigennsareteimasu";

inline constexpr const char* kInvalidSelection =
    "Invalid selection"
    "|fr|Mauvaise sélection"
    "|de|Ungültige Wahl"
    "|kt|mukouna senntakudesu";

inline constexpr const char* kTooFewDataBytes =
    "Too few data bytes received"
    "|fr|Trop peu d'octets reçus"
    "|de|Zu wenig Datenbytes empfang"
    "|kt|tadasiku tuusinnsaremasenndesita";

inline constexpr const char* kInWriteProtectMode =
    "In write protect mode"
    "|fr|En mode protection d'écriture"
    "|de|Schreibschutz aktiv"
    "|kt|kakikomikinnsi mo-do";

inline constexpr const char* kUpdateInProgress =
    "Update In progress"
    "|fr|Mise à jour en cours"
    "|de|Aktualis.in Arbeit"
    "|kt|altupude-to ziltukoutyuudesu";

inline constexpr const char* kValueTooHigh =
    "Value was too high"
    "|fr|Val trop haute"
    "|de|Wert war zu hoch"
    "|kt|suutiga takasugimasu";

inline constexpr const char* kValueTooLow =
    "Value was too low"
    "|fr|Val trop basse"
    "|de|Wert w.z.niedrig"
    "|kt|suutiga hikusugimasu";

inline constexpr const char* kInvalidTrimPointUnitCode =
    "Invalid trim point unit code"
    "|fr|Mauvais code unité de point d'ajustage"
    "|de|Ungült.Code:Einh.Abgleichpkt"
    "|kt|mukouna torimu poinnto tanniko-dodesu";

inline constexpr const char* kSetToNearestValue =
    "Set to nearest possible value"
    "|fr|Prend la plus proche val possible"
    "|de|Auf nächstmögl.Wert gesetzt"
    "|kt|tikai ataini seltutosimasu";

inline constexpr const char* kLowerRangeTooHigh =
    "Lower range value too high"
    "|fr|Val basse éch trop haute"
    "|de|Meßanfang zu hoch"
    "|kt|.b.Lower .e.rennzino ataiga takasugimasu";

inline constexpr const char* kNotInFixedCurrentMode =
    "Not in fixed current mode"
    "|fr|Pas en mode courant constant"
    "|de|Stromausg.ni.auf Festwert"
    "|kt|kotei dennryuumo-doni naltuteimasenn";

inline constexpr const char* kAppliedProcessTooHigh =
    "Applied process too high"
    "|fr|Entrée appliquée trop haute"
    "|de|Anwendungsprozeß zu hoch"
    "|kt|nyuuryokutiga takasugimasu";

inline constexpr const char* kLowerRangeTooLow =
    "Lower range value too low"
    "|fr|Val basse éch trop basse"
    "|de|Meßanfang zu niedrig"
    "|kt|.b.Lower .e.rennzino ataiga hikusugimasu";

inline constexpr const char* kAppliedProcessTooLow =
    "Applied process too low"
    "|fr|Entrée appliquée trop basse"
    "|de|Anwendungsprozeß z.tief"
    "|kt|nyuuryokutiga hikusugimasu";

inline constexpr const char* kInvalidDeviceVariableCode =
    "Invalid field device variable code"
    "|fr|Mauvais code variable d'instrument"
    "|de|Ungült.Code:Feldgeräte Variable"
    "|kt|mukouna fwi-rudodebaisuno koumokuko-dodesu";

inline constexpr const char* kUpperRangeTooHigh =
    "Upper range value too high"
    "|fr|Valeur haute éch trop haute"
    "|de|Meßende zu hoch"
    "|kt|.b.Upper .e.rennzino ataiga takasugimasu";

inline constexpr const char* kInMultidropMode =
    "In multidrop mode"
    "|fr|En mode multipoint"
    "|de|Multikommunikat."
    "|kt|marutidoroltupu mo-doni naltuteimasu";

inline constexpr const char* kInvalidUnit =
    "Invalid unit"
    "|fr|Mauvaise unité"
    "|de|Ungült.phys.Einh"
    "|kt|mukouna tannidesu";

inline constexpr const char* kUpperRangeTooLow =
    "Upper range value too low"
    "|fr|Valeur haute éch trop basse"
    "|de|Meßende zu niedrig"
    "|kt|.b.Upper .e.rennzino ataiga hikusugimasu";

inline constexpr const char* kRangeValuesOutOfLimits =
    "Lower range value and upper range value out of limits"
    "|fr|Valeurs haute et basse éch hors limites"
    "|de|Meßanfang und -ende außerhalb Meßgrenzen"
    "|kt|.b.Lower .e.rennzino ataito .b.Upper .e.rennzino ataiga rimiltutowo koeteimasu";

inline constexpr const char* kUpperRangePushedOverLimit =
    "New lower range value pushed upper range value over upper sensor limit"
    "|fr|La nouv valeur basse éch repousse la valeur haute éch au-delà du maxi de gamme"
    "|de|Neuer Meßanfang hat Meßende über die obere Meßbereichsgrenze geschoben"
    "|kt|atarasii .b.Lower .e.rennzino atainiyori .b.Upper .e.rennzino ataiga sennsa-rimiltutowo koemasita";

inline constexpr const char* kSpanTooSmall =
    "Span too small"
    "|fr|Etendue de mesure réglée trop petite"
    "|de|Meßsp.zu klein"
    "|kt|supannwo hirogetekudasai";

// English only.
inline constexpr const char* kInvalidSensorNumber = "|en|Invalid Sensor Number";
inline constexpr const char* kDynamicVariablesReturned = "Dynamic Variables Returned for Device Variables";
inline constexpr const char* kResponseTruncated = "Command Response Truncated";
inline constexpr const char* kInvalidPollAddress = "Invalid poll address selection";
inline constexpr const char* kInvalidModeSelection = "Invalid mode selection";
inline constexpr const char* kBusy = "Busy";
inline constexpr const char* kCalculatedOutputsSingleSensor = "Calculated Outputs not available in single sensor mode";
inline constexpr const char* kUpdateTimeAdjusted = "Update time adjusted";
inline constexpr const char* kUnableToSquawk = "Unable to squawk";
inline constexpr const char* kInvalidBurstMessage = "Invalid burst message";
inline constexpr const char* kInvalidLockCode = "Invalid lock code";
inline constexpr const char* kInvalidWriteDeviceVariableCode = "Invalid write device variable code";
inline constexpr const char* kInvalidClassification = "Invalid device variable classification";
inline constexpr const char* kCannotLockDevice = "Cannot lock device";
inline constexpr const char* kExcessCorrection = "Excess correction attempted";
inline constexpr const char* kInvalidBurstTriggerMode = "Invalid burst trigger mode selection code";
inline constexpr const char* kComputationalError = "Computational error, values unchanged";
inline constexpr const char* kDeviceVariableNotAllowed = "Device variable not allowed";
inline constexpr const char* kInvalidSpan = "Invalid span";
inline constexpr const char* kCommandNotImplemented = "Command not implemented";
inline constexpr const char* kBurstConditionConflict = "Burst condition conflict";
inline constexpr const char* kUpdatePeriodIncreased = "Update period increased";
inline constexpr const char* kInsufficientBandwidth = "Insufficient bandwidth";
inline constexpr const char* kInvalidDateCode = "Invalid date code detected";
inline constexpr const char* kDelayedResponseInitiated = "Delayed response initiated";
inline constexpr const char* kDelayedResponseRunning = "Delayed response running";
inline constexpr const char* kDelayedResponseDead = "Delayed response dead";
inline constexpr const char* kDelayedResponseConflict = "Delayed response conflict";
inline constexpr const char* kCounterMismatch = "Configuration Change Counter Mismatch";
inline constexpr const char* kStatusBytesMismatch = "Status bytes mismatch";

}  // namespace qv::ResponseCodeText
