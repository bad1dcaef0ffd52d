// A data set is checked whole when it is loaded: every stored value against its variable in the
// device model (kind, size, the characters of packed ASCII), in the offline and the online
// records, the address records against the tag and the polling address, the record types and the
// layout version. The rows come from the device model's upload menu and the records a fresh upload
// stores; each damaged file is refused naming the file and the entry, and stays as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "frame/host/common/HostExitCode.h"
#include "frame/host/dataset/DataSetFile.h"
#include "frame/host/dataset/UploadMenu.h"
#include "frame/host/session/DtmInstance.h"
#include "frame/host/session/UnsendableValue.h"
#include "frame/tests/DataSetCommandFixture.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/propertybag/tests/BagEdits.h"

namespace qv {
namespace {

using testing::BagOf;
using testing::RecordEntry;
using testing::Rewritten;
using testing::Without;

constexpr const char* kRecordPrefix = "KVX\xE2\x80\xA0";

// A change of one stored value that its variable cannot hold.
struct Damage {
  std::string what;
  Variant value;
};

// The changes that no variable of the type can hold: a wrong kind; a value beyond the type's size
// (one character too long, one above the largest whole number); a character packed ASCII cannot
// hold. Nothing for a type the table does not know: the row then fails.
std::vector<Damage> DamagesOf(const DDTypeInfo& type) {
  const std::int32_t size = type.Size();
  switch (type.TypeCode()) {
    case DDTypeCode::Float:
      return {{"a text", Variant("abc")}, {"beyond a float", Variant(1e300)}};
    case DDTypeCode::Double:
      return {{"a text", Variant("abc")}};
    case DDTypeCode::Enumerated:
    case DDTypeCode::Unsigned:
    case DDTypeCode::Index:
    case DDTypeCode::BitEnumerated:
    case DDTypeCode::Date: {
      const int bytes = type.TypeCode() == DDTypeCode::Date ? 3 : size;
      return {{"a text", Variant("abc")},
              {"a fraction", Variant(2.5)},
              {"one above its size", Variant(std::ldexp(1.0, 8 * bytes))}};
    }
    case DDTypeCode::Integer:
      return {{"a text", Variant("abc")},
              {"a fraction", Variant(2.5)},
              {"one above its size", Variant(std::ldexp(1.0, 8 * size - 1))}};
    case DDTypeCode::PackedAscii:
      return {{"a number", Variant(std::int32_t{7})},
              {"one character too long", Variant(std::string(static_cast<std::size_t>(size) + 1, 'A'))},
              {"a character packed ASCII cannot hold", Variant("A~")}};
    case DDTypeCode::Ascii:
    case DDTypeCode::Password:
      return {{"a number", Variant(std::int32_t{7})},
              {"one character too long", Variant(std::string(static_cast<std::size_t>(size) + 1, 'A'))}};
    default:
      return {};
  }
}

class DataSetLoadCheck : public testing::DataSetCommandFixture {
protected:
  void SetUp() override {
    ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
    upload = Content();
  }

  // Runs set on the bytes as the file; the refusal must name the file and the entry, and the
  // file must stay as it was.
  void ExpectRefused(const std::string& row, const std::string& bytes, const std::string& entry,
                     const std::string& says = {}) {
    SCOPED_TRACE(row);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    // The program prints the refusal as "dtmframe: " and its text, exit 1.
    std::string refusal;
    try {
      Run(HostCommand::Set, {"tag=X"});
    } catch (const ComError& error) {
      refusal = error.Description();
    }
    const std::string head =
        "data set " + file.string() + ": Cannot read persistent data. The entry \"" + entry + "\" ";
    EXPECT_EQ(refusal.rfind(head, 0), 0u) << refusal;
    EXPECT_NE(refusal.find(says), std::string::npos) << refusal;
    EXPECT_EQ(Content(), bytes);
  }

  // Runs the DTM on the uploaded data set: the kept variables' names and the kernel that computes
  // their types.
  template <class Visit>
  void WithUploadedModel(Visit&& visit) {
    DtmInstance dtm({}, std::make_shared<FdtFrame>("", "", FdtFrame::Handlers{}));
    dtm.StartRestored(std::vector<std::uint8_t>(upload.begin(), upload.end()));
    const auto provider = dtm.As<IFdtModelProvider>();
    visit(KeptVariableNames(provider), provider->OfflineComponentsObject()->DDKernel());
    dtm.Release();
  }

  std::string upload;
};

TEST_F(DataSetLoadCheck, EveryStoredValueOfTheUploadMenuIsCheckedAgainstItsVariable) {
  struct Row {
    std::string name;
    std::string entry;
    Damage damage;
  };
  std::vector<Row> rows;
  WithUploadedModel([&](const std::vector<std::string>& names, const IDDKernelPtr& kernel) {
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
      const auto variable = kernel->GetVariable(DDDefinition::Create(name, DDItemKind::Variable));
      const auto damages = DamagesOf(*variable->TypeInfo());
      EXPECT_FALSE(damages.empty()) << name << ": a type the table does not know, " << variable->TypeInfo()->TypeCode();
      const std::string entry = RecordEntry(upload, "FDTDATA", kRecordPrefix + name);
      EXPECT_FALSE(entry.empty()) << name << " is not stored";
      for (const auto& damage : damages) rows.push_back({name, entry, damage});
    }
  });
  for (const auto& row : rows) {
    ExpectRefused(row.name + ": " + row.damage.what, Rewritten(upload, row.entry, row.damage.value), row.entry,
                  "is damaged: the value of " + row.name + " ");
  }
}

TEST_F(DataSetLoadCheck, TheOnlineRecordsAreCheckedTheSameWay) {
  std::vector<std::pair<std::string, std::string>> rows;  // name, entry
  WithUploadedModel([&](const std::vector<std::string>& names, const IDDKernelPtr&) {
    for (const auto& name : names) {
      const std::string entry = RecordEntry(upload, "FDTONLINEDATA", kRecordPrefix + name);
      if (!entry.empty()) rows.emplace_back(name, entry);
    }
  });
  ASSERT_FALSE(rows.empty()) << "the upload stores no online records of the upload menu";
  for (const auto& [name, entry] : rows) {
    // A text for a number, a number for a text.
    const bool text = BagOf(upload).Read(entry).IsString();
    ExpectRefused(name + " online", Rewritten(upload, entry, text ? Variant(std::int32_t{7}) : Variant("abc")), entry,
                  "is damaged: the value of " + name + " ");
  }
}

TEST_F(DataSetLoadCheck, TheAddressRecordsTheRecordTypesAndTheVersionAreChecked) {
  const std::string tag = RecordEntry(upload, "FDTDATA", "TAGNAME");
  const std::string address = RecordEntry(upload, "FDTDATA", "POLLADDRESS");
  const std::string type = RecordEntry(upload, "FDTDATA", "TAGNAME", "_TYPE");
  const std::string version = "PROPBAG_E7D0895C-2324-4B8A-B39D-978E13F7C62E_VERSION";
  ASSERT_FALSE(tag.empty());
  ASSERT_FALSE(address.empty());
  ExpectRefused("TAGNAME of 40 characters", Rewritten(upload, tag, Variant(std::string(40, 'T'))), tag,
                "the value of tag is a text of 40 characters, the variable holds at most 8");
  ExpectRefused("TAGNAME one too long", Rewritten(upload, tag, Variant("ABCDEFGHI")), tag, "at most 8");
  ExpectRefused("TAGNAME with an escape", Rewritten(upload, tag, Variant("A\x1b")), tag, "the character \\x1B");
  ExpectRefused("POLLADDRESS 99", Rewritten(upload, address, Variant(std::int32_t{99})), address,
                "the value of polling_address is 99, outside the variable's range (0 to 63)");
  ExpectRefused("POLLADDRESS as a text", Rewritten(upload, address, Variant("1")), address, "is a text");
  ExpectRefused("record type 99", Rewritten(upload, type, Variant(std::int32_t{99})), type,
                "is damaged: 99 is not a type");
  ExpectRefused("record type missing", Without(upload, type), type, "is missing.");
  ExpectRefused("version removed", Without(upload, version), version, "is missing, but the data set holds records");
  ExpectRefused("version 0", Rewritten(upload, version, Variant(std::int16_t{0})), version,
                "gives the layout version 0, but the data set holds records");
  ExpectRefused("version -1", Rewritten(upload, version, Variant(std::int16_t{-1})), version,
                "gives the layout version -1");
}

TEST_F(DataSetLoadCheck, WhatADeviceMayHoldStaysAccepted) {
  const std::string type = RecordEntry(upload, "FDTDATA", std::string(kRecordPrefix) + "sensor_1_type");
  const std::string message = RecordEntry(upload, "FDTDATA", std::string(kRecordPrefix) + "message");
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"an enumeration value no item names", Rewritten(upload, type, Variant(std::int16_t{99}))},
      {"a whole number in another width", Rewritten(upload, type, Variant(2.0))},
      {"a packed-ASCII text in lower case", Rewritten(upload, message, Variant("lower case"))},
      {"DDCLASS alone",
       [&] {
         PropertyBag bag;
         bag.Write("DDCLASS", BagOf(upload).Read("DDCLASS"));
         return testing::BytesOf(bag);
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(Run(HostCommand::Show), kExitDone) << err.str();
  }
  // The data set with DDCLASS alone holds no tag: its download leaves the device's.
  const std::string deviceTag = device->State().configuration.tag;
  EXPECT_EQ(Run(HostCommand::Download), kExitDone) << err.str();
  EXPECT_EQ(device->State().configuration.tag, deviceTag);
}

// The download's own check, before anything is sent, of values that reached the model by another
// road than the file (which the load refuses): each named with its label and why.
TEST_F(DataSetLoadCheck, TheDownloadFindsAValueItsCommandCannotCarry) {
  struct Case {
    const char* name;
    Variant value;
    std::string says;  // "" when every value can be sent
  };
  const Case cases[] = {
      {"message", Variant(std::string(33, 'M')),
       "Message (message): the value of message is a text of 33 characters, the variable holds at most 32"},
      {"sensor_1_type", Variant(std::int32_t{300}),
       "Sensor 1 Type (sensor_1_type): the value of sensor_1_type is 300, the variable holds a whole number from 0 to "
       "255"},
      {"sensor_1_type", Variant(std::int32_t{99}), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    DtmInstance dtm({}, std::make_shared<FdtFrame>("", "", FdtFrame::Handlers{}));
    dtm.StartRestored(std::vector<std::uint8_t>(upload.begin(), upload.end()));
    const auto provider = dtm.As<IFdtModelProvider>();
    EXPECT_EQ(FirstUnsendableValue(provider), std::nullopt);
    provider->OfflineComponentsObject()->DDWorkerDB()->WriteValue(DDDefinition::Create(c.name, DDItemKind::Variable),
                                                                  c.value);
    EXPECT_EQ(FirstUnsendableValue(provider).value_or(""), c.says);
    dtm.Release();
  }
}

}  // namespace
}  // namespace qv
