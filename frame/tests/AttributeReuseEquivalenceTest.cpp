// Keeping command attributes whose read values are unchanged changes no result: the same road run
// with the reuse off and on (and with conditional-object detection off and on) sends the same
// requests, shows the same messages and leaves every variable and command with the same
// attributes, byte for byte. The road changes every index and condition variable on the way: a
// download of a new PV mapping and sensor types, both sensors read through their shared index, and
// the three burst messages. Attributes kept whatever changes must make the comparison fail.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/IHartTransport.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/session/DtmInstance.h"
#include "frame/host/session/FdtFrame.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDResponseCode.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/registry/RegistryHive.h"

namespace qv {
namespace {

constexpr const char* kDtmKey = "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\HART\\DTMs\\ZUVL__000";
constexpr int kTimeoutMs = 600000;

// Passes every transaction on to the simulated transmitter and writes it down.
class RecordingTransport : public IHartTransport {
public:
  RecordingTransport(std::shared_ptr<IHartTransport> inner, std::ostream& log) : inner_(std::move(inner)), log_(log) {}
  void Open(OpenHandler done) override { inner_->Open(std::move(done)); }
  void Transact(const HartAddress& address, std::uint8_t command, std::vector<std::uint8_t> data,
                ReplyHandler done) override {
    log_ << "request " << int(command) << ":";
    for (const auto byte : data) log_ << ' ' << std::hex << std::setw(2) << std::setfill('0') << int(byte) << std::dec;
    log_ << '\n';
    inner_->Transact(address, command, std::move(data), std::move(done));
  }
  void Close() override { inner_->Close(); }
  void Resume(OpenHandler done) override { inner_->Resume(std::move(done)); }
  bool IsOpen() const override { return inner_->IsOpen(); }
  std::string Description() const override { return inner_->Description(); }
  int NextRequestTimeoutMs() const override { return inner_->NextRequestTimeoutMs(); }
  int RequestAfterNoAnswerTimeoutMs() const override { return inner_->RequestAfterNoAnswerTimeoutMs(); }

private:
  std::shared_ptr<IHartTransport> inner_;
  std::ostream& log_;
};

std::string NameOf(const DDItem& item) { return item.Definition() ? item.Definition()->Name() : std::string(); }

std::string ValueText(const Variant& value) {
  return value.TypeName() + ":" + TryValue([&] { return value.ToString(); }).value_or("?");
}

void DumpType(std::ostream& out, const DDTypeInfo& type) {
  out << " type=" << type.TypeCode() << '/' << type.Size() << " scale=" << ValueText(type.ScalingFactor())
      << " formats=" << type.DisplayFormat() << '|' << type.EditFormat() << '|' << type.TimeFormat() << '|'
      << type.TimeScale() << " flag=" << type.TypeFlag();
  for (std::int32_t range = 0; range <= type.LastRangeIndex(); ++range) {
    out << " range" << range << '=' << ValueText(type.MinValue(range)) << ".." << ValueText(type.MaxValue(range));
  }
  for (const auto& entry : *type.EnumValues()) {
    out << " enum " << entry->Value() << '=' << entry->Description() << '|' << entry->Help();
  }
  for (const auto& bit : *type.BitEnumValues()) {
    out << " bit " << bit->Mask() << '=' << bit->Description() << '|' << bit->Help();
  }
  if (type.IndexArray()) out << " array=" << NameOf(*type.IndexArray());
}

void DumpVariable(std::ostream& out, const DDVariable& variable) {
  out << "VARIABLE " << NameOf(variable) << " label=" << variable.Label() << " help=" << variable.Help()
      << " handling=" << variable.Handling(0) << variable.Handling(1) << " value=" << ValueText(variable.Value())
      << " default=" << ValueText(variable.DefaultValue()) << " avail=" << variable.Available()
      << " valid=" << variable.Validity() << " tbw=" << variable.ToBeWritten() << " checked=" << variable.IsChecked()
      << " error=" << variable.ErrorCode() << '|' << variable.ErrorText() << " unit=" << variable.UnitText() << '|'
      << variable.ConstantUnit() << '|' << (variable.UnitVariable() ? variable.UnitVariable()->Name() : "");
  DumpType(out, *variable.TypeInfo());
  out << '\n';
}

void DumpItems(std::ostream& out, const char* side, const DDDataItemList& items) {
  out << "  " << side << ':';
  for (const auto& item : items) {
    out << " [" << item->Kind() << ' ' << ValueText(item->Value()) << ' '
        << (item->Definition() ? item->Definition()->Name() : "-") << " mask=" << item->Mask()
        << " info=" << item->IsInfo() << " index=" << item->IsIndex();
    if (item->Variable()) out << " holds=" << ValueText(item->Variable()->Value());
    out << ']';
  }
  out << '\n';
}

void DumpResponseCodes(std::ostream& out, const DDResponseCodeList& codes) {
  out << "  codes:";
  for (const auto& code : codes) out << ' ' << code->Value() << '/' << code->Type() << '=' << code->Description();
  out << '\n';
}

void DumpCommand(std::ostream& out, const DDCommand& command) {
  out << "COMMAND " << NameOf(command) << ' ' << command.Number() << '/' << command.Operation()
      << " label=" << command.Label() << '\n';
  for (const auto& transaction : *command.Transactions()) {
    out << " transaction " << transaction->Number() << '\n';
    DumpItems(out, "request", *transaction->Request());
    DumpItems(out, "reply", *transaction->Reply());
    DumpResponseCodes(out, *transaction->ResponseCodes());
  }
  DumpResponseCodes(out, *command.ResponseCodes());
}

bool DeviceItem(const DDDefinition& definition) { return definition.Name().rfind("__KVX__", 0) != 0; }

// The item evaluated through the kernel and written out, or its failure.
template <class Evaluate, class Dump>
void DumpItem(std::ostream& out, const DDDefinition& definition, const char* word, Evaluate evaluate, Dump dump) {
  const auto item = TryValue(evaluate);
  if (item && *item) {
    dump(out, **item);
  } else {
    out << word << ' ' << definition.Name() << " failed\n";
  }
}

// Every variable and command of a component model, evaluated through its kernel; counts the
// device's own.
void DumpModel(std::ostream& out, const IDDComponentsPtr& model, int& variables, int& commands) {
  const auto kernel = model->DDKernel();
  variables = commands = 0;
  for (const auto& entry : model->DDWorkerDB()->NewEnum()) {
    const auto definition = entry->ObjectDefinition();
    if (definition->Kind() == DDItemKind::Variable) {
      variables += DeviceItem(*definition);
      DumpItem(
          out, *definition, "VARIABLE", [&] { return kernel->GetVariable(definition); }, DumpVariable);
    } else if (definition->Kind() == DDItemKind::Command) {
      commands += DeviceItem(*definition);
      DumpItem(
          out, *definition, "COMMAND", [&] { return kernel->GetCommand(definition); }, DumpCommand);
    }
  }
}

struct RoadResult {
  std::string transcript;
  int variables = 0;
  int commands = 0;
};

// The road: upload, download of new settings, index reads, upload again, then the dump of both
// models.
class Road {
public:
  // Unit edits made in both models after the road, before the dump.
  using UnitEdits = std::vector<std::pair<const char*, Variant>>;

  Road(int detectConditionalObjects, int reuse, UnitEdits unitEdits = {}) : unitEdits_(std::move(unitEdits)) {
    const auto hive = RegistryHive::Default();
    hive->SetDword(kDtmKey, "DetectConditionalObjects", static_cast<std::uint32_t>(detectConditionalObjects));
    hive->SetDword(kDtmKey, "ReuseUnchangedAttributes", static_cast<std::uint32_t>(reuse));
  }

  RoadResult Run() {
    dtm_.StartNew();
    auto transport = std::make_shared<RecordingTransport>(std::make_shared<SimulatedTransport>(device_), log_);
    dtm_.AssignCommunication(HartCommunicationDtm::Create(transport));
    Step("upload", [&] { return dtm_.Upload(kTimeoutMs); });

    const auto provider = dtm_.As<IFdtModelProvider>();
    const auto offline = provider->OfflineComponentsObject();
    const auto online = provider->OnlineComponentsObject();
    Edit(offline, "primary_variable_code", Variant(static_cast<std::int16_t>(3)));
    Edit(offline, "sensor_1_type", Variant(static_cast<std::int16_t>(2)));  // PT100, a=3916
    Edit(offline, "sensor_2_type", Variant(static_cast<std::int16_t>(3)));  // PT200, a=385
    Step("download", [&] { return dtm_.Download(kTimeoutMs); });

    for (const std::int16_t sensor : {0, 1, 0}) ReadWithIndex(online, "sensor_number_variable_code", sensor, 140);
    for (const std::int16_t message : {0, 1, 2}) ReadWithIndex(online, "burst_message_number", message, 105);
    Step("upload", [&] { return dtm_.Upload(kTimeoutMs); });
    for (const auto& [name, value] : unitEdits_) {
      for (const auto& model : {online, offline}) Edit(model, name, value);
    }

    RoadResult result;
    int variables = 0, commands = 0;
    DumpModel(log_, online, result.variables, result.commands);
    DumpModel(log_, offline, variables, commands);
    for (const auto& message : messages_) log_ << "message " << message << '\n';
    result.transcript = log_.str();
    return result;
  }

  // The online model, after Run.
  IDDComponentsPtr Online() { return dtm_.As<IFdtModelProvider>()->OnlineComponentsObject(); }

private:
  void Step(const char* name, const std::function<bool()>& step) {
    const bool done = step();
    log_ << name << ' ' << done << '\n';
  }

  void Edit(const IDDComponentsPtr& model, const char* name, const Variant& value) {
    log_ << "edit " << name << '=' << ValueText(value) << '\n';
    model->DDWorkerDB()->WriteValue(DDDefinition::Create(name, DDItemKind::Variable), value);
  }

  // The index set in the online model, then the read command of that number that takes it.
  void ReadWithIndex(const IDDComponentsPtr& model, const char* index, std::int16_t value, std::int32_t number) {
    Edit(model, index, Variant(value));
    const auto kernel = model->DDKernel();
    const auto commands = kernel->Commands();
    for (const auto& definition : commands->Items()) {
      const auto command = TryValue([&] { return kernel->GetCommand(definition); }).value_or(nullptr);
      if (!command || command->Number() != number || command->Operation() != DDOperation::Read) continue;
      const bool done = TryStep([&] { kernel->ExecuteCommand(command, 0); });
      log_ << "command " << number << " index " << value << ' ' << done << '\n';
      return;
    }
    log_ << "command " << number << " missing\n";
  }

  UnitEdits unitEdits_;
  std::ostringstream log_;
  std::vector<std::string> messages_;
  std::shared_ptr<ManualEventLoop> loop_ = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop_{loop_};
  std::shared_ptr<SimulatedQ480> device_ = std::make_shared<SimulatedQ480>();
  std::shared_ptr<FdtFrame> frame_ = std::make_shared<FdtFrame>(
      "", "",
      FdtFrame::Handlers{[this](const std::string& message) { messages_.push_back(message); }, nullptr, nullptr,
                         [this](const std::string& dialog) {
                           messages_.push_back("dialog " + dialog);
                           return std::string();
                         }});
  DtmInstance dtm_{DtmInstance::Settings{}, frame_};
};

class AttributeReuse : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    RegistryHive::SetDefault(RegistryHive::InMemory());
    RegisterModuleFile(QV_DTMCORELIB_PATH);
    RegisterModuleFile(QV_TXDEVDESC_PATH);
  }
  static RoadResult Run(int detectConditionalObjects, int reuse, Road::UnitEdits unitEdits = {}) {
    return Road(detectConditionalObjects, reuse, std::move(unitEdits)).Run();
  }
};

TEST_F(AttributeReuse, KeptAttributesGiveTheSameRoadAsComputedOnes) {
  for (const int detectConditionalObjects : {0, 1}) {
    SCOPED_TRACE("DetectConditionalObjects " + std::to_string(detectConditionalObjects));
    const auto computed = Run(detectConditionalObjects, 0);
    const auto kept = Run(detectConditionalObjects, 1);
    EXPECT_EQ(computed.variables, 435);
    EXPECT_EQ(computed.commands, 100);
    EXPECT_NE(computed.transcript.find("command 140 index 1 1"), std::string::npos) << computed.transcript;
    EXPECT_NE(computed.transcript.find("command 105 index 2 1"), std::string::npos) << computed.transcript;
    EXPECT_EQ(computed.transcript, kept.transcript);
  }
}

// Attributes never computed again after a change of what they read: the road notices.
TEST_F(AttributeReuse, AttributesKeptWhateverChangesAreNoticed) {
  EXPECT_NE(Run(0, 0).transcript, Run(0, 2).transcript);
}

// Units changed after the variables' attributes were kept: the unit relations change the kept
// variables in the database in place (unit texts, converted values), which must not pass for the
// state the kept attributes were computed from, nor change what was kept.
TEST_F(AttributeReuse, KeptAttributesFollowUnitsChangedInPlace) {
  const Road::UnitEdits unitEdits{{"sensor1_digital_units", Variant(static_cast<std::int16_t>(33))},   // degF
                                  {"min_max_units_1", Variant(static_cast<std::int16_t>(35))},         // K
                                  {"sensor1_digital_units", Variant(static_cast<std::int16_t>(32))}};  // degC
  const auto computed = Run(0, 0, unitEdits);
  const auto kept = Run(0, 1, unitEdits);
  EXPECT_NE(computed.transcript.find("edit min_max_units_1="), std::string::npos);
  EXPECT_NE(computed.transcript, Run(0, 0).transcript);  // the edits reach the dump
  EXPECT_EQ(computed.transcript, kept.transcript);
}

// Copies of a variable share its type information until one side changes it. Copies taken from
// the model (evaluated through the kernel, read from the database) and then changed leave the
// model as it was; the model's own variables changed afterwards leave the copies taken before as
// they were.
TEST_F(AttributeReuse, ChangedCopiesOfVariablesLeaveTheOtherSideAsItWas) {
  Road road(0, 1);
  road.Run();
  const auto model = road.Online();
  const auto kernel = model->DDKernel();
  const auto db = model->DDWorkerDB();
  const auto change = [](DDVariable& variable) {
    variable.MutableTypeInfo()->SetDisplayFormat("changed");
    variable.MutableTypeInfo()->SetMaxValue(variable.TypeInfo()->LastRangeIndex() + 1, Variant(-1.0));
  };
  const auto dump = [&] {
    std::ostringstream out;
    int variables = 0, commands = 0;
    DumpModel(out, model, variables, commands);
    return out.str();
  };

  const std::string before = dump();
  std::vector<std::pair<DDVariablePtr, std::string>> taken;  // a copy and its dump when taken
  for (const auto& entry : db->NewEnum()) {
    const auto definition = entry->ObjectDefinition();
    if (definition->Kind() != DDItemKind::Variable) continue;
    const auto evaluated = TryValue([&] { return kernel->GetVariable(definition); }).value_or(nullptr);
    const auto read = db->ReadObject(definition)->MakeVariable();
    ASSERT_TRUE(read);
    if (evaluated) change(*evaluated);
    std::ostringstream copy;
    DumpVariable(copy, *read);
    taken.emplace_back(read, copy.str());
  }
  EXPECT_EQ(dump(), before);
  EXPECT_EQ(before.find("formats=changed"), std::string::npos);
  EXPECT_GT(taken.size(), 400u);

  for (const auto& entry : db->NewEnum()) {
    if (const auto own = entry->MakeVariable()) change(*own);
  }
  for (const auto& [copy, text] : taken) {
    std::ostringstream now;
    DumpVariable(now, *copy);
    EXPECT_EQ(now.str(), text);
  }
}

}  // namespace
}  // namespace qv
