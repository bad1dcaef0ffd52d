/*
 * Saves device variables as keyed records and reads them back, first through the database alone
 * and then through the bytes of a property bag. The database tests fill a Collection from entries,
 * change the entries or the records, and restore from the Collection by key, so saving and
 * restoring have to agree on key form and attribute text. The bag tests write a whole sample data
 * set, read it back, then alter or drop single entries to see which layouts are refused and with
 * what message. Failures while saving single variables are traced and passed over, while a damaged
 * bag stops the whole read with a ComError.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Lib/database/tests/DatabaseTestSupport.h"
#include "Lib/documents/FDT12PersistBag.h"
#include "Lib/documents/FDT12Utils.h"
#include "Lib/documents/clsFDT12PersistData.h"
#include "interfaces/dtm/DTMOnlineState.h"
#include "interfaces/testing/RecordingDebugTracer.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/com/HallmoorError.h"
#include "platform/propertybag/PropertyBag.h"

namespace qv {
namespace {

using namespace FDT12Utils;
using ::testing::_;
using ::testing::Return;

// One character in UTF-8. It joins the parts of a record key and, inside attribute text, stands
// between an entry's head and its value.
const std::string kDagger = "\xE2\x80\xA0";
// Built by count, because a plain "\0" literal would be taken as an empty C string. It separates
// attribute entries and leads the Empty and Null markers.
const std::string nul(1, '\0');

// The found record is dereferenced unchecked, so the key must be present in the collection.
std::string Datum(const Collection& records, const std::string& key) { return CStr(FindRecord(records, key)->data()); }

class PersistenceTest : public testing::DatabaseFixture {
protected:
  // The tracer member is declared further down but already exists here, since members are
  // initialised before the constructor body. Return keeps its own copy of the pointer, so
  // assigning another tracer later would not change what gui hands out.
  PersistenceTest() { ON_CALL(*gui, TraceObject()).WillByDefault(Return(tracer)); }

  // Makes definitions from bare names without asking the database, so a set can also name a
  // variable that does not exist.
  DDDataSet Set(std::initializer_list<const char*> names) {
    DDDataSet set;
    for (const char* name : names) set.Add(testing::Def(name));
    return set;
  }

  std::shared_ptr<testing::RecordingDebugTracer> tracer = std::make_shared<testing::RecordingDebugTracer>();
  // Each test gets a new fixture, so this starts empty; within one test the records of several
  // calls add up.
  Collection records;
};

TEST_F(PersistenceTest, OfflineRecordsOfAVariable) {
  AddVariable("pv", {Variant(1.5f), true});
  auto pv = db->FindEntry("pv")->MakeVariable();
  pv->SetUnit("mA");
  // The unit is set on the made variable, which must go back into the database before the records
  // are read from there.
  db->WriteObject(pv->MakeObject());
  ReadPersistentVariables(records, db, Set({"pv"}), false);
  // One variable gives two records: its value under the plain key, and its attributes under the
  // same key with "Attrs" added. KeyAt counts from 1.
  ASSERT_EQ(records.Count(), 2);
  EXPECT_EQ(records.KeyAt(1), "KVX" + kDagger + "pv");
  EXPECT_EQ(records.KeyAt(2), "KVX" + kDagger + "pv" + kDagger + "Attrs" + kDagger);
  // The value keeps its own type in the record; 1.5f stays a Single and is not turned into text.
  EXPECT_EQ(FindRecord(records, records.KeyAt(1))->data().VarType(), VT_R4);
  // The attribute text opens and closes with a nul. The error text is empty, so the last separator
  // is followed at once by the closing nul. An offline read writes no DATE entry.
  EXPECT_EQ(Datum(records, records.KeyAt(2)), nul + "Avai" + kDagger + "1" + nul + "TBWr" + kDagger + "0" + nul +
                                                  "Unit" + kDagger + "mA" + nul + "ErrC" + kDagger + "0" + nul +
                                                  "ErrT" + kDagger + nul);
}

// A Null is saved as its marker and comes back as no value, as Empty does.
TEST_F(PersistenceTest, EmptyAndNullBecomeMarkersAndComeBackAsNoValue) {
  AddVariable("e");
  AddVariable("n", {Variant::Null()});
  // Ordinary text that reads like a marker. It lacks the leading nul, which is what must keep it
  // from being restored as no value.
  AddVariable("t", {Variant("Empty"), false, true, true, false, 7});
  ReadPersistentVariables(records, db, Set({"e", "n", "t"}), false);
  EXPECT_EQ(Datum(records, "KVX" + kDagger + "e"), nul + "Empty");
  EXPECT_EQ(Datum(records, "KVX" + kDagger + "n"), nul + "Null");
  // Both variables get a real value first; otherwise they would be empty even if the restore did
  // nothing.
  db->WriteValue(testing::Def("e"), Variant(5));
  db->WriteValue(testing::Def("n"), Variant(5));
  ReadAllPersistentVariables(records, db);
  EXPECT_TRUE(Var("e")->Value().IsEmpty());
  EXPECT_TRUE(Var("n")->Value().IsEmpty());
  EXPECT_EQ(Var("t")->Value().AsString(), "Empty");
  // A Null stored as itself too.
  FindRecord(records, "KVX" + kDagger + "t")->Setdata(Variant::Null());
  ReadAllPersistentVariables(records, db);
  EXPECT_TRUE(Var("t")->Value().IsEmpty());
}

TEST_F(PersistenceTest, OnlineRecordsKeepTheTimeStampInEveryLocaleForm) {
  AddVariable("pv", {Variant(2.0)});
  auto pv = Var("pv");
  // Doubles near 45000 lie about 7.3E-12 apart. The record drops the last 2E-12 of this number,
  // and the test expects the shorter text to read back as the same double.
  pv->SetTimeStamp(45000.123456789012);
  pv->SetValueValid(true);
  db->WriteObject(pv->MakeObject());
  ReadPersistentVariables(records, db, Set({"pv"}), true);
  const std::string attrs = Datum(records, "KVX" + kDagger + "pv" + kDagger + "Attrs" + kDagger);
  EXPECT_NE(attrs.find("DATE" + kDagger + "45000.12345678901" + nul), std::string::npos) << attrs;
  // Cleared so that the time stamp checked next can only come from the record.
  pv->SetTimeStamp(0);
  RestoreVariable(records, *pv);
  EXPECT_EQ(pv->TimeStamp(), 45000.123456789012);

  // A decimal comma is read like a point: "45000,25" gives 45000.25.
  Collection comma;
  AddPersistRecord(comma, "KVX" + kDagger + "pv" + kDagger + "Attrs" + kDagger,
                   Variant(nul + "DATE" + kDagger + "45000,25" + nul));
  RestoreVariable(comma, *pv);
  EXPECT_EQ(pv->TimeStamp(), 45000.25);
  Collection bad;
  AddPersistRecord(bad, "KVX" + kDagger + "pv" + kDagger + "Attrs" + kDagger,
                   Variant(nul + "DATE" + kDagger + "x" + nul));
  // A date that is no number reaches the caller as an error when a single variable is restored.
  EXPECT_THROW(RestoreVariable(bad, *pv), ComError);
}

TEST_F(PersistenceTest, AttributeEntriesRestoredByHead) {
  AddVariable("v", {Variant(1)});
  auto v = Var("v");
  v->SetTimeStamp(7);
  // Entries are recognised by head and not by place: Unit comes last here, the unknown Xtra is
  // skipped, and the doubled nul at the end leaves an empty entry that does no harm. An error code
  // takes its leading number, so "-12ab" gives -12.
  AddPersistRecord(records, "KVX" + kDagger + "v" + kDagger + "Attrs" + kDagger,
                   Variant(nul + "Avai" + kDagger + "1" + nul + "TBWr" + kDagger + "1" + nul + "Xtra" + kDagger + "?" +
                           nul + "ErrC" + kDagger + "-12ab" + nul + "ErrT" + kDagger + "bad" + nul + "Unit" + kDagger +
                           "kPa" + nul + nul));
  RestoreVariable(records, *v);
  EXPECT_TRUE(v->Available());
  EXPECT_TRUE(v->ToBeWritten());
  EXPECT_EQ(v->ErrorCode(), -12);
  EXPECT_EQ(v->ErrorText(), "bad");
  EXPECT_EQ(v->Unit(), "kPa");
  EXPECT_EQ(v->TimeStamp(), 7);  // no DATE entry
  Collection bare;
  // An ErrC entry without a value sets the code to 0. The variable still holds -12 from the
  // restore above, so the entry must really have been applied.
  AddPersistRecord(bare, "KVX" + kDagger + "v" + kDagger + "Attrs" + kDagger, Variant(nul + "ErrC" + kDagger + nul));
  RestoreVariable(bare, *v);
  EXPECT_EQ(v->ErrorCode(), 0);
}

TEST_F(PersistenceTest, FailuresAreTracedAndTheRestGoesOn) {
  AddVariable("a", {Variant(1)});
  AddVariable("b", {Variant(2)});
  // Keys are compared without regard to case, so the value record of "a" collides with this one
  // and cannot be added.
  AddPersistRecord(records, "kvx" + kDagger + "A", Variant(0));  // the same key in another case
  ReadPersistentVariables(records, db, Set({"a", "missing", "b"}), false);
  ASSERT_EQ(tracer->Lines.size(), 2u);
  // Searching backwards from position 0 can match only at the start, so this compares the
  // beginning and leaves the error details after the line break open.
  EXPECT_EQ(tracer->Lines[0].rfind("TraceText|-1|Error reading persistent variable:a\r\n", 0), 0u) << tracer->Lines[0];
  EXPECT_EQ(tracer->Lines[1].rfind("TraceText|-1|Error reading persistent variable:missing\r\n", 0), 0u);
  EXPECT_EQ(records.Count(), 3);  // the first record of "a", and both of "b"

  Collection restore;
  // This key names no variable in the database and the next one lacks the KVX part. Both are
  // passed over without a trace, so the tracer still holds just its two earlier lines.
  AddPersistRecord(restore, "KVX" + kDagger + "gone", Variant(1));
  AddPersistRecord(restore, "other", Variant(1));
  AddPersistRecord(restore, "KVX" + kDagger + "b", Variant(9));
  // Must be set before the restore runs; it demands that the restored variable is shown exactly
  // once.
  EXPECT_CALL(*gui, ShowObject(testing::EntryNamed("b")));
  ReadAllPersistentVariables(restore, db);
  EXPECT_EQ(Var("b")->Value().ToLong(), 9);
  EXPECT_EQ(tracer->Lines.size(), 2u);
}

TEST_F(PersistenceTest, SynchronizedFlagRecordClearsTheDirtyFlag) {
  db->SetIsSynchronized(true);
  db->SetIsDirty(true);
  WriteSynchronizedFlag(records, db);
  EXPECT_EQ(Datum(records, kSynchronizedFlagRecord), "1");
  EXPECT_FALSE(db->IsDirty());
  WriteSynchronizedFlag(records, db);  // a second record of the name is ignored
  EXPECT_EQ(records.Count(), 1);
}

TEST(FDT12Utils, OnlineStateNames) {
  EXPECT_EQ(OnlineStateName(DTMOnlineStateConnected), "DTMOnlineStateConnected");
  EXPECT_EQ(OnlineStateName(DTMOnlineStatePrepareDisonnect), "DTMOnlineStatePrepareDisonnect");
  // 4 and -1 have no name and give an empty text, not an error.
  EXPECT_EQ(OnlineStateName(4), "");
  EXPECT_EQ(OnlineStateName(-1), "");
}

// Data set shared by the bag tests: twelve offline records that cover many value types, and one
// online record.
FDT12DataSet SampleDataSet() {
  FDT12DataSet set;
  set.dataSetState = 3;
  set.ddClass = "TxDevDesc";
  AddPersistRecord(*set.offlineRecords, "POLLADDRESS", Variant(0));
  AddPersistRecord(*set.offlineRecords, "TAGNAME", Variant("TT-101"));
  // One value of each type the bag has to keep, including text with an embedded nul. The count is
  // taken before the record is added, so the names run from v2 to v11.
  for (const Variant& v : {Variant(std::int16_t{-1}), Variant(40000), Variant(1.5f), Variant(0.1),
                           Variant::Date(45000.5), Variant::Currency(12345), Variant(true), Variant(std::uint8_t{7}),
                           Variant(std::string("\0Null", 5)), Variant::Bytes({1, 2})})
    AddPersistRecord(*set.offlineRecords, "KVX" + kDagger + "v" + std::to_string(set.offlineRecords->Count()), v);
  AddPersistRecord(*set.onlineRecords, " KVX" + kDagger + "x ", Variant(1));
  return set;
}

TEST(FDT12PersistBag, DataSetRoundTripsThroughTheBytes) {
  const FDT12DataSet set = SampleDataSet();
  PropertyBag bag;
  FDT12PersistBag::Write(bag, set);
  // Entries are indexed from 0 and keep the order of writing: the version is the third entry and
  // the first record's name the fifth.
  EXPECT_EQ(bag.Entries()[2].first, FDT12PersistBag::kVersionKey);
  EXPECT_EQ(bag.Entries()[4].first, "FDTDATA_NAME1");
  // Record 3 is the first of the mixed values, the 16-bit -1 after POLLADDRESS and TAGNAME.
  EXPECT_EQ(bag.Read("FDTDATA_TYPE3").ToLong(), VT_I2);
  const FDT12DataSet back = FDT12PersistBag::Read(PropertyBag::FromBytes(bag.ToBytes()));
  EXPECT_EQ(back.dataSetState, 3);
  EXPECT_EQ(back.ddClass, "TxDevDesc");
  // Stops the test on a mismatch, so the loop below never asks for a record that is not there.
  ASSERT_EQ(back.offlineRecords->Count(), set.offlineRecords->Count());
  for (std::int32_t i = 1; i <= set.offlineRecords->Count(); ++i) {
    const auto a = set.offlineRecords->Item(Variant(i)).As<clsFDT12PersistData>();
    const auto b = back.offlineRecords->Item(Variant(i)).As<clsFDT12PersistData>();
    EXPECT_EQ(a->Name(), b->Name());
    // The type is compared apart from the value, so a number coming back in another width fails
    // even if the two compare as equal.
    EXPECT_EQ(a->data().VarType(), b->data().VarType()) << a->Name();
    EXPECT_TRUE(ValueEquals(a->data(), b->data())) << a->Name();
  }
  EXPECT_EQ(back.onlineRecords->KeyAt(1), " KVX" + kDagger + "x ");  // online names kept as stored
  EXPECT_FALSE(back.sdkManagerState);
}

TEST(FDT12PersistBag, VersionsAndDamagedLayouts) {
  PropertyBag empty;
  const FDT12DataSet none = FDT12PersistBag::Read(empty);
  EXPECT_EQ(none.offlineRecords->Count(), 0);
  EXPECT_EQ(none.dataSetState, 1);
  EXPECT_EQ(none.ddClass, "");

  PropertyBag later;
  later.Write(FDT12PersistBag::kVersionKey, Variant(std::int16_t{2}));
  try {
    FDT12PersistBag::Read(later);
    // Fatal, so a version that is wrongly accepted ends the test here.
    FAIL();
  } catch (const ComError& e) {
    EXPECT_EQ(e.Number(), FRAME_E_OWN_TEXT);
    EXPECT_EQ(e.Description(), "Unknown persistent data stream version. The entry \"" +
                                   std::string(FDT12PersistBag::kVersionKey) +
                                   "\" gives the layout version 2, which this program does not read.");
    EXPECT_EQ(e.Source(), "Hallmoor Intern");
  }

  // A damaged layout names the entry and what is wrong with it after the text.
  PropertyBag written;
  FDT12PersistBag::Write(written, SampleDataSet());
  const std::int32_t count = CLng(written.Read("FDTDATA_COUNT"));
  struct Damage {
    const char* entry;
    Variant value;
    std::string says;
  };
  // Each case changes one entry and gives the start of the expected message. With twelve records
  // stored, a count of 13 makes the reader look for FDTDATA_NAME13, which is reported like an
  // empty name. Giving record 2 the name of record 1 is blamed on the second entry, where the
  // duplicate key shows up.
  const Damage damages[] = {
      {"FDTDATA_NAME2", Variant(""),
       "The entry \"FDTDATA_NAME2\" holds no record name (FDTDATA_COUNT is " + std::to_string(count) + ")."},
      {"FDTDATA_COUNT", Variant(40000), "The entry \"FDTDATA_COUNT\" is damaged: "},
      {"FDTDATA_COUNT", Variant(count + 1),
       "The entry \"FDTDATA_NAME" + std::to_string(count + 1) + "\" holds no record name (FDTDATA_COUNT is " +
           std::to_string(count + 1) + ")."},
      {"FDTDATA_TYPE1", Variant("x"), "The entry \"FDTDATA_TYPE1\" is damaged: "},
      {"FDTDATA_NAME2", written.Read("FDTDATA_NAME1"), "The entry \"FDTDATA_NAME2\" is damaged: "},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.says);
    // A new copy for each case, so that damages do not add up. The write below has to replace the
    // entry of that name, or the damage would go unread.
    PropertyBag bag = written;
    bag.Write(damage.entry, damage.value);
    try {
      FDT12PersistBag::Read(bag);
      ADD_FAILURE() << "read";
    } catch (const ComError& e) {
      EXPECT_EQ(e.Number(), FRAME_E_TEXT);
      EXPECT_EQ(e.Description().rfind("Cannot read persistent data. " + damage.says, 0), 0u) << e.Description();
      // DamageOf gives the message without its general opening sentence.
      EXPECT_EQ(FDT12PersistBag::DamageOf(e).rfind(damage.says, 0), 0u);
    }
  }
  // A missing data entry.
  PropertyBag missing;
  // Copies all entries except one, in their written order.
  for (const auto& [name, value] : written.Entries()) {
    if (name != "FDTDATA_DATA1") missing.Write(name, value);
  }
  try {
    FDT12PersistBag::Read(missing);
    ADD_FAILURE() << "read";
  } catch (const ComError& e) {
    EXPECT_EQ(FDT12PersistBag::DamageOf(e),
              "The entry \"FDTDATA_DATA1\" is damaged: The property bag holds no value \"FDTDATA_DATA1\".");
  }
}

// A count that does not match the records stored is refused, so that no record is left out
// unseen (and then saved over); the empty bag of the old layout stays a data set without records.
TEST(FDT12PersistBag, RecordCountMustMatchTheRecordsStored) {
  PropertyBag written;
  FDT12PersistBag::Write(written, SampleDataSet());
  for (const std::string prefix : {"FDTDATA", "FDTONLINEDATA"}) {
    const std::string countEntry = prefix + "_COUNT";
    const std::int32_t count = CLng(written.Read(countEntry));
    // The count is absent, zero, one short, or negative. For the 12 offline records one short is
    // 11, which leaves the twelfth record's entries behind; for the single online record it is 0
    // again.
    const std::optional<std::int32_t> counts[] = {std::nullopt, 0, count - 1, -1};
    for (const auto& stored : counts) {
      SCOPED_TRACE(countEntry + " " + (stored ? std::to_string(*stored) : "missing"));
      PropertyBag bag;
      for (const auto& [name, value] : written.Entries()) {
        if (name != countEntry) bag.Write(name, value);
        else if (stored) bag.Write(name, Variant(*stored));
      }
      try {
        FDT12PersistBag::Read(PropertyBag::FromBytes(bag.ToBytes()));
        ADD_FAILURE() << "read";
      } catch (const ComError& e) {
        EXPECT_EQ(e.Number(), FRAME_E_TEXT);
        EXPECT_EQ(FDT12PersistBag::DamageOf(e).rfind("The entry \"" + countEntry + "\" ", 0), 0u) << e.Description();
      }
    }
  }
  // No count is present, but no record entries are either, so nothing could be lost and the bag is
  // accepted.
  PropertyBag versionOnly;
  versionOnly.Write(FDT12PersistBag::kVersionKey, Variant(std::int16_t{1}));
  EXPECT_EQ(FDT12PersistBag::Read(versionOnly).offlineRecords->Count(), 0);
}

TEST(FDT12PersistBag, OldLayoutOfPersistedRecordObjects) {
  PropertyBag bag;
  // The same object is changed and written again, so each WriteObject has to store the contents as
  // they are at that moment.
  clsFDT12PersistData record;
  record.SetName("TAGNAME");
  record.Setdata(Variant("T1"));
  bag.WriteObject("FDTDATA1", record);
  record.SetName("KVX" + kDagger + "pv");
  record.Setdata(Variant(2.5));
  bag.WriteObject("FDTDATA2", record);
  bag.WriteObject("FDTONLINEDATA1", record);
  bag.Write("DDCLASS", Variant("TxDevDesc"));
  // Without version or count entries, the records are found by their running numbers: FDTDATA1 and
  // FDTDATA2 offline, FDTONLINEDATA1 online.
  const FDT12DataSet set = FDT12PersistBag::Read(PropertyBag::FromBytes(bag.ToBytes()));
  EXPECT_EQ(set.offlineRecords->Count(), 2);
  EXPECT_EQ(set.onlineRecords->Count(), 1);
  EXPECT_EQ(set.ddClass, "TxDevDesc");
  EXPECT_EQ(FindRecord(*set.offlineRecords, "tagname")->data().AsString(), "T1");
}

}  // namespace
}  // namespace qv
