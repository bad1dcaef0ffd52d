/*
 * Gives each test suite one loaded layout model and each test a fresh display locale.
 * SetUpTestSuite writes the layout, texts and help files, loads the reader library and initializes
 * the model from that folder; Bound() and Text() then build a new binding per call on the shared
 * model. Changes to a binding therefore end with it, while changes made through Layout() last
 * until the suite ends.
 */
#pragma once
// The real layout model with a variable of each kind, read from files written into a fresh folder,
// loaded by its library file as a host loads it.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "controls/common/display/DisplayVariable.h"
#include "controls/common/display/NumberText.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "platform/com/CreateObject.h"
#include "platform/files/testing/TempFolder.h"

namespace qv::display::test {

using namespace qv::layout;

// A layout model with a variable of each kind, read from files written into a fresh folder.
class ModelFixture : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    temp_ = std::make_unique<qv::testing::TempFolder>("displaybase");
    folder_ = temp_->Path();
    // Builds one VAR_DEC. A null format leaves out GUI_FORMAT, and extra is appended after it,
    // which is how fCond gets its second format. The arguments go in unescaped, so they must be
    // valid XML text.
    auto var = [](const char* id, const char* type, const char* format = nullptr, const char* extra = "") {
      std::string text = std::string("<VAR_DEC VAR_ID=\"") + id + "\"><DATATYPE>" + type + "</DATATYPE>";
      if (format) text += std::string("<GUI_FORMAT FORMAT_CONTROL=\"") + format + "\"/>";
      return text + extra + "</VAR_DEC>";
    };
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Initialize reads it.
    std::ofstream(folder_ / "layout.xml")
        << "<GUI_LAYOUT xmlns=\"urn:quorvane:gui-layout\">" << var("fAuto", "DD_FLOAT") << var("fF", "DD_FLOAT", "f")
        << var("fCond", "DD_FLOAT", "%COND%", "<GUI_FORMAT FORMAT_CONTROL=\"f\"/>") << var("f2", "DD_FLOAT", "6.2f")
        << var("fBad", "DD_FLOAT", "%d %d") << var("d", "DD_DOUBLE") << var("uU", "DD_UINT32", "u")
        << var("ux", "DD_UINT32", "x") << var("uX", "DD_UINT32", "04X") << var("u", "DD_UINT32")
        << var("i", "DD_INT16", "5.2f") << var("pwd", "DD_PASSWORD") << var("date", "DD_DATE")
        << var("bits", "DD_BIT_ENUM8", nullptr,
               "<ENUM_ITEM VALUE=\"1\"/><ENUM_ITEM VALUE=\"2\"/><ENUM_ITEM VALUE=\"4\"/><ENUM_ITEM VALUE=\"0\"/>")
        << var("sw", "DD_ENUM8", nullptr,
               "<ENUM_ITEM VALUE=\"0\" DDSTRING=\"Off\"/><ENUM_ITEM VALUE=\"1\" DDSTRING=\"On\"/>")
        << var("SENSOR_TYPE_2", "DD_UINT8") << "</GUI_LAYOUT>";
    // Only "en" texts exist, although the model is initialized with "de" below; labels such as
    // "Sensor" therefore come from the default language.
    std::ofstream(folder_ / "texts.xml")
        << "<LANGUAGE_SUPPORT xmlns=\"urn:quorvane:gui-texts\"><LANG ID=\"en\" DEFAULT=\"1\"><SCOPE ID=\"GLOBAL\">"
        << "<ID NAME=\"bits\"><ENUM ID=\"1\">Low</ENUM><ENUM ID=\"2\">High</ENUM><ENUM ID=\"4\">Fault</ENUM></ID>"
        << "<ID NAME=\"sw\"><ENUM ID=\"0\" LEGEND=\"0\">Off</ENUM><ENUM ID=\"1\" LEGEND=\"1\">On</ENUM></ID>"
        << "<ID NAME=\"SENSOR_TYPE_2\"><LABEL>Sensor</LABEL><HELPTOPIC>T1</HELPTOPIC></ID>"
        << "</SCOPE><HELPFILE FREF=\"help.pdf\" ANCHORS=\"EQTOID\"/></LANG></LANGUAGE_SUPPORT>";
    std::ofstream(folder_ / "help.pdf") << "pdf";
    // The library is loaded before its object is created by program id. RTLD_NOW resolves every
    // symbol at once, so an incomplete library fails here with its reason. The handle is not
    // closed, which keeps the code loaded as long as the model may use it.
    ASSERT_NE(::dlopen(QV_LAYOUTXMLREADER_PATH, RTLD_NOW), nullptr) << ::dlerror();
    model_ = CreateObject(kGuiXmlModelProgId);
    auto layout = std::dynamic_pointer_cast<IGuiXmlModel>(model_);
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->Initialize(folder_.string(), "layout.xml", "texts.xml", "de", 1, nullptr), S_OK);
  }
  static void TearDownTestSuite() {
    // The model is released before the folder it was read from.
    model_.reset();
    temp_.reset();
  }
  // The locale is one global object, so it is reset on both sides of a test: neither an earlier
  // change nor this test's own can leak.
  void SetUp() override { DisplayLocale() = LocaleTexts(); }
  void TearDown() override { DisplayLocale() = LocaleTexts(); }

  static std::unique_ptr<CDisplayVariable> Bound(const std::string& id) {
    auto binding = std::make_unique<CDisplayVariable>();
    binding->LoadParameterType(id, PAR_VARIABLE, model_);
    return binding;
  }
  static std::string Text(const std::string& id, const Variant& value) {
    // Preset, so that a formatter that leaves the text untouched shows up as "stale".
    std::string text = "stale";
    Bound(id)->FormatValueText(text, value);
    return text;
  }
  // The reference remains valid because model_ keeps the object, but not beyond TearDownTestSuite.
  static IGuiXmlModel& Layout() { return *std::dynamic_pointer_cast<IGuiXmlModel>(model_); }

  static inline std::unique_ptr<qv::testing::TempFolder> temp_;
  static inline std::filesystem::path folder_;
  static inline ObjectPtr model_;
};

}  // namespace qv::display::test
