// Feeds mutated layout and localized-text documents to the layout model. Every document must end
// in S_OK or S_FALSE, never in a crash or an escaping exception, and a model that read its layout
// must answer every query about its own modules, displays and parameters.
//
//   build/bin/layoutmodel_fuzz --seconds 180 [--seed N]
//   build/bin/layoutmodel_fuzz --iterations 2000          (the CI smoke run)
//   build/bin/layoutmodel_fuzz --replay LAYOUT [TEXTS]   (one saved pair)
//
// A failing pair is written to "layout-failure.xml" and "texts-failure.xml" in the current folder.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "layoutmodel/GuiXmlModel.h"

namespace qv::layout {
namespace {

// Discards the boxes, because malformed documents are the normal case here and a run judges only
// the result code and exceptions.
class SilentBox : public ILayoutMessageBox {
public:
  void ShowMessage(const std::string&, const std::string&) override {}
};

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives an
// empty string, which Main relies on to detect missing seed documents.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fragments that make mutations reach the readers rather than the parser's syntax checks.
const char* kFragments[] = {"<VAR_DEC VAR_ID=\"__1ab\"/>",
                            "<MODULE_DEC/>",
                            "<MENUBAR_VARIABLE MENUBAR_MENU_ID=\"a\" MENUBAR_VARIABLE_ID=\"b\"/>",
                            "<ENUM_ITEM VALUE=\"-99999999999\"/>",
                            "<HOR_NAV TARGET=\"NEXT\" PARDIS_REF=\"\"/>",
                            "<MENU/>",
                            "<ID NAME=\"modSetup\"><LABEL DDSTRING=\"1\">x</LABEL><ENUM ID=\"0\">e</ENUM></ID>",
                            "<SCOPE ID=\"SDKSTDGUI\">",
                            "</SCOPE>",
                            " xsi:type=\"tq:custompardisdecType\"",
                            " DEFAULT=\"1\"",
                            "&amp;",
                            "<!-- c -->",
                            "||",
                            "%s%n"};

// Applies one to four random edits to its own copy of the text. All choices come from the
// generator passed in, so the same seed and the same seed documents give the same sequence of
// mutations. The loop ends early once an edit has emptied the text, since the modulo by its size
// would then divide by zero.
std::string Mutate(std::string text, std::mt19937& random) {
  const int steps = 1 + static_cast<int>(random() % 4);
  for (int step = 0; step < steps && !text.empty(); ++step) {
    const std::size_t at = random() % text.size();
    switch (random() % 5) {
      case 0:
        // Any byte from 0 to 255 may be put in, so the text can stop being valid UTF-8 or contain
        // a null byte.
        text[at] = static_cast<char>(random() % 256);
        break;
      case 1:
        // The count may reach past the end, and erase then stops there: at position 8 of 10
        // characters, a count of 16 removes two.
        text.erase(at, 1 + random() % 16);
        break;
      case 2:
        text.insert(at, kFragments[random() % std::size(kFragments)]);
        break;
      case 3: {
        const std::size_t from = random() % text.size();
        // Copies 1 to 64 characters from elsewhere in the document, which can repeat identifiers
        // or leave elements half open.
        text.insert(at, text.substr(from, 1 + random() % 64));
        break;
      }
      default: {
        // Swap one attribute value for another word of the document.
        const std::size_t quote = text.find('"', at);
        // Without a following pair of quotes the step is used up and changes nothing. The search
        // starts anywhere, so the first quote found may also be a closing one, and then the text
        // between two attribute values is replaced.
        if (quote == std::string::npos) break;
        const std::size_t end = text.find('"', quote + 1);
        if (end == std::string::npos) break;
        const std::size_t from = random() % text.size();
        text.replace(quote + 1, end - quote - 1, text.substr(from, random() % 12));
      }
    }
  }
  return text;
}

// Asks the model everything about its own content; any exception is a fault.
void QueryEverything(GuiXmlModel& model) {
  // The results land in a few shared variables that are overwritten by the next call, and no
  // return code is looked at: S_FALSE is a valid answer here.
  Variant list;
  std::string a, b, c, d, e;
  std::int32_t x = 0, y = 0, z = 0;
  model.GetTabModules(0, list);
  model.GetTabModules(1, list);
  model.GetMenubarItems(list);
  model.GetToolbarItems(list);
  model.GetMetaVarRef(list);
  model.GetSupportedLanguages(list);
  model.GetLogo(LOGO_DEVICE, list);
  model.GetHelpFilePath(kHELPDTM, a, x);
  // The identifiers come from the records the reader stored, in whatever state the mutation left
  // them, and not from the seed layout. After a failed load there may be no modules, and only the
  // calls outside this loop have something to do.
  for (const auto& module : model.Model().m_modules) {
    const std::string& id = module->m_strId;
    model.GetModuleInfo(id, a, b, c, d);
    model.GetModuleRootMenus(id, list);
    model.GetModulebarItems(id, list);
    model.GetHeaderRefs(id, a, b);
    for (const auto& menu : module->m_vecMenus) {
      model.GetMenuItems(id, menu->m_strId, list);
      for (const auto& entry : menu->m_lstNavItems) model.GetItemInfo(id, menu->m_strId, entry.m_strRef, a, x, y, b, z);
    }
    for (const auto& display : module->m_vecDisplays) {
      model.GetDisplayItems(id, display->m_strId, a, list, x);
      model.GetDisplayInfo(id, display->m_strId, a, x, b);
      for (const auto& row : display->m_vecItems) {
        // Each row is asked about with its own references and type, so references to undeclared
        // parameters are covered as well.
        model.GetParameterInfo(row.m_strRef, row.m_strLabelRef, row.m_strLegend, row.m_nParType, a, b, x, c, d, e);
        model.GetParameterDatatype(row.m_strRef, row.m_nParType, x, y, z, a, b);
        model.GetParameterEnumItems(row.m_strRef, row.m_nParType, list);
        model.GetConditionalLabelData(row.m_strRef, list);
      }
    }
  }
  // Header positions are asked for by fixed names, so these calls run even for a model without
  // modules.
  for (const char* mapping : {"V0H0", "V0H1", "V1H1", "V2H2"})
    model.GetHeaderVarRef(MODE_GENERAL, mapping, a, x, b, c, y);
}

// Gives true when the load ended in S_OK or S_FALSE and both rounds of queries finished, and false
// for another result or a standard exception. A model that returned S_FALSE is queried too,
// because it may hold a layout whose texts failed to load.
bool RunOne(const std::filesystem::path& folder, const std::string& layout, const std::string& texts) {
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // Initialize opens it. Each run overwrites the pair of the run before.
  std::ofstream(folder / "layout.xml", std::ios::binary) << layout;
  std::ofstream(folder / "texts.xml", std::ios::binary) << texts;
  try {
    GuiXmlModel model;
    model.SetMessageBox(std::make_shared<SilentBox>());
    const HRESULT result = model.Initialize(folder.string(), "layout.xml", "texts.xml", "de", 1, nullptr);
    if (result != S_OK && result != S_FALSE) return false;
    QueryEverything(model);
    // The second round asks the same questions after a language change on the loaded model, so
    // that path is exercised with damaged texts as well.
    model.OnLanguageIDChange("fr", nullptr);
    QueryEverything(model);
    return true;
  } catch (const std::exception& error) {
    std::cerr << "exception: " << error.what() << '\n';
    return false;
  }
}

int Main(int argc, char** argv) {
  // A negative count means that the time limit decides. Once --iterations is given, the seconds
  // are not consulted.
  long iterations = -1;
  long seconds = 10;
  // The default seed differs from run to run. It is printed before the first pair, so that --seed
  // can repeat the sequence.
  unsigned seed = std::random_device{}();
  std::vector<std::string> replay;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--iterations" && i + 1 < argc) iterations = std::atol(argv[++i]);
    else if (arg == "--seconds" && i + 1 < argc) seconds = std::atol(argv[++i]);
    else if (arg == "--seed" && i + 1 < argc) seed = static_cast<unsigned>(std::atol(argv[++i]));
    else if (arg == "--replay")
      while (i + 1 < argc) replay.push_back(argv[++i]);
  }
  const std::string deployed = std::filesystem::path(LayoutSchemaFiles().front()).parent_path().string() + "/";
  // mkdtemp replaces the six X characters in place, which is why it gets the string's own writable
  // buffer. The unique name keeps parallel runs apart.
  std::string folderPattern = (std::filesystem::temp_directory_path() / "layoutfuzz-XXXXXX").string();
  if (!::mkdtemp(folderPattern.data())) return 2;
  const std::filesystem::path folder = folderPattern;
  // Removes the working folder on every return from here on, the failing ones included.
  struct Cleanup {
    std::filesystem::path path;
    ~Cleanup() { std::filesystem::remove_all(path); }
  } cleanup{folder};

  // A replay runs one pair unchanged. With only a layout given, the deployed texts complete it,
  // and further paths after the second are ignored.
  if (!replay.empty()) {
    const std::string texts = replay.size() > 1 ? ReadText(replay[1]) : ReadText(deployed + "Q480Texts.xml");
    const bool ok = RunOne(folder, ReadText(replay[0]), texts);
    std::cout << (ok ? "passed\n" : "FAILED\n");
    return ok ? 0 : 1;
  }
  const std::string layoutSeed = ReadText(deployed + "Q480Layout.xml");
  const std::string textsSeed = ReadText(deployed + "Q480Texts.xml");
  // Exit code 2 stands for a setup that could not start, and 1 for a failing pair.
  if (layoutSeed.empty() || textsSeed.empty()) {
    std::cerr << "the Q480 layout is not deployed in " << deployed << '\n';
    return 2;
  }
  std::mt19937 random(seed);
  std::cout << "seed " << seed << '\n';
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  long run = 0;
  // The deadline is tested only between pairs, so a run may overshoot it by one pair. With a count
  // of 2000, run goes from 0 to 1999.
  for (; iterations < 0 ? std::chrono::steady_clock::now() < end : run < iterations; ++run) {
    // 0 mutates only the layout, 1 only the texts and 2 both, so one document often stays intact
    // and the other one's damage is reached.
    const int which = static_cast<int>(random() % 3);
    const std::string layout = which == 1 ? layoutSeed : Mutate(layoutSeed, random);
    const std::string texts = which == 0 ? textsSeed : Mutate(textsSeed, random);
    if (!RunOne(folder, layout, texts)) {
      // The pair goes to the current folder because the working folder is deleted on return.
      std::ofstream("layout-failure.xml", std::ios::binary) << layout;
      std::ofstream("texts-failure.xml", std::ios::binary) << texts;
      std::cerr << "failure after " << run << " documents; written to layout-failure.xml and texts-failure.xml\n";
      return 1;
    }
  }
  std::cout << run << " document pairs, no failure\n";
  return 0;
}

}  // namespace
}  // namespace qv::layout

int main(int argc, char** argv) { return qv::layout::Main(argc, argv); }
