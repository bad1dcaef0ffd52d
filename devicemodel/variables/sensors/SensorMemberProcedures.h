#pragma once
// Defines the attribute procedures of one device-variable member for both sensors from the same
// row: QV_SENSOR_MEMBER(limit_status, Make) defines VarAttrs_sensor1_limit_status and
// VarAttrs_sensor2_limit_status, each building the variable from the row Make makes once for both.

#include "devicemodel/variables/VariableBuilder.h"

#define QV_SENSOR_MEMBER(member, Make)    \
  QV_VAR_KEPT_ROW(sensor1_##member, Make) \
  QV_VAR_KEPT_ROW(sensor2_##member, Make)
