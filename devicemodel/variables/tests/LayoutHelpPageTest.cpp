// The Q480 layout's help pages (templates/LayoutXmlReader/Q480Help_<language>.html) are made from
// the device model's own labels and help texts: one anchor per variable of the layout, named as the
// display controls' help links name it. This test makes the pages anew and fails when the stored
// ones differ; with QUORVANE_WRITE_HELP_PAGES=1 it writes them instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "devicemodel/variables/tests/CodeTableTestSupport.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv::testing {
namespace {

const std::string kFolder = QV_LAYOUT_TEMPLATE_FOLDER;

struct HelpEntry {
  std::string anchor, label, help;
};

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

// The variables the layout declares, in its order.
std::vector<std::string> LayoutVariables() {
  const std::string layout = ReadFile(kFolder + "/Q480Layout.xml");
  const std::regex declaration("<VAR_DEC VAR_ID=\"([^\"]+)\"");
  std::vector<std::string> ids;
  for (auto match = std::sregex_iterator(layout.begin(), layout.end(), declaration); match != std::sregex_iterator();
       ++match)
    ids.push_back((*match)[1]);
  return ids;
}

// The help links' anchor of a variable: its id without a trailing "_" and digits.
std::string AnchorOf(const std::string& id) {
  const std::size_t digits = id.find_last_not_of("0123456789");
  if (digits == std::string::npos || digits + 1 == id.size() || digits < 1 || id[digits] != '_') return id;
  return id.substr(0, digits);
}

// The language's part of a text "|en|...|de|..." (or "...|de|..." with English first and untagged);
// English when it has none.
std::string InLanguage(const std::string& text, const std::string& language) {
  const auto part = [&](const std::string& tag) -> std::optional<std::string> {
    const std::string marker = "|" + tag + "|";
    const std::size_t start = text.find(marker);
    if (start == std::string::npos) return std::nullopt;
    const std::size_t from = start + marker.size();
    const std::size_t end = text.find('|', from);
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
  };
  if (const auto own = part(language)) return *own;
  if (const auto english = part("en")) return *english;
  return text.substr(0, text.find('|'));
}

std::string Escaped(const std::string& text) {
  std::string escaped;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '&') escaped += "&amp;";
    else if (c == '<') escaped += "&lt;";
    else if (c == '>') escaped += "&gt;";
    else if (c == '"') escaped += "&quot;";
    else if (c == '\r') continue;
    else if (c == '\n') escaped += "<br>";
    else escaped += c;
  }
  return escaped;
}

// A kernel that reads every variable through its own procedure, with no value.
class ComputingKernel {
public:
  ComputingKernel() : kernel_(std::make_shared<::testing::NiceMock<MockDDKernel>>()) {
    ON_CALL(*kernel_, ReadVariable(::testing::_)).WillByDefault([this](const DDDefinitionPtr& definition) {
      auto& held = held_[definition->Name()];
      if (!held) {
        held = NewVariable(definition->Name());
        RunVarAttrs(definition->Name(), held, kernel_);
      }
      return held;
    });
  }
  IDDKernelPtr Kernel() const { return kernel_; }

private:
  std::shared_ptr<::testing::NiceMock<MockDDKernel>> kernel_;
  std::map<std::string, DDVariablePtr> held_;
};

std::vector<HelpEntry> Entries(const std::string& language) {
  ComputingKernel kernel;
  std::vector<HelpEntry> entries;
  std::set<std::string> anchors;
  for (const std::string& id : LayoutVariables()) {
    auto variable = NewVariable(id);
    TryStep([&] { RunVarAttrs(id, variable, kernel.Kernel()); });
    const std::string anchor = AnchorOf(id);
    if (!anchors.insert(anchor).second) continue;
    entries.push_back({anchor, InLanguage(variable->Label(), language), InLanguage(variable->Help(), language)});
  }
  return entries;
}

std::string Page(const std::string& language, const std::string& title) {
  std::string page =
      "<!DOCTYPE html>\n<!-- Made from the device model's help texts by devicemodel_variables_tests "
      "(QUORVANE_WRITE_HELP_PAGES=1 writes it); not to be edited. -->\n<html lang=\"" +
      language + "\">\n<head><meta charset=\"utf-8\"><title>" + Escaped(title) + "</title></head>\n<body>\n<h1>" +
      Escaped(title) + "</h1>\n";
  for (const HelpEntry& entry : Entries(language)) {
    page += "<h2 id=\"" + Escaped(entry.anchor) + "\">" + Escaped(entry.label.empty() ? entry.anchor : entry.label) +
            "</h2>\n";
    if (!entry.help.empty()) page += "<p>" + Escaped(entry.help) + "</p>\n";
  }
  return page + "</body>\n</html>\n";
}

TEST(LayoutHelpPageTest, ThePagesHoldTheDeviceModelsHelpOfEveryLayoutVariable) {
  const std::vector<std::string> variables = LayoutVariables();
  ASSERT_GE(variables.size(), 10u);
  struct Language {
    const char* id;
    const char* title;
  };
  for (const Language language : {Language{"en", "Q480 V06.02 help"}, Language{"de", "Hilfe zum Q480 V06.02"},
                                  Language{"fr", "Aide du Q480 V06.02"}}) {
    const std::string path = kFolder + "/Q480Help_" + language.id + ".html";
    const std::string page = Page(language.id, language.title);
    if (std::getenv("QUORVANE_WRITE_HELP_PAGES")) std::ofstream(path, std::ios::binary) << page;
    EXPECT_EQ(ReadFile(path), page) << path << " differs from the device model's help; write it anew with "
                                    << "QUORVANE_WRITE_HELP_PAGES=1";
    for (const std::string& id : variables)
      EXPECT_NE(page.find("id=\"" + AnchorOf(id) + "\""), std::string::npos) << id << " in " << path;
  }
  // Help texts of the device model arrive, escaped, with their line breaks.
  const std::string english = Page("en", "x");
  EXPECT_NE(english.find("<h2 id=\"sensor1_damping_value\">"), std::string::npos);
  EXPECT_EQ(english.find('\r'), std::string::npos);
}

TEST(LayoutHelpPageTest, AnchorsAndLanguagesFollowTheHelpLinksRules) {
  struct Case {
    const char* id;
    const char* anchor;
  };
  for (const Case c : {Case{"TEMP_12", "TEMP"}, Case{"A_1", "A"}, Case{"AB12", "AB12"}, Case{"AB_", "AB_"},
                       Case{"_1", "_1"}, Case{"sensor_1_type", "sensor_1_type"}})
    EXPECT_EQ(AnchorOf(c.id), c.anchor) << c.id;
  EXPECT_EQ(InLanguage("|en|Damping|de|Dämpfung", "de"), "Dämpfung");
  EXPECT_EQ(InLanguage("|en|Damping|de|Dämpfung", "fr"), "Damping");
  EXPECT_EQ(InLanguage("plain", "de"), "plain");
  EXPECT_EQ(InLanguage("Tag|fr|Repere|de|Kennzeichen", "en"), "Tag");
  EXPECT_EQ(InLanguage("Tag|fr|Repere|de|Kennzeichen", "de"), "Kennzeichen");
  EXPECT_EQ(Escaped("a<b & \"c\"\r\nd"), "a&lt;b &amp; &quot;c&quot;<br>d");
}

}  // namespace
}  // namespace qv::testing
