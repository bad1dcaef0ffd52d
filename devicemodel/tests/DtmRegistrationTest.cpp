#include <gtest/gtest.h>

#include "devicemodel/framework/DtmRegistration.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryValue.h"

namespace qv {
namespace {

TEST(DtmRegistrationTest, TheObserveAndSimulationViewsAreRegisteredOnlineFunctions) {
  const auto hive = RegistryHive::InMemory();
  RegisterDtmDeviceKey(*hive);
  struct Case {
    const char* key;
    std::uint32_t id;
    const char* control;
    const char* label;
  };
  for (const auto& c : {Case{"Observe", 30001, "DtmCoreCtrl.ctrlObserve", "Observe|de|Beobachten"},
                        Case{"Simulation", 30002, "DtmCoreCtrl.ctrlSimulation", "Simulation"}}) {
    const std::string key = std::string(kDtmRegistryKey) + "\\TxDevDesc.DDDataModel\\Functions\\" + c.key;
    const auto id = hive->Value(key, "FUNCTIONID").Number();
    EXPECT_EQ(id, c.id);
    EXPECT_TRUE(id > 4096 && (id < 20000 || id > 23000));
    EXPECT_EQ(hive->Value(key, "ONLINEUSE").Number(), 1u);
    EXPECT_EQ(hive->Value(key, "STARTCONTROL").Text(), c.control);
    EXPECT_EQ(hive->Value(key, "STARTOBJECT").Text(), "__KVX__process_variables");
    EXPECT_EQ(hive->Value(key, "LABEL").Text(), c.label);
  }
  // Registering again changes nothing; unregistering removes the functions.
  const std::string before = hive->Text();
  RegisterDtmDeviceKey(*hive);
  EXPECT_EQ(hive->Text(), before);
  UnregisterDtmDeviceKey(*hive);
  EXPECT_TRUE(hive->SubKeyNames(std::string(kDtmRegistryKey) + "\\TxDevDesc.DDDataModel\\Functions").empty());
}

}  // namespace
}  // namespace qv
