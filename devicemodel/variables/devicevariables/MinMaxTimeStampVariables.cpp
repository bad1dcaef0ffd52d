// The dates and time stamps of the tracked minimum and maximum.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

VarSpec Date() {
  return VarSpec{
      .label = "Date|fr|Date|de|Datum|kt|hiduke",
      .help = "Date- Gregorian calendar date that is stored in the Field Device. This date can be used by the user in "
              "any way. There is no specific recommended use."
              "|fr|Date- Date du calendrier grégorien enregistrée dans la mémoire de l'instrument. L'utilisateur peut "
              "se servir de cette date comme il l'entend. Il n'y a pas d'utilisation particulière recommandée."
              "|de|Datum- ein Datum im Format des gregorianischen Kalenders kann im Feldgerät gespeichert werden. Die "
              "Verwendung ist frei. Es gibt keine Anwendungsempfehlung."
              "|kt|hiduke - fwi-rudodebaisuni guregoriann karennda- nohidukewo kirokudekimasu. konohidukeha ziyuuni "
              "tukaukotogadekimasu. koreha supeltukuniha eikyousimasenn.",
      .classFlags = {DDClassFlag::Device},
      .type = DateType()};
}

// A count of 1/32 ms shown in seconds.
VarSpec TimeStamp() {
  return VarSpec{.label = "",
                 .help = "",
                 .classFlags = {DDClassFlag::Device, DDClassFlag::Dynamic},
                 .handling = {DDHandling::Read},
                 .type = ScaledUnsignedType(4, Variant(kSecondsPerTimeCount))};
}

}  // namespace

QV_VAR_KEPT_ROW(date_min, Date)
QV_VAR_KEPT_ROW(min_time_stamp_int_1, TimeStamp)
QV_VAR_KEPT_ROW(date_max, Date)
QV_VAR_KEPT_ROW(max_time_stamp_int_1, TimeStamp)

}  // namespace qv
