#pragma once
// Response-code descriptions that many commands share, each with all its languages in one text.

namespace qv::ResponseCodeText {

inline constexpr const char* kNoSpecificError =
    "No specific error"
    "|fr|Pas d'erreur sp?cifique"
    "|de|Kein spez.Fehler"
    "|kt|tokuteino era-ha arimasenn";

inline constexpr const char* kFieldDeviceSpecificError =
    "Field device specific error"
    "|fr|Erreur sp?cifique instrument"
    "|de|Feldger?te-spez.Fehler"
    "|kt|fwi-rudodebaisu era-";

inline constexpr const char* kUpdateFail =
    "Update fail"
    "|fr|La mise ? jour a ?chou?"
    "|de|Fehlerbehebung"
    "|kt|altupude-toni siltupaisimasita";

inline constexpr const char* kAccessRestricted =
    "Access restricted"
    "|fr|Acc?s limit?"
    "|de|Zugriff eingeschr"
    "|kt|siyouseigennsareteimasu";

inline constexpr const char* kInvalidSelection =
    "Invalid selection"
    "|fr|Mauvaise s?lection"
    "|de|Ung?ltige Wahl"
    "|kt|mukouna senntakudesu";

inline constexpr const char* kTooFewDataBytes =
    "Too few data bytes received"
    "|fr|Trop peu d'octets re?us"
    "|de|Zu wenig Datenbytes empfang"
    "|kt|tadasiku tuusinnsaremasenndesita";

inline constexpr const char* kInWriteProtectMode =
    "In write protect mode"
    "|fr|En mode protection d'?criture"
    "|de|Schreibschutz aktiv"
    "|kt|kakikomikinnsi mo-do";

inline constexpr const char* kUpdateInProgress =
    "Update In progress"
    "|fr|Mise ? jour en cours"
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
    "|fr|Mauvais code unit? de point d'ajustage"
    "|de|Ung?lt.Code:Einh.Abgleichpkt"
    "|kt|mukouna torimu poinnto tanniko-dodesu";

// English only.
inline constexpr const char* kInvalidSensorNumber = "|en|Invalid Sensor Number";
inline constexpr const char* kDynamicVariablesReturned = "Dynamic Variables Returned for Device Variables";
inline constexpr const char* kResponseTruncated = "Command Response Truncated";
inline constexpr const char* kInvalidPollAddress = "Invalid poll address selection";
inline constexpr const char* kInvalidModeSelection = "Invalid mode selection";
inline constexpr const char* kBusy = "Busy";
inline constexpr const char* kInvalidDateCode = "Invalid date code detected";
inline constexpr const char* kDelayedResponseInitiated = "Delayed response initiated";
inline constexpr const char* kDelayedResponseRunning = "Delayed response running";
inline constexpr const char* kDelayedResponseDead = "Delayed response dead";
inline constexpr const char* kDelayedResponseConflict = "Delayed response conflict";
inline constexpr const char* kCounterMismatch = "Configuration Change Counter Mismatch";
inline constexpr const char* kStatusBytesMismatch = "Status bytes mismatch";

}  // namespace qv::ResponseCodeText
