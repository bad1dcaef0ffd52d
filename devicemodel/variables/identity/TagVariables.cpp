// Variables with which a plant names and addresses the device: tag, long tag, polling address,
// message, descriptor, date and final assembly number. Their handling is left as created.

#include <cstdint>
#include <optional>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

VarTypeSpec PlainType(std::int32_t typeCode, std::int32_t size) {
  VarTypeSpec type;
  type.typeCode = typeCode;
  type.size = size;
  return type;
}

VarTypeSpec BoundedUnsigned(std::int32_t size, Variant maxValue, const char* editFormat = nullptr) {
  VarTypeSpec type;
  type.typeCode = DDTypeCode::Unsigned;
  type.size = size;
  type.maxValue = std::move(maxValue);
  type.editFormat = editFormat;
  return type;
}

}  // namespace
}  // namespace qv

QV_VAR_ATTRS(tag) {
  static const qv::VarSpec spec{
      .label = "Tag|fr|Référence|de|Instr.kennzeichen|kt|tagu",
      .help =
          "Tag- Text that is associated with the Field Device installation. This text can be used by the user in "
          "any way. A recommended use is as a unique label to a plant that correlates to a Field Device label: a "
          "plant drawing, or on a Control System. This variable is also used as a type of data link layer address "
          "handle."
          "|fr|Référence- Texte associé à l'instrument. L'utilisateur peut se servir de ce texte comme il "
          "l'entend. Il est recommandé de l'utiliser pour faire référence à un plan d'installation ou à un système "
          "de régulation. Cette variable est également utilisée comme pointeur de type d'adresse au niveau de la "
          "couche liaison de données."
          "|de|Instrumentenkennz.- Text in Verbindung mit der Installation des Feldgerätes. Die Verwendung ist "
          "frei. Eine empfohlene Verwendung ist die für die eindeutige Kennzeichnung als Instrumentkennzeichen für "
          "das Feldgerät: in Zeichnungen oder im Prozeßleitsystem Diese Variable wird auch verwendet als Adresse "
          "zur Datenverknüpfung."
          "|kt|tagu - fwi-rudodebaisuno seltutini riyousareru tekisutonokotodesu. konotekisutoha yu-za-no "
          "ziyuuni tukaukotogadekimasu. tuuzyouha fwi-rudodebaisuni kannrennsita puranntode yuiitunoraberuwo "
          "siyousimasu: purannto dumennmataha konntoro-rusisutemuni siyousareteiruraberu. mata konohyouziha "
          "de-tarinnkureiya-no adoresukannrinimo siyousiteimasu.",
      .classFlags = {qv::DDClassFlag::Device},
      .type = qv::PlainType(qv::DDTypeCode::PackedAscii, 8),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(longTag) {
  static const qv::VarSpec spec{
      .label = "|en|Long Tag|fr|Adresse|de|Aufrufadresse|kt|po-ru adoresu",
      .help = "Long Tag- Functions exactly like Tag except the size is larger (max of 32 ISO Latin 1 characters).",
      .classFlags = {qv::DDClassFlag::Device},
      .type = qv::PlainType(qv::DDTypeCode::Ascii, 32),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(polling_address) {
  static const qv::VarSpec spec{
      .label = "|en|Polling Address",
      .help = "|en|Polling Address- User enterable address used to identify and communicate with a specific field "
              "device on a multidrop network. The default address is zero and selects normal analog output "
              "operation. To activate multidrop communications the field device address must be changed from zero.",
      .classFlags = {qv::DDClassFlag::Hart},
      .type = qv::BoundedUnsigned(1, qv::Variant(std::int16_t{63})),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(message) {
  static const qv::VarSpec spec{
      .label = "|en|Message",
      .help = "Message- Text that is associated with the Field Device. This text can be used by the user in any "
              "way. There is no recommended use."
              "|fr|Message- Texte associé à l'instrument. L'utilisateur peut se servir de ce texte comme il "
              "l'entend. Il n'y a pas d'utilisation particulière recommandée."
              "|de|Nachricht- freier Text gespeichert im Feldgerät. Die Verwendung ist frei. Es gibt keine "
              "Anwendungsempfehlung."
              "|kt|meltuse-zi - fwi-rudodebaisuni kannsuru tekisutowo kirokudekimasu. konotekisutoha ziyuuni "
              "tukaukotogadekimasu. koreha supeltukuniha eikyousimasenn.",
      .classFlags = {qv::DDClassFlag::Device},
      .type = qv::PlainType(qv::DDTypeCode::PackedAscii, 32),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(descriptor) {
  static const qv::VarSpec spec{
      .label = "|en|Description",
      .help = "Descriptor- Text that is associated with the Field Device. This text can be used by the user in any "
              "way. There is no specific recommended use."
              "|fr|Descripteur- Texte associé à l'instrument. L'utilisateur peut se servir de ce texte comme il "
              "l'entend. Il n'y a pas d'utilisation particulière recommandée."
              "|de|Beschreibung- freier Text gespeichert im Feldgerät. Die Verwendung ist frei. Es gibt keine "
              "Anwendungsempfehlung."
              "|kt|kizyutu - fwi-rudodebaisuni kannsuru tekisutowo kirokudekimasu. konotekisutoha ziyuuni "
              "tukaukotogadekimasu. koreha supeltukuniha eikyousimasenn.",
      .classFlags = {qv::DDClassFlag::Device},
      .type = qv::PlainType(qv::DDTypeCode::PackedAscii, 16),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(date) {
  static const qv::VarSpec spec{
      .label = "|en|Date",
      .help = "Date- Gregorian calendar date that is stored in the Field Device. This date can be used by the user "
              "in any way. There is no specific recommended use."
              "|fr|Date- Date du calendrier grégorien enregistrée dans la mémoire de l'instrument. L'utilisateur "
              "peut se servir de cette date comme il l'entend. Il n'y a pas d'utilisation particulière recommandée."
              "|de|Datum- ein Datum im Format des gregorianischen Kalenders kann im Feldgerät gespeichert werden. "
              "Die Verwendung ist frei. Es gibt keine Anwendungsempfehlung."
              "|kt|hiduke - fwi-rudodebaisuni guregoriann karennda- nohidukewo kirokudekimasu. konohidukeha "
              "ziyuuni tukaukotogadekimasu. koreha supeltukuniha eikyousimasenn.",
      .classFlags = {qv::DDClassFlag::Device},
      .type = qv::PlainType(qv::DDTypeCode::Date, 3),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(final_assembly_number) {
  static const qv::VarSpec spec{
      .label = "Final Assembly Num",
      .help = "Final Assembly Number- Number that is used for identification purposes, and is associated with the "
              "overall Field Device."
              "|fr|Numéro d'ensemble final- Numéro d'identification associé à l'ensemble de l'instrument."
              "|de|Werknummer- Nummer die eindeutig das komplette Feldgerät identifiziert."
              "|kt|seizoubanngou - fwi-rudodebaisuwo kakuninnya syougousurutokini siyousuru nannba-desu.",
      .classFlags = {qv::DDClassFlag::Device},
      .type = qv::BoundedUnsigned(3, qv::Variant(std::int32_t{16777215}), "8u"),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
