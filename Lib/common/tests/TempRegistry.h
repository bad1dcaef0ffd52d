#pragma once
// Test fixture: a temporary registry hive file installed as the process-wide hive.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/files/testing/TempFolder.h"
#include "platform/registry/RegistryHive.h"

namespace qv::testing {

class TempRegistryTest : public ::testing::Test {
protected:
  void SetUp() override {
    hive_ = RegistryHive::FromFile((dir_ / "registry.reg").string());
    RegistryHive::SetDefault(hive_);
  }
  void TearDown() override { RegistryHive::SetDefault(nullptr); }

  TempFolder folder_{"qv-common"};
  const std::filesystem::path dir_ = folder_.Path();
  std::shared_ptr<RegistryHive> hive_;
};

}  // namespace qv::testing
