// Code tables that describe device variables: their families and their classifications. Local
// enumerations; the classification variables copy their texts by value.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/codetables/CodeTableRows.h"
#include "devicemodel/variables/EnumBuilder.h"

namespace qv {
namespace {

using code_table_rows::kLocalCodeTable;

constexpr EnumRow kDeviceVariableFamilyCodes[] = {
    {4, "Temperature", ""},
    {5, "Pressure", ""},
    {6, "Valve Actuator", ""},
    {7, "Simple PID", ""},
    {8, "pH", ""},
    {9, "Conductivity", ""},
    {10, "Totalizer", ""},
    {11, "Level", ""},
    {12, "Vortex flow", ""},
    {13, "Mag flow", ""},
    {14, "Coriolis flow", ""},
    {250, "Not used|fr|Non utilisé|de|Nicht verwendet|kt|siyousinai", ""},
};

constexpr EnumRow kDeviceVariableClassificationCodes[] = {
    {0, "Device variable not classified|de|Gerätevariable nicht klassifiziert", ""},
    {64, "Temperature|fr|Température|de|Temperatur", ""},
    {65, "Pressure|fr|Pression|de|Druck", ""},
    {66, "Volumetric flow|de|Volumenfluss", ""},
    {67, "Velocity|fr|Vitesse|de|Geschwindigkeit", ""},
    {68, "Volume|de|Volumen", ""},
    {69, "Length|de|Länge", ""},
    {70, "Time|de|Zeit", ""},
    {71, "Mass|de|Masse", ""},
    {72, "Mass flow|de|Massenfluss", ""},
    {73, "Mass per volume|de|Masse pro Volumen", ""},
    {74, "Viscosity|de|Viskosität", ""},
    {75, "Angular velocity|de|Winkelgeschwindigkeit", ""},
    {76, "Area|de|Fläche", ""},
    {77, "Energy (work)|de|Energie (Arbeit)", ""},
    {78, "Force|de|Kraft", ""},
    {79, "Power|de|Leistung", ""},
    {80, "Frequency|fr|Fréquence|de|Frequenz", ""},
    {81, "Analytical", ""},
    {82, "Capacitance|de|Kapazität", ""},
    {83, "Emf", ""},
    {84, "Current", ""},
    {85, "Resistance|de|Widerstand", ""},
    {86, "Angle|de|Winkel", ""},
    {87, "Conductance|de|Leitfähigkeit", ""},
    {88, "Volume per volume", ""},
    {89, "Volume per mass", ""},
    {90, "Concentration", ""},
    {91, "Valve actuator", ""},
    {92, "Level", ""},
    {93, "Vortex flow", ""},
    {94, "Mag flow", ""},
    {95, "Coriolis flow", ""},
    {96, "Acceleration", ""},
};

}  // namespace

QV_VAR_ATTRS(device_variable_family_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kDeviceVariableFamilyCodes);
}

QV_VAR_ATTRS(device_variable_classification_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable,
                                kDeviceVariableClassificationCodes);
}

}  // namespace qv
