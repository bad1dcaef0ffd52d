/*
 * Checks that a property bag survives the trip to bytes and back, and that bytes which are not a
 * whole, consistent bag are refused. EveryKind builds the bag that the round-trip and damage tests
 * share, and Record is the persistable object for the nested-bag test. The tests change the byte
 * form by position, so they depend on its layout: a version at offset 4 and a four-byte checksum
 * at the end.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "platform/com/errors/ComError.h"
#include "platform/propertybag/PropertyBag.h"
#include "platform/propertybag/PropertyBagFormat.h"

namespace qv {
namespace {

class Record : public IPersistPropertyBag {
public:
  std::string name;
  Variant data;
  void Save(PropertyBag& bag) const override {
    bag.Write("NAME", Variant(name));
    bag.Write("DATA", data);
  }
  void Load(const PropertyBag& bag) override {
    name = bag.Read("NAME", Variant("")).ToString();
    data = bag.Read("DATA");
  }
};

// The numeric entries sit at or near the limits of their types, so a narrowed or sign-lost value
// would show. A new kind added here is covered by both the round-trip and the damage test.
PropertyBag EveryKind() {
  PropertyBag bag;
  bag.Write("empty", Variant());
  bag.Write("null", Variant::Null());
  bag.Write("i2", Variant(std::int16_t{-32768}));
  // The minimum is written as a subtraction because 2147483648 does not fit an int literal.
  bag.Write("i4", Variant(std::int32_t{-2147483647 - 1}));
  bag.Write("i8", Variant(std::int64_t{-(std::int64_t{1} << 62)}));
  bag.Write("r4", Variant(-1.25e-30f));
  bag.Write("r8", Variant(0.1));
  bag.Write("nan", Variant(std::numeric_limits<double>::quiet_NaN()));
  bag.Write("cy", Variant::Currency(-922337203685477));
  bag.Write("date", Variant::Date(45000.75));
  // The explicit length keeps the leading NUL, which would otherwise end the literal: 1 NUL, 5
  // letters, 1 space and two 3-byte UTF-8 characters make 13 bytes.
  bag.Write("text", Variant(std::string("\0Empty \xE2\x80\xA0\xE2\x82\xAC", 13)));
  bag.Write("error", Variant::Error(static_cast<std::int32_t>(0x80004005u)));
  bag.Write("true", Variant(true));
  bag.Write("false", Variant(false));
  bag.Write("byte", Variant(std::uint8_t{255}));
  bag.Write("nothing", Variant::Nothing());
  bag.Write("bytes", Variant::Bytes({0, 1, 254, 255}));
  // Three elements from lower bound -3 take the indexes -3, -2 and -1.
  bag.Write("array", Variant(VariantArray(std::vector<Variant>{Variant(1), Variant("a"), Variant::Null()}, -3)));
  return bag;
}

TEST(PropertyBag, EveryKindRoundTripsThroughItsBytes) {
  const PropertyBag bag = EveryKind();
  const PropertyBag back = PropertyBag::FromBytes(bag.ToBytes());
  ASSERT_TRUE(SameContents(bag, back));
  for (const auto& [name, value] : bag.Entries()) EXPECT_EQ(back.Read(name).VarType(), value.VarType()) << name;
  EXPECT_EQ(back.Read("array").AsArray().LBound(), -3);
  EXPECT_EQ(back.Read("text").AsString().size(), 13u);
  // NaN compares unequal even to itself, so it is tested with isnan and not by value.
  EXPECT_TRUE(std::isnan(back.Read("nan").ToDouble()));
  EXPECT_EQ(back.ToBytes(), bag.ToBytes());
}

TEST(PropertyBag, KeepsOrderAndReplacesInPlace) {
  PropertyBag bag;
  bag.Write("b", Variant(1));
  bag.Write("a", Variant(2));
  // The second write of "b" must keep its first place and change only the value, even though the
  // type goes from number to text.
  bag.Write("b", Variant("x"));
  ASSERT_EQ(bag.Count(), 2u);
  EXPECT_EQ(bag.Entries()[0].first, "b");
  EXPECT_EQ(bag.Read("b").AsString(), "x");
  EXPECT_FALSE(bag.Contains("B"));
  EXPECT_EQ(bag.Read("missing", Variant(7)).ToLong(), 7);
  try {
    // Without a default a missing name raises, whereas the read with a default just above returns
    // that default.
    bag.Read("missing");
    FAIL();
  } catch (const ComError& e) {
    EXPECT_EQ(e.Number(), E_INVALIDARG);
  }
}

TEST(PropertyBag, PersistableObjectsSaveIntoNestedBags) {
  Record record;
  record.name = "KVX\xE2\x80\xA0tag";
  record.data = Variant(3.5f);
  PropertyBag bag;
  bag.WriteObject("FDTDATA1", record);
  // The object goes in by two routes, directly and as a shared pointer inside a Variant.
  // ReadObject must load both alike.
  bag.Write("FDTDATA2", Variant(std::make_shared<Record>(record)));
  const PropertyBag back = PropertyBag::FromBytes(bag.ToBytes());
  for (const char* key : {"FDTDATA1", "FDTDATA2"}) {
    Record loaded;
    back.ReadObject(key, loaded);
    EXPECT_EQ(loaded.name, record.name);
    // The type check shows that the float comes back as a float and is not widened to a double.
    EXPECT_EQ(loaded.data.VarType(), VT_R4);
  }
  Record none;
  EXPECT_THROW(back.ReadObject("FDTDATA3", none), ComError);
}

TEST(PropertyBag, RefusesWhatTheBytesCannotHold) {
  PropertyBag bag;
  bag.Write("kept", Variant(1));
  EXPECT_THROW(bag.Write("object", Variant(std::make_shared<Object>())), ComError);
  // A refused write must leave no half-made entry, so the name is absent and the count still 1.
  EXPECT_FALSE(bag.Contains("object"));
  EXPECT_EQ(bag.Count(), 1u);
}

TEST(PropertyBag, DamagedForeignOrLaterBytesAreRefused) {
  const std::vector<std::uint8_t> good = EveryKind().ToBytes();
  // Gives the error's description, or "loaded" when the bytes were accepted, so each case can look
  // for the reason it expects.
  auto refused = [](const std::vector<std::uint8_t>& bytes) {
    try {
      PropertyBag::FromBytes(bytes);
      return std::string("loaded");
    } catch (const ComError& e) {
      EXPECT_EQ(e.Number(), HRESULT_ERROR_INVALID_DATA);
      return e.Description();
    }
  };
  EXPECT_NE(refused({}).find("not a property bag"), std::string::npos);
  EXPECT_NE(refused({'<', 'x', 'm', 'l', '>', 0, 0, 0, 0, 0}).find("not a property bag"), std::string::npos);
  // The cuts fall near the start, in the middle and one byte short of the end. Any reason for
  // refusal will do here.
  for (std::size_t cut : {std::size_t{5}, std::size_t{9}, good.size() / 2, good.size() - 1})
    EXPECT_NE(refused(std::vector<std::uint8_t>(good.begin(), good.begin() + cut)), "loaded") << cut;
  auto flipped = good;
  flipped[good.size() / 2] ^= 0x10;
  EXPECT_NE(refused(flipped).find("checksum"), std::string::npos);

  auto later = good;
  // The checksum covers this byte too and no longer matches. Expecting "version 2" therefore
  // requires the version to be examined before the checksum.
  later[4] = 2;
  const std::string description = refused(later);
  EXPECT_NE(description.find("version 2"), std::string::npos) << description;

  // a correct checksum over inconsistent contents: bytes after the last entry
  auto trailing = good;
  trailing.insert(trailing.end() - 4, 0x00);
  const std::size_t body = trailing.size() - 4;
  const std::uint32_t crc = propertybagformat::Crc32(trailing.data(), body);
  // The checksum is stored low byte first: 0x11223344 becomes 44 33 22 11. Without this step the
  // test would stop at the checksum and not reach the leftover byte.
  for (int i = 0; i < 4; ++i) trailing[body + i] = static_cast<std::uint8_t>(crc >> (8 * i));
  EXPECT_NE(refused(trailing).find("follow"), std::string::npos);
}

TEST(PropertyBag, SingleNotANumberIsStoredInOneForm) {
  // a signalling NaN with a payload and the sign bit, as a damaged or foreign array may hold it
  PropertyBag bag;
  // In 0xFF8984A0 the exponent bits are all ones and the top fraction bit is clear, which makes it
  // signalling; 0x0984A0 remains as the payload.
  bag.Write("f", Variant(std::bit_cast<float>(0xFF8984A0u)));
  const auto bytes = bag.ToBytes();
  const PropertyBag back = PropertyBag::FromBytes(bytes);
  EXPECT_TRUE(std::isnan(back.Read("f").ToDouble()));
  // Passing a signalling NaN through floating-point conversions can change its bits, so the bytes
  // must already be stable after the first save.
  EXPECT_EQ(back.ToBytes(), bytes);
  EXPECT_EQ(PropertyBag::FromBytes(back.ToBytes()).ToBytes(), bytes);
}

TEST(PropertyBag, CrcIsTheStandardOne) {
  const std::string check = "123456789";
  // 0xCBF43926 is the well-known CRC-32 check value for the digits 1 to 9.
  EXPECT_EQ(propertybagformat::Crc32(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0xCBF43926u);
}

// A head entry is read alone: the entries after it are not read, nor is the checksum checked.
TEST(PropertyBag, AHeadEntryIsPeekedWithoutTheRest) {
  PropertyBag bag;
  bag.Write("state", Variant(std::int32_t{1}));
  bag.Write("class", Variant("TxDevDesc"));
  bag.Write("records", Variant(std::string(1000, 'r')));
  auto bytes = bag.ToBytes();
  EXPECT_EQ(PropertyBag::PeekEntry(bytes, "class").value_or(Variant()).ToString(), "TxDevDesc");
  EXPECT_EQ(PropertyBag::PeekEntry(bytes, "missing"), std::nullopt);
  // Damage after the entry does not hide it; damage before it does.
  bytes[bytes.size() - 10] ^= 0x5a;
  EXPECT_EQ(PropertyBag::PeekEntry(bytes, "class").value_or(Variant()).ToString(), "TxDevDesc");
  auto cut = bag.ToBytes();
  // Sixteen bytes end before the "class" entry is complete, and the answer is nullopt, not an
  // exception.
  cut.resize(16);
  EXPECT_EQ(PropertyBag::PeekEntry(cut, "class"), std::nullopt);
  EXPECT_EQ(PropertyBag::PeekEntry({'n', 'o', 't', ' ', 'a', ' ', 'b', 'a', 'g', '!'}, "class"), std::nullopt);
}

}  // namespace
}  // namespace qv
