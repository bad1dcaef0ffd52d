// Identity and revision variables of the identification replies: preambles, revisions, device
// id, the number of device variables and the configuration change counter. All read only,
// unsigned, with the revision limits the connection check tests.

#include <cstdint>
#include <optional>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr std::int32_t kRead = DDHandling::Read;

std::optional<Variant> Bound(std::int16_t value) { return Variant(value); }

VarTypeSpec UnsignedType(std::int32_t size, std::optional<Variant> minValue = std::nullopt,
                         std::optional<Variant> maxValue = std::nullopt) {
  VarTypeSpec type;
  type.typeCode = DDTypeCode::Unsigned;
  type.size = size;
  type.minValue = std::move(minValue);
  type.maxValue = std::move(maxValue);
  return type;
}

}  // namespace
}  // namespace qv

QV_VAR_ATTRS(request_preambles) {
  static const qv::VarSpec spec{
      .label = "|en|Requested Preambles",
      .help = "Number of Request Preambles- Number of Preambles required from the Host request by the Field Device."
              "|fr|Nombre de préambules de requête- Nombre de préambules que l'instrument s'attend à recevoir dans "
              "la requête de l'hôte."
              "|de|Anzahl der ben. Einleitungen- Vom Abfragemedium verlangte Anzahl der Einleitungen vom Feldgerät."
              "|kt|puriannburusuu - hosutono youkyuunitaisi fwi-rudodebaisuga taioudekiru puriannburuno kazudesu.",
      .classFlags = {qv::DDClassFlag::Hart},
      .handling = {qv::kRead},
      .type = qv::UnsignedType(1),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(universal_revision) {
  static const qv::VarSpec spec{
      .label = "Universal",
      .help = "Universal Revision- Revision of the Universal Device Description, that the Field Device conforms to."
              "|fr|Indice universel- Indice de révision de la description d'appareil universelle de l'instrument."
              "|de|Universal Revision- Revisionsstand der allgemeinen Gerätebeschreibung, der das Feldgerät "
              "entspricht."
              "|kt|yuniba-saru rebizyonn - fwi-rudodebaisuwo tekigousaseru yuniba-saru debaisu "
              "dhisukuripusyonnno rebizyonndesu.",
      .classFlags = {qv::DDClassFlag::Hart},
      .handling = {qv::kRead},
      .type = qv::UnsignedType(1, qv::Bound(7)),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(transmitter_revision) {
  static const qv::VarSpec spec{
      .label = "|en|Field Device",
      .help = "Field Device Revision- Revision of the Field Device Specific Device Description, that the Field "
              "Device conforms to."
              "|fr|Indice d'instrument- Indice de révision de la description d'appareil spécifique de "
              "l'instrument."
              "|de|Felgerät Revision- Revisionsstand der Feldgeräte- spezifischen Beschreibung, der das Feldgerät "
              "entspricht."
              "|kt|fwi-rudodebaisu rebizyonn - fwi-rudodebaisuwo tekigousaseru fwi-rudodebaisu supesifwiltuku "
              "debaisu dhisukuripusyonnno rebizyonndesu.",
      .classFlags = {qv::DDClassFlag::Hart},
      .handling = {qv::kRead},
      .type = qv::UnsignedType(1, qv::Bound(6), qv::Bound(253)),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(software_revision) {
  static const qv::VarSpec spec{
      .label = "|en|Software",
      .help = "Field Device Software Revision- This revision corresponds to the software or firmware, that is "
              "embedded in the Field Device."
              "|fr|Indice logiciel- Indice de révision du logiciel ou du micrologiciel interne à l'instrument."
              "|de|Software Revision Feldgerät- Revisionsstand der Software oder Firmware, die im Feldgerät "
              "vorhanden ist."
              "|kt|fwi-rudodebaisu sohutowhea rebizyonn - koreha sohutowheamataha fwa-muwheano "
              "rebizyonnnokotode, fwi-rudodebaisuni kakikomareteimasu.",
      .classFlags = {qv::DDClassFlag::Device},
      .handling = {qv::kRead},
      .type = qv::UnsignedType(1),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(hardware_revision) {
  static const qv::VarSpec spec{
      .label = "|en|Hardware",
      .help = "Hardware Revision- Revision that corresponds to the electronics hardware of the Field Device."
              "|fr|Indice matériel- Indice de révision du module électronique de l'instrument."
              "|de|Hardware Revision- Revisionsstand der Elektronikbauteile des Feldgerätes."
              "|kt|ha-dowhea rebizyonn - fwi-rudodebaisuno erekutoronikusu ha-dowheano rebizyonndesu.",
      .classFlags = {qv::DDClassFlag::Device},
      .handling = {qv::kRead},
      .type = qv::UnsignedType(1),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(device_id) {
  static const qv::VarSpec spec{
      .label = "Electronics S/N",
      .help = "|en|Electronics Serial Number- Uniquely identifies the Field Device when combined with the "
              "Manufacturer Identification and Device Type. Therefore, this variable cannot be modified by the Host "
              "user.",
      .classFlags = {qv::DDClassFlag::Device},
      .handling = {qv::kRead},
      .type = qv::UnsignedType(3),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(response_preambles) {
  static const qv::VarSpec spec{
      .label = "Num resp preams|fr|Nbre préamb req|de|Anz.Antw.Einl.|kt|puriannburusuu",
      .help = "Number of Response Preambles- Number of Preambles to be sent in the response message from the Field "
              "Device to the Host."
              "|fr|Nombre de préambules de réponse- Nombre de préambules dans la réponse transmise à l'hôte par "
              "l'instrument."
              "|de|Anzahl der Antwort-Einleitungen- Notwendige Anzahl der Einleitungen, die das Feldgerät in Antwort "
              "auf die Anforderung vom Abfragemedium senden muß."
              "|kt|puriannburusuu - hosutono youkyuunitaisi fwi-rudodebaisuga taioudekiru puriannburuno kazudesu.",
      .classFlags = {qv::DDClassFlag::Hart},
      .handling = {qv::kRead},
      .type = qv::UnsignedType(1, qv::Bound(5), qv::Bound(20)),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(max_num_device_variables) {
  static const qv::VarSpec spec{
      .label = "Max dev vars",
      .help = "Maxium Number of Device Variables- This indicates the last Device Variable code that a host "
              "application should expect to be found in the field device (e.g., when identifying the Device "
              "Variables using Command 54).",
      .classFlags = {qv::DDClassFlag::Device},
      .handling = {qv::kRead},
      .type = qv::UnsignedType(1),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(config_change_counter) {
  static const qv::VarSpec spec{
      .label = "Cfg chng count",
      .help = "Configuration Change Counter- This indicates the number of times the devices configuration or "
              "calibration has been changed by a host application or from a local operator interface.",
      .classFlags = {qv::DDClassFlag::Device, qv::DDClassFlag::Dynamic},
      .handling = {qv::kRead},
      .type = qv::UnsignedType(2),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
