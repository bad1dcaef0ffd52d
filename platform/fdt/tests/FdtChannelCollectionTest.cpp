// FdtChannelCollection: order, keys without letter case, and the errors of a keyed collection.

#include <gtest/gtest.h>

#include "platform/com/errors/ComError.h"
#include "platform/fdt/FdtChannelCollection.h"
#include "platform/fdt/IFdtChannel.h"

namespace qv {
namespace {

class PathChannel : public IFdtChannel {
public:
  explicit PathChannel(std::string path) : path_(std::move(path)) {}
  std::string GetChannelPath() override { return path_; }
  std::string GetChannelParameters(const std::string&, const std::string&) override { return "<FDT/>"; }
  bool SetChannelParameters(const std::string&, const std::string&, const std::string&) override { return false; }

private:
  std::string path_;
};

// Runs the step and reduces a thrown ComError to one number, so that a refusal can be compared in
// one line. 0 means nothing was thrown; an exception of another type passes through and fails the
// test.
int ErrorOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const ComError& error) {
    // The VB number wins when there is one; otherwise the error's own number is given, such as
    // E_INVALIDARG.
    return error.VbNumber() != 0 ? error.VbNumber() : error.Number();
  }
  return 0;
}

TEST(FdtChannelCollection, KeepsOrderAndFindsKeysWithoutLetterCase) {
  FdtChannelCollection channels;
  channels.Add(std::make_shared<PathChannel>("value"), "PV_Value");
  channels.Add(std::make_shared<PathChannel>("unit"), "PV_Unit");
  // Added without a key, it still counts and takes the next position, 3.
  channels.Add(std::make_shared<PathChannel>("unkeyed"));
  ASSERT_EQ(channels.Count(), 3);
  EXPECT_EQ(channels.Item(1)->GetChannelPath(), "value");
  EXPECT_EQ(channels.Item(3)->GetChannelPath(), "unkeyed");
  EXPECT_EQ(channels.Item("pv_unit")->GetChannelPath(), "unit");
  EXPECT_EQ(channels.Item("PV_VALUE")->GetChannelPath(), "value");
}

TEST(FdtChannelCollection, RefusesWhatAKeyedCollectionRefuses) {
  FdtChannelCollection channels;
  channels.Add(std::make_shared<PathChannel>("value"), "PV");

  // Only the letter case differs from the stored key, so this is a duplicate. The count afterwards
  // shows that a refused Add leaves the collection unchanged.
  EXPECT_EQ(ErrorOf([&] { channels.Add(std::make_shared<PathChannel>("other"), "pv"); }), 457);
  EXPECT_EQ(channels.Count(), 1);
  EXPECT_EQ(ErrorOf([&] { channels.Add(nullptr, "X"); }), E_INVALIDARG);
  EXPECT_EQ(channels.Count(), 1);
  // With one channel the valid positions run from 1 to 1, so 0 and 2 both miss.
  EXPECT_EQ(ErrorOf([&] { channels.Item(0); }), 9);
  EXPECT_EQ(ErrorOf([&] { channels.Item(2); }), 9);
  EXPECT_EQ(ErrorOf([&] { channels.Item("SV"); }), 5);
  EXPECT_EQ(ErrorOf([&] { channels.Item(std::string()); }), 5);
}

}  // namespace
}  // namespace qv
