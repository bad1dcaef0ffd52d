#include "Lib/stdmodel/StandardVariables.h"

#include <algorithm>
#include <optional>

#include "Lib/common/API32Helpers.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Variant.h"
#include "platform/fdt/FdtTypes.h"
#include "platform/fieldtypes/DDClassFlags.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::StandardVariables {

namespace {

// A text: a string-table entry (id > 0) or a fixed English text.
struct Text {
  int id = 0;
  const char* fixed = "";
  std::string Get() const { return id > 0 ? GetResourceString(id) : std::string(fixed); }
};

struct EnumEntry {
  std::int32_t value;
  Text description;
  const char* help = "";
};

struct Enumeration {
  std::int32_t highest;
  std::vector<EnumEntry> entries;
};

const std::vector<Enumeration>& Enumerations() {
  static const std::vector<Enumeration> kEnumerations = {
      {0, {}},
      {60, {{0, {1650}}, {5, {1651}}, {10, {1652}}, {20, {1653}}, {30, {1654}}, {60, {1655}}}},
      {3600, {{0, {1662}}, {120, {1663}}, {300, {1664}}, {600, {1665}}, {1200, {1666}}, {1800, {1667}}, {3600, {1668}}}},
      {2, {{0, {1808}}, {1, {1809}}, {2, {1810}}}},
      {100, {{0, {3000}}, {1, {3001}}, {2, {3002}}, {3, {3003}}, {20, {3004}}, {21, {3005}}, {10, {3006}}, {11, {3007}}, {100, {3010}}}},
      {252, {{252, {0, "unknown"}}, {0, {0, "Hallmoor IDL"}}, {1, {0, "FDT 1.2"}}}},
      {1, {{0, {1682}}, {1, {1683}}}},
      {3, {{0, {0, "Observer"}}, {1, {0, "Operator"}}, {2, {0, "Maintenance"}}, {3, {0, "Planning Engineer"}}}},
      {1, {{0, {0, "No"}}, {1, {0, "Yes"}}}},
      {7,
       {{1, {0, FdtProtocol::Hart.data()}, "HART"},
        {2, {0, FdtProtocol::Profibus.data()}, "PROFIBUS"},
        {3, {0, FdtProtocol::Ipc.data()}, "IPC"},
        {4, {0, FdtProtocol::Pcp.data()}, "PCP"},
        {5, {0, FdtProtocol::P2p.data()}, "P2P"},
        {6, {0, FdtProtocol::Asi.data()}, "ASI"},
        {7, {0, FdtProtocol::Cdi.data()}, "CDI"}}},
      {11,
       {{0, {0, "Up"}}, {1, {0, "New Created"}}, {2, {0, "New Enabled"}}, {3, {0, "Existing Created"}}, {4, {0, "Running"}},
        {5, {0, "Configured"}}, {6, {0, "Going Offline"}}, {7, {0, "Online"}}, {8, {0, "Going Online"}},
        {9, {0, "Destroyed"}}, {10, {0, "CommunicationSet"}}, {11, {0, "Zombie"}}}},
      {2, {{0, {0, "Unlocked"}}, {1, {0, "Locked"}}, {2, {0, "Locked (Modal)"}}}},
      {1, {{0, {0, "In Progress"}}, {1, {0, "Completed"}}}},
      {1, {{0, {0, "Disabled"}}, {1, {0, "Enabled"}}}},
      {4, {{0, {0, "Default"}}, {1, {0, "ValidModified"}}, {2, {0, "InvalidModified"}}, {3, {0, "AllDataLoaded"}}, {4, {0, "Zombie"}}}},
      {1, {{0, {0, "Transient"}}, {1, {0, "Persistent"}}}},
      {1, {{0, {0, "Read/Write"}}, {1, {0, "Read Only"}}}},
  };
  return kEnumerations;
}

enum class Special { None, RefreshOnConnect, SilMode };

struct Definition {
  const char* name;
  Text label;
  Text help;
  std::int32_t type;  // -1: not set
  std::int32_t size;  // 0: not set
  int enumeration;    // 0: none
  std::optional<Variant> initial;
  bool available;
  Special special = Special::None;
};

Variant I2(std::int16_t v) { return Variant(v); }
Variant I4(std::int32_t v) { return Variant(v); }

const std::vector<Definition>& Definitions() {
  using S = Special;
  constexpr std::int32_t kDouble = 1, kInt = 2, kUnsigned = 3, kEnum = 4, kAscii = 7;
  static const std::vector<Definition> kDefinitions = {
      {LibraryItem::DynAvailTime, {1601}, {1602}, kEnum, 4, 1, I2(10), false},
      {LibraryItem::StaticAvailTime, {1660}, {1661}, kEnum, 4, 2, I2(0), false},
      {LibraryItem::ProgressValue, {1800}, {}, kDouble, 0, 0, Variant(-1.0), false},
      {LibraryItem::ProgressTitle, {1801}, {}, kAscii, 512, 0, std::nullopt, false},
      {LibraryItem::ProgressSubTitle, {1802}, {}, -1, 0, 0, std::nullopt, false},
      {LibraryItem::LastCommunicationError, {1811}, {}, kAscii, 512, 0, std::nullopt, false},
      {LibraryItem::OnlineMode, {1807}, {}, kEnum, 0, 3, I2(0), true},
      {LibraryItem::DTMOnlineState, {1807}, {}, kEnum, 0, 4, I2(0), true},
      {LibraryItem::InterfaceVersion, {0, "Interface Version"}, {}, kEnum, 0, 5, I4(252), true},
      {LibraryItem::RefreshOnConnect, {1680}, {1681}, kEnum, 0, 6, I2(1), true, S::RefreshOnConnect},
      {LibraryItem::FDTUserLevel, {0, "User Level"}, {}, kEnum, 0, 7, I2(0), true},
      {LibraryItem::FDTUserName, {0, "User Name"}, {}, kAscii, 50, 0, Variant(""), true},
      {LibraryItem::FDTAdministrator, {0, "Administrator"}, {}, kEnum, 0, 8, I2(0), true},
      {LibraryItem::FDTLoginLocation, {0, "Login Location"}, {}, kAscii, 100, 0, Variant(""), true},
      {LibraryItem::FDTOEMService, {0, "OEM Service"}, {}, kEnum, 0, 8, I2(0), true},
      {LibraryItem::FDTProjectName, {0, "Project Name"}, {}, kAscii, 100, 0, Variant(""), true},
      {LibraryItem::FDTSessionDescription, {0, "Session Description"}, {}, kAscii, 200, 0, Variant(""), true},
      {LibraryItem::BusCategory,
       {0, "Bus Type"},
       {0, "HART - 1, PROFIBUS(ALL) - 2, IPC - 3, PCP - 4, P2P - 5, ASI - 6, CDI - 7"},
       kEnum,
       0,
       9,
       I2(1),
       true},
      {LibraryItem::FDTDTMState, {0, "FDT DTM State"}, {}, kEnum, 0, 10, I4(0), false},
      {LibraryItem::DataSetLockState, {0, "DataSet Lock/Unlock"}, {}, kEnum, 0, 11, I2(0), false},
      {LibraryItem::OnlineActionState, {0, "Online Action State (Upload/Download)"}, {}, kEnum, 0, 12, I2(1), false},
      {LibraryItem::PrivateDialogEnabled, {0, "PrivateDialogEnabled"}, {}, kEnum, 0, 13, I2(1), false},
      {LibraryItem::ActiveModalFunctionId, {0, "Active Modal FunctionID"}, {}, kInt, 4, 0, I2(0), false},
      {LibraryItem::RetryNo,
       {0, "Retry No."},
       {0, "The number of retry read variables, when the device is busy"},
       kUnsigned,
       1,
       0,
       I2(5),
       false},
      {LibraryItem::DataSetState, {0, "DataSet State"}, {}, kEnum, 0, 14, I4(0), false},
      {LibraryItem::StorageState, {0, "Storage State"}, {}, kEnum, 0, 15, I2(0), false},
      {LibraryItem::LastCommunicationStatus, {0, "Last Communication Status"}, {}, kInt, 1, 0, I2(0), false},
      {LibraryItem::HostLocale, {0, "Regional and Language options"}, {}, kInt, 4, 0, I2(0), false},
      {LibraryItem::DisabledFunctionIds, {0, "Active function IDs"}, {}, kAscii, 512, 0, Variant(""), true},
      {LibraryItem::ReconnectRetryNo, {0, "Reconnect Retry No"}, {}, kInt, 2, 0, I2(2), false},
      {LibraryItem::SilMode, {0, "ReadOnly mode"}, {}, kEnum, 0, 16, I2(0), false, S::SilMode},
      {LibraryItem::SilModeHandling, {0, "SilMode Variable Available"}, {}, kEnum, 0, 16, I2(0), false},
      {LibraryItem::LastTransactionDuration, {0, "Stat Last Transaction Duration"}, {}, kDouble, 0, 0, I2(0), false},
      {LibraryItem::AverageTransactionDuration,
       {0, "Stat Average Transactions Duration"},
       {},
       kDouble,
       0,
       0,
       I2(0),
       false},
  };
  return kDefinitions;
}

const Definition* Find(const std::string& name) {
  for (const auto& definition : Definitions())
    if (name == definition.name) return &definition;
  return nullptr;
}

Variant ReadOther(const IDDKernelPtr& kernel, const char* name) {
  DDVariablePtr other = kernel->ReadVariable(DDDefinition::Create(name, DDItemKind::Variable));
  return other ? other->Value() : Variant();
}

void SetEnumeration(DDTypeInfo& type, const Enumeration& enumeration) {
  type.SetMaxEnumValue(enumeration.highest);
  auto list = std::make_shared<DDEnumValueList>();
  for (const auto& entry : enumeration.entries) {
    auto value = std::make_shared<DDEnumValue>();
    value->SetValue(entry.value);
    value->SetDescription(entry.description.Get());
    value->SetHelp(entry.help);
    list->Add(entry.value, value);
  }
  type.SetEnumValues(list);
}

}  // namespace

const std::vector<std::string>& Names() {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names;
    for (const auto& definition : Definitions()) names.emplace_back(definition.name);
    return names;
  }();
  return kNames;
}

bool IsStandardVariable(const std::string& name) { return Find(name) != nullptr; }

Variant InitialValue(const std::string& name) {
  const Definition* definition = Find(name);
  return definition && definition->initial ? *definition->initial : Variant();
}

DDVariablePtr Compute(const IDDKernelPtr& Kernel, const std::string& Name, const DDVariablePtr& Variable) {
  const Definition* definition = Find(Name);
  if (!definition || !Variable) return Variable;
  Variable->ClassFlags()->SetItem(DDClassFlag::Local, true);
  Variable->SetLabel(definition->label.Get());
  if (definition->help.id > 0 || *definition->help.fixed) Variable->SetHelp(definition->help.Get());
  auto& type = *Variable->MutableTypeInfo();
  if (definition->type >= 0) type.SetTypeCode(definition->type);
  if (definition->size > 0) type.SetSize(definition->size);
  if (definition->enumeration > 0) SetEnumeration(type, Enumerations()[definition->enumeration]);
  if (Name == LibraryItem::RetryNo) {
    type.SetLastRangeIndex(0);
    type.SetMinValue(0, Variant(std::int16_t{5}));
    type.SetMaxValue(0, Variant(std::int16_t{100}));
  }
  if (definition->special == Special::SilMode) {
    const bool readOnly = CLng(ReadOther(Kernel, LibraryItem::SilModeHandling)) == 1;
    Variable->SetHandling(DDHandling::Read, true);
    Variable->SetHandling(DDHandling::Write, !readOnly);
  }
  if (definition->available) Variable->SetAvailable(true);
  if (definition->special == Special::RefreshOnConnect) {
    const Variant version = ReadOther(Kernel, LibraryItem::InterfaceVersion);
    Variable->SetValidity(ValueEquals(version, Variant(1)));
  }
  if (definition->initial && Variable->Value().IsEmpty()) Variable->SetValue(*definition->initial);
  return Variable;
}

}  // namespace qv::StandardVariables
