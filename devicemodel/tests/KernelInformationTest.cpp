// The kernel information's values.

#include <gtest/gtest.h>

#include <filesystem>

#include "devicemodel/framework/IconPicture.h"
#include "devicemodel/framework/KernelInformation.h"
#include "devicemodel/framework/VariableRegistry.h"
#include "platform/com/ModulePath.h"

namespace qv {
namespace {

TEST(KernelInformationTest, Texts) {
  KernelInformation info;
  EXPECT_EQ(info.ManufacturerName(), "THORNVALE");
  EXPECT_EQ(info.DeviceName(), "Q480 V06.02");
  EXPECT_EQ(info.DeviceDescription(), "Temperature()");
  EXPECT_EQ(info.ExternalHelpFile(), "");
  EXPECT_EQ(info.GetLocalVersion(), " 1.4.173.1");
  EXPECT_EQ(info.GetLocalVersion().size(), 10u);
  EXPECT_EQ(info.ServerName(), "TxDevDesc.so");
}

TEST(KernelInformationTest, StandardMenuEntries) {
  KernelInformation info;
  // Entries count from 1. The indexes 7 to 12, and those on either side of the range (0, 13 and
  // -1), give an empty name instead of an error.
  const std::pair<int, const char*> cases[] = {
      {1, "upload_variables"}, {2, "upload_variables"}, {3, "root_menu"}, {4, "__KVX__process_variables"},
      {5, "__KVX__process_variables"}, {6, "__KVX__status_display"}, {7, ""}, {8, ""}, {9, ""}, {10, ""},
      {11, ""}, {12, ""}, {0, ""}, {13, ""}, {-1, ""}};
  for (const auto& [index, name] : cases) EXPECT_EQ(info.StdMenuEntry(index), name) << index;
  EXPECT_EQ(info.ExtMenuEntry(1), "");
  // The two strings start out filled, so that a call which cleared them would show; the call must
  // leave both as they were.
  std::string name = "n";
  std::string description = "d";
  info.GetExtMenuDescription(1, "app", name, description);
  EXPECT_EQ(name, "n");
  EXPECT_EQ(description, "d");
}

TEST(KernelInformationTest, ServerPathAndNameNameTheLoadedLibrary) {
  KernelInformation info;
  // The address of a device model function finds the library it was loaded from, so the expected
  // path follows the build folder.
  const std::string library = ModulePath(reinterpret_cast<const void*>(&RegisterVariables));
  ASSERT_FALSE(library.empty());
  EXPECT_EQ(info.ServerPath() + "/" + info.ServerName(), library);
  EXPECT_NE(info.ServerPath().back(), '/');
  EXPECT_TRUE(std::filesystem::exists(info.ServerPath() + "/" + info.ServerName()));
}

TEST(KernelInformationTest, IconsAreNewPicturesOfTheirSizes) {
  KernelInformation info;
  const auto maker = std::dynamic_pointer_cast<IconPicture>(info.ManufacturerIcon());
  ASSERT_TRUE(maker);
  ASSERT_EQ(maker->Images().size(), 1u);
  EXPECT_EQ(maker->Images()[0].width, 32);
  EXPECT_EQ(maker->Images()[0].bitsPerPixel, 4);
  // The picture holds one element a pixel, 32 * 32 = 1024, although its depth is 4 bits: the
  // pixels are not packed two to a byte.
  EXPECT_EQ(maker->Images()[0].pixels.size(), 32u * 32u);
  const auto device = std::dynamic_pointer_cast<IconPicture>(info.DeviceIcon());
  ASSERT_TRUE(device);
  ASSERT_EQ(device->Images().size(), 2u);
  EXPECT_EQ(device->Images()[1].width, 16);
  EXPECT_EQ(device->Images()[1].height, 16);
  // This compares pointers, not pictures: a cached icon handed out twice would fail here.
  EXPECT_NE(info.DeviceIcon(), info.DeviceIcon());
  // Each pixel must fit in four bits, 0 to 15.
  for (const auto pixel : device->Images()[0].pixels) EXPECT_LT(pixel, 16);
}

}  // namespace
}  // namespace qv
