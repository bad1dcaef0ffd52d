#pragma once
// Loading a document from text in the XML tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/xml/XmlDocument.h"

namespace qv::testing {

// The document of text; a parse failure fails the test with its reason.
inline std::shared_ptr<XmlDocument> Load(const std::string& text) {
  auto doc = XmlDocument::Create();
  EXPECT_TRUE(doc->LoadXml(text)) << doc->parseError().reason;
  return doc;
}

}  // namespace qv::testing
