// The download's write list over the business object's real models: the marking rule, the
// download-method filter, the data set's marks after a download and the not-written report.

#include <gtest/gtest.h>

#include "Lib/businessobject/tests/BusinessObjectFixture.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "Lib/jobs/DownloadWriteList.h"
#include "platform/fieldtypes/DDClassFlags.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"

namespace qv::testing {
namespace {

// The list is built once in SetUp and kept for the whole test, while several tests change the
// registry, the online model or the data set afterwards. Expectations that differ between two
// calls therefore rest on the list looking up the current state at each call.
class DownloadWriteListTest : public BusinessObjectFixture {
protected:
  void SetUp() override {
    BusinessObjectFixture::SetUp();
    Configure();
    // Comes after Configure because the job handler is dereferenced here and has to exist by then.
    list = std::make_unique<DownloadWriteList>(*bo->JobHandler());
  }
  // The read-only flag belongs to the menu item's qualifier, not to the variable, so a case can
  // pair a read-only item with a writable variable and the other way round.
  static std::shared_ptr<DDMenuItem> Item(const std::string& name, bool readOnly = false) {
    auto item = std::make_shared<DDMenuItem>();
    item->SetDefinition(Def(name));
    item->SetQualifier(1, readOnly);
    return item;
  }
  // Initialize has to follow the registry write, so that the parameters are read again with the
  // new method.
  void SetDownloadMethod(std::uint32_t method) {
    hive->SetDword(DeviceKeyPath(), "DownloadMethod", method);
    StdCodeParams()->Initialize("TestDev");
  }
  // Sets marks and errors of a variable in the online model.
  void SetOnline(const std::string& name, bool marked, std::int32_t errorCode = 0, const std::string& errorText = "") {
    // The entry is read, changed and written back, so the helper does not depend on whether
    // ReadObject hands out the stored object or a copy. The name must be one the online model
    // knows. A call without an error code resets an earlier error to 0 and an empty text.
    auto database = bo->ExistingOnlineModel()->DDWorkerDB();
    auto entry = database->ReadObject(Def(name));
    entry->Variable()->SetToBeWritten(marked);
    entry->Variable()->SetErrorCode(errorCode);
    entry->Variable()->SetErrorText(errorText);
    database->WriteObject(entry);
  }
  std::unique_ptr<DownloadWriteList> list;
};

TEST_F(DownloadWriteListTest, MarkingFollowsKindHandlingItemValidityAndValue) {
  // Seven conditions come first, then the expected mark. The value flag stands last with a
  // default, so that just the rows without a value have to name it.
  struct Case {
    bool local, writable, readOnly, valid, available, marked, writeAll, expected;
    bool empty = false;  // the data set holds no value for it
  };
  const Case cases[] = {
      {false, true, false, true, true, false, false, true},         // a value in the data set: written
      {false, true, false, true, false, true, false, true},         // edited: stays marked
      {false, true, false, true, false, false, false, false},       // no value, not marked
      {false, true, false, true, false, false, true, true},         // write-all flag
      {true, true, false, true, true, true, false, false},          // LOCAL never
      {false, false, false, true, true, true, false, false},        // not writable
      {false, true, true, true, true, true, false, false},          // read-only item
      {false, true, false, false, true, true, false, false},        // not valid
      {false, true, false, true, true, false, false, false, true},  // available without a value: never
      {false, true, false, true, false, true, false, false, true},  // marked without a value: never
      {false, true, false, true, false, false, true, false, true},  // write-all without a value: never
  };
  for (const auto& c : cases) {
    // Set for every row, so that no row inherits write-all from the one before: 32 turns it on, 0
    // turns it off.
    SetDownloadMethod(c.writeAll ? 32 : 0);
    DDVariable variable;
    variable.SetDefinition(Def("v"));
    variable.ClassFlags()->SetItem(DDClassFlag::Local, c.local);
    variable.SetHandling(DDHandling::Write, c.writable);
    variable.SetValidity(c.valid);
    variable.SetAvailable(c.available);
    variable.SetToBeWritten(c.marked);
    // Having a value is a condition of its own: the last three rows are available, marked or under
    // write-all, and still end unmarked because this line is skipped for them.
    if (!c.empty) variable.SetValue(Variant(1));
    list->MarkDownloadVariable(variable, *Item("v", c.readOnly));
    // The loop variable is a reference into the array, so the pointer difference is the row's
    // index in a failure message. With a copy it would mean nothing.
    EXPECT_EQ(variable.ToBeWritten(), c.expected) << &c - cases;
  }
}

TEST_F(DownloadWriteListTest, TheDownloadMethodFiltersTheList) {
  DDVariable readOnlyVariable;
  readOnlyVariable.SetHandling(DDHandling::Write, false);
  DDVariable writable;
  writable.SetHandling(DDHandling::Write, true);
  const auto plain = Item("v");
  const auto readOnly = Item("v", true);
  struct Case {
    std::uint32_t method;
    bool plainWritable, readOnlyItem, notWritable;
  };
  // Method 0 lets everything pass, 1 drops the read-only item, and 2 also drops the variable
  // without write handling. 33 is 32 + 1 and answers like 1, so the write-all flag does not
  // disturb the filter.
  for (const Case c : {Case{0, true, true, true}, Case{1, true, false, true}, Case{2, true, false, false},
                       Case{33, true, false, true}}) {
    SetDownloadMethod(c.method);
    EXPECT_EQ(list->PassesDownloadMethod(*plain, writable), c.plainWritable) << c.method;
    EXPECT_EQ(list->PassesDownloadMethod(*readOnly, writable), c.readOnlyItem) << c.method;
    EXPECT_EQ(list->PassesDownloadMethod(*plain, readOnlyVariable), c.notWritable) << c.method;
  }
}

TEST_F(DownloadWriteListTest, TheReportListsWhatWasNotWritten) {
  CJobStatusClass job;
  auto menu = std::make_shared<DDMenu>();
  for (const char* name : {"tag", "temperature", "descriptor"}) menu->Items()->Add(Item(name));
  menu->Items()->Add(Item("dev_KVXsingleStorage_MODE", true));  // read-only: never listed
  job.WorkerObject = menu;
  for (const char* name : {"tag", "temperature", "descriptor", "dev_KVXsingleStorage_MODE"}) SetOnline(name, false);
  // With no mark and no error in the online model there is nothing to report, and the result is
  // empty instead of a heading without rows.
  EXPECT_EQ(list->BuildNotWrittenReport(job, DownloadWriteList::kReasonFailed), "");

  // Two ways of not being written: tag has lost its mark but carries an error, temperature is
  // still marked. The first is listed with its own error text; the second has none and gets the
  // reason passed by the caller. The descriptor has neither and stays out.
  SetOnline("tag", false, 7, "Value refused");
  SetOnline("temperature", true, 32);
  SetOnline("dev_KVXsingleStorage_MODE", true);
  EXPECT_EQ(list->BuildNotWrittenReport(job, DownloadWriteList::kReasonCancelled),
            "One or more parameter values were not written to the device:\r\nParameter Name, Reason\r\n\r\n"
            "\r\ntag, Value refused\r\ntemperature, Cancel by User\r\n\r\n"
            "The device might be in a non-consistent state;\r\nplease repeat the download.");
  // Same model state, other reason: only the fallback text for temperature changes.
  EXPECT_NE(list->BuildNotWrittenReport(job, DownloadWriteList::kReasonFailed).find("temperature, Communication Error"),
            std::string::npos);
}

TEST_F(DownloadWriteListTest, OnlyVariablesTheDeviceTookLoseTheirMarkInTheDataSet) {
  auto offline = bo->ExistingOfflineModel()->DDWorkerDB();
  for (const char* name : {"tag", "temperature"}) offline->SetVariableToBeWritten(Def(name), true);
  // The clearing goes by what was noted here, not by the online marks. A refused variable is
  // unmarked online as well, so going by those marks would drop a value the device does not hold.
  list->NoteWritten(Def("tag"));            // the device took it
  SetOnline("temperature", false, 7, "No");  // refused: unmarked online, yet not written
  auto menu = std::make_shared<DDMenu>();
  menu->Items()->Add(Item("tag"));
  // Both items are in the menu, so temperature keeps its mark because it was not noted, not
  // because the menu lacks it.
  menu->Items()->Add(Item("temperature"));
  list->ClearWrittenMarksInDataSet(menu);
  EXPECT_FALSE(offline->ReadObject(Def("tag"))->Variable()->ToBeWritten());
  EXPECT_TRUE(offline->ReadObject(Def("temperature"))->Variable()->ToBeWritten());
}

TEST_F(DownloadWriteListTest, ABlankLabelIsListedUnderTheDDName) {
  auto variable = std::make_shared<DDVariable>();
  variable->SetDefinition(Def("raw_name"));
  variable->SetLabel("   ");
  variable->MakeObject()->SetAttributesAvailable(true);
  EXPECT_EQ(list->GetVariableCaption(variable), "raw_name");
  // The text before the first language tag is taken and then trimmed: " Sensor 1 " becomes "Sensor
  // 1". A label of three blanks trims to nothing, which is why the name above stands in.
  variable->SetLabel(" Sensor 1 |de| Fühler 1");
  EXPECT_EQ(list->GetVariableCaption(variable), "Sensor 1");
}

TEST_F(DownloadWriteListTest, ClearingAllOnlineMarks) {
  SetOnline("tag", true);
  list->SetVariablesToBeWritten(false);
  // The object is read again from the database, so the check sees the stored mark and not one on
  // an entry held from before.
  EXPECT_FALSE(bo->ExistingOnlineModel()->DDWorkerDB()->ReadObject(Def("tag"))->Variable()->ToBeWritten());
}

}  // namespace
}  // namespace qv::testing
