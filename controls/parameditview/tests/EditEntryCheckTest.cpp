/*
 * Checks which typed texts an entry check accepts, which tool tip a refusal carries, and how dates
 * and times are encoded for writing. Bound prepares a range control for one parameter of a shared
 * model; the check reads the parameter's type and ranges from it, next to the loaded texts and a
 * limit of characters. Validate returns the verdict and puts the converted entry into the value
 * passed to it. No SDK takes part, so conversion and range rules are tested apart from any write.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "controls/framebase/testing/TestLayoutModel.h"
#include "controls/common/display/LocaleTexts.h"
#include "controls/parameditview/EditEntryCheck.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"

namespace qv::display {
namespace {

using namespace qv::layout;

// The size goes into the opening tag as it stands, so a caller has to supply the whole attribute
// with its leading blank; empty leaves the tag with the type alone.
std::string Var(const char* id, const char* type, const char* size = "") {
  return std::string("<VAR_DEC VAR_ID=\"") + id + "\"><DATATYPE" + size + ">" + type + "</DATATYPE></VAR_DEC>";
}

class EditEntryCheckTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The built-in locale texts, whatever the user's: "." and month/day/year.
    DisplayLocale() = LocaleTexts();
    // One parameter for each kind of entry the table below goes through, named by a short id.
    model_ = new test::TestLayoutModel(Var("f", "DD_FLOAT") + Var("i", "DD_INT16") + Var("u", "DD_UINT32") +
                                           Var("s", "DD_VISIBLE_STR") + Var("p", "DD_VISIBLE_STR_PACKED") +
                                           Var("date", "DD_DATE") + Var("time", "DD_TIME") + Var("e", "DD_ENUM8"),
                                       "en");
  }
  static void TearDownTestSuite() {
    delete model_;
    DisplayLocale() = LocaleTexts();
  }

  // Ranges of the parameter: pairs of [minimum, maximum].
  static std::unique_ptr<CRangeDisplayCtrl> Bound(const char* id, const std::vector<Variant>& ranges = {}) {
    // The order counts: the default range needs the type that LoadParameterDatatype has just read,
    // and given ranges come last so that they take its place. An empty list leaves the limits of
    // the type in force.
    auto control = std::make_unique<CRangeDisplayCtrl>();
    control->SetLayoutModel(model_->Model());
    control->Binding().LoadParameterDatatype(id, PAR_VARIABLE, model_->Model());
    control->SetDefaultRange(control->Binding().GetVarType());
    if (!ranges.empty()) control->SetRange(Variant(VariantArray(ranges)));
    return control;
  }

  static inline test::TestLayoutModel* model_ = nullptr;
};

TEST_F(EditEntryCheckTest, EntriesByTypeFormatAndRange) {
  struct Case {
    const char* id;
    std::vector<Variant> ranges;
    std::string text;
    EntryVerdict::Kind kind;
    std::string toolTip;
    // The rows for texts set 8 here; the other rows keep a number that none of their entries
    // reaches.
    std::size_t limit = 8192;
  };
  const std::string range = "Out of range.\r\n\r\nRange:0 .. 100";
  // As a double, 3.4f is about 3.4000001, so a plain comparison would refuse a typed 3.4 at its
  // own lower bound; the float rows make sure that a bound can be entered as it is shown. For
  // whole numbers 40000 exceeds the 32767 of a 16-bit integer, and twelve zeros are refused
  // although their value, 0, would fit. The years 1900 to 2155 are what one byte counted from 1900
  // can hold.
  const std::vector<Case> cases = {
      {"f", {0.0, 100.0}, "12.5", EntryVerdict::Valid, ""},
      {"f", {0.0, 100.0}, "100.5", EntryVerdict::Refused, "Out of range.\r\n\r\nRange:0.000000 .. 100.0000"},
      // A float's bounds typed as shown, whether given as doubles or as floats.
      {"f", {3.4, 3.9}, "3.9", EntryVerdict::Valid, ""},
      {"f", {Variant(3.4f), Variant(3.9f)}, "3.4", EntryVerdict::Valid, ""},
      {"f", {Variant(3.3f), Variant(3.75f)}, "3.3", EntryVerdict::Valid, ""},
      {"f", {3.4, 3.9}, "3.91", EntryVerdict::Refused, "Out of range.\r\n\r\nRange:3.400000 .. 3.900000"},
      {"f", {}, "12abc", EntryVerdict::NotANumber, ""},
      {"f", {}, "+INF", EntryVerdict::NotANumber, ""},
      // Without ranges a float keeps to its type's limits.
      {"f", {}, "1e39", EntryVerdict::Refused, "Out of range."},
      {"f", {}, "-1e39", EntryVerdict::Refused, "Out of range."},
      {"f", {}, "3e38", EntryVerdict::Valid, ""},
      {"i", {Variant(0), Variant(100)}, "-1", EntryVerdict::Refused, range},
      {"i", {Variant(0), Variant(100)}, "100", EntryVerdict::Valid, ""},
      {"i",
       {Variant(0), Variant(10), Variant(20), Variant(30)},
       "15",
       EntryVerdict::Refused,
       "Out of range.\r\n\r\nRanges:\r\n0 .. 10\r\n20 .. 30"},
      {"i", {}, "", EntryVerdict::NotANumber, ""},
      {"i", {}, std::string(176, '1'), EntryVerdict::Refused, "Out of range."},
      {"i", {}, "40000", EntryVerdict::Refused, "Out of range."},
      {"u", {}, std::string(12, '0'), EntryVerdict::Refused, "Out of range."},
      {"u", {}, "-1", EntryVerdict::Refused, "Out of range."},
      {"u", {}, "4294967295", EntryVerdict::Valid, ""},
      // Whole numbers are typed in decimal: a hexadecimal text is refused.
      {"i", {Variant(0), Variant(100)}, "0x10", EntryVerdict::Refused, range},
      {"u", {}, "0x10", EntryVerdict::Refused, "Out of range."},
      {"u", {}, " 16 ", EntryVerdict::Valid, ""},
      {"s", {}, "abc", EntryVerdict::Valid, "", 8},
      {"s", {}, "abcdefghi", EntryVerdict::Refused, "Out of range.\r\n\r\nup to 8 characters allowed", 8},
      {"s",
       {Variant(2), Variant(4)},
       "abcdef",
       EntryVerdict::Refused,
       "Invalid character\r\nOnly ISO Latin-1 characters are allowed.\r\n\r\nup to 8 characters allowed",
       8},
      {"s",
       {},
       "a\xe2\x82\xac",
       EntryVerdict::Refused,
       "Invalid character\r\nOnly ISO Latin-1 characters are allowed.\r\n\r\nup to 8 characters allowed",
       8},
      {"s", {}, "gr\xc3\xbc\xc3\x9f", EntryVerdict::Valid, "", 8},
      {"p", {}, "AB1", EntryVerdict::Valid, "", 8},
      {"p",
       {},
       "Ab1",
       EntryVerdict::Refused,
       "Invalid character\r\n0..9, A..Z are allowed\r\n\r\nup to 8 characters allowed",
       8},
      {"date", {}, "12/24/2024", EntryVerdict::Valid, ""},
      {"date", {}, "02/31/2024", EntryVerdict::Refused, "Out of range.\r\n\r\nFormat: DD.MM.YYYY (Year 1900 .. 2155)"},
      {"time", {}, "25:00:00", EntryVerdict::Refused, ""},
      {"e", {}, "anything", EntryVerdict::Valid, ""},
  };
  // Control and texts are made anew for each row, so ranges do not carry over from one row to the
  // next.
  for (const auto& c : cases) {
    auto control = Bound(c.id, c.ranges);
    EntryTexts texts;
    texts.Load(*control);
    EnteredValue value;
    // With false as the last argument the IEEE texts are not accepted, which is why "+INF" counts
    // as no number in the table.
    const auto verdict = CEditEntryCheck(*control, texts, c.limit, false).Validate(c.text, value);
    EXPECT_EQ(verdict.kind, c.kind) << c.id << " '" << c.text << "'";
    EXPECT_EQ(verdict.toolTip, c.toolTip) << c.id << " '" << c.text << "'";
  }
}

// The texts must match exactly, including case: the lower-case spelling is no number. Infinity and
// not-a-number pass although the range is 0 to 1, so these entries are exempt from the range.
TEST_F(EditEntryCheckTest, IeeeTextsOnlyWhenTheModuleWritesIeeeValues) {
  auto control = Bound("f", {0.0, 1.0});
  EntryTexts texts;
  EnteredValue value;
  const CEditEntryCheck check(*control, texts, 8192, true);
  EXPECT_EQ(check.Validate("IEEE: +INFINITE", value).kind, EntryVerdict::Valid);
  EXPECT_TRUE(std::isinf(value.floating) && value.floating > 0);
  EXPECT_EQ(check.Validate("-INF", value).kind, EntryVerdict::Valid);
  EXPECT_TRUE(std::isinf(value.floating) && value.floating < 0);
  EXPECT_EQ(check.Validate("IEEE: NOT A NUMBER", value).kind, EntryVerdict::Valid);
  EXPECT_TRUE(std::isnan(value.floating));
  EXPECT_EQ(check.Validate("ieee: not a number", value).kind, EntryVerdict::NotANumber);
}

// Decoding and encoding again must give back the same number and the same variant type, since both
// go into a write.
TEST_F(EditEntryCheckTest, DateAndTimeEntriesEncodeAsTheyDecode) {
  struct Case {
    std::int32_t varType;
    Variant encoded;
  };
  // 24.12.2024 10:30:15.5
  const std::vector<Case> cases = {
      {TYPE_DD_DATE, Variant(static_cast<std::int32_t>(24 * 65536 + 12 * 256 + 124))},
      {TYPE_DD_DATETIME, Variant(static_cast<std::int64_t>((15500LL << 40) | (30LL << 32) | (10LL << 24) |
                                                           (24LL << 16) | (12LL << 8) | 124))},
      {TYPE_DD_DURATION, Variant(static_cast<std::int64_t>(37815500LL * 65536))},
  };
  for (const auto& c : cases) {
    CDateTimeValue decoded;
    ASSERT_TRUE(decoded.FromVariant(c.varType, c.encoded)) << c.varType;
    const Variant again = EncodeDateTime(c.varType, decoded);
    EXPECT_EQ(again.VarType(), c.encoded.VarType()) << c.varType;
    EXPECT_EQ(again.WholeValue(), c.encoded.WholeValue()) << c.varType;
  }
  // With month 0 the day is a count from the start of 1984 and no day of a month. The first
  // encoding holds noon as 43200000 milliseconds above 16 bits that carry the 2 days. The second
  // counts from kDay1972 in steps of 1/32000 second, so the days between the two starting points
  // are added before the conversion to hours.
  CDateTimeValue noon;
  noon.year = 1984, noon.month = 0, noon.day = 2, noon.hour = 12, noon.hasDate = true;
  EXPECT_EQ(EncodeDateTime(TYPE_DD_TIME, noon).WholeValue(), 43200000LL * 65536 + 2);
  EXPECT_EQ(EncodeDateTime(TYPE_DD_TIMEVALUE, noon).WholeValue(),
            ((kDay1984 + 2 - kDay1972) * 24 + 12) * 3600LL * 32000);
}

}  // namespace
}  // namespace qv::display
