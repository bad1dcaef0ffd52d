#pragma once
// Defines the attribute procedures of one device-variable member for both sensors from the same
// row: QV_SENSOR_MEMBER(limit_status, row) defines VarAttrs_sensor1_limit_status and
// VarAttrs_sensor2_limit_status, each building the variable from row (a qv::VarSpec).

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/VariableBuilder.h"

#define QV_SENSOR_MEMBER(member, row)                                                            \
  QV_VAR_ATTRS(sensor1_##member) { return ::qv::BuildVariable(Kernel, ComponentModel, Obj, row); } \
  QV_VAR_ATTRS(sensor2_##member) { return ::qv::BuildVariable(Kernel, ComponentModel, Obj, row); }
