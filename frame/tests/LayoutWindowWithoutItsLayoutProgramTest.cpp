// The layout window run from a copy of the program's folder: without one of the layout folder's
// files it fails, naming the file and why, with no picture; a layout the model cannot read names
// the folder after the model's message; a folder whose name holds a line end and bytes that are not
// UTF-8 opens the window as the build's own folder does. No raw control byte reaches either stream.
// A file of the program's folder the host needs from the DTM is named at once where it cannot be
// read.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <sys/wait.h>

#include <QImage>
#include <QString>

#include "frame/host/common/EchoedInput.h"
#include "frame/host/testing/DtmframeRun.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::TempFolder;

// The program's folder as the build lays it out, copied: the program, its modules and the folders
// beside them. The layout folder is a copy of its own (a test changes it); the rest are links to
// the build's files where the file system allows them.
void CopyProgramFolder(const fs::path& to) {
  const fs::path from = fs::path(QV_DTMFRAME_PATH).parent_path();
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) {
    const fs::path name = entry.path().filename();
    if (name == "LayoutXmlReader") {
      fs::copy(entry.path(), to / name, fs::copy_options::recursive);
      continue;
    }
    const bool wanted =
        entry.is_directory() || name.extension() == ".so" || name == fs::path(QV_DTMFRAME_PATH).filename();
    if (!wanted) continue;
    std::error_code linked;
    const auto options = entry.is_directory() ? fs::copy_options::recursive | fs::copy_options::create_hard_links
                                              : fs::copy_options::create_hard_links;
    fs::copy(entry.path(), to / name, options, linked);
    if (linked)
      fs::copy(entry.path(), to / name, entry.is_directory() ? fs::copy_options::recursive : fs::copy_options::none);
  }
}

// Bytes a terminal would act on or that are never UTF-8: control characters but the line end, DEL,
// and the bytes C0, C1 and F5 to FF.
bool HoldsRawBytes(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F || byte == 0xC0 || byte == 0xC1 || byte >= 0xF5) return true;
  }
  return false;
}

// The picture but the container's bottom bar, whose activity indicator moves with the time.
QImage AboveTheBottomBar(const std::string& path) {
  constexpr int kBottomBar = 60;
  const QImage picture(QString::fromStdString(path));
  return picture.isNull() ? picture : picture.copy(0, 0, picture.width(), picture.height() - kBottomBar);
}

// Pixels at which two pictures differ; all of them when their sizes differ.
int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return std::max(a.width() * a.height(), b.width() * b.height());
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return differing;
}
constexpr int kAValuesDigits = 2000;

class LayoutWindowWithoutItsLayout : public ::testing::Test {
protected:
  // The program with the arguments, its streams caught, with a hive of its own: the modules a hive
  // names are those of the program that made it.
  ProgramRun Run(const fs::path& program, const std::string& arguments, int seconds = 120,
                 const std::string& environment = {}) const {
    const std::string quoted = "'" + program.string() + "'";
    const std::string hive = program == fs::path(QV_DTMFRAME_PATH) ? "build.reg" : "copy.reg";
    const std::string command = environment + " timeout -k 5 " + std::to_string(seconds) + " " + quoted + " --hive '" +
                                folder.File(hive) + "' " + arguments + " >'" + folder.File("out.txt") + "' 2>'" +
                                folder.File("err.txt") + "'";
    const int status = testing::RunShell(command);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing::ReadFile(folder.File("out.txt")),
            testing::ReadFile(folder.File("err.txt"))};
  }
  std::string LayoutWindow() const { return "gui --function layout --screenshot '" + picture + "'"; }

  TempFolder folder;
  const std::string picture = folder.File("p.png");
};

TEST_F(LayoutWindowWithoutItsLayout, AFileOfTheLayoutFolderMissingFailsTheWindowNamingIt) {
  const fs::path bin = folder.Path() / "bin";
  CopyProgramFolder(bin);
  const fs::path program = bin / fs::path(QV_DTMFRAME_PATH).filename();
  // The layout, its texts (the model would read the layout with its built-in labels), a schema.
  for (const char* missing : {"Q480Layout.xml", "Q480Texts.xml", "GuiLayout.xsd"}) {
    SCOPED_TRACE(missing);
    const fs::path file = bin / "LayoutXmlReader" / missing;
    fs::rename(file, folder.File("moved"));
    const ProgramRun run = Run(program, LayoutWindow());
    fs::rename(folder.File("moved"), file);
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_EQ(run.err, "dtmframe: the layout could not be read: " + file.string() + ": No such file or directory\n");
    EXPECT_EQ(run.out.find("Picture"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(picture));
    EXPECT_FALSE(HoldsRawBytes(run.out) || HoldsRawBytes(run.err)) << run.err;
  }
}

// What stands in a file's place in the copied folder. The copy's file is a link to the build's:
// it is moved away, never written, and put back when the row ends.
enum class InPlace { Nothing, Folder, Fifo, NotXml, SettingOutOfRange };

class StandingInPlace {
public:
  StandingInPlace(const fs::path& file, const fs::path& kept, InPlace kind) : file_(file), kept_(kept) {
    fs::rename(file_, kept_);
    if (kind == InPlace::Folder) fs::create_directory(file_);
    if (kind == InPlace::Fifo) {
      EXPECT_EQ(::mkfifo(file_.c_str(), 0600), 0);
    }
    if (kind == InPlace::NotXml) std::ofstream(file_) << "<FDT";
    // Well-formed, but a setting of the layout view no whole number of the container holds.
    if (kind == InPlace::SettingOutOfRange)
      std::ofstream(file_) << R"(<SDKConfiguration><GUI functionID="20100"><ProgID value="ZUVL__000Gui.LayoutHost"/>)"
                           << R"(<IsOnline value="&amp;H100000000"/></GUI></SDKConfiguration>)";
  }
  ~StandingInPlace() {
    fs::remove(file_);
    fs::rename(kept_, file_);
  }
  StandingInPlace(const StandingInPlace&) = delete;
  StandingInPlace& operator=(const StandingInPlace&) = delete;

private:
  fs::path file_, kept_;
};

const char* KindName(InPlace kind) {
  switch (kind) {
    case InPlace::Nothing:
      return "missing";
    case InPlace::Folder:
      return "folder";
    case InPlace::Fifo:
      return "fifo";
    case InPlace::NotXml:
      return "not XML";
    case InPlace::SettingOutOfRange:
      return "a setting out of range";
  }
  return "";
}

// A run that hangs ends here and fails; a refusal comes at once.
constexpr int kHangSeconds = 30;
constexpr auto kAtOnce = std::chrono::seconds(10);

// The files of the program's folder the host needs from the DTM: nothing, a folder or a FIFO in
// its place ends the run at once, naming it; a FIFO at the list of user interfaces hangs none of
// the functions that read it without needing it, and the window without the display dialog's
// module shows its simple page.
TEST_F(LayoutWindowWithoutItsLayout, AProgramFileTheHostNeedsIsNamedAtOnceAndAFifoHangsNothing) {
  const fs::path bin = folder.Path() / "bin";
  CopyProgramFolder(bin);
  const fs::path program = bin / fs::path(QV_DTMFRAME_PATH).filename();
  struct Needed {
    const char* file;
    std::string arguments;
    const char* what;
  };
  const Needed needed[] = {{"TxDevDesc/SDKConf.xml", LayoutWindow(), "the DTM's list of user interfaces"},
                           {"DtmCoreLib/DtmInformation.XML", "info", "the DTM's information template"},
                           {"DtmCoreLib/DtmDeviceType.XML", "info", "the DTM's device-type template"},
                           {"DtmCoreLib/DtmFunctions.XML", "functions", "the DTM's functions template"},
                           {"DtmCoreLib/StandardFunction.XML", "functions", "the DTM's standard-function template"},
                           {"DtmCoreLib/Function.XML", "functions", "the DTM's function-entry template"}};
  for (const Needed& row : needed) {
    for (const InPlace kind : {InPlace::Nothing, InPlace::Folder, InPlace::Fifo}) {
      SCOPED_TRACE(std::string(row.file) + " " + KindName(kind));
      const fs::path file = bin / row.file;
      const StandingInPlace standing(file, folder.File("moved"), kind);
      const auto started = std::chrono::steady_clock::now();
      const ProgramRun run = Run(program, row.arguments, kHangSeconds);
      EXPECT_LT(std::chrono::steady_clock::now() - started, kAtOnce);
      const std::string reason = kind == InPlace::Nothing ? "No such file or directory" : "not a regular file";
      EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
      EXPECT_EQ(run.err,
                "dtmframe: " + std::string(row.what) + " could not be read: " + file.string() + ": " + reason + "\n");
      EXPECT_EQ(run.out, "");
      EXPECT_FALSE(fs::exists(picture));
    }
  }
  for (const std::string& arguments :
       {"gui --function online --screenshot '" + picture + "'", std::string("functions")}) {
    SCOPED_TRACE(arguments);
    const StandingInPlace standing(bin / "TxDevDesc/SDKConf.xml", folder.File("moved"), InPlace::Fifo);
    const auto started = std::chrono::steady_clock::now();
    const ProgramRun run = Run(program, arguments, kHangSeconds);
    EXPECT_LT(std::chrono::steady_clock::now() - started, kAtOnce);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "");
  }
  fs::remove(picture);
  {
    const StandingInPlace standing(bin / "DialogHostView.so", folder.File("moved"), InPlace::Nothing);
    const ProgramRun run = Run(program, LayoutWindow());
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Picture"), std::string::npos) << run.out;
  }
}

// A list of user interfaces that does not parse: the layout window ends at once naming it, before
// any window starts; the trend starts its standard view, the file named once in place of the DTM's
// own message of the parse error.
TEST_F(LayoutWindowWithoutItsLayout, AListOfUserInterfacesThatDoesNotParseIsNamedOnce) {
  const fs::path bin = folder.Path() / "bin";
  CopyProgramFolder(bin);
  const fs::path program = bin / fs::path(QV_DTMFRAME_PATH).filename();
  const fs::path file = bin / "TxDevDesc/SDKConf.xml";
  const StandingInPlace standing(file, folder.File("moved"), InPlace::NotXml);
  const std::string line = "the DTM's list of user interfaces could not be read: " + file.string() +
                           ": not well-formed XML: unexpected end of input (line 1, column 5)\n";
  {
    SCOPED_TRACE("the layout window");
    const auto started = std::chrono::steady_clock::now();
    const ProgramRun run = Run(program, LayoutWindow(), kHangSeconds);
    EXPECT_LT(std::chrono::steady_clock::now() - started, kAtOnce);
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_EQ(run.err, "dtmframe: " + line);
    EXPECT_EQ(run.out, "") << "no window started";
    EXPECT_FALSE(fs::exists(picture));
  }
  {
    SCOPED_TRACE("the trend");
    const ProgramRun run = Run(program, "gui --function trend --screenshot '" + picture + "'", kHangSeconds);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "dtmframe: warning: " + line);
    EXPECT_NE(run.out.find("Function     trend (256) in DtmCoreCtrl.ctrlGUIContainer\n"), std::string::npos) << run.out;
    EXPECT_FALSE(AboveTheBottomBar(picture).isNull());
  }
}

// A list of user interfaces the check takes whose layout view the container cannot start (its
// Init fails once the DTM took the function): the run ends at once with the container's error, the
// function given back, the DTM's release not waiting for it.
TEST_F(LayoutWindowWithoutItsLayout, AContainerThatFailsToStartTheLayoutViewEndsTheRunAtOnce) {
  const fs::path bin = folder.Path() / "bin";
  CopyProgramFolder(bin);
  const fs::path program = bin / fs::path(QV_DTMFRAME_PATH).filename();
  const StandingInPlace standing(bin / "TxDevDesc/SDKConf.xml", folder.File("moved"), InPlace::SettingOutOfRange);
  const auto started = std::chrono::steady_clock::now();
  const ProgramRun run = Run(program, LayoutWindow(), kHangSeconds);
  EXPECT_LT(std::chrono::steady_clock::now() - started, kAtOnce);
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_EQ(run.err, "dtmframe: Overflow (-2146828282)\n");
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(fs::exists(picture));
}

// A FIFO where a reader of the program's folder finds a file it may do without (an icon, a help
// page) or one it needs (a module, a schema) hangs nothing: it is missing. The about window without
// its icon still ends at one Ctrl-C; channels without its template names it at once.
TEST_F(LayoutWindowWithoutItsLayout, AFifoInTheProgramFolderHangsNoReader) {
  const fs::path bin = folder.Path() / "bin";
  CopyProgramFolder(bin);
  const fs::path program = bin / fs::path(QV_DTMFRAME_PATH).filename();
  const std::string about = "gui --function about --screenshot '" + picture + "'";
  struct Reader {
    const char* file;
    std::string arguments;
    int exitCode;
    std::string err;  // standard error whole, "" for none
  };
  const auto notRegular = [&](const std::string& file) { return (bin / file).string() + ": not a regular file"; };
  const Reader readers[] = {
      {"TxDevDesc/Device.Ico", about, 0, ""},
      {"LayoutXmlReader/Q480Help_en.html", LayoutWindow(), 0, ""},
      {"TxDevDesc.so", "info", 1,
       "dtmframe: Cannot load the module " + (bin / "TxDevDesc.so").string() + ": " + notRegular("TxDevDesc.so") +
           " (-2147024770, CreateObject)\n"},
      {"LayoutXmlReader/GuiTexts.xsd", LayoutWindow(), 1,
       "dtmframe: the layout could not be read: " + notRegular("LayoutXmlReader/GuiTexts.xsd") + "\n"}};
  for (const Reader& row : readers) {
    SCOPED_TRACE(row.file);
    const StandingInPlace standing(bin / row.file, folder.File("moved"), InPlace::Fifo);
    const auto started = std::chrono::steady_clock::now();
    const ProgramRun run = Run(program, row.arguments, kHangSeconds);
    EXPECT_LT(std::chrono::steady_clock::now() - started, kAtOnce);
    EXPECT_EQ(run.exitCode, row.exitCode) << run.out << run.err;
    EXPECT_EQ(run.err, row.err);
    EXPECT_EQ(fs::exists(picture), row.exitCode == 0 && row.arguments != "info");
    fs::remove(picture);
  }
  {
    SCOPED_TRACE("one Ctrl-C at the about window without its icon");
    const StandingInPlace standing(bin / "TxDevDesc/Device.Ico", folder.File("moved"), InPlace::Fifo);
    // The Ctrl-C once the window is open, in its seconds on live values.
    const auto started = std::chrono::steady_clock::now();
    const ProgramRun run = Run(
        program, "gui --function about --seconds " + std::to_string(kHangSeconds) + " --screenshot '" + picture + "'",
        kHangSeconds * 2, "QV_TEST_CTRL_C_AT=view-seconds");
    EXPECT_LT(std::chrono::steady_clock::now() - started, kAtOnce);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("dtmframe: gui cancelled (Ctrl-C)\n"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(picture));
  }
  {
    SCOPED_TRACE("channels without its template");
    const StandingInPlace standing(bin / "DtmCoreLib/channel_template_01.xml", folder.File("moved"), InPlace::Nothing);
    const auto started = std::chrono::steady_clock::now();
    const ProgramRun run = Run(program, "channels", kHangSeconds);
    EXPECT_LT(std::chrono::steady_clock::now() - started, kAtOnce);
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_EQ(run.err, "dtmframe: the DTM's channel template could not be read: " +
                           (bin / "DtmCoreLib/channel_template_01.xml").string() + ": No such file or directory\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.find('\r'), std::string::npos);
  }
  {
    SCOPED_TRACE("channels with a template the parser cannot read");
    const fs::path file = bin / "DtmCoreLib/channel_template_01.xml";
    const StandingInPlace standing(file, folder.File("moved"), InPlace::Nothing);
    testing::ReplaceFile(file.string(), "<FDT");
    const ProgramRun run = Run(program, "channels", kHangSeconds);
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    // The parser's box as the DTM's other messages, then the failure, named.
    EXPECT_EQ(run.err.rfind("dtmframe: the DTM says: XML Parser Error\n  Error: C00CE", 0), 0u) << run.err;
    EXPECT_TRUE(run.err.ends_with("\ndtmframe: channels failed without a reason (-2147467259)\n")) << run.err;
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// A folder of a legacy 8-bit encoding ("é" in Latin-1) with a line end in its name.
TEST_F(LayoutWindowWithoutItsLayout, AFolderNamedInAnotherEncodingOpensTheWindowAndIsNamedEscaped) {
  const fs::path bin = folder.Path() / "d\xE9j\xE0\nbin";
  CopyProgramFolder(bin);
  const fs::path program = bin / fs::path(QV_DTMFRAME_PATH).filename();
  {
    // The window as the build's own program shows it, its layout's icons included.
    ASSERT_EQ(Run(QV_DTMFRAME_PATH, LayoutWindow()).exitCode, 0);
    const QImage whole = AboveTheBottomBar(picture);
    ASSERT_FALSE(whole.isNull());
    fs::remove(picture);
    const ProgramRun run = Run(program, LayoutWindow());
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Picture"), std::string::npos) << run.out;
    // A value read a moment later may show another last digit; a window without its icons
    // differs in some 30,000 pixels.
    const int differing = DifferingPixels(AboveTheBottomBar(picture), whole);
    EXPECT_LT(differing, kAValuesDigits) << "the window differs from the build's own in " << differing << " pixels";
    EXPECT_FALSE(HoldsRawBytes(run.out) || HoldsRawBytes(run.err)) << run.err;
  }
  fs::remove(picture);
  // A layout, then a schema, the model cannot read: its message box, or its own line, each naming
  // the file, then the folder; a page asked for is not looked for.
  const fs::path layoutFolder = bin / "LayoutXmlReader";
  const std::string cause = "dtmframe: the layout could not be read: " + EscapedText(layoutFolder.string()) +
                            ": the layout model could not read it\n";
  struct Damaged {
    const char* file;
    const char* bytes;
    std::string first;  // what standard error starts with
  };
  const Damaged damaged[] = {
      {"Q480Layout.xml", "<LAYOUT", "dtmframe: XML Reader: FATAL ERROR found parsing TORVIK XML file! "},
      {"GuiLayout.xsd", "<xs:schema", "CDDParserXML: s_XercesInitialization(!Successful) failed! The schema \""}};
  for (const Damaged& row : damaged) {
    SCOPED_TRACE(row.file);
    const std::string file = (layoutFolder / row.file).string();
    const std::string kept = testing::ReadFile(file);
    testing::ReplaceFile(file, row.bytes);
    const ProgramRun run = Run(program, LayoutWindow() + " --page 'Process variables'");
    testing::ReplaceFile(file, kept);
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_EQ(run.err.find(row.first + EscapedText(file)), 0u) << run.err;
    EXPECT_TRUE(run.err.ends_with(cause)) << run.err;
    EXPECT_EQ(run.err.find("no such page"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(picture));
    EXPECT_FALSE(HoldsRawBytes(run.out) || HoldsRawBytes(run.err)) << run.err;
  }
}

}  // namespace
}  // namespace qv
