#include "Lib/common/StringTable.h"

#include <map>

namespace qv {
namespace {

const std::map<std::int32_t, std::string>& Table() {
  static const std::map<std::int32_t, std::string> table = {
      {100, "Process Aborted|de|Vorgang abgebrochen"},
      {1000, "Variable \"%{s}\" not defined!"},
      {1001, "Wrong context!"},
      {1002, "Variable \"%{s}\" has the wrong type!"},
      {1004, "Comm status \"%{s}\" not found!"},
      {1005, "Device status \"%{s}\" not found!"},
      {1006, "Command \"%{s}\" not found!"},
      {1007, "Response code \"%{s1}\" for command \"%{s2}\" not found!"},
      {1008, "Status \"%{s2}\" in status variable \"%{s1}\" not found!"},
      {1009, "Status \"%{s2}\" in status variable \"%{s1}\" not found!"},
      {1010, "Masked command request byte not completed!"},
      {1011, "Variable \"%{s}\" has an unsupported type!"},
      {1012, "Not enough bytes received!"},
      {1013, "Method \"%{s}\" not in list!"},
      {1051, "could not establish a connection"},
      {1100, "Communication error|de|Kommunikationsfehler|fr|Erreur de communication"},
      {1101, "Buffer overflow|de|Pufferüberlauf|fr|Débordement tampon|kt|baltufwa- o-ba-huro-"},
      {1103, "Longitudinal parity error|de|Längsparitätsfehler|fr|Erreur parité longitudinale"},
      {1104, "Framing error|de|Formfehler|fr|Erreur trame|kt|hure-mu era-"},
      {1105, "Overrun error|de|Ueberlauffehler|fr|Erreur cadence|kt|o-ba-rann era-"},
      {1106, "Vertical parity error|de|Vertikalparitätsfehl|fr|Erreur parité verticale"},
      {1107, "Message Time-out|de|Nachr. Zeit-aus|fr|Tempo message exp|kt|meltuse-zi taimuauto"},
      {1154, "Hardware Device Status|de|Geräte Status|fr|Etats matériels|kt|ha-dowhea debaisu sute-tasu"},
      {1155,
       "Process applied to the primary variable is outside the operating limits of the field device"
       "|de|Prozeß der Hauptvariablen ist außerhalb des Arbeitsbereiches des Feldgeräts"
       "|fr|Variable primaire hors limites"
       "|kt|purosesuno itizinyuuryokuga fwi-rudodebaisuno opere-thinngurimiltutowo koeteimasu"},
      {1156,
       "Process applied to the non-primary variable is outside the operating limits of the field device"
       "|de|Prozeß der Nebenvariablen ist außerhalb des Arbeitsbereiches des Feldgeräts"
       "|fr|Variable non primaire hors lim."
       "|kt|purosesuno itiziigainonyuuryokuga fwi-rudodebaisuno opere-thinngurimiltutowo koeteimasu"},
      {1157,
       "Analog output 1 and its digital representation are outside the operating range limits, and not "
       "responding to input"
       "|de|Analogausgang 1 und der digitale Wert sind außerhalb Meßbereich, keine Reaktion auf Eingangswert"
       "|fr|Var prim & sortie analog 1 sat"
       "|kt|anarogusyuturyoku1to dezitaruhyouziga opere-thinngurennzirimiltutowo koeteimasu, nyuuryokuni "
       "outousimasenn"},
      {1158,
       "Analog output 1 and its digital representation are in fixed mode, and not responsive to input changes"
       "|de|Analogausgang 1 und der digitale Wert sind auf Festwert, keine Uebereinstimmung mit Eingangswert"
       "|fr|Var prim & sortie analog 1 const"
       "|kt|anarogusyuturyoku1to dezitaruhyouziga koteimo-doni naltuteimasu, nyuuryokuga hennkasitemo "
       "outousimasenn"},
      {1159,
       "Field device has more status available|de|Feldgerät hat mehr Statusinformationen"
       "|fr|Il y a d'autres infos d'état|kt|fwi-rudodebaisuniha madasute-tasuga nokoltuteimasu"},
      {1160,
       "A reset or self test of the field device has occurred, or power has been removed and reapplied"
       "|de|Feldgerät Kaltstart oder Selbsttest erfolgt, bzw.Energiezufuhr war unterbrochen"
       "|fr|Démarrage initial"
       "|kt|fwi-rudodebaisuwo riseltutomataha seruhutesutosuruka, denngennwo irenaositekudasai"},
      {1161,
       "A modification has been made to the configuration of the field device"
       "|de|Feldgerät Konfiguration wurde verändert|fr|La configuration a changé"},
      {1162,
       "Field device has malfunctioned due to a hardware error or failure"
       "|de|Fehlfunktion Feldgerät: Gerätefehler oder Ausfall|fr|Mauvais fonctionnement instr."
       "|kt|fwi-rudodebaisuha ha-dowheaera- mataha kosyounotame seizyounidousasimasenn"},
      {1198, "cyclic evaluation of command|de|zyklische Auswertung eines Kommandos"},
      {1199, "cyclic evaluation of variable|de|zyklische Auswertung einer Variablen"},
      {1200, "Object Error|de|Objekt Fehler"},
      {1201, "impossible to read variable from device|de|Variable kann nicht vom Gerät gelesen werden"},
      {1202, "impossible to communicate with device|de|Kommunikation mit dem Gerät nicht möglich"},
      {1203, "variable is not valid|de|Variable ist nicht gültig"},
      {1204, "impossible to write variable to device|de|Variable kann nicht in das Gerät geschrieben werden"},
      {1205, "variable cannot be written|de|Variable kann nicht geschrieben werden"},
      {1206, "variable is not valid|de|Variable ist nicht gültig"},
      {1207, "unknown menu item|de|unbekannter Menüeintrag"},
      {1208, "display item must be variable|de|Anzeigeeintrag muss eine Variable sein"},
      {1209,
       "edit item must be variable or write-as-one relation"
       "|de|Editiereintrag muss eine Variable oder eine Write-As-One-Relation sein"},
      {1210,
       "only edit items can be edited in Edit Displays"
       "|de|in Edit Displays können nur Editiereinträge bearbeitet werden"},
      {1211, "highlighted variables must be all checked|de|hervorgehobene Variablen müssen alle geprüft sein"},
      {1212, "method is not valid|de|Methode ist nicht gültig"},
      {1213, "variable cannot be currently edited|de|Variable kann zur Zeit nicht bearbeitet werden"},
      {1350, "specific error"},
      {1400, "Command Error"},
      {1401, "Response Code"},
      {1500, "Communication"},
      {1501, "Offline Parameters|de|Offline Parameter"},
      {1502, "Online Parameterize|de|Online Parametrierung"},
      {1503, "Observe|de|Beobachten"},
      {1504, "Simulation"},
      {1505, "Simulation|de|Simulation"},
      {1507, "Hot key|de|Blitztaste"},
      {1509, "Diag/Service|de|Diagnose/Service"},
      {1510, "Test device|de|Gerät testen"},
      {1512, "Process Variables"},
      {1513, "Process Trend|de|Trenddarstellung"},
      {1514, "Adjust Set Value|de|Abgleich"},
      {1515, "Configuration|de|Konfiguration"},
      {1601, "Dynamic Parameter Refresh"},
      {1602, "timer interval for refresh of dynamic parameters"},
      {1603, "Load from Device"},
      {1604, "load the complete data set from the device"},
      {1605, "Save to Device"},
      {1606, "save the complete data set to the device"},
      {1607, "Write Changes to Device"},
      {1608, "write all changes to the device"},
      {1610, "print data associated with the current dialog"},
      {1612, "set all persistent variables to the default value"},
      {1614, "Open the DTM Manual"},
      {1650, "No Refresh"},
      {1651, "after 5 sec"},
      {1652, "after 10 sec"},
      {1653, "after 20 sec"},
      {1654, "after 30 sec"},
      {1655, "after 60 sec"},
      {1660, "Static Parameter Refresh"},
      {1661, "timer interval for refresh of static parameters"},
      {1662, "No Refresh"},
      {1663, "after 2 min"},
      {1664, "after 5 min"},
      {1665, "after 10 min"},
      {1666, "after 20 min"},
      {1667, "after 30 min"},
      {1668, "after 60 min"},
      {1680, "Refresh on Connect"},
      {1681,
       "Sets the behavior for the connect.\r\n"
       "If refresh is switched off, data that was loaded from the device in a previous session is not loaded "
       "from the device again. Update of the data is then dependend only from the refresh intervalls.\r\n"
       "If refresh is switched on, all data will be loaded from the device."},
      {1682, "No Refresh"},
      {1683, "Refresh Data Set"},
      {1700, "Data Response Codes|de|Antwort-Codes|fr|Réponses liées aux paramètres|kt|de-ta outou ko-do"},
      {1701, "(undefined)"},
      {1702, "Invalid selection"},
      {1703, "Value was too high"},
      {1704, "Value was too low"},
      {1705, "Too few data bytes received"},
      {1706, "Field device specific error"},
      {1707, "In write protect mode"},
      {1716, "Access restricted"},
      {1732, "Device is busy"},
      {1764, "Command not implemented"},
      {1800, "Progress"},
      {1801, "Action"},
      {1802, "Step"},
      {1803, "Offline Parameters|de|Offline Parameter"},
      {1804, "Process variables|fr|Variables procédé|de|Prozeßvariablen|kt|purosesu bariaburu"},
      {1805, "Transmitter Status"},
      {1806, "Status|fr|Etat|de|Zustand|kt|sute-tasu"},
      {1807, "Online Mode"},
      {1808, "Offline"},
      {1809, "Online"},
      {1810, "Online Synchronous"},
      {1811, "Last Communication Error"},
      {1817, "The communication DTM sent abort."},
      {1900, "DTM Internal Error!"},
      {1901, "Current action aborted."},
      {2100, "Time|de|Zeit"},
      {2101, "set Y scales to fit the current data ranges|de|Y-Skalen an die aktuellen Datenbereiche anpassen"},
      {2102, "set  X scales to fit the current data range|de|X-Skala an den aktuellen Datenbereich anpassen"},
      {2103, "set all scales to fit the current data ranges|de|alle Skalen an die aktuellen Datenbereiche anpassen"},
      {2104, "switch loop zoom on/off|de|Lupe ein/aus"},
      {2105, "magnify with factor five|de|mit Faktor fünf vergrößern"},
      {2106, "magnify with factor two|de|mit Faktor zwei vergrößern"},
      {2107, "miniaturization with factor two|de|mit Faktor zwei verkleinern"},
      {2108, "miniaturization with factor five|de|mit Faktor fünf verkleinern"},
      {2109, "trend configuration|de|Trendkonfiguration"},
      {2110, "curve assignment|de|Kurvenzuordnung"},
      {2111, "optimize all Y scales|de|alle Y-Skalen optimieren"},
      {2120, "Trend Configuration|de|Trendkonfiguration"},
      {2121, "Rulers|de|Lineale"},
      {2122, "Curve buttons|de|Kurvenschaltflächen"},
      {2123, "Follow the newest values|de|Den neuesten Werten folgen"},
      {2124, "Border|de|Rahmen"},
      {2125, "Time window (s)|de|Zeitfenster (s)"},
      {2200, "Curve Assignment|de|Kurvenzuordnung"},
      {2201, "%1. Curve|de|%1. Kurve"},
      {2202, "not assigned|de|nicht zugeordnet"},
      {2203, "Ok|de|Ok"},
      {2204, "Cancel|de|Abbrechen"},
      {4001, "Visible|de|Sichtbar"},
      {4002, "Bar color|de|Balkenfarbe"},
      {4003, "Range|de|Bereich"},
      {4004, "Minimum|de|Minimum"},
      {4005, "Maximum|de|Maximum"},
      {4006, "Reset to default value|de|Auf Standardwert zurücksetzen"},
      {4007, "Display format|de|Anzeigeformat"},
      {4008, "Cancel|de|Abbrechen"},
      {4009, "Apply|de|Übernehmen"},
      {4100, "Simulation Switch|de|Simulations - Schalter"},
      {4101, "Fixed Current Out Status|de|Status des Feststrom - Ausgangs"},
      {4102,
       "The loop current may still be fixed: switch the simulation off once the device can be reached again."
       "|de|Der Schleifenstrom ist vielleicht noch fest eingestellt: Simulation ausschalten, sobald das "
       "Gerät wieder erreichbar ist."},
      {3000, "No Connection"},
      {3001, "Not Connected"},
      {3002, "No Device Found"},
      {3003, "Wrong Device"},
      {3004, "Connecting"},
      {3005, "Check Connected Device Type"},
      {3006, "Preparing Disconnect"},
      {3007, "Disconnecting"},
      {3010, "Connected"},
      {3100, "Waiting ..."},
      {11001, "Syntax error"},
      {11002, "Syntax error in DDL declaration"},
      {11003, "Critical Error"},
      {11004, "Critical syntax error in DDL declaration. Aborting current action!"},
      {11005, "Message"},
      {11006, "Input Message"},
      {21001, "Synchronization of Data Sets"},
      {21002,
       "It is not possible to start online operations as long as the local data and the device data have not "
       "been synchronized.\r\nTo synchronize the data sets please select one of the following actions:"},
      {21100, "The connected device does not match to the current DTM.\r\nCheck failed for follwing items:"},
      {21101, "Connection to device could not be established!"},
      {21102, "Device does not respond! Disconnecting ..."},
      {21300, "About|de|Info über"},
      {21370, "Reconnect|de|Verbindung neu aufbauen"},
      {21380, "Refresh Online Data|de|Online-Datensatz aktualisieren"},
      {21381,
       "Rejects the online data set, so that all data is read again from the device."
       "|de|Verwirft alle gespeicherten Online-Daten und liest diese neu aus dem Gerät aus."},
      {22000, "Upload Data from Device"},
      {22001, "Download Data to Device"},
      {22002, "Comparing Data with Device|de|Vergleiche Daten mit dem Gerät"},
      {22003, "Preparing Data for Upload"},
      {22004, "Preparing Data for Download"},
      {22100, "Printing ...|de|Drucke ..."},
      {22101,
       "WARNING: Parameterization is not possible because \"%TITLE\" is opened."
       "|de|ACHTUNG: Parametrierung nicht möglich während \"%TITLE\" geöffnet ist."},
      {23001, "Connect response received that was not requested. InvokID:"},
      {23002, "Disconnect response received that was not requested. InvokID:"},
      {23003, "Transaction response received that was not requested. InvokID:"},
      {23004, "Connect request failed"},
      {23005, "Disconnect request failed"},
      {24002, "User %1 locked database|de|Benutzer %1 hat die Datenbank gesperrt"},
      {25000, "Cannot read persistent data."},
      {25001, "Unknown persistent data stream version. "},
  };
  return table;
}

}  // namespace

const std::string* FindStringResource(std::int32_t id) {
  const auto& table = Table();
  const auto it = table.find(id);
  return it == table.end() ? nullptr : &it->second;
}

std::vector<std::int32_t> StringResourceIds() {
  std::vector<std::int32_t> ids;
  for (const auto& [id, text] : Table()) ids.push_back(id);
  return ids;
}

}  // namespace qv
