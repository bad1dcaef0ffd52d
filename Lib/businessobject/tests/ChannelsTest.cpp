// The DTM's process channels: the states that offer them, their paths and documents, the
// protection flag the frame sets, and escaped values.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Lib/businessobject/clsFDT12SimpleChannel.h"
#include "Lib/businessobject/tests/BusinessObjectFixture.h"
#include "Lib/documents/clsXml.h"
#include "platform/fdt/IFdtChannel.h"
#include "platform/fdt/IFdtChannelCollection.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"

namespace qv::testing {
namespace {

// The attribute of the document's FDTChannel element.
std::string ChannelAttribute(const std::string& document, const std::string& name) {
  // The two fallback texts keep the failures apart: "(none)" means the element lacks the
  // attribute, "(no channel)" means there is no such element.
  clsXml reader;
  reader.SetXmlStream(document);
  const auto channel = std::dynamic_pointer_cast<XmlElement>(reader.DomObj()->selectSingleNode("//FDTChannel"));
  return channel ? channel->getAttribute(name).value_or("(none)") : "(no channel)";
}

class ChannelsTest : public BusinessObjectFixture {};

TEST_F(ChannelsTest, OnlyTheStatesThatOfferChannelsGiveThem) {
  // Calls the steps one by one instead of Configure, because the states in between are what is
  // checked.
  ASSERT_TRUE(bo->Environment("TT101", frame));
  EXPECT_EQ(bo->GetChannels(), nullptr) << "state 2";
  ASSERT_TRUE(bo->InitNew(kDeviceTypeDocument));
  const auto channels = bo->GetChannels();
  ASSERT_NE(channels, nullptr) << "state 4";
  EXPECT_EQ(channels->Count(), 2);
  // Numeric items count from 1. Items can also be found by identifier regardless of case, as the
  // lower-case lookup below shows.
  EXPECT_EQ(channels->Item(1)->GetChannelPath(), "TT101/PV_PRIMARY_VARIABLE_ID");
  EXPECT_EQ(channels->Item("pv_primary_variable_unit_id")->GetChannelPath(), "TT101/PV_PRIMARY_VARIABLE_UNIT_ID");
  ASSERT_TRUE(bo->Config(kPlanningEngineer));
  // Sets the state directly, so only the state check is tested and not the way a DTM gets there.
  bo->SetDtmState(DtmState::GoingOffline);
  EXPECT_EQ(bo->GetChannels(), nullptr) << "state 6";
}

TEST_F(ChannelsTest, TheDocumentCarriesTheChannelAndTheProtectionTheFrameSets) {
  Configure();
  const auto channel = bo->GetChannels()->Item(1);
  const std::string document = channel->GetChannelParameters("ignored", "ignored");
  EXPECT_EQ(ChannelAttribute(document, "id"), "PV_PRIMARY_VARIABLE_ID") << document;
  EXPECT_EQ(ChannelAttribute(document, "dataType"), "float");
  EXPECT_EQ(ChannelAttribute(document, "byteLength"), "4");
  EXPECT_EQ(ChannelAttribute(document, "protectedByChannelAssignment"), "0");

  std::string changed = document;
  // The lengths match the searched texts: 28 letters plus =, two quotes and the digit make 32, and
  // name="PV_PRIMARY_VARIABLE" is 26 characters long. If a text is not found, replace throws
  // out_of_range and the test fails.
  changed.replace(changed.find("protectedByChannelAssignment=\"0\""), 32, "protectedByChannelAssignment=\"1\"");
  changed.replace(changed.find("name=\"PV_PRIMARY_VARIABLE\""), 26, "name=\"Renamed\"");
  EXPECT_TRUE(channel->SetChannelParameters("", "", changed));
  const std::string after = channel->GetChannelParameters("", "");
  EXPECT_EQ(ChannelAttribute(after, "protectedByChannelAssignment"), "1");
  EXPECT_EQ(ChannelAttribute(after, "name"), "Renamed") << "the frame's document is kept";

  // The set succeeds and replaces the stored text, but the next get has no element to write the
  // flag into and throws.
  EXPECT_TRUE(channel->SetChannelParameters("", "", "<FDT><Other/></FDT>")) << "no channel: the flag stays";
  EXPECT_THROW(channel->GetChannelParameters("", ""), ComError) << "the kept document has no channel";
}

TEST_F(ChannelsTest, AChannelOfAZombieAnswersNothing) {
  Configure();
  // Fetched while the state still offers channels; the same object must then refuse, since it asks
  // its owner on each call.
  const auto channel = bo->GetChannels()->Item(2);
  bo->SetDtmState(DtmState::Zombie);
  EXPECT_EQ(channel->GetChannelPath(), "");
  EXPECT_EQ(channel->GetChannelParameters("", ""), "");
  EXPECT_FALSE(channel->SetChannelParameters("", "", "<FDT/>"));
}

// A value with markup in it stays a value: the document is well-formed and gives it back.
TEST_F(ChannelsTest, ValuesAreEscapedInTheDocument) {
  // The channel built by hand below answers only while its owner's state offers channels, so bo
  // has to be configured first.
  Configure();
  clsFDT12SimpleChannel channel;
  channel.SetBusinessObject(bo, "");
  // Unescaped, the quote in this identifier would close the id attribute and add a second one
  // named evil. The checks below expect the whole text back as the id and no evil attribute.
  channel.Init("T<1>", "a\"b<c>&d", "tag", "X\" evil=\"1", 1, "byte");
  const std::string document = channel.GetChannelParameters("", "");
  EXPECT_EQ(ChannelAttribute(document, "name"), "a\"b<c>&d") << document;
  EXPECT_EQ(ChannelAttribute(document, "id"), "X\" evil=\"1");
  EXPECT_EQ(ChannelAttribute(document, "evil"), "(none)");
  // The path is not XML and keeps the raw characters.
  EXPECT_EQ(channel.GetChannelPath(), "T<1>/X\" evil=\"1");
}

}  // namespace
}  // namespace qv::testing
