// A data set is checked whole when it is loaded: every stored value against its variable in the
// device model (kind, size, the characters of packed ASCII), in the offline and the online
// records, the address records against the tag and the polling address, the record types and the
// layout version. The rows come from the device model's upload menu and the records a fresh upload
// stores; each damaged file is refused naming the file and the entry, and stays as it was.

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <optional>
#include <fstream>
#include <limits>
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
#include "platform/fieldtypes/testing/VariantKinds.h"
#include "platform/propertybag/tests/BagEdits.h"

namespace qv {
namespace {

using testing::BagOf;
using testing::RecordEntry;
using testing::Rewritten;
using testing::RewrittenRecord;
using testing::Without;

constexpr const char* kRecordPrefix = "KVX\xE2\x80\xA0";

// A change of one stored value that its variable cannot hold.
struct Damage {
  std::string what;
  Variant value;
};

// The changes of a value of the type's own kind that no variable of the type can hold: a value
// beyond the type's size (one character too long, one above the largest whole number), a
// fraction for a whole number, a character packed ASCII cannot hold. Nothing for a type the table
// does not know: the row then fails.
std::vector<Damage> DamagesOf(const DDTypeInfo& type) {
  const std::int32_t size = type.Size();
  switch (type.TypeCode()) {
    case DDTypeCode::Float:
      return {{"beyond a float", Variant(1e300)}};
    case DDTypeCode::Double:
      return {{"a text", Variant("abc")}};
    case DDTypeCode::Enumerated:
    case DDTypeCode::Unsigned:
    case DDTypeCode::Index:
    case DDTypeCode::BitEnumerated:
    case DDTypeCode::Date: {
      const int bytes = type.TypeCode() == DDTypeCode::Date ? 3 : size;
      return {{"a fraction", Variant(2.5)}, {"one above its size", Variant(std::ldexp(1.0, 8 * bytes))}};
    }
    case DDTypeCode::Integer:
      return {{"a fraction", Variant(2.5)}, {"one above its size", Variant(std::ldexp(1.0, 8 * size - 1))}};
    case DDTypeCode::PackedAscii:
      return {{"one character too long", Variant(std::string(static_cast<std::size_t>(size) + 1, 'A'))},
              {"a character packed ASCII cannot hold", Variant("A~")}};
    case DDTypeCode::Ascii:
    case DDTypeCode::Password:
      return {{"one character too long", Variant(std::string(static_cast<std::size_t>(size) + 1, 'A'))}};
    default:
      return {};
  }
}

// Whether a type code of the model's variables holds numbers (else texts); nothing for a code the
// table does not know.
std::optional<bool> HoldsNumbers(std::int32_t code) {
  switch (code) {
    case DDTypeCode::Float:
    case DDTypeCode::Double:
    case DDTypeCode::Enumerated:
    case DDTypeCode::Unsigned:
    case DDTypeCode::Index:
    case DDTypeCode::BitEnumerated:
    case DDTypeCode::Date:
    case DDTypeCode::Integer:
      return true;
    case DDTypeCode::PackedAscii:
    case DDTypeCode::Ascii:
    case DDTypeCode::Password:
      return false;
    default:
      return std::nullopt;
  }
}

// A value of each kind the data set's reader decodes, and which types it fits: the kinds a
// variable can be given, as the data set stores them.
struct StoredKind {
  std::string name;  // as a refusal names it
  Variant value;
  enum Fits { Numbers, Texts, All, None } fits;
};

// The reader loads no value (Empty, a Null, and the marker a Null is stored by) into any variable;
// an object is stored as the one object a bag keeps, a bag.
std::vector<StoredKind> StoredKinds() {
  std::vector<StoredKind> kinds;
  for (const auto& kind : testing::VariantKinds()) {
    const bool noValue = kind.fits == testing::VariantKind::NoValue || kind.value.IsNull();
    const StoredKind::Fits fits = noValue                                      ? StoredKind::All
                                  : kind.fits == testing::VariantKind::Numbers ? StoredKind::Numbers
                                  : kind.fits == testing::VariantKind::Texts   ? StoredKind::Texts
                                                                               : StoredKind::None;
    const bool bag = kind.value.IsObject() && !kind.value.IsNothing();
    kinds.push_back({kind.name, bag ? Variant(std::make_shared<PropertyBag>()) : kind.value, fits});
    if (kind.value.IsNull()) kinds.push_back({"the Null marker", Variant(std::string(1, '\0') + "Null"), fits});
    if (kind.fits == testing::VariantKind::NoValue)
      kinds.push_back({"the Empty marker", Variant(std::string(1, '\0') + "Empty"), fits});
  }
  return kinds;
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

  // The line of what the last run printed that holds the text, else all it printed.
  std::string Row(const std::string& text) const {
    const std::string shown = out.str();
    const auto at = shown.find(text);
    return at == std::string::npos ? shown : shown.substr(at, shown.find('\n', at) - at);
  }

  // show, doc and compare print the variable without a value so, and compare finds it differs from
  // the device's value.
  void ExpectNoValueInEveryPrinter(const std::string& name, const std::string& label) {
    const std::string row = " " + name + " ";
    ASSERT_EQ(Run(HostCommand::Show), kExitDone) << err.str();
    EXPECT_NE(Row(row).find("(no value)"), std::string::npos) << Row(row);
    ASSERT_EQ(Run(HostCommand::Doc), kExitDone) << err.str();
    EXPECT_NE(Row(label).find("(no value)"), std::string::npos) << Row(label);
    EXPECT_EQ(Run(HostCommand::Compare), kExitDiffers) << err.str();
    EXPECT_NE(Row(row).find("(no value)"), std::string::npos) << Row(row);
    EXPECT_NE(Row(row).find("differs"), std::string::npos) << Row(row);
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
      for (const char* records : {"FDTDATA", "FDTONLINEDATA"}) {
        const std::string entry = RecordEntry(upload, records, kRecordPrefix + name);
        EXPECT_TRUE(!entry.empty() || std::string(records) == "FDTONLINEDATA") << name << " is not stored";
        if (entry.empty()) continue;
        for (const auto& damage : damages) rows.push_back({name, entry, damage});
      }
    }
  });
  for (const auto& row : rows) {
    ExpectRefused(row.name + " " + row.entry + ": " + row.damage.what,
                  RewrittenRecord(upload, row.entry, row.damage.value), row.entry,
                  "is damaged: the value of " + row.name + " ");
  }
}

// Each kind against every variable of the upload menu, in the offline and the online records: a
// kind the variable's type is not is refused naming the kind; the others load and show, a Null as
// no value, which the download takes up from the device: compared afterwards, the two are equal.
class StoredKindCheck : public DataSetLoadCheck, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(StoredKindCheck, RefusedOrLoadedAsTheVariablesTypeDecides) {
  const StoredKind kind = StoredKinds()[GetParam()];
  struct Row {
    std::string name;
    std::string entry;
    bool fits;
  };
  std::vector<Row> rows;
  WithUploadedModel([&](const std::vector<std::string>& names, const IDDKernelPtr& kernel) {
    for (const auto& name : names) {
      const auto code = kernel->GetVariable(DDDefinition::Create(name, DDItemKind::Variable))->TypeInfo()->TypeCode();
      const auto numbers = HoldsNumbers(code);
      EXPECT_TRUE(numbers.has_value()) << name << ": a type the table does not know, " << code;
      const bool fits = kind.fits == StoredKind::All || (kind.fits == StoredKind::Numbers && numbers.value_or(false)) ||
                        (kind.fits == StoredKind::Texts && !numbers.value_or(true));
      for (const char* records : {"FDTDATA", "FDTONLINEDATA"}) {
        const std::string entry = RecordEntry(upload, records, kRecordPrefix + name);
        if (!entry.empty()) rows.push_back({name, entry, fits});
      }
    }
  });
  ASSERT_FALSE(rows.empty());
  // The variables' download rows are dealt in turn to the kinds that fit every variable (they all
  // load as no value), so that each kind and each variable has its rows and no case runs long.
  const auto kinds = StoredKinds();
  std::size_t place = 0, kindsForAll = 0, offlineRows = 0;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (kinds[i].fits != StoredKind::All) continue;
    if (i < GetParam()) ++place;
    ++kindsForAll;
  }
  const std::string tagName = RecordEntry(upload, "FDTDATA", "TAGNAME");
  for (const auto& row : rows) {
    std::string bytes = RewrittenRecord(upload, row.entry, kind.value);
    // The tag is stored twice, as the address too: a text is given to both.
    const bool tag = row.name == "tag" && row.entry.starts_with("FDTDATA_");
    if (tag && kind.fits == StoredKind::Texts) bytes = RewrittenRecord(bytes, tagName, kind.value);
    if (!row.fits) {
      const std::string says = kind.fits == StoredKind::None      ? std::string(kind.name)
                               : kind.fits == StoredKind::Numbers ? std::string("a number")
                                                                  : std::string("a text");
      ExpectRefused(row.name + " " + row.entry, bytes, row.entry, "the value of " + row.name + " is " + says + ", ");
      continue;
    }
    SCOPED_TRACE(row.name + " " + row.entry);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_EQ(Run(HostCommand::Show), kExitDone) << err.str();
    if (kind.fits != StoredKind::All || !row.entry.starts_with("FDTDATA_")) continue;
    // The tag without a value of its own shows the address's.
    if (!tag) {
      const std::string shown = out.str();
      const auto at = shown.find(" " + row.name + " ");
      ASSERT_NE(at, std::string::npos) << shown;
      EXPECT_NE(shown.substr(at, shown.find('\n', at) - at).find("(no value)"), std::string::npos) << shown;
    }
    if (offlineRows++ % kindsForAll != place) continue;
    // The other values of its command held, the download takes it up as the device holds it.
    ASSERT_EQ(Run(HostCommand::Download), kExitDone) << err.str();
    EXPECT_EQ(Run(HostCommand::Compare), kExitDone) << out.str() << err.str();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, StoredKindCheck, ::testing::Range<std::size_t>(0, StoredKinds().size()),
                         [](const auto& info) {
                           std::string name;
                           for (const char c : std::string(StoredKinds()[info.param].name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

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
  // A whole number outside the range is named by the range, below it or beyond the size too.
  for (const std::int32_t polling : {99, 64, -1, 256}) {
    ExpectRefused(
        "POLLADDRESS " + std::to_string(polling), Rewritten(upload, address, Variant(std::int32_t{polling})), address,
        "the value of polling_address is " + std::to_string(polling) + ", outside the variable's range (0 to 63).");
  }
  ExpectRefused("POLLADDRESS as a text", RewrittenRecord(upload, address, Variant("1")), address, "is a text");
  ExpectRefused("record type 99", Rewritten(upload, type, Variant(std::int32_t{99})), type,
                "is damaged: 99 is not a type");
  ExpectRefused("record type missing", Without(upload, type), type, "is missing.");
  ExpectRefused("version removed", Without(upload, version), version, "is missing, but the data set holds records");
  ExpectRefused("version 0", Rewritten(upload, version, Variant(std::int16_t{0})), version,
                "gives the layout version 0, but the data set holds records");
  ExpectRefused("version -1", Rewritten(upload, version, Variant(std::int16_t{-1})), version,
                "gives the layout version -1");
  // A later layout is named with its entry too.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << Rewritten(upload, version, Variant(std::int16_t{2}));
  try {
    Run(HostCommand::Show);
    ADD_FAILURE() << "version 2 loaded";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Description(), "data set " + file.string() +
                                       ": Unknown persistent data stream version. The entry \"" + version +
                                       "\" gives the layout version 2, which this program does not read.");
  }
}

TEST_F(DataSetLoadCheck, WhatADeviceMayHoldStaysAccepted) {
  const std::string type = RecordEntry(upload, "FDTDATA", std::string(kRecordPrefix) + "sensor_1_type");
  const std::string message = RecordEntry(upload, "FDTDATA", std::string(kRecordPrefix) + "message");
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"an enumeration value no item names", RewrittenRecord(upload, type, Variant(std::int16_t{99}))},
      {"a whole number in another width", RewrittenRecord(upload, type, Variant(2.0))},
      {"a packed-ASCII text in lower case", Rewritten(upload, message, Variant("lower case, a to z"))},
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

// Each kind in the two address records, by the value records' rule: a kind the tag or the polling
// address is not is refused naming the kind; the others load. No value (Empty, a Null, either
// marker) gives nothing: the tag stays the one the tag variable's record holds, and the polling
// address shows as none.
TEST_F(DataSetLoadCheck, EveryKindInTheAddressRecordsIsTakenByTheValueRecordsRule) {
  const std::string tagName = RecordEntry(upload, "FDTDATA", "TAGNAME");
  const std::string address = RecordEntry(upload, "FDTDATA", "POLLADDRESS");
  const std::string tag = RecordEntry(upload, "FDTDATA", std::string(kRecordPrefix) + "tag");
  const std::string deviceTag = device->State().configuration.tag;
  // doc prints the polling address as stored.
  ASSERT_EQ(Run(HostCommand::Doc), kExitDone) << err.str();
  EXPECT_EQ(Row("Polling Address").find("(no value)"), std::string::npos) << Row("Polling Address");
  EXPECT_NE(Row("Polling Address").find(" 0"), std::string::npos) << Row("Polling Address");
  for (const auto& kind : StoredKinds()) {
    for (const bool isTag : {true, false}) {
      const std::string entry = isTag ? tagName : address;
      const std::string name = isTag ? "tag" : "polling_address";
      std::string bytes = RewrittenRecord(upload, entry, kind.value);
      // The tag is stored twice: a text is given to both.
      if (isTag && kind.fits == StoredKind::Texts) bytes = RewrittenRecord(bytes, tag, kind.value);
      const bool fits =
          kind.fits == StoredKind::All || kind.fits == (isTag ? StoredKind::Texts : StoredKind::Numbers);
      if (!fits) {
        const std::string says = kind.fits == StoredKind::None      ? std::string(kind.name)
                                 : kind.fits == StoredKind::Numbers ? std::string("a number")
                                                                    : std::string("a text");
        ExpectRefused(name + " " + kind.name, bytes, entry, "the value of " + name + " is " + says + ", ");
        continue;
      }
      SCOPED_TRACE(name + " " + kind.name);
      std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
      ASSERT_EQ(Run(HostCommand::Show), kExitDone) << err.str();
      if (kind.fits != StoredKind::All) continue;
      if (isTag) {
        EXPECT_NE(Row(" tag ").find(deviceTag), std::string::npos) << Row(" tag ");
      } else {
        ASSERT_EQ(Run(HostCommand::Doc), kExitDone) << err.str();
        EXPECT_NE(Row("Polling Address").find("(no value)"), std::string::npos) << Row("Polling Address");
      }
    }
  }
}

// The two records of the tag are one tag, padding and the case of letters aside: TAGNAME without
// a value, without its padding or in lower case, and the tag variable's record in lower case, give
// the device's tag, which compares equal. The shapes the save writes load as they are.
TEST_F(DataSetLoadCheck, TheTwoRecordsOfTheTagAreOneTag) {
  const std::string tagName = RecordEntry(upload, "FDTDATA", "TAGNAME");
  const std::string tag = RecordEntry(upload, "FDTDATA", std::string(kRecordPrefix) + "tag");
  const std::string deviceTag = device->State().configuration.tag;
  std::string lower = deviceTag;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string padded = lower + std::string(8 - lower.size(), ' ');
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"TAGNAME Empty", RewrittenRecord(upload, tagName, Variant())},
      {"TAGNAME a Null", RewrittenRecord(upload, tagName, Variant::Null())},
      {"TAGNAME without its padding", RewrittenRecord(upload, tagName, Variant(deviceTag))},
      {"TAGNAME in lower case", RewrittenRecord(upload, tagName, Variant(lower))},
      {"the tag in lower case", RewrittenRecord(upload, tag, Variant(padded))},
      {"as uploaded (TAGNAME padded to 8)", upload},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    ASSERT_EQ(Run(HostCommand::Show), kExitDone) << err.str();
    EXPECT_NE(Row(" tag ").find(deviceTag), std::string::npos) << Row(" tag ");
    EXPECT_EQ(Run(HostCommand::Compare), kExitDone) << out.str() << err.str();
  }
  // The save of a data set without a tag: TAGNAME "" beside the tag's Empty marker.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      << RewrittenRecord(RewrittenRecord(upload, tag, Variant(std::string(1, '\0') + "Empty")), tagName, Variant(""));
  ExpectNoValueInEveryPrinter("tag", "  Tag  ");
}

// A value a device's reply may carry but the device does not take (an infinity for a float, a date
// whose three bytes name no day) loads and shows as what it is; the download refuses it before
// anything is sent, the device and the file unchanged.
TEST_F(DataSetLoadCheck, AValueADeviceMayHoldButNotTakeLoadsAndIsNotDownloaded) {
  struct Case {
    const char* name;
    Variant value;
    std::string shown;  // in show's row
    std::string says;   // the download's refusal
  };
  const Case cases[] = {
      {"lowerRange_value", Variant(std::numeric_limits<float>::infinity()), "IEEE#: +INFINITE",
       "the value of lowerRange_value is +infinity, which the device does not take"},
      {"lowerRange_value", Variant(-std::numeric_limits<float>::infinity()), "IEEE#: -INFINITE",
       "the value of lowerRange_value is -infinity"},
      {"upperRange_value", Variant(std::bit_cast<float>(std::uint32_t{0x7FA00000})), "IEEE#: NOT A NUMBER",
       "Upper Range Value (upperRange_value): the value of upperRange_value is not-a-number (NaN), which the device "
       "does not take"},
      {"date", Variant(std::int32_t{892}), "2024-03-00 (no day)",
       "the value of date is the date 2024-03-00, which names no day"},
      {"date", Variant(std::int32_t{(30 << 16) | (2 << 8) | 100}), "2000-02-30 (no day)", "names no day"},
      {"date", Variant(std::int32_t{(1 << 16) | (13 << 8) | 100}), "2000-13-01 (no day)", "names no day"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const std::string entry = RecordEntry(upload, "FDTDATA", std::string(kRecordPrefix) + c.name);
    const std::string bytes = RewrittenRecord(upload, entry, c.value);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_EQ(Run(HostCommand::Show), kExitDone) << err.str();
    EXPECT_NE(out.str().find(c.shown), std::string::npos) << out.str();
    // set keeps it.
    ASSERT_EQ(Run(HostCommand::Set, {"descriptor=D1"}), kExitDone) << err.str();
    const std::string kept = Content();
    EXPECT_TRUE(
        ValueEquals(BagOf(kept).Read(RecordEntry(kept, "FDTDATA", std::string(kRecordPrefix) + c.name)), c.value));
    const auto state = device->State().configuration;
    const auto changes = device->State().configuration.configChangeCounter;
    EXPECT_EQ(Run(HostCommand::Download), kExitError);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_EQ(device->State().configuration.configChangeCounter, changes);
    EXPECT_EQ(device->State().configuration.descriptor, state.descriptor);
    EXPECT_EQ(Content(), kept);
  }
}

// A Null, stored as itself or as the save's marker, is no value in every printer: show, doc and
// compare print "(no value)", and compare finds it differs from the device's value.
TEST_F(DataSetLoadCheck, ANullIsNoValueInEveryPrinter) {
  const std::string entry = RecordEntry(upload, "FDTDATA", std::string(kRecordPrefix) + "lowerRange_value");
  for (const Variant& null : {Variant::Null(), Variant(std::string(1, '\0') + "Null")}) {
    SCOPED_TRACE(null.TypeName());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << RewrittenRecord(upload, entry, null);
    ExpectNoValueInEveryPrinter("lowerRange_value", "Lower Range Value");
  }
}

// A data set saved from a device that holds such values loads again and shows them.
TEST_F(DataSetLoadCheck, ADataSetOfADeviceHoldingSuchValuesLoadsAgain) {
  device->State().configuration.dateDay = 0;
  device->State().configuration.lowerRangeValue = -std::numeric_limits<float>::infinity();
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  ASSERT_EQ(Run(HostCommand::Show), kExitDone) << err.str();
  EXPECT_NE(out.str().find("2024-03-00 (no day)"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("IEEE#: -INFINITE"), std::string::npos) << out.str();
  ASSERT_EQ(Run(HostCommand::Set, {"descriptor=D1"}), kExitDone) << err.str();
  ASSERT_EQ(Run(HostCommand::Show), kExitDone) << err.str();
  EXPECT_NE(out.str().find("2024-03-00 (no day)"), std::string::npos) << out.str();
}

// Every record is one the save writes: the address records and the synchronized flag among the
// offline records, per variable of the model its value record and its attribute record after it.
// Any other name is refused naming its entry, and so are the two tag records disagreeing and a
// record type other than its data's.
TEST_F(DataSetLoadCheck, EveryRecordIsOneTheSaveWrites) {
  const std::string prefix = kRecordPrefix;
  const std::string attrs =
      "\xE2\x80\xA0"
      "Attrs\xE2\x80\xA0";
  const auto nameOf = [&](const char* records, const std::string& record) {
    return RecordEntry(upload, records, record, "_NAME");
  };
  const std::string damping = nameOf("FDTDATA", prefix + "sensor1_damping_value");
  const std::string dampingAttrs = nameOf("FDTDATA", prefix + "sensor1_damping_value" + attrs);
  const std::string online = nameOf("FDTONLINEDATA", prefix + "sensor_1_type");
  ASSERT_FALSE(damping.empty());
  ASSERT_FALSE(online.empty());
  ExpectRefused("an unknown variable", Rewritten(upload, damping, Variant(prefix + "no_such_variable")), damping,
                "names no_such_variable, which is no variable of the device");
  ExpectRefused("no prefix", Rewritten(upload, damping, Variant("sensor1_damping_value")), damping,
                "the record name \"sensor1_damping_value\" is none a data set holds");
  ExpectRefused("the attributes of an unknown variable",
                Rewritten(upload, dampingAttrs, Variant(prefix + "no_such_variable" + attrs)), dampingAttrs,
                "names no_such_variable, which is no variable");
  ASSERT_EQ(nameOf("FDTDATA", prefix + "sensor2_damping_value"), "");
  ExpectRefused("the attributes of a variable not stored",
                Rewritten(upload, dampingAttrs, Variant(prefix + "sensor2_damping_value" + attrs)), dampingAttrs,
                "holds the attributes of sensor2_damping_value, but does not follow its value record");
  ExpectRefused("an unknown online variable", Rewritten(upload, online, Variant(prefix + "no_such_variable")), online,
                "names no_such_variable");
  ExpectRefused("an address record online", Rewritten(upload, online, Variant("TAGNAME")), online,
                "the record name \"TAGNAME\" is none a data set holds");

  const std::string tag = RecordEntry(upload, "FDTDATA", prefix + "tag");
  ExpectRefused("the tag records disagree", RewrittenRecord(upload, tag, Variant("XYZ     ")), tag,
                "the record " + prefix + "tag holds the tag \"XYZ\", but TAGNAME holds");
  ExpectRefused("a record stored twice", Rewritten(upload, damping, Variant("TAGNAME")), damping,
                "the record \"TAGNAME\" is stored twice.");
  // A record renamed to one stored after it is named, not the one that stands in its place.
  const std::string type1 = nameOf("FDTDATA", prefix + "sensor_1_type");
  const std::string type1Attrs = nameOf("FDTDATA", prefix + "sensor_1_type" + attrs);
  ASSERT_FALSE(type1Attrs.empty());
  ExpectRefused("an attribute record renamed to a later variable's",
                Rewritten(upload, type1Attrs, Variant(prefix + "sensor_2_type" + attrs)), type1Attrs,
                "the record \"" + prefix + "sensor_2_type" + attrs + "\" is stored twice.");
  ExpectRefused("an attribute record renamed to a later variable's in other letters",
                Rewritten(upload, type1Attrs,
                          Variant("kvx\xE2\x80\xA0sensor_2_type\xE2\x80\xA0"
                                  "attrs\xE2\x80\xA0")),
                type1Attrs,
                "the record \"kvx\xE2\x80\xA0sensor_2_type\xE2\x80\xA0"
                "attrs\xE2\x80\xA0\" is stored twice.");
  const std::string address = nameOf("FDTDATA", "POLLADDRESS");
  ASSERT_EQ(address, "FDTDATA_NAME1");
  ExpectRefused("the address record renamed to the tag record after it", Rewritten(upload, address, Variant("TAGNAME")),
                address, "the record \"TAGNAME\" is stored twice.");
  ExpectRefused("a value record renamed to a later variable's",
                Rewritten(upload, type1, Variant(prefix + "sensor_2_type")), type1,
                "the record \"" + prefix + "sensor_2_type\" is stored twice.");
  ExpectRefused("a record stored twice in other letters", Rewritten(upload, damping, Variant("tagName")), damping,
                "the record \"tagName\" is stored twice.");
  const std::string type = RecordEntry(upload, "FDTDATA", prefix + "sensor_1_type", "_TYPE");
  ExpectRefused("a record type of other data", Rewritten(upload, type, Variant(std::int32_t{8})), type,
                "8 is not the type of the data stored in");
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
