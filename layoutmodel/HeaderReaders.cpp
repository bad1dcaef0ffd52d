// Readers of the header area and the metainformation (meta variables, languages, logos).

#include "layoutmodel/CDDParserXML.h"
#include "layoutmodel/LayoutDom.h"

namespace qv::layout {

namespace {

const Keyword kOrigins[] = {{"META", PAR_META}, {"METHODS", PAR_METHODE}};
const Keyword kHeaderVarTypes[] = {{"STATIC", HEADERVARTYPE_STATIC},
                                   {"LED", HEADERVARTYPE_LED},
                                   {"LED_HANDLING", HEADERVARTYPE_LED_HANDLING},
                                   {"MODULE", HEADERVARTYPE_MODULE}};
const Keyword kLogoTypes[] = {{"VENDOR", LOGO_VENDOR}, {"DEVICE", LOGO_DEVICE}};

// Checks the three required attributes before it writes, so a false return leaves entry as it was.
// The remaining attributes are optional.
bool ReadVariableHeader(DomElement* element, CHeaderItem& entry) {
  const auto mapping = Attr(element, u"STYLEGUIDE_MAPPING");
  const auto ref = Attr(element, u"VAR_REF");
  const auto origin = Attr(element, u"ORIGIN");
  if (!mapping || !ref || !origin) return false;
  entry.m_strMapping = *mapping;
  entry.m_strRef = *ref;
  entry.m_strVarStatus = Attr(element, u"VAR_STATUS").value_or("");
  // An ORIGIN text outside the table counts as a plain variable: "METHODS" gives PAR_METHODE, but
  // "methods" gives PAR_VARIABLE, since the match is case-sensitive.
  entry.m_nOrigin = MapKeyword(*origin, kOrigins, PAR_VARIABLE);
  entry.m_nHeaderVarType =
      MapKeyword(Attr(element, u"HEADER_VAR_TYPE").value_or(""), kHeaderVarTypes, HEADERVARTYPE_UNDEF);
  entry.m_strModId = Attr(element, u"MOD_ID").value_or("");
  entry.m_strModProgId = Attr(element, u"MOD_PROGID").value_or("");
  entry.m_strModInitString = Attr(element, u"MOD_INITSTRING").value_or("");
  // A missing size keeps the record's initial value, while a present one goes through AtolText:
  // "120px" gives 120 and "auto" gives 0.
  if (const auto width = Attr(element, u"WIDTH")) entry.m_nWidth = AtolText(*width);
  if (const auto height = Attr(element, u"HEIGHT")) entry.m_nHeight = AtolText(*height);
  return true;
}

bool ReadImageHeader(DomElement* element, CHeaderItem& entry) {
  // Set before the check, so entry is already changed when this returns false; ReadHeaderArea then
  // drops it.
  entry.m_nOrigin = PAR_IMAGE;
  entry.m_nHeaderVarType = HEADERVARTYPE_UNDEF;
  const auto position = Attr(element, u"LAYOUT_POSITION");
  const auto ref = Attr(element, u"IMAGE_REF");
  if (!position || !ref) return false;
  entry.m_strMapping = *position;
  entry.m_strRef = *ref;
  return true;
}

}  // namespace

// Appends entries in document order, which decides between duplicates: LookupHeader returns the
// first one with the wanted mode and mapping. Entries lacking a required attribute are dropped and
// the result is still 0.
std::int32_t CDDParserXML::ReadHeaderArea(DomNodeList* elements) {
  for (XMLSize_t i = 0; i < elements->getLength(); ++i) {
    const auto* area = static_cast<DomElement*>(elements->item(i));
    // A missing USE gives the entries an empty mode, which LookupHeader cannot match, because
    // ModeText yields only ONLINE, OFFLINE or GENERAL.
    const std::string use = Attr(area, u"USE").value_or("");
    ForEachChildElement(area, [&](DomElement* child) {
      const bool variable = ElementNamed(child, u"VARIABLE_HEADER") != nullptr;
      if (!variable && !ElementNamed(child, u"IMAGE_HEADER")) return;
      auto entry = std::make_unique<CHeaderItem>();
      entry->m_strMode = use;
      if (variable ? ReadVariableHeader(child, *entry) : ReadImageHeader(child, *entry))
        m_headerItems.push_back(std::move(entry));
    });
  }
  return 0;
}

// Children are handled in document order, so logos and languages standing before a VARIABLE_META
// without VAR_ID are kept, and the next METAINFORMATION is still read.
std::int32_t CDDParserXML::ReadMetainformation(DomNodeList* elements) {
  for (XMLSize_t i = 0; i < elements->getLength(); ++i) {
    const auto* meta = static_cast<DomElement*>(elements->item(i));
    for (auto* node = meta->getFirstChild(); node; node = node->getNextSibling()) {
      if (const auto* variable = ElementNamed(node, u"VARIABLE_META")) {
        const auto id = Attr(variable, u"VAR_ID");
        if (!id) break;  // ends the reading of this METAINFORMATION
        auto record = std::make_unique<CVariableMeta>();
        record->m_strId = *id;
        ReadVarChildren(variable, *record);
        // Indexed before the move, because afterwards record is empty and get() would return null.
        // The index receives the bare pointer while m_variableMetas owns the object, whose address
        // the move does not change.
        m_itemIndex.AddItem(record.get());
        m_variableMetas.push_back(std::move(record));
      } else if (const auto* files = ElementNamed(node, u"AUX_FILES")) {
        ForEachChildElement(files, [&](DomElement* logo) {
          if (!ElementNamed(logo, u"LOGO")) return;
          const auto type = Attr(logo, u"TYPE");
          const auto href = Attr(logo, u"HREF");
          // A type outside the two is skipped, never stored as a guess.
          const std::int32_t logoType = type ? MapKeyword(*type, kLogoTypes, -1) : -1;
          // -1 stands for no usable type here, so the logo constants must not be negative.
          if (logoType >= 0 && href) m_logos.push_back(CLogo{*href, logoType});
        });
      } else if (const auto* support = ElementNamed(node, u"LANGUAGE_SUPPORT")) {
        ForEachChildElement(support, [&](DomElement* language) {
          if (!ElementNamed(language, u"LANGUAGE")) return;
          const auto code = Attr(language, u"RFC1766ACR");
          const auto name = Attr(language, u"LOCALLABEL");
          // Repeated codes are all stored; CollectLanguages later keeps the first label of each.
          if (code && name) m_languages.push_back(std::make_unique<CLanguage>(CLanguage{*code, *name}));
        });
      }
    }
  }
  return 0;
}

}  // namespace qv::layout
