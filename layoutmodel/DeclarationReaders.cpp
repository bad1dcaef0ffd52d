// Readers of the label, variable, method and image declarations and of the function selection.

#include <cctype>

#include "layoutmodel/CDDParserXML.h"
#include "layoutmodel/LayoutDom.h"

namespace qv::layout {

namespace {

const Keyword kHandling[] = {
    {"READWRITE", kREADWRITE}, {"READONLY", kREADONLY}, {"WRITEONLY", kWRITEONLY}, {"COND", kCONDITIONAL}};

// One procedure for the four declaration kinds: a declaration without its identifier attribute
// ends the reading of its kind.
template <class Record, class ReadChildren>
void ReadDeclarations(DomNodeList* elements, const char16_t* idAttribute, std::vector<std::unique_ptr<Record>>& list,
                      CItemMap& index, ReadChildren readChildren) {
  // Records made before the stopping element stay in the list. With the VAR_ID values A, none and
  // C, only A is stored and C is never reached.
  for (XMLSize_t i = 0; i < elements->getLength(); ++i) {
    const auto* element = static_cast<DomElement*>(elements->item(i));
    const auto id = Attr(element, idAttribute);
    if (!id) return;
    auto record = std::make_unique<Record>();
    record->m_strId = *id;
    readChildren(element, *record);
    // The index takes the raw pointer while record still owns the object, because the move below
    // leaves record null. The object keeps its heap address when list grows, so the indexed
    // pointer holds for as long as the list keeps the record.
    index.AddItem(record.get());
    list.push_back(std::move(record));
  }
}

}  // namespace

// The handling of a MODIFIER; another value or none leaves it.
void ReadModifier(DomElement* element, std::int32_t& handling) {
  if (const auto value = Attr(element, u"HANDLING")) handling = MapKeyword(*value, kHandling, handling);
}

std::int32_t CDDParserXML::ReadLabelDecs(DomNodeList* elements) {
  ReadDeclarations(elements, u"LABEL_ID", m_labelDecs, m_itemIndex, [](DomElement*, CLabelDec&) {});
  return 0;
}

std::int32_t CDDParserXML::ReadVarDecs(DomNodeList* elements) {
  ReadDeclarations(elements, u"VAR_ID", m_varDecs, m_itemIndex,
                   [this](DomElement* element, CVarDec& record) { ReadVarChildren(element, record); });
  return 0;
}

std::int32_t CDDParserXML::ReadMetDecs(DomNodeList* elements) {
  ReadDeclarations(elements, u"MET_ID", m_metDecs, m_itemIndex, [](DomElement* element, CMetDec& record) {
    ForEachChildElement(element, [&](DomElement* child) {
      if (ElementNamed(child, u"MODIFIER")) ReadModifier(child, record.m_nHandling);
    });
  });
  return 0;
}

std::int32_t CDDParserXML::ReadImageDecs(DomNodeList* elements) {
  ReadDeclarations(elements, u"IMAGE_ID", m_imageDecs, m_itemIndex, [](DomElement* element, CImageDec& record) {
    ForEachChildElement(element, [&](DomElement* child) {
      const char16_t* sizes[] = {u"REGULAR", u"LARGE", u"SMALL"};
      // The position in sizes is also the slot in m_strImageRef: REGULAR fills 0, LARGE 1 and
      // SMALL 2. A child without IREF leaves its slot as it was.
      for (int size = 0; size < 3; ++size) {
        if (!ElementNamed(child, sizes[size])) continue;
        if (const auto ref = Attr(child, u"IREF")) record.m_strImageRef[size] = *ref;
      }
      if (ElementNamed(child, u"LINK")) {
        if (const auto help = Attr(child, u"HELPID")) record.m_nLinkHelpId = AtolText(*help);
        if (const auto menu = Attr(child, u"MENU")) record.m_strLinkMenu = *menu;
      }
    });
  });
  return 0;
}

// Takes the online flag and the modules from the first element whose ID equals functionId; an
// element without ID ends the search. The result is 0 in every case, so it does not tell whether
// there was a match. Without one, m_nFunctionOnline keeps its earlier value.
std::int32_t CDDParserXML::ReadFunctionId(DomNodeList* elements, std::int32_t functionId) {
  for (XMLSize_t i = 0; i < elements->getLength(); ++i) {
    const auto* element = static_cast<DomElement*>(elements->item(i));
    const auto id = Attr(element, u"ID");
    if (!id) return 0;
    if (AtolText(*id) != functionId) continue;
    m_nFunctionOnline = 1;
    // An explicit IS_ONLINE decides for every function id. Without it, id 4 gives 0, and another
    // id, such as 7, keeps the 1 set above.
    if (const auto online = Attr(element, u"IS_ONLINE")) {
      if (!FlagText(*online)) m_nFunctionOnline = 0;
    } else if (functionId == 4) {
      m_nFunctionOnline = 0;
    }
    ReadFunctionModules(element);
    return 0;
  }
  return 0;
}

void CDDParserXML::ReadFunctionModules(DomElement* function) {
  ForEachChildElement(function, [&](DomElement* child) {
    if (!ElementNamed(child, u"MODULE")) return;
    const auto ref = Attr(child, u"MOD_REF");
    // Leaves only the lambda, so later MODULE children are still read, whereas in ReadDeclarations
    // a missing identifier ends the loop.
    if (!ref) return;
    auto module = std::make_unique<CModuleDec>();
    module->m_strId = *ref;
    m_itemIndex.AddItem(module.get());
    // The index and m_vecFallback borrow the pointer and m_modules becomes the owner, so both must
    // be served before the move.
    m_vecFallback.push_back(module.get());
    m_modules.push_back(std::move(module));
  });
}

}  // namespace qv::layout
