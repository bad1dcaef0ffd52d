/*
 * Checks how a communication object packs request items into bytes, reads reply bytes back into
 * variables, and decides that it has timed out. The fixture supplies a clock moved by hand, a
 * model and a fake host. A typical test builds a transaction, passes it to Request, Packed or
 * Reply, and then compares the bytes, the variables' values and error codes, and the errors
 * collected by the host. The event loop must be the current one before a request is created,
 * because time-outs are measured on its clock.
 */
#include "Lib/communication/CCommunicationObject.h"

#include <cmath>
#include <limits>

#include "Lib/communication/ResponseMonitor.h"
#include "Lib/communication/tests/CommTestSupport.h"
#include "platform/bytebuffer/ByteBuffer.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/StoredValueMisfit.h"
#include "platform/fieldtypes/testing/VariantKinds.h"

namespace qv::testing {
namespace {

class TransactionObjectTest : public ::testing::Test {
protected:
  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>(1000);
  // Declared after loop, because members are built in this order and this one makes that loop
  // current; it is also destroyed first.
  ScopedCurrentEventLoop scope{loop};
  TestModel model;
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();

  // The request's waiting time starts at this call, so tests advance the clock from here. The
  // identifier ID-1 reappears in the time-out messages and the monitor's entries.
  CCommunicationObjectPtr Request(std::int16_t number, const DDTransactionPtr& transaction) {
    auto request = std::make_shared<CCommunicationObject>();
    request->InitializeSync(model.Components, "ID-1", CCommunicationObject::KindTransaction, number, transaction);
    request->ComParent = host;
    host->Components = model.Components;
    return request;
  }
  // Meant for requests that must pack: a failure is reported here, not returned. Tests of failing
  // requests call Request and PackRequest themselves.
  std::string Packed(std::int16_t number, std::vector<DDDataItemPtr> items) {
    auto request = Request(number, MakeTransaction(std::move(items), {}));
    EXPECT_TRUE(request->PackRequest());
    return HexOf(request->RequestData->Content());
  }
};

TEST_F(TransactionObjectTest, PacksEveryTypeByItsRule) {
  struct Case {
    const char* name;
    std::int32_t type;
    std::int32_t size;
    Variant value;
    const char* bytes;
  };
  // Numbers go out high byte first, so -2 in two bytes is FF FE, and the date 65792 (0x010100) is
  // 01 01 00. NaN and both infinities share one fixed pattern per floating type. Short ascii text
  // is filled with blanks (20). Packed ascii takes six bits per character: A to D are 000001
  // 000010 000011 000100, which regroup into 04 20 C4, so eight characters need six bytes.
  const Case cases[] = {
      {"float", 0, 4, Variant(1.5f), "3F C0 00 00"},
      {"float NaN", 0, 4, Variant(std::numeric_limits<double>::quiet_NaN()), "7F A0 00 00"},
      {"float infinite", 0, 4, Variant(std::numeric_limits<double>::infinity()), "7F A0 00 00"},
      {"double", 1, 8, Variant(-2.0), "C0 00 00 00 00 00 00 00"},
      {"double NaN", 1, 8, Variant(std::numeric_limits<double>::quiet_NaN()), "7F F4 00 00 00 00 00 00"},
      {"double infinite", 1, 8, Variant(-std::numeric_limits<double>::infinity()), "7F F4 00 00 00 00 00 00"},
      {"integer", 2, 2, Variant(static_cast<std::int32_t>(-2)), "FF FE"},
      {"unsigned", 3, 3, Variant(static_cast<std::int32_t>(0x123456)), "12 34 56"},
      {"enumerated", 4, 1, Variant(static_cast<std::int32_t>(7)), "07"},
      {"bit-enumerated", 5, 2, Variant(static_cast<std::int32_t>(0x8001)), "80 01"},
      {"index", 6, 1, Variant(static_cast<std::int32_t>(250)), "FA"},
      {"ascii", 7, 4, Variant("AB"), "41 42 20 20"},
      {"password", 9, 2, Variant("xy"), "78 79"},
      {"packed ascii 8", 8, 8, Variant("ABCDEFGH"), "04 20 C4 14 61 C8"},
      {"date", 11, 3, Variant(static_cast<std::int32_t>(65792)), "01 01 00"},
      {"time value", 15, 4, Variant(static_cast<std::int32_t>(32000)), "00 00 7D 00"},
  };
  for (const auto& c : cases) {
    auto var = MakeVar("v", c.type, c.size, c.value);
    // A constant behind the value shows where the position went.
    EXPECT_EQ(Packed(3, {VarItem(var), ConstItem(0xEE)}), std::string(c.bytes) + " EE") << c.name;
  }
  // The NaN and infinity rows must not report an error either.
  EXPECT_TRUE(host->DdlErrors.empty());
}

TEST_F(TransactionObjectTest, ExtendedCommandNumberLeadsTheData) {
  auto var = MakeVar("v", 3, 1, Variant(static_cast<std::int32_t>(7)));
  // 1000 is 0x03E8 and takes two bytes ahead of the data; the requests with command number 3 in
  // the other tests carry no such prefix.
  EXPECT_EQ(Packed(1000, {VarItem(var)}), "03 E8 07");
}

// Each value is shifted up to the lowest set bit of its mask and merged into the group: 5 under
// 0xF0 gives 50, 3 under 0x0F gives 03, together 53.
TEST_F(TransactionObjectTest, MaskedGroupsShareTheirBytes) {
  // Two nibbles make one byte; the next item follows it.
  EXPECT_EQ(Packed(3, {ConstItem(5, 0xF0), ConstItem(3, 0x0F), ConstItem(0x11)}), "53 11");
  // The first mask fixes a two-byte group that completes only when 0xFFFF is covered.
  EXPECT_EQ(Packed(3, {ConstItem(0xAB, 0x00FF00), ConstItem(0xCD, 0x00FF), ConstItem(0x11)}), "AB CD 11");
  // A variable in a masked group is taken as an integer.
  auto var = MakeVar("flags", 3, 1, Variant(static_cast<std::int32_t>(2)));
  // 2 under 0x0C is shifted by two bits to 08, and 1 under 0xF3 stays 01; merged they make 09.
  EXPECT_EQ(Packed(3, {VarItem(var, 0x0C), ConstItem(1, 0xF3)}), "09");
  EXPECT_TRUE(host->DdlErrors.empty());
}

TEST_F(TransactionObjectTest, UnfinishedMaskedGroupIsAWarningAndClosed) {
  // 1 under 0x80 becomes 80, and the other seven bits are never covered. The unmasked constant
  // closes the group and starts its own byte, and packing still succeeds because level 1 is only a
  // warning.
  EXPECT_EQ(Packed(3, {ConstItem(1, 0x80), ConstItem(0x22)}), "80 22");
  ASSERT_EQ(host->DdlErrors.size(), 1u);
  EXPECT_EQ(host->DdlErrors[0].code, 1010);
  EXPECT_EQ(host->DdlErrors[0].level, 1);
}

TEST_F(TransactionObjectTest, RequestItemWithoutVariableFailsThePacking) {
  // Runs the unmasked and the masked case, since both must treat a missing variable alike.
  for (std::int32_t mask : {0, 0x0F}) {
    // The host is shared by both passes, so the errors of the first must go before the second is
    // counted.
    host->DdlErrors.clear();
    auto request = Request(3, MakeTransaction({ConstItem(1), UnboundItem("upper_range", mask), ConstItem(2)}, {}));
    EXPECT_FALSE(request->PackRequest()) << mask;
    // The constant packed ahead of the failing item is discarded too, so no partial request is
    // left behind.
    EXPECT_EQ(request->RequestData->Length(), 0);
    ASSERT_EQ(host->DdlErrors.size(), 1u);
    EXPECT_EQ(host->DdlErrors[0].code, 1000);
    EXPECT_EQ(host->DdlErrors[0].level, 2);
    EXPECT_EQ(host->DdlErrors[0].name, "upper_range");
  }
}

TEST_F(TransactionObjectTest, UnsupportedTypeFailsUnlessInRecursion) {
  auto var = MakeVar("odd", 12, 4, Variant(static_cast<std::int32_t>(1)));
  auto request = Request(3, MakeTransaction({ConstItem(1), VarItem(var), ConstItem(2)}, {}));
  EXPECT_FALSE(request->PackRequest());
  ASSERT_EQ(host->DdlErrors.size(), 1u);
  EXPECT_EQ(host->DdlErrors[0].code, 1011);
  EXPECT_EQ(host->DdlErrors[0].name, "odd");

  host->DdlErrors.clear();
  // The mark turns the error into a quiet end: the data stops before the variable, so the constant
  // 2 behind it is missing as well, and the packing counts as successful.
  var->SetInRecursion(true);
  EXPECT_TRUE(request->PackRequest());
  EXPECT_EQ(HexOf(request->RequestData->Content()), "01");
  EXPECT_TRUE(host->DdlErrors.empty());
}

TEST_F(TransactionObjectTest, ValueThatDoesNotFitFailsThePacking) {
  // One unsigned byte ends at 255, so 300 must be refused and not cut down to its low byte.
  auto var = MakeVar("small", 3, 1, Variant(static_cast<std::int32_t>(300)));
  auto request = Request(3, MakeTransaction({VarItem(var)}, {}));
  EXPECT_FALSE(request->PackRequest());
}

// The type codes the packer sends, as numbers or texts, and the size each is given here.
struct PackedType {
  std::int32_t code;
  // True for a type that takes numbers, false for one that takes texts.
  bool numbers;
  std::int32_t size;
};
std::vector<PackedType> PackedTypes() {
  std::vector<PackedType> types;
  // Relies on the type codes being consecutive from Float to TimeValue.
  for (std::int32_t code = DDTypeCode::Float; code <= DDTypeCode::TimeValue; ++code) {
    const bool texts = code == DDTypeCode::Ascii || code == DDTypeCode::PackedAscii || code == DDTypeCode::Password;
    const bool unsent = code == DDTypeCode::BitString || (code >= DDTypeCode::Time && code <= DDTypeCode::Duration);
    if (unsent) continue;
    const bool wide = texts || code == DDTypeCode::Double;
    const bool four = code == DDTypeCode::Float || code == DDTypeCode::TimeValue;
    // Texts and Double get 8 bytes, Float and TimeValue 4, Date 3 and the remaining types 2.
    types.push_back({code, !texts, wide ? 8 : four ? 4 : code == DDTypeCode::Date ? 3 : 2});
  }
  return types;
}

// Every kind against every type the packer sends: a kind the type cannot hold (a Null, a Boolean,
// a number for a text) fails the packing, naming the variable and the kind, never packed as what
// it converts to; Empty packs as zero or blanks.
TEST_F(TransactionObjectTest, EveryKindOfValueIsPackedOnlyIntoATypeThatHoldsIt) {
  for (const auto& type : PackedTypes()) {
    for (const auto& kind : VariantKinds()) {
      SCOPED_TRACE(std::to_string(type.code) + " " + kind.name);
      // A kind marked NoValue fits every type; Numbers and Texts fit only their own group, and a
      // kind with any other mark fits none.
      const bool fits = kind.fits == VariantKind::NoValue || (kind.fits == VariantKind::Numbers && type.numbers) ||
                        (kind.fits == VariantKind::Texts && !type.numbers);
      auto var = MakeVar("v", type.code, type.size, kind.value);
      EXPECT_EQ(Request(3, MakeTransaction({VarItem(var)}, {}))->PackRequest(), fits);
      // The text describing a misfit must agree with the packer: it is empty exactly when the
      // value can be packed.
      const std::string misfit = PackedValueMisfit(*var, kind.value);
      EXPECT_EQ(misfit.empty(), fits) << misfit;
      if (!fits) {
        // Finding the phrase at position 0 means that the message starts with it.
        EXPECT_EQ(misfit.rfind("the value of v is ", 0), 0u) << misfit;
      }
    }
  }
}

// A whole number beyond its type's size, below an unsigned type's 0, or a fraction fails the
// packing.
TEST_F(TransactionObjectTest, AWholeNumberBeyondItsSizeFailsThePacking) {
  for (const auto& type : PackedTypes()) {
    if (!type.numbers || type.code == DDTypeCode::Float || type.code == DDTypeCode::Double ||
        type.code == DDTypeCode::TimeValue)
      continue;
    const bool signedType = type.code == DDTypeCode::Integer;
    // The first value too large for the type. With two bytes that is 32768 for the signed Integer
    // type and 65536 for an unsigned one; the three-byte Date gives 16777216.
    const double above = std::ldexp(1.0, 8 * type.size - (signedType ? 1 : 0));
    // The first value too small: -32769 for a two-byte Integer, -1 for the unsigned types.
    const double below = signedType ? -above - 1 : -1;
    for (const double value : {above, below, 2.5}) {
      SCOPED_TRACE(std::to_string(type.code) + " " + std::to_string(value));
      auto var = MakeVar("v", type.code, type.size, Variant(value));
      EXPECT_FALSE(Request(3, MakeTransaction({VarItem(var)}, {}))->PackRequest());
    }
  }
}

// A text is never sent cut short; only the blanks a device pads with may go.
TEST_F(TransactionObjectTest, TextLongerThanItsSizeFailsThePacking) {
  struct Case {
    std::int32_t type;
    const char* text;
    bool packs;
  };
  // "ABCDEFGHI" has nine letters for eight places and fails, while "ABCDEFGH" with three trailing
  // blanks packs because only blanks are dropped.
  const Case cases[] = {
      {8, "ABCDEFGHI", false}, {7, "ABCDE", false}, {9, "ABCDE", false}, {8, "ABCDEFGH   ", true}, {7, "ABCD  ", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto var = MakeVar("text", c.type, c.type == 8 ? 8 : 4, Variant(c.text));
    auto request = Request(18, MakeTransaction({VarItem(var)}, {}));
    EXPECT_EQ(request->PackRequest(), c.packs);
  }
}

TEST_F(TransactionObjectTest, VariableInRecursionIsPackedFromTheDatabase) {
  // The model's variable and the one in the item share only the name "range"; their different
  // values, 9 and 1, show which of them was packed.
  auto stored = model.AddVariable("range", 3, 1);
  stored->SetValue(Variant(static_cast<std::int32_t>(9)));
  auto var = MakeVar("range", 3, 1, Variant(static_cast<std::int32_t>(1)));
  var->SetInRecursion(true);
  EXPECT_EQ(Packed(3, {VarItem(var)}), "09");
}

TEST_F(TransactionObjectTest, PackReplyReplacesTheResponseData) {
  auto rc = MakeVar("response_code", 3, 1, Variant(static_cast<std::int32_t>(0)));
  auto ds = MakeVar("device_status", 5, 1, Variant(static_cast<std::int32_t>(0x40)));
  auto pv = MakeVar("pv", 0, 4, Variant(1.0f));
  auto request = Request(1, MakeTransaction({}, {VarItem(rc), VarItem(ds), VarItem(pv)}));
  // Nine old bytes are more than the six that get packed, so anything left over from them would
  // show in the comparison.
  request->ResponseData->SetContent(ByteBuffer::Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_TRUE(request->PackReply());
  EXPECT_EQ(HexOf(request->ResponseData->Content()), "00 40 3F 80 00 00");
}

class ReplyTest : public TransactionObjectTest {
protected:
  DDVariablePtr rc = MakeVar("response_code", 3, 1);
  DDVariablePtr ds = MakeVar("device_status", 5, 1);
  DDVariablePtr unit = MakeVar("pv_unit", 4, 1);
  DDVariablePtr pv = MakeVar("pv", 0, 4);
  DDVariablePtr tag = MakeVar("tag", 8, 8);
  // Has to follow the variables it refers to. The layout takes 1 + 1 + 1 + 4 + 6 = 13 bytes, as
  // the eight characters of the tag are packed into six.
  DDTransactionPtr transaction = MakeTransaction({}, {VarItem(rc), VarItem(ds), VarItem(unit), VarItem(pv), VarItem(tag)});

  // Uses the transaction member as it is at the call, so a test that needs another layout assigns
  // it first.
  CCommunicationObjectPtr Reply(const ByteBuffer::Bytes& bytes, std::int16_t number = 1) {
    auto request = Request(number, transaction);
    request->ResponseData->SetContent(bytes);
    return request;
  }
};

TEST_F(ReplyTest, UnpacksEveryItemAndMarksItAvailable) {
  // In item order: code 00, status 40, unit 20 (32), the float 42 48 00 00 (50.0), then six bytes
  // of packed ascii for the tag.
  auto request = Reply({0x00, 0x40, 0x20, 0x42, 0x48, 0x00, 0x00, 0x04, 0x20, 0xC4, 0x14, 0x61, 0xC8});
  EXPECT_TRUE(request->ReadReply());
  EXPECT_EQ(CLng(rc->Value()), 0);
  EXPECT_EQ(CLng(ds->Value()), 0x40);
  EXPECT_EQ(CLng(unit->Value()), 32);
  EXPECT_DOUBLE_EQ(CDbl(pv->Value()), 50.0);
  EXPECT_EQ(CStr(tag->Value()), "ABCDEFGH");
  for (const auto& var : {rc, ds, unit, pv, tag}) EXPECT_TRUE(var->Available());
  EXPECT_EQ(request->ResponseData->Length(), 13);  // the reply stays as received
}

TEST_F(ReplyTest, ShortReplyMarksTheMissingItemsAndFails) {
  // An old value that must survive, because a missing item gets an error code but no new value.
  pv->SetValue(Variant(7.0f));
  tag->SetErrorCode(5);  // an item that carries an error keeps it
  host->Status = {0, 0, 0x40};
  // Five bytes leave pv with two of its four, so pv and everything behind it count as missing.
  auto request = Reply({0x00, 0x40, 0x20, 0x42, 0x48});
  EXPECT_FALSE(request->ReadReply());
  EXPECT_EQ(CLng(unit->Value()), 32);  // items before the gap keep the values just read
  EXPECT_EQ(pv->ErrorCode(), CCommunicationObject::kNotEnoughBytesError);
  EXPECT_EQ(pv->ErrorText(), "Not enough bytes received!");
  EXPECT_DOUBLE_EQ(CDbl(pv->Value()), 7.0);
  EXPECT_EQ(tag->ErrorCode(), 5);
  // The first status value is 0 here, so the short reply itself becomes the failure; the next test
  // has 5 there and the result is left alone.
  EXPECT_EQ(host->Result, -1);
}

TEST_F(ReplyTest, ShortReplyWithResponseCodeLeavesTheResult) {
  host->Status = {5, 0, 0};
  // Set beforehand so that a change to -1 would be noticed.
  host->Result = 0;
  auto request = Reply({0x05, 0x00});
  EXPECT_FALSE(request->ReadReply());
  EXPECT_EQ(unit->ErrorCode(), CCommunicationObject::kNotEnoughBytesError);
  EXPECT_EQ(host->Result, 0);
}

TEST_F(ReplyTest, ExtendedCommandSkipsItsNumber) {
  auto short_ = MakeTransaction({}, {VarItem(rc), VarItem(ds), VarItem(unit)});
  transaction = short_;
  // The number 1000 (03 E8) follows the first two items, so the unit is read from the fifth byte.
  auto request = Reply({0x00, 0x00, 0x03, 0xE8, 0x21}, 1000);
  EXPECT_TRUE(request->ReadReply());
  EXPECT_EQ(CLng(unit->Value()), 0x21);
  // This reply breaks off inside the command number, so unit, which was just read correctly, now
  // gets the error code.
  auto missing = Reply({0x00, 0x00, 0x03}, 1000);
  EXPECT_FALSE(missing->ReadReply());
  EXPECT_EQ(unit->ErrorCode(), CCommunicationObject::kNotEnoughBytesError);
}

TEST_F(ReplyTest, MaskedItemsKeepHigherBitsAndRespectMarks) {
  // The mask 0xFF covers only the low byte, so the byte 56 changes 0x1234 into 0x1256. The item
  // also takes only one byte of the reply, although the variable has two.
  auto low = MakeVar("low", 3, 2, Variant(static_cast<std::int32_t>(0x1234)));
  auto info = MakeVar("info", 3, 1, Variant(static_cast<std::int32_t>(1)));
  auto written = MakeVar("written", 3, 1, Variant(static_cast<std::int32_t>(2)));
  written->SetToBeWritten(true);
  auto infoItem = VarItem(info);
  infoItem->SetIsInfo(true);
  transaction = MakeTransaction({}, {VarItem(rc), VarItem(ds), VarItem(low, 0xFF), infoItem, VarItem(written),
                                     VarItem(unit)});
  // After the first two bytes come 56 for low, 09 for info, 08 for written and 21 for unit. If an
  // item that is not stored failed to use up its byte, unit would get the wrong one.
  auto request = Reply({0x00, 0x00, 0x56, 0x09, 0x08, 0x21});
  EXPECT_TRUE(request->ReadReply());
  EXPECT_EQ(CLng(low->Value()), 0x1256);
  EXPECT_EQ(CLng(info->Value()), 1);     // read, not stored
  EXPECT_EQ(CLng(written->Value()), 2);  // read, not stored
  EXPECT_EQ(CLng(unit->Value()), 0x21);  // the positions advanced
}

TEST_F(ReplyTest, NibblesOfOneByte) {
  auto high = MakeVar("high", 3, 1);
  auto lowNibble = MakeVar("lowNibble", 3, 1);
  transaction = MakeTransaction({}, {VarItem(rc), VarItem(ds), VarItem(high, 0xF0), VarItem(lowNibble, 0x0F), VarItem(unit)});
  // Both masks read the byte 53, giving 5 and 3 shifted down to bit 0; the position moves on only
  // once the whole byte is covered.
  EXPECT_TRUE(Reply({0x00, 0x00, 0x53, 0x21})->ReadReply());
  EXPECT_EQ(CLng(high->Value()), 5);
  EXPECT_EQ(CLng(lowNibble->Value()), 3);
  EXPECT_EQ(CLng(unit->Value()), 0x21);
}

TEST_F(ReplyTest, ReplyVariableItemWithoutVariableFails) {
  // Two bytes are left behind the status, yet unit is marked as missing: nothing from the item
  // without a variable onwards is read.
  transaction = MakeTransaction({}, {VarItem(rc), VarItem(ds), UnboundItem("lost"), VarItem(unit)});
  host->Status = {0, 0, 0};
  EXPECT_FALSE(Reply({0x00, 0x00, 0x01, 0x02})->ReadReply());
  EXPECT_EQ(unit->ErrorCode(), CCommunicationObject::kNotEnoughBytesError);
  EXPECT_EQ(host->Result, -1);
}

TEST_F(TransactionObjectTest, TimesOutByItsOwnClockWithoutAMonitor) {
  auto request = Request(3, MakeTransaction({}, {}));
  // The limit itself is still in time: 20000 ms is not a time-out, 20001 ms is.
  loop->AdvanceTime(20000);
  EXPECT_FALSE(request->IsTimeOut(20000));
  loop->AdvanceTime(1);
  EXPECT_TRUE(request->IsTimeOut(20000));
  EXPECT_TRUE(request->TimedOut);
  EXPECT_TRUE(request->Finished());
  ASSERT_EQ(model.Messages.size(), 1u);
  EXPECT_EQ(model.Messages[0], "Communication Warning|Transaction ID-1:C3T0 timed out!");
  EXPECT_EQ(model.Tracer->Lines.back(), "TraceText|-100|Transaction ID-1:C3T0 timed out!");
}

// A synchronous request stays in progress until its caller comes back for it: what runs in its wait
// may outlast the time-out, and the sweep must not call a request its reply finished timed out.
TEST_F(TransactionObjectTest, AFinishedRequestNeverTimesOut) {
  auto request = Request(3, MakeTransaction({}, {}));
  loop->AdvanceTime(100);
  // Finished after 100 ms; by the check 21100 ms have passed, which would otherwise be a time-out.
  request->SetFinished(true);
  loop->AdvanceTime(21000);
  EXPECT_FALSE(request->IsTimeOut(20000));
  EXPECT_FALSE(request->TimedOut);
  EXPECT_TRUE(model.Messages.empty());
}

TEST_F(TransactionObjectTest, TimeOutCountsAcrossTheTickWrap) {
  // The clock starts 4096 ticks before its 32-bit wrap. After 10000 ms it reads 5904, less than at
  // the start, and the elapsed time must still come out as 10000.
  auto wrapLoop = std::make_shared<ManualEventLoop>(0xFFFFF000u);
  // The request has to be created while this loop is current; the fixture's own loop takes over
  // again when the test ends.
  ScopedCurrentEventLoop inner(wrapLoop);
  auto request = Request(3, MakeTransaction({}, {}));
  wrapLoop->AdvanceTime(10000);  // the tick wrapped meanwhile
  EXPECT_FALSE(request->IsTimeOut(20000));
  wrapLoop->AdvanceTime(10001);
  EXPECT_TRUE(request->IsTimeOut(20000));
}

TEST_F(TransactionObjectTest, UninitialisedRequestNeverTimesOut) {
  // Created without InitializeSync or InitializeASync, so there is no start time to count from.
  CCommunicationObject request;
  loop->AdvanceTime(100000);
  EXPECT_FALSE(request.IsTimeOut(20000));
}

TEST_F(TransactionObjectTest, TimeOutTextsByKind) {
  auto connect = std::make_shared<CCommunicationObject>();
  connect->InitializeSync(model.Components, "C-1", CCommunicationObject::KindConnect, -1, nullptr);
  connect->SetTimeOut(true);
  auto disconnect = std::make_shared<CCommunicationObject>();
  disconnect->InitializeSync(model.Components, "D-1", CCommunicationObject::KindDisconnect, -1, nullptr);
  disconnect->SetTimeOut(true);
  auto command = std::make_shared<DDCommand>();
  command->SetNumber(48);
  auto async = std::make_shared<CCommunicationObject>();
  // The command reference supplies the C48T2 of the message: command number 48, transaction 2.
  async->InitializeASync(model.Components, "A-1", 0, std::make_shared<DDCommandRef>(command, 2));
  async->SetTimeOut(true);
  auto bare = std::make_shared<CCommunicationObject>();
  // Has no transaction to name, so the time-out sets the flag but adds no message: four requests,
  // three messages.
  bare->InitializeSync(model.Components, "B-1", 0, 1, nullptr);
  bare->SetTimeOut(true);
  EXPECT_THAT(model.Messages, ::testing::ElementsAre("Communication Warning|ConnectRequest C-1 timed out!",
                                                     "Communication Warning|DisconnectRequest D-1 timed out!",
                                                     "Communication Warning|Transaction A-1:C48T2 timed out!"));
  EXPECT_TRUE(bare->TimedOut);
}

// Gives the answers the test sets in Window and KeepWaiting and records each call, so the test can
// see when it was asked and for which request.
class FakeMonitor : public IResponseMonitor {
public:
  bool Window = false;
  bool KeepWaiting = true;
  std::vector<std::string> Checks;
  std::vector<std::string> Deleted;
  bool WindowOpen() override { return Window; }
  bool CheckEntry(const std::string& id, const std::string& kind, double) override {
    Checks.push_back(id + "|" + kind);
    return KeepWaiting;
  }
  void DeleteEntry(const std::string& id) override { Deleted.push_back(id); }
};

TEST_F(TransactionObjectTest, InstalledMonitorDecides) {
  auto monitor = std::make_shared<FakeMonitor>();
  // The installed monitor is shared beyond this test, so it has to be taken out again at the end.
  InstallResponseMonitor(monitor);
  {
    auto request = Request(3, MakeTransaction({}, {}));
    EXPECT_FALSE(request->IsTimeOut(20000));
    EXPECT_TRUE(monitor->Checks.empty());  // not asked before the time without its window
    // Past the limit the monitor is asked even with its window closed, and its answer overrides
    // the clock.
    loop->AdvanceTime(30000);
    EXPECT_FALSE(request->IsTimeOut(20000));  // the monitor keeps it waiting
    EXPECT_THAT(monitor->Checks, ::testing::ElementsAre("ID-1|SyncTrans"));
    // An open window together with a refusal to go on waiting ends the request.
    monitor->Window = true;
    monitor->KeepWaiting = false;
    EXPECT_TRUE(request->IsTimeOut(20000));
  }
  // Checked after the block has destroyed the request; its entry must have been deleted exactly
  // once by then.
  EXPECT_THAT(monitor->Deleted, ::testing::ElementsAre("ID-1"));
  InstallResponseMonitor(nullptr);
}

TEST_F(TransactionObjectTest, ReleaseEndsAnAsynchronousCommandAndTheLock) {
  auto command = std::make_shared<DDCommand>();
  command->SetNumber(1);
  auto lock = std::make_shared<Object>();
  std::weak_ptr<Object> weakLock = lock;
  // Set up before the request exists, because the one expected signal comes while the block below
  // runs.
  EXPECT_CALL(*model.Gui, LifeSignal(LifeSignalKind::TransactionEnded, _)).Times(1);
  {
    auto request = std::make_shared<CCommunicationObject>();
    // Moved, not copied, so the request is the only owner and the weak pointer shows when it lets
    // go.
    request->LockObject = std::move(lock);
    request->InitializeASync(model.Components, "A-2", 0, std::make_shared<DDCommandRef>(command, 0));
    // The number was not passed in; it comes from the command reference.
    EXPECT_EQ(request->number, 1);
    EXPECT_TRUE(request->IsAsync());
    EXPECT_FALSE(weakLock.expired());
  }
  EXPECT_TRUE(weakLock.expired());
}

}  // namespace
}  // namespace qv::testing
