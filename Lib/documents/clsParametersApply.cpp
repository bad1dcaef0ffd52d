// clsParameters: applying a parameter document to the data set. The whole document is read and
// checked before anything is written, so a document with an unknown variable or a value that does
// not fit changes nothing; the frame is told which variable is at fault.

#include <algorithm>
#include <optional>
#include <set>

#include "Lib/common/API32Helpers.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/common/enumDDResourceIDs.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/database/IDDWorkerDBInternal.h"
#include "Lib/documents/DdTimeFormat.h"
#include "Lib/documents/clsParameters.h"
#include "Lib/documents/clsXml.h"
#include "Lib/documents/clsXmlConverter.h"
#include "Lib/stdmodel/DataSetState.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/ObjectErrorKind.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Like.h"
#include "platform/automation/OleDate.h"
#include "platform/bytebuffer/ByteBuffer.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtContainer.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

// One checked but still unwritten edit. ReadChange fills it, and ApplyChanges needs nothing else
// from the document to write the value or to put the previous one back.
struct clsParameters::Change {
  DDDefinitionPtr definition;
  DDObjectPtr entry;       // the database entry (context of the edit actions)
  DDVariablePtr variable;  // with its attributes computed
  Variant value;
  Variant previous;
};

namespace {

constexpr const char* kSource = "clsParameters";

DDDefinitionPtr VariableDefinition(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Variable); }

// Raises without telling the frame, for faults that concern the document as a whole. Refuse is the
// counterpart that reports first. SetParameters turns both into a false result.
[[noreturn]] void Fail(const std::string& why) { throw ComError(E_FAIL, kSource, why); }

// Whether a value of the document's data type may go into a variable of the type code.
bool DataTypeFits(const std::string& dataType, std::int32_t typeCode) {
  // With an unknown type code there is nothing to compare with, so the data type is let through
  // and the later checks decide.
  if (typeCode == DDTypeCode::Unknown) return true;
  auto among = [&](std::initializer_list<std::int32_t> codes) {
    return std::find(codes.begin(), codes.end(), typeCode) != codes.end();
  };
  using T = DDTypeCode;
  // The groups do not mix: "int" into a Float variable is refused, and so is "float" into an
  // Integer. TimeValue appears among the fractional, the whole and the text types because
  // DocumentValue accepts it in all three forms.
  if (dataType == "float" || dataType == "double") return among({T::Float, T::Double, T::TimeValue});
  if (dataType == "int" || dataType == "unsigned" || dataType == "index")
    return among({T::Integer, T::Unsigned, T::Index, T::TimeValue});
  if (dataType == "enumerator") return typeCode == T::Enumerated;
  if (dataType == "bitEnumerator") return typeCode == T::BitEnumerated;
  if (dataType == "ascii" || dataType == "packedAscii" || dataType == "password" || dataType == "bitString" ||
      dataType == "hexString")
    return among({T::Ascii, T::PackedAscii, T::Password, T::BitString, T::TimeValue});
  if (dataType == "binary") return among({T::Ascii, T::PackedAscii, T::Password, T::BitString});
  if (dataType == "date") return typeCode == T::Date;
  if (dataType == "time" || dataType == "dateAndTime" || dataType == "duration")
    return among({T::Time, T::DateAndTime, T::Duration});
  // A data type not listed above is refused, and so is the empty text that stands for a missing
  // dataType attribute.
  return false;
}

bool IsNumber(const Variant& value) { return value.IsNumeric(); }

// The tag as a HART device keeps it: upper case, packed ASCII, at most the tag variable's size.
std::string PackedTag(const std::string& tag, std::int32_t size) {
  std::int32_t length = 0;
  // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are skipped.
  // A two-byte letter followed by a digit is three bytes but counts as 2.
  for (const char c : tag) length += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  // A size of 0 means that no limit is known and the full length is used. With size 8, a tag of 5
  // characters keeps 5 and one of 12 is cut to 8.
  const std::int32_t n = size > 0 ? std::min(size, length) : length;
  ByteBuffer buffer;
  // Writing and reading back through packed ASCII gives the text the form in which it can be
  // compared with the tag from the wrapper.
  buffer.SetPackedAsciiText(0, n, tag);
  return buffer.PackedAsciiText(0, n);
}

}  // namespace

// The bits set: the indexes of the entries of the first child of fdt:BitEnumeratorVariable (the
// set bits as the converter writes them), added up.
Variant clsParameters::BitEnumeratorValue(const XmlScanTree& document, const Element& variable, const std::string& name) {
  std::int32_t sum = 0;
  const Element* set = document.FirstChildElement(variable);
  // No child element means that no bit is set. That is the real value 0, which can replace a
  // stored one, and not a sign for "unchanged".
  if (!set) return Variant(sum);
  for (const Element* entry : document.ChildElements(*set)) {
    double index = 0;
    // An index that is no number, or that has a fraction such as 2.5, refuses the document instead
    // of being rounded to another bit.
    if (!TryParseNumber(document.Attribute(*entry, "index").value_or(""), index) || index != static_cast<std::int32_t>(index))
      Refuse("VARIABLE " + name + ": VALUE CANNOT BE READ!");
    // The index is the weight of the bit, not its position: entries with the indexes 1 and 4 give
    // 5.
    sum += static_cast<std::int32_t>(index);
  }
  return Variant(sum);
}

// Reporting is best effort. With no business object, or a container without IDtmEvents, the
// message is dropped, and TryStep holds back errors of the call so that they cannot replace the
// fault being reported.
void clsParameters::ReportToFrame(const std::string& message) {
  if (!business_) return;
  TryStep([&] {
    if (const auto events = std::dynamic_pointer_cast<IDtmEvents>(business_->ParentContainer()))
      events->OnErrorMessage(business_->systemTag(), message);
  });
}

void clsParameters::Refuse(const std::string& message) {
  ReportToFrame(message);
  Fail(message);
}

// Has three outcomes: a value to compare and check, unchanged set to true with a result the caller
// must ignore, or a refusal. The caller has to pass unchanged as false, since most paths do not
// touch it.
Variant clsParameters::DocumentValue(const XmlScanTree& document, const Element& element, const DDVariable& variable,
                                     bool& unchanged) {
  const std::string& name = variable.Definition()->Name();
  const Element* variant = document.FirstDescendant(element, "fdt:Variant");
  if (!variant) {
    unchanged = true;  // no value in the element
    return {};
  }
  const std::string dataType = document.Attribute(*variant, "dataType").value_or("");
  const std::int32_t typeCode = variable.TypeInfo()->TypeCode();
  // Checked before looking for a chosen entry, so a data type that does not fit is refused even
  // when the element carries no value.
  if (!DataTypeFits(dataType, typeCode))
    Refuse("VARIABLE " + name + ": DATA TYPE \"" + dataType + "\" DOES NOT FIT!");
  // The enumerated types keep their value in a nested element, which may be missing. For the other
  // types the variant itself serves, so the test below passes.
  const Element* entries = dataType == "enumerator"      ? document.FirstDescendant(*variant, "fdt:Variable")
                           : dataType == "bitEnumerator" ? document.FirstDescendant(*variant, "fdt:BitEnumeratorVariable")
                                                         : variant;
  if (!entries) {
    unchanged = true;  // no entry chosen: the element carries no value
    return {};
  }
  if (dataType == "bitEnumerator") return BitEnumeratorValue(document, *entries, name);
  const Variant read = converter_->xmlGetVariableValue(document, element);
  const Variant& current = variable.Value();
  if (read.IsNull()) {
    unchanged = true;
    return read;
  }
  auto unreadable = [&]() -> Variant { Refuse("VARIABLE " + name + ": VALUE CANNOT BE READ!"); };
  if (dataType == "date") {
    const auto date = ParseIsoDate(CStr(read));
    if (!date) unreadable();
    // Packs the date into one integer with the day highest, then the month, then the years since
    // 1900: 15 March 2024 gives 15 * 65536 + 3 * 256 + 124 = 983932.
    return Variant(Day(*date) * 65536 + Month(*date) * 256 + (Year(*date) - 1900));
  }
  if (dataType == "time" || dataType == "dateAndTime" || dataType == "duration") {
    // The document holds the date alone: the stored value stays when its date is the same.
    const auto date = ParseIsoDate(CStr(read));
    if (!date) unreadable();
    // A stored value that cannot be read as a date gives no text to compare with and therefore
    // counts as changed.
    const auto stored = TryValue([&] { return FormatIsoDate(CDate(current)); });
    unchanged = stored && *stored == CStr(read);
    return Variant::Date(*date);
  }
  if (typeCode == DDTypeCode::TimeValue) {
    // Indexed directly by the time scale 1 to 3; entry 0 just fills the gap and is kept out by the
    // range test, as dividing by it would fail. With scale 1, a document value of 0.5 becomes 0.5
    // * 32000 = 16000, and with scale 2 it becomes 960000.
    static constexpr double kScale[] = {0, 1.0 / 32000, 1.0 / 1920000, 1.0 / 115200000};
    const std::int32_t scale = variable.TypeInfo()->TimeScale();
    if (dataType == "float" && scale >= 1 && scale <= 3) return Variant(RoundHalfEven(CDbl(read) / kScale[scale]));
    if (!IsNumber(read)) {
      // Formatted time text is not parsed back. It is accepted solely when it equals the stored
      // value in the variable's own format, which means no change; another text is refused.
      const auto stored = TryValue([&] { return FormatDdTimeValue(CDbl(current), variable.TypeInfo()->TimeFormat()); });
      if (stored && *stored == CStr(read)) {
        unchanged = true;
        return read;
      }
      unreadable();
    }
    return read;
  }
  // Without this test, applying an exported document would store the mask as the new password.
  if (clsXmlConverter::IsPasswordVariable(variable) && read.IsString() && read.AsString() == clsXmlConverter::kPasswordMask) {
    unchanged = true;  // the document shows the mask, never the password
    return read;
  }
  const bool numeric = dataType == "float" || dataType == "double" || dataType == "int" || dataType == "unsigned" ||
                       dataType == "index" || dataType == "enumerator" || dataType == "bitEnumerator";
  if (numeric && !IsNumber(read)) unreadable();
  // A float variable keeps single precision (the document's text of a Single reads back the
  // same), unless it holds a Double.
  if (typeCode == DDTypeCode::Float && current.VarType() != VT_R8)
    return TryValue([&] { return Variant(CSng(read)); }).value_or(read);
  return read;
}

// Returns true when there is something to write and false when the element can be passed over;
// faults raise. The tests run from existence through writability to the value, so a value is read
// just for a variable that may take it.
bool clsParameters::ReadChange(const XmlScanTree& document, const Element& element, Change& change) {
  const auto name = document.Attribute(element, "name");
  if (!name) Fail("An fdt:DtmVariable element has no name.");
  change.definition = VariableDefinition(*name);
  // A failing read is treated like a missing entry, so both end in the same message below.
  change.entry = TryValue([&] { return model_->DDWorkerDB()->ReadObject(change.definition); }).value_or(nullptr);
  if (!change.entry) {
    // Unknown names with this prefix are tolerated. A name with the prefix that the data set does
    // know is handled like the others.
    if (Like(*name, "__KVX_*")) return false;
    Refuse("VARIABLE " + *name + " UNDEFINED!");
  }
  // Elements with a display text are skipped, but after the lookup, so an unknown name is refused
  // even then.
  if (document.FirstDescendant(element, "fdt:Display")) return false;
  const DDVariablePtr stored = change.entry->MakeVariable();
  if (!stored) return false;
  // The stored copy serves while its attributes are current; else the kernel computes them.
  if (change.entry->AttributesAvailable() && stored->TypeInfo()->TypeCode() != DDTypeCode::Unknown) change.variable = stored;
  else change.variable = TryValue([&] { return model_->DDKernel()->GetVariable(change.definition); }).value_or(nullptr);
  // When the kernel cannot supply the variable, the stored copy is better than nothing and takes
  // its place in the checks.
  if (!change.variable) change.variable = stored;
  // Read-only variables are skipped, not refused, because an exported document carries them too
  // and must be accepted when it comes back.
  if (!change.variable->CanWrite()) return false;
  bool unchanged = false;
  change.value = DocumentValue(document, element, *change.variable, unchanged);
  change.previous = stored->Value();
  // The comparison comes before CheckValue on purpose: a stored value that is itself outside the
  // limits does not make the document fail as long as it stays the same.
  if (unchanged || change.value.IsNull() || ValueEquals(change.value, change.previous)) return false;
  if (!change.variable->CheckValue(change.value, true)) Refuse("VARIABLE " + *name + ": VALUE " + CStr(change.value) + " REJECTED!");
  // A value no command can carry to the device would stay marked for ever.
  if (!change.variable->IsLocal() && !model_->DDKernel()->FindWriteCommand(change.definition))
    Refuse("VARIABLE " + *name + ": " +
           LangText(GetResourceString(ObjectErrorTextId(ObjectErrorKind::NotWritableToDevice)), Variant("en")));
  return true;
}

// Walks the whole document at once, whatever group a variable is nested in. The first fault leaves
// by exception and the list is lost, which is harmless because nothing has been written yet.
std::vector<clsParameters::Change> clsParameters::CheckVariables(const XmlScanTree& document) {
  std::vector<Change> changes;
  for (const Element* element : document.Descendants(nullptr, "fdt:DtmVariable")) {
    Change change;
    if (ReadChange(document, *element, change)) changes.push_back(std::move(change));
  }
  return changes;
}

void clsParameters::MarkOthersUnavailable(const XmlScanTree& document) {
  // These two travel as attributes of the device element and the bus address, so they count as
  // carried without an element of their own. Lookup keys are compared instead of raw names, so
  // that both sides have the same form.
  std::set<std::string> carried = {VariableDefinition("tag")->LookupKey(), VariableDefinition("polling_address")->LookupKey()};
  for (const Element* element : document.Descendants(nullptr, "fdt:DtmVariable")) {
    if (const auto name = document.Attribute(*element, "name")) carried.insert(VariableDefinition(*name)->LookupKey());
  }
  const auto database = model_->DDWorkerDB();
  // Positions start at 1, and a result of 0 or less ends the search. Going on from position + 1 is
  // what moves the loop past the entry just found.
  for (std::int32_t position = database->FindNextObject(1, DDItemKind::Variable); position > 0;
       position = database->FindNextObject(position + 1, DDItemKind::Variable)) {
    const auto entry = database->Object(Variant(position));
    const auto definition = entry ? entry->ObjectDefinition() : nullptr;
    if (definition && !carried.contains(definition->LookupKey())) database->SetVariableAvailable(definition, false);
  }
}

// Writes the changes in document order. The two reference parameters are set when the bus category
// is among them and otherwise stay as the caller passed them, which SetParameters uses as its
// test.
void clsParameters::ApplyChanges(const std::vector<Change>& changes, DDVariablePtr& busCategory, Variant& newBusCategory) {
  const auto kernel = model_->DDKernel();
  const auto database = model_->DDWorkerDB();
  for (const auto& change : changes) {
    if (change.definition->Name() == LibraryItem::BusCategory) {
      busCategory = change.variable;
      newBusCategory = change.value;
    }
    // Must run before the write: these actions can alter data on which the variable's limits
    // depend. That is why the value is read back and checked once more afterwards, although
    // ReadChange has already accepted it.
    kernel->ExecuteActions(change.variable->PreEditActions(), change.entry);
    database->WriteValue(change.definition, change.value);
    const auto fresh = database->ReadObject(change.definition);
    const auto written = fresh ? fresh->MakeVariable() : nullptr;
    if (written && !change.variable->CheckValue(written->Value(), true)) {
      // the pre-edit actions changed what the value must be: put the previous value back
      database->WriteValue(change.definition, change.previous);
      kernel->ExecuteActions(change.variable->PostEditActions(), change.entry);
      Refuse("VARIABLE " + change.definition->Name() + ": VALUE " + CStr(change.value) + " REJECTED!");
    }
  }
  // A document without changes leaves both states alone, so applying it does not make a stored
  // data set look modified.
  if (changes.empty()) return;
  DataSetState::SetDataSetState(model_, 1);
  DataSetState::SetStorageState(model_, 0);
}

// The bus categories' descriptions are FDT protocol identifiers, which name the device INI
// sections of the bus.
void clsParameters::ApplyBusCategoryDefaults(const DDVariable& busCategory, const Variant& value) {
  // Looks up the enumeration entry of the new value. A failed lookup, a value without an entry or
  // a database without the internal services ends quietly without defaults.
  const auto entry = TryValue([&] { return busCategory.TypeInfo()->EnumValues()->ItemByValue(CLng(value)); });
  const auto database = InternalServicesOf(model_->DDWorkerDB());
  if (database && entry && *entry) database->ApplyIniDefaults(model_->KernelInformation(), (*entry)->Description());
}

// TryStep turns an exception from any step into false; true means that the last step was reached.
// The order matters: parsing, the address and the variables are checked first, then the changes,
// the address, the bus defaults and the availability are applied.
bool clsParameters::SetParameters(const std::string&, const std::string& FdtXmlDocument) {
  return TryStep([&] {
    if (!model_) Fail("No data set.");
    // The document is read from one scan, without its DOM; a document that is not well-formed
    // goes through the DOM parse, which presents the error.
    const std::optional<XmlScanTree> scanned = XmlScanTree::Parse(FdtXmlDocument);
    if (!scanned) {
      clsXml failing;
      failing.SetSchemaPath(schemaPath_);
      failing.SetXmlStream(FdtXmlDocument);
      Fail("The document cannot be read.");
    }
    const XmlScanTree& document = *scanned;
    const auto devices = document.Descendants(nullptr, "DtmDevice");
    // The first device element supplies the address and the tag, while the variables are later
    // collected from the whole document.
    const Element* device = devices.empty() ? nullptr : devices.front();
    if (!device) Fail("The document has no DtmDevice element.");
    std::int32_t pollingAddress = 0;
    std::string tag, longAddress;
    // The document has no long address, so the current one is fetched here and handed back
    // unchanged when the address is set. Tag and polling address serve for the comparison below.
    model_->HARTComm()->GetAddressInformation(pollingAddress, tag, longAddress);
    const Element* slave = document.FirstDescendant(*device, "SlaveAddress");
    const auto slaveAddress = slave ? document.FirstAttributeValue(*slave) : std::nullopt;
    if (!slaveAddress) Fail("The document has no slave address.");
    double number = 0;
    if (!TryParseNumber(*slaveAddress, number)) Fail("The slave address is no number.");
    const std::int32_t newPollingAddress = CLng(Variant(number));
    const auto tagAttribute = document.Attribute(*device, "fdt:tag");
    if (!tagAttribute) Fail("The DtmDevice element has no fdt:tag.");
    const auto kernel = model_->DDKernel();
    const auto tagDefinition = VariableDefinition("tag");
    const auto tagVariable = kernel->GetVariable(tagDefinition);
    // Without a tag variable the size is 0, and the tag is packed without being cut.
    const std::string newTag = PackedTag(*tagAttribute, tagVariable ? tagVariable->TypeInfo()->Size() : 0);

    const auto pollingDefinition = VariableDefinition("polling_address");
    const auto pollingVariable = kernel->GetVariable(pollingDefinition);
    // Checked ahead of the variables, and so before the first write, because the address is a
    // device attribute that CheckVariables does not look at.
    if (pollingVariable && !pollingVariable->CheckValue(Variant(newPollingAddress), true))
      Refuse("VARIABLE polling_address: VALUE " + std::to_string(newPollingAddress) + " REJECTED!");

    const std::vector<Change> changes = CheckVariables(document);
    DDVariablePtr busCategory;
    Variant newBusCategory;
    ApplyChanges(changes, busCategory, newBusCategory);

    const std::string previousTag = tagVariable ? CStr(tagVariable->Value()) : std::string();
    const std::int32_t previousPollingAddress = pollingVariable ? CLng(pollingVariable->Value()) : 0;
    // An address that the wrapper and the data set already hold is not written again: a document
    // that changes nothing writes nothing.
    const bool addressHeld = newTag == tag && newTag == previousTag && newPollingAddress == pollingAddress &&
                             newPollingAddress == previousPollingAddress &&
                             std::none_of(changes.begin(), changes.end(), [&](const Change& change) {
                               return change.definition->Compare(tagDefinition) ||
                                      change.definition->Compare(pollingDefinition);
                             });
    if (!addressHeld) {
      // Tag and polling address are handled as one edit: the pre-edit actions of both run before
      // the address is set, and the post-edit actions of both after it.
      for (const auto& variable : {tagVariable, pollingVariable})
        if (variable) kernel->ExecuteActions(variable->PreEditActions(), variable->MakeObject());
      model_->HARTComm()->SetAddressInformation(newPollingAddress, newTag, longAddress);
      for (const auto& variable : {tagVariable, pollingVariable})
        if (variable) kernel->ExecuteActions(variable->PostEditActions(), variable->MakeObject());
    }

    // busCategory is null unless the document changed the category, so the defaults are not
    // applied again for an unchanged one.
    if (busCategory) ApplyBusCategoryDefaults(*busCategory, newBusCategory);
    // Compared with the data set alone: when just the wrapper held a different address, it is set
    // above without marking the data set as modified.
    if (newTag != previousTag || newPollingAddress != previousPollingAddress) {
      DataSetState::SetDataSetState(model_, 1);
      DataSetState::SetStorageState(model_, 0);
    }
    // Runs last and goes by the names in the document, so a variable that just the bus defaults
    // have touched counts as not carried.
    if (othersUnavailable_) MarkOthersUnavailable(document);
  });
}

}  // namespace qv
