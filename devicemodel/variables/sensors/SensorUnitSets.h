#pragma once
// The engineering units a sensor's unit variables offer, chosen by the sensor type: a resistance
// input offers ohms, a millivolt input millivolts, a sensor not used every unit, a resistance
// thermometer the four temperature units and ohms, and anything else (the thermocouples) the four
// temperature units and millivolts. The unit texts are copied from units_code at every run; a
// unit held outside the set (the sensor type changed, the unit not yet) gets its entry from there too.

#include "devicemodel/variables/VariableBuilder.h"

namespace qv {

// Whose type decides: sensor 1, sensor 2, or the one type chosen for both sensors at once.
enum class SensorInput { Sensor1, Sensor2, BothSensors };

// The enumerated type (1 byte, highest value 251) of a unit variable of that input. The sensor
// type is read anew for every test and compared with the runtime's rules: a value never read
// counts as 0, a null value passes no test and so gets the thermocouple units.
VarTypeSpec SensorUnitsType(SensorInput sensor);

}  // namespace qv
