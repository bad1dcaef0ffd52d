// The identity enumerations: manufacturer, private-label distributor and device type, each with
// the single code this device description is written for.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/framework/DeviceIdentity.h"
#include "devicemodel/variables/EnumBuilder.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/Require.h"

namespace qv {
namespace {

using namespace device_identity;

constexpr EnumRow kMaker[] = {{kMakerCode, kMakerText, ""}};
constexpr EnumRow kDeviceTypeRow[] = {{kDeviceType, kDeviceTypeText, ""}};

constexpr VariableBlock kManufacturerId{.classFlags = CodeBits({DDClassFlag::Hart}), .size = 2};
constexpr VariableBlock kPrivateLabelDistributor{.classFlags = CodeBits({DDClassFlag::Device}), .size = 2};
// The label and help of the device type are set after its entry.
constexpr VariableBlock kDeviceTypeBlock{.classFlags = CodeBits({DDClassFlag::Hart}), .size = 2};

}  // namespace

QV_VAR_ATTRS(manufacturer_id) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kManufacturerId, kMaker);
}

QV_VAR_ATTRS(private_label_distributor) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kPrivateLabelDistributor, kMaker);
}

QV_VAR_ATTRS(device_type) {
  BuildStaticEnumeration(Kernel, ComponentModel, Obj, kDeviceTypeBlock, kDeviceTypeRow);
  Require(Obj).SetHelp("Model- The manufacturer base model identifying the type of field device.");
  Require(Obj).SetLabel("|en|Model");
  return Obj;
}

}  // namespace qv
