/*
 * Wraps the given fragments in complete layout and text documents, writes both into a temporary
 * folder and initializes a model created by ProgID from them.
 */
#include "controls/framebase/testing/TestLayoutModel.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <fstream>

#include "platform/com/CreateObject.h"

namespace qv::display::test {

TestLayoutModel::TestLayoutModel(const std::string& layoutBody, const std::string& language, const std::string& texts) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before Initialize reads it.
  std::ofstream(folder_ / "layout.xml") << "<GUI_LAYOUT xmlns=\"urn:quorvane:gui-layout\">" << layoutBody
                                        << "</GUI_LAYOUT>";
  std::ofstream(folder_ / "texts.xml") << "<LANGUAGE_SUPPORT xmlns=\"urn:quorvane:gui-texts\"><LANG ID=\"" << language
                                       << "\" DEFAULT=\"1\"><SCOPE ID=\"GLOBAL\">" << texts
                                       << "</SCOPE></LANG></LANGUAGE_SUPPORT>";
  EXPECT_NE(::dlopen(QV_LAYOUTXMLREADER_PATH, RTLD_NOW), nullptr) << ::dlerror();
  model_ = CreateObject(layout::kGuiXmlModelProgId);
  EXPECT_EQ(Layout().Initialize(folder_.string(), "layout.xml", "texts.xml", language, 1, nullptr), S_OK);
}

TestLayoutModel::~TestLayoutModel() = default;

}  // namespace qv::display::test
