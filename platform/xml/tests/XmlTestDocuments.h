#pragma once
// Loading a document from text in the XML tests. A document that fails to load ends the test with
// its parse reason, so that nothing goes on to use it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/xml/XmlDocument.h"

namespace qv::testing {

// Loads text into doc; a parse failure is a fatal failure (see QV_ASSERT_LOAD).
inline void LoadInto(std::shared_ptr<XmlDocument>& doc, const std::string& text) {
  doc = XmlDocument::Create();
  ASSERT_TRUE(doc->LoadXml(text)) << doc->parseError().reason << "\n" << text;
}

}  // namespace qv::testing

// Declares doc as the document of text, or ends the test when the text does not load.
#define QV_ASSERT_LOAD(doc, text)              \
  std::shared_ptr<::qv::XmlDocument> doc;      \
  ASSERT_NO_FATAL_FAILURE(::qv::testing::LoadInto(doc, text))
