#pragma once
// Test fixture: a temporary registry hive file installed as the process-wide hive.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/registry/RegistryHive.h"

namespace qv::testing {

class TempRegistryTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-common-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    hive_ = RegistryHive::FromFile((dir_ / "registry.reg").string());
    RegistryHive::SetDefault(hive_);
  }
  void TearDown() override {
    RegistryHive::SetDefault(nullptr);
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
  }

  std::filesystem::path dir_;
  std::shared_ptr<RegistryHive> hive_;
};

}  // namespace qv::testing
