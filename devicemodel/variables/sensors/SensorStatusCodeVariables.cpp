// The limit status, device family status, device family and classification of each sensor's
// device variable. Both sensors share one row per member.

#include "devicemodel/variables/devicevariables/DeviceVariableMembers.h"
#include "devicemodel/variables/sensors/SensorMemberProcedures.h"

namespace qv {
namespace {

const VarSpec kLimitStatus = LimitStatusMember();
const VarSpec kFamilyStatus = FamilyStatusMember();
const VarSpec kDeviceFamily = DeviceFamilyMember();
const VarSpec kClassification = ClassificationMember();

}  // namespace
}  // namespace qv

QV_SENSOR_MEMBER(limit_status, qv::kLimitStatus)
QV_SENSOR_MEMBER(family_status, qv::kFamilyStatus)
QV_SENSOR_MEMBER(fam_status, qv::kDeviceFamily)
QV_SENSOR_MEMBER(classification, qv::kClassification)
