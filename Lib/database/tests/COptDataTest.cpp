// The command optimisation file and its array commands.

#include "Lib/database/COptCommandData.h"
#include "Lib/database/COptDataReader.h"
#include "Lib/database/IArrayCommandsTarget.h"
#include "Lib/database/tests/DatabaseTestSupport.h"
#include "interfaces/testing/MockDDWorkerDB.h"
#include "interfaces/testing/MockKernelInformation.h"
#include "interfaces/testing/RecordingDebugTracer.h"
#include "platform/automation/Collection.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"

namespace qv::testing {
namespace {

using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

// Covers command optimisation from its settings file to the search for a command. COptDataReader
// parses the file, gives the static object names to the database and the array commands to the
// kernel, here a mock that keeps the list it receives. A COptCommandData entry then resolves its
// names through the kernel, finds a variable among the array's elements, writes that element's
// index to the index variable and checks that the command's transaction carries the variable.
// Problems in the file appear in the reader's error report, those of a search as trace lines.
class ArrayKernel : public MockDDKernel, public IArrayCommandsTarget {
public:
  void SetArrayCommands(std::vector<std::shared_ptr<COptCommandData>> commands) override { held = std::move(commands); }
  const std::vector<std::shared_ptr<COptCommandData>>& ArrayCommands() const override { return held; }
  std::vector<std::shared_ptr<COptCommandData>> held;
};

class OptDataTest : public DatabaseFixture {
protected:
  OptDataTest() {
    information = std::make_shared<NiceMock<MockKernelInformation>>();
    ON_CALL(*information, ServerPath()).WillByDefault(Return(dir.Path().string()));
    // Path and library name together lead the reader to TestDev/OptData.Ini in the temporary
    // folder. Read writes to that same place, so the two names have to be changed together.
    ON_CALL(*information, ServerName()).WillByDefault(Return(std::string("TestDev.so")));
    model->Information = information;
    model->Kernel = arrayKernel;
    ON_CALL(*gui, TraceObject()).WillByDefault(Return(tracer));
  }
  bool Read(const std::string& text) {
    // The file has to be written first, since the reader finds it through the model. The result
    // tells whether the file was read to its end, not whether each line was good: a faulty line
    // can show up in ErrorReport while the result is still true.
    dir.Write("TestDev/OptData.Ini", text);
    return reader.ConfigureOptimization(model);
  }

  TempDir dir;
  std::shared_ptr<NiceMock<MockKernelInformation>> information;
  std::shared_ptr<NiceMock<ArrayKernel>> arrayKernel = std::make_shared<NiceMock<ArrayKernel>>();
  std::shared_ptr<RecordingDebugTracer> tracer = std::make_shared<RecordingDebugTracer>();
  COptDataReader reader;
};

TEST_F(OptDataTest, FileLiesInAFolderNamedLikeTheLibrary) {
  EXPECT_EQ(COptDataReader::OptimizationFile("/opt/dtm", "TxDevDesc.so"), "/opt/dtm/TxDevDesc/OptData.Ini");
  EXPECT_EQ(COptDataReader::OptimizationFile("/opt/v1.2", "TxDevDesc"), "/opt/v1/OptData.Ini");
}

TEST_F(OptDataTest, MissingFileReportsOneLineAndStoresNothing) {
  auto statics = std::make_shared<Collection>();
  db->SetStaticObjects(statics);
  EXPECT_FALSE(reader.ConfigureOptimization(model));
  EXPECT_EQ(reader.ErrorReport().rfind("DtmCoreLib - File not found", 0), 0u) << reader.ErrorReport();
  // The first line break is also the last two characters, so the report is exactly one line long.
  // The database still holds the very collection it had before: a failed read replaces nothing.
  EXPECT_EQ(reader.ErrorReport().find("\r\n"), reader.ErrorReport().size() - 2);
  EXPECT_EQ(db->StaticObjects(), statics);
  EXPECT_TRUE(arrayKernel->held.empty());
}

TEST_F(OptDataTest, SectionsAndStaticObjects) {
  ASSERT_TRUE(Read("before_any_section\n"
                   "; a comment\n"
                   "[staticobjects]\n"
                   "  menu_a , menu_b,cmd_c  \n"
                   "\n"
                   "[Unknown]\n"
                   "ignored_name\n"
                   "[STATICOBJECTS]\n"
                   "[]\n"
                   "late_one\n"
                   "MENU_A\n"));
  const auto& statics = reader.StaticObjectNames();
  ASSERT_EQ(statics->Count(), 4);
  EXPECT_EQ(statics->Item(Variant(std::int32_t{1})).AsString(), "menu_a");
  EXPECT_EQ(statics->Item(Variant(std::int32_t{3})).AsString(), "cmd_c");
  EXPECT_EQ(statics->Item(Variant(std::int32_t{4})).AsString(), "late_one");
  EXPECT_EQ(reader.ErrorReport().rfind("Line 11:", 0), 0u) << reader.ErrorReport();
  EXPECT_EQ(db->StaticObjects(), statics);
  EXPECT_TRUE(db->IsStaticObject(Def("Menu_B", DDItemKind::Menu)));
  EXPECT_EQ(reader.CurrentSection(), COptDataReader::Finished);
}

TEST_F(OptDataTest, ArrayCommandLines) {
  ASSERT_TRUE(Read("[ARRAYCOMMANDS]\n"
                   "read_dv # 1 : dv_array , dv_index\n"    // 2
                   "read_x#abc:arr,idx\n"                   // 3: transaction 0
                   "read_y#-1:arr,idx\n"                    // 4: attribute missing
                   " # 2 : arr , idx\n"                     // 5: attribute missing
                   "read_z 2 : arr , idx\n"                 // 6: wrong format
                   "read_w#2.5:arr,idx\n"                   // 7: rounds to 2
                   "read_v:1#arr,idx\n"));                  // 8: ':' before '#': attribute missing
  const auto& commands = arrayKernel->held;
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0]->Command()->Name(), "read_dv");
  EXPECT_EQ(commands[0]->Command()->Kind(), DDItemKind::Command);
  EXPECT_EQ(commands[0]->TransactionNumber(), 1);
  EXPECT_EQ(commands[0]->Array()->Name(), "dv_array");
  EXPECT_EQ(commands[0]->Array()->Kind(), DDItemKind::Array);
  EXPECT_EQ(commands[0]->IndexVariable()->Name(), "dv_index");
  EXPECT_EQ(commands[0]->CurrentStatus(), COptCommandData::Initialised);
  // A transaction that is no number gives 0 and the line is kept, while the -1 of read_y is
  // reported as a missing attribute.
  EXPECT_EQ(commands[1]->TransactionNumber(), 0);
  EXPECT_EQ(commands[2]->TransactionNumber(), 2);
  EXPECT_EQ(reader.ErrorReport(),
            "Line 4: attribute missing\r\n"
            "Line 5: attribute missing\r\n"
            "Line 6: wrong format\r\n"
            "Line 8: attribute missing\r\n");
}

TEST_F(OptDataTest, LineThatCannotBeSplitEndsTheReading) {
  // The comma stands before the colon, so the part with array and index cannot be cut out. This
  // ends the reading instead of adding one message for the line, and the name m collected before
  // it does not reach the database.
  EXPECT_FALSE(Read("[STATICOBJECTS]\nm\n[ARRAYCOMMANDS]\nread#1,idx:arr\n"));
  EXPECT_EQ(reader.ErrorReport().rfind("DtmCoreLib - ", 0), 0u);
  EXPECT_EQ(db->StaticObjects()->Count(), 0);
  EXPECT_TRUE(arrayKernel->held.empty());
}

TEST_F(OptDataTest, ForeignDatabaseAndKernelAreReported) {
  model->Kernel = kernel;  // a kernel without the optimisation table
  model->WorkerDB = std::make_shared<NiceMock<MockDDWorkerDB>>();
  // The result is true because the file itself could be read. That neither receiver can take the
  // data is seen only in the report, the database's message first.
  EXPECT_TRUE(Read("[STATICOBJECTS]\nm\n"));
  EXPECT_EQ(reader.ErrorReport(), std::string(COptDataReader::kWrongDatabase) + "\r\n" +
                                      COptDataReader::kWrongKernel + "\r\n");
  model->WorkerDB = db;
}

// ---------------------------------------------------------------------------------------------

class OptCommandDataTest : public OptDataTest {
protected:
  OptCommandDataTest() {
    AddVariable("dv_index", {Variant(std::int16_t{0}), true});
    auto elements = std::make_shared<DDArrayElementList>();
    int index = 0;
    // The indexes become 0, 1 and 2, and the last name repeats the first in capitals. A search for
    // DV_A that ignores case thus has two candidates, and the tests expect the first one, index 0.
    for (const char* name : {"dv_a", "dv_b", "DV_A"}) {
      auto element = std::make_shared<DDArrayElement>();
      element->SetIndex(index++);
      element->SetDefinition(Def(name));
      elements->Add(element);
    }
    array = std::make_shared<DDArray>();
    array->SetElements(elements);

    command = std::make_shared<DDCommand>();
    command->SetDefinition(Def("read_dv", DDItemKind::Command));
    command->SetOperation(DDOperation::Read);
    auto transaction = std::make_shared<DDTransaction>();
    transaction->SetNumber(1);
    auto reply = std::make_shared<DDDataItemList>();
    auto item = std::make_shared<DDDataItem>();
    item->SetKind(DDDataItemKind::Variable);
    // The reply holds dv_a alone. dv_b is an element of the array but not part of the reply, which
    // lets a test get past the element search and fail at this later check.
    item->SetDefinition(Def("dv_a"));
    reply->Add(item);
    transaction->SetReply(reply);
    command->Transactions()->Add(transaction);

    ON_CALL(*arrayKernel, GetArray(_)).WillByDefault(Return(array));
    ON_CALL(*arrayKernel, GetCommand(_)).WillByDefault(Return(command));
    ON_CALL(*arrayKernel, GetVariable(_)).WillByDefault(Return(Var("dv_index")));
    // Only names are stored here. The kernel is asked when a search first needs the objects, so a
    // test can still change the kernel's answers after this constructor has run.
    entry->Initialize("read_dv", 1, "dv_array", "dv_index");
  }
  std::vector<std::string> TraceLines() const { return tracer->Lines; }

  DDArrayPtr array;
  DDCommandPtr command;
  std::shared_ptr<COptCommandData> entry = std::make_shared<COptCommandData>();
};

TEST_F(OptCommandDataTest, ElementOfTheArrayFindsTheCommandAndSetsTheIndex) {
  const auto found = entry->FindReadCommand(model, Def("DV_A"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Command(), command);
  EXPECT_EQ(found->Transaction(), 1);
  EXPECT_EQ(Var("dv_index")->Value().ToLong(), 0);
  EXPECT_EQ(entry->CurrentStatus(), COptCommandData::Resolved);
  EXPECT_TRUE(TraceLines().empty());
  EXPECT_EQ(entry->FindWriteCommand(model, Def("dv_a")), nullptr);  // a read command only
}

TEST_F(OptCommandDataTest, NonElementIsNullWithoutTrace) {
  // A variable outside the array is simply not covered by this entry, so the search ends without a
  // trace line. The failures that are traced come from an unusable entry or follow a matching
  // element.
  EXPECT_EQ(entry->FindReadCommand(model, Def("pv")), nullptr);
  EXPECT_TRUE(TraceLines().empty());
}

TEST_F(OptCommandDataTest, ElementNotInTheReplyIsTraced) {
  EXPECT_EQ(entry->FindReadCommand(model, Def("dv_b")), nullptr);
  // The index is written before the reply is checked and is not put back when the check fails.
  // After a null result the index variable may therefore hold a new value, here 1 for dv_b.
  EXPECT_EQ(Var("dv_index")->Value().ToLong(), 1);  // left as written
  ASSERT_EQ(TraceLines().size(), 1u);
  EXPECT_EQ(TraceLines()[0],
            "TraceText|-1|Command Optimization: Transaction found, but searched variable not part of the operation");
}

TEST_F(OptCommandDataTest, MissingTransactionIsTraced) {
  // The entry refers to transaction 1, which the command no longer has. Since dv_a is an element
  // of the array, this counts as an error in the settings and is traced.
  command->Transactions()->Clear();
  EXPECT_EQ(entry->FindReadCommand(model, Def("dv_a")), nullptr);
  ASSERT_EQ(TraceLines().size(), 1u);
  EXPECT_EQ(TraceLines()[0], "TraceText|-1|Command Optimization: Referenced Transaction not found");
}

TEST_F(OptCommandDataTest, WrongIdentifierIsTracedOnceAndNeverAnswers) {
  ON_CALL(*arrayKernel, GetCommand(_)).WillByDefault(Return(nullptr));
  EXPECT_EQ(entry->FindReadCommand(model, Def("dv_a")), nullptr);
  EXPECT_EQ(entry->CurrentStatus(), COptCommandData::Unusable);
  // The kernel could answer now, but an entry that failed to resolve stays unusable and does not
  // try again. That keeps the result null and the trace at a single line, however often the entry
  // is searched.
  ON_CALL(*arrayKernel, GetCommand(_)).WillByDefault(Return(command));
  EXPECT_EQ(entry->FindReadCommand(model, Def("dv_a")), nullptr);
  ASSERT_EQ(TraceLines().size(), 1u);
  EXPECT_EQ(TraceLines()[0],
            "TraceText|-1|Command Optimization: Wrong Identifiers: Identifiers not found or referencing the wrong type");
}

TEST_F(OptCommandDataTest, InitializeOnlyOnce) {
  // The fixture's constructor has already initialised this entry. The second call is ignored
  // without an error, so the first set of names stays in force.
  entry->Initialize("other", 2, "a", "b");
  EXPECT_EQ(entry->Command()->Name(), "read_dv");
}

}  // namespace
}  // namespace qv::testing
