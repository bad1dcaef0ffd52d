// The limit status, device family status, device family and classification of each sensor's
// device variable. Both sensors share one row per member.

#include "devicemodel/variables/devicevariables/DeviceVariableMembers.h"
#include "devicemodel/variables/sensors/SensorMemberProcedures.h"

QV_SENSOR_MEMBER(limit_status, qv::LimitStatusMember)
QV_SENSOR_MEMBER(family_status, qv::FamilyStatusMember)
QV_SENSOR_MEMBER(fam_status, qv::DeviceFamilyMember)
QV_SENSOR_MEMBER(classification, qv::ClassificationMember)
