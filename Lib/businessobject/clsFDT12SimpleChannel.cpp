/*
 * Builds a channel's XML text once from a template, then hands it out or replaces it while the
 * owner's state allows. Init must fill the text and path, and SetBusinessObject must supply the
 * owner, before a call gives a useful answer. Each get or set parses the text afresh. The
 * protection flag lives beside the text: SetChannelParameters takes it from the incoming document
 * and GetChannelParameters writes it into the outgoing one, so the flag inside the stored text can
 * be out of date.
 */
#include "Lib/businessobject/clsFDT12SimpleChannel.h"

#include "Lib/common/STRING_UTIL.h"
#include "Lib/documents/clsXml.h"
#include "Lib/documents/xmlTools.h"
#include "interfaces/dtm/DtmState.h"
#include "interfaces/dtm/IDtmStateHolder.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"

namespace qv {

namespace {

constexpr const char* kSource = "clsFDT12SimpleChannel";
constexpr const char* kProtectedAttribute = "protectedByChannelAssignment";

std::shared_ptr<XmlElement> ChannelElement(const clsXml& reader) {
  const auto root = reader.DomObj()->documentElement();
  return root ? std::dynamic_pointer_cast<XmlElement>(root->selectSingleNode("//FDTChannel")) : nullptr;
}

}  // namespace

clsFDT12SimpleChannel::~clsFDT12SimpleChannel() {
  // Releases the model before the owner; implicit destruction runs against declaration order and
  // would release the owner first.
  model_.reset();
  owner_.reset();
}

void clsFDT12SimpleChannel::SetBusinessObject(std::shared_ptr<IDtmStateHolder> owner, std::string schemaPath) {
  owner_ = std::move(owner);
  schemaPath_ = std::move(schemaPath);
}

void clsFDT12SimpleChannel::Init(const std::string& systemTag, const std::string& name, const std::string& tag,
                                 const std::string& identifier, std::uint8_t length, const std::string& type) {
  name_ = name;
  tag_ = tag;
  identifier_ = identifier;
  length_ = length;
  type_ = type;
  protected_ = false;
  std::string text = xmlTools::ReadTemplateFile(kTemplate);
  // to_string widens the byte to an int, so a length of 4 becomes the text "4", not a control
  // character.
  const std::pair<const char*, std::string> values[] = {
      {"$(NAME)", name}, {"$(TAG)", tag}, {"$(ID)", identifier}, {"$(LENGTH)", std::to_string(length)}, {"$(TYPE)", type}};
  for (const auto& [placeholder, value] : values) text = ReplaceAll(text, placeholder, xmlTools::EncodeXmlValue(Variant(value)));
  document_ = text;
  // The path is plain text, not XML, so its parts go in unescaped: "TT101" and
  // "PV_PRIMARY_VARIABLE_ID" give "TT101/PV_PRIMARY_VARIABLE_ID".
  path_ = systemTag + "/" + identifier;
}

// Asked again on every call, so a channel the frame still holds falls silent once its owner
// changes state.
bool clsFDT12SimpleChannel::IsStateValid() { return owner_ && DtmState::OffersChannels(owner_->DtmState()); }

std::string clsFDT12SimpleChannel::GetChannelPath() { return IsStateValid() ? path_ : std::string(); }

std::string clsFDT12SimpleChannel::GetChannelParameters(const std::string&, const std::string&) {
  if (!IsStateValid()) return std::string();
  clsXml reader;
  reader.SetSchemaPath(schemaPath_);
  reader.SetXmlStream(document_);
  const auto channel = ChannelElement(reader);
  if (!channel || !channel->hasAttribute(kProtectedAttribute)) {
    throw ComError(E_FAIL, kSource, "The channel document has no FDTChannel element with its protection flag.");
  }
  // Changes the parsed copy only; document_ keeps its text.
  channel->setAttribute(kProtectedAttribute, protected_ ? "1" : "0");
  return reader.DomObj()->xml();
}

bool clsFDT12SimpleChannel::SetChannelParameters(const std::string&, const std::string&,
                                                 const std::string& xmlDocument) {
  if (!IsStateValid()) return false;
  document_ = xmlDocument;
  clsXml reader;
  reader.SetSchemaPath(schemaPath_);
  reader.SetXmlStream(xmlDocument);
  if (const auto channel = ChannelElement(reader)) {
    const auto value = channel->getAttribute(kProtectedAttribute);
    if (!value) throw ComError(E_FAIL, kSource, "The FDTChannel element has no protection flag.");
    // "1" sets the flag and "0" or "2" clears it; text that does not convert to a number also
    // counts as not protected.
    protected_ = TryValue([&] { return CDbl(Variant(*value)) == 1.0; }).value_or(false);
  }
  return true;
}

}  // namespace qv
