// dtmframe functions and info: their command line, the lines they print for a document, and the
// program end to end against the built DTM.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "frame/host/commands/FunctionsCommand.h"
#include "frame/host/common/HostCommandLine.h"
#include "platform/com/errors/ComError.h"
#include "platform/fdt/FdtTypes.h"
#include "frame/host/testing/DtmframeRun.h"

namespace qv {
namespace {

// The result holds the options when a command is to run, or an exit code when parsing already
// ended the program, as for --help or a refused combination. The vector is taken by value because
// the program name has to go in front as argv[0].
std::variant<HostOptions, int> Parse(std::vector<const char*> arguments, std::string* err = nullptr) {
  arguments.insert(arguments.begin(), "dtmframe");
  std::ostringstream out;
  std::ostringstream errors;
  auto result = ParseHostCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, errors);
  // Both streams are joined, so a check need not know which one a text went to. The string is
  // assigned, not appended to, so one variable can serve several calls.
  if (err) *err = errors.str() + out.str();
  return result;
}

TEST(FunctionsCommand, CommandLine) {
  const auto functions = Parse({"functions"});
  // The holds_alternative assertions come first because std::get throws when the variant holds the
  // other type.
  ASSERT_TRUE(std::holds_alternative<HostOptions>(functions));
  EXPECT_EQ(std::get<HostOptions>(functions).command, HostCommand::Functions);
  EXPECT_EQ(std::get<HostOptions>(functions).dataSetFile, "");
  const auto restored = Parse({"--user-level", "observer", "functions", "q.ds"});
  ASSERT_TRUE(std::holds_alternative<HostOptions>(restored));
  EXPECT_EQ(std::get<HostOptions>(restored).dataSetFile, "q.ds");
  EXPECT_EQ(std::get<HostOptions>(restored).userLevel, "observer");
  const auto info = Parse({"info"});
  ASSERT_TRUE(std::holds_alternative<HostOptions>(info));
  EXPECT_EQ(std::get<HostOptions>(info).command, HostCommand::Info);

  std::string err;
  // Options that concern a device connection are refused with a command that opens none. Only the
  // message is checked here, not the exit code.
  ASSERT_TRUE(std::holds_alternative<int>(Parse({"--hart-ip", "h:1", "info"}, &err)));
  EXPECT_NE(err.find("info works on the DTM alone"), std::string::npos) << err;
  ASSERT_TRUE(std::holds_alternative<int>(Parse({"--simulate", "functions"}, &err)));
  EXPECT_NE(err.find("functions works on the DTM alone"), std::string::npos) << err;
  EXPECT_EQ(std::get<int>(Parse({"functions", "--help"}, &err)), 0);
  EXPECT_NE(err.find("a data-set file to restore first"), std::string::npos) << err;
  EXPECT_EQ(std::get<int>(Parse({"--help"}, &err)), 0);
  EXPECT_NE(err.find("print the DTM's information"), std::string::npos) << err;
}

TEST(FunctionsCommand, FunctionLines) {
  // The entries cover a standard function, which has a name but no label, an escaped ampersand,
  // separators with and without a name, and a negative id. Some leave out printable or hidden,
  // which must then print no flag.
  const std::string document =
      "<FDT xmlns=\"x-schema:DTMFunctionsSchema.xml\" "
      "xmlns:appId=\"x-schema:FDTApplicationIdSchema.xml\"><DtmFunctions>"
      "<StandardFunction functionId=\"1\" name=\"Offline Parameters\" printable=\"1\" enabled=\"1\" hidden=\"0\">"
      "<appId:ApplicationId applicationId=\"fdtOfflineParameterize\"/></StandardFunction>"
      "<Function functionId=\"20950\" label=\"A &amp; B\" name=\"A\" separator=\"0\" hasGUI=\"1\" printable=\"0\" "
      "enabled=\"0\" hidden=\"1\"/>"
      "<Function functionId=\"0\" label=\"\" name=\"\" separator=\"1\" hasGUI=\"0\" enabled=\"1\"/>"
      "<Function functionId=\"0\" label=\"\" name=\"Online Functions\" separator=\"1\" hasGUI=\"0\" enabled=\"0\"/>"
      "<Function functionId=\"-2\" label=\"Refresh Online Data\" name=\"Refresh\" separator=\"0\" hasGUI=\"0\" "
      "enabled=\"1\"/></DtmFunctions></FDT>";
  // The id is right-aligned in seven columns and the label padded to 32 plus a blank. The label
  // wins over the name ("Refresh Online Data", not "Refresh"); an empty label falls back to the
  // name, and "-" stands for both being empty. Separators count too, hence 5.
  EXPECT_EQ(FormatFunctions(document),
            "Functions (5)\n"
            "     ID  LABEL                            KIND\n"
            "      1  Offline Parameters               standard fdtOfflineParameterize, printable\n"
            "  20950  A & B                            window, disabled, hidden\n"
            "      0  -                                separator\n"
            "      0  Online Functions                 separator, disabled\n"
            "     -2  Refresh Online Data              no window\n");
  // Empty or malformed XML must throw; a list of no functions would look like a valid answer.
  EXPECT_THROW(FormatFunctions(""), ComError);
  EXPECT_THROW(FormatFunctions("<FDT>"), ComError);
}

// Labels with accented letters keep the kind column in place; a long label is printed whole and a
// control character escaped.
TEST(FunctionsCommand, FunctionLinesArePaddedByCharactersAndNeverCut) {
  // Far longer than the 32-character column, so that cutting or a fixed-size line buffer would
  // show. One blank still parts it from its kind.
  const std::string wide(600, 'w');
  const std::string document =
      "<FDT xmlns=\"x-schema:DTMFunctionsSchema.xml\"><DtmFunctions>"
      "<Function functionId=\"7\" label=\"R\u00E9f\u00E9rence\" hasGUI=\"1\"/>"
      "<Function functionId=\"8\" label=\"Info \u00FCber\" hasGUI=\"1\"/>"
      "<Function functionId=\"9\" label=\"" +
      wide +
      "\" hasGUI=\"0\"/>"
      "<Function functionId=\"10\" label=\"A&#x9B;2J\" hasGUI=\"1\"/></DtmFunctions></FDT>";
  // The kind column starts 32 characters after the label's start, as it does for a plain label.
  const std::string gap(24, ' ');
  EXPECT_EQ(FormatFunctions(document),
            "Functions (4)\n"
            "     ID  LABEL                            KIND\n"
            "      7  R\u00E9f\u00E9rence" +
                gap +
                "window\n"
                "      8  Info \u00FCber" +
                gap +
                "window\n"
                "      9  " +
                wide +
                " no window\n"
                "     10  A\\xC2\\x9B2J" +
                std::string(22, ' ') + "window\n");
}

TEST(FunctionsCommand, InformationLines) {
  // VersionInformation occurs at two levels, for the DTM itself and inside its device type, and
  // the two must not be mixed up. The line feed is written as &#10; because an XML parser turns a
  // literal one in an attribute into a blank before the formatter sees it.
  const std::string document =
      "<FDT xmlns=\"x-schema:DTMInformationSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"><DtmInformation>"
      "<fdt:VersionInformation name=\"DtmCoreLib\" vendor=\"Quorvane\" version=\"1.4.173\" date=\"2026-01-02\"/>"
      "<DtmDeviceTypes><fdt:DtmDeviceType name=\"Q480 V06.02\" subDeviceType=\"TxDevDesc.DDDataModel\" "
      "manufacturerId=\"26\" deviceTypeId=\"11\" deviceInformation=\"Q480:T&#10;DD-Vers.:26-11\" "
      "classification=\"temperature\"><fdt:VersionInformation name=\"Q480 V06.02\" vendor=\"THORNVALE\" "
      "version=\"1.4\" date=\"2025-05-06\"/><fdt:SupportedLanguages><fdt:LanguageId languageId=\"1033\"/>"
      "<fdt:LanguageId languageId=\"1031\"/></fdt:SupportedLanguages><fdt:BusCategories><fdt:BusCategory "
      "busCategory=\"" + std::string(FdtProtocol::Hart) + "\"/><fdt:BusCategory busCategory=\"OTHER\"/>"
      "</fdt:BusCategories></fdt:DtmDeviceType></DtmDeviceTypes></DtmInformation></FDT>";
  // The line feed in the device information comes out as a blank, which keeps each field on one
  // line. A known protocol is printed by name with its identifier in parentheses, an unknown one
  // such as OTHER as it stands.
  EXPECT_EQ(FormatInformation(document),
            "DTM          DtmCoreLib 1.4.173 (2026-01-02), Quorvane\n"
            "Device type  Q480 V06.02 (TxDevDesc.DDDataModel)\n"
            "  Vendor       THORNVALE\n"
            "  Version      1.4 (2025-05-06)\n"
            "  Identity     manufacturer 26, device type 11\n"
            "  Class        temperature\n"
            "  Information  Q480:T DD-Vers.:26-11\n"
            "  Languages    1033 1031\n"
            "  Protocols    HART (" + std::string(FdtProtocol::Hart) + "), OTHER\n");
  EXPECT_THROW(FormatInformation(""), ComError);
}

// GoogleTest builds a new fixture object for each test, so tests do not share a folder, while the
// runs within one test do.
class FunctionsProgram : public ::testing::Test {
protected:
  testing::ProgramRun Run(const std::string& arguments) { return testing::RunDtmframe(folder, arguments); }
  testing::TempFolder folder;
};

TEST_F(FunctionsProgram, FunctionsOfANewDataSetByUserLevel) {
  const auto engineer = Run("functions");
  ASSERT_EQ(engineer.exitCode, 0) << engineer.err;
  // The text runs through to the line end, so an added flag fails the check: without --user-level
  // the function is enabled.
  EXPECT_NE(engineer.out.find("      1  Offline Parameters               standard fdtOfflineParameterize, printable\n"),
            std::string::npos)
      << engineer.out;
  EXPECT_NE(engineer.out.find("   4096  About                            window\n"), std::string::npos) << engineer.out;
  const auto observer = Run("--user-level observer functions");
  ASSERT_EQ(observer.exitCode, 0) << observer.err;
  // The same function stays listed for an observer but is disabled, and that flag stands before
  // printable.
  EXPECT_NE(observer.out.find("standard fdtOfflineParameterize, disabled, printable"), std::string::npos)
      << observer.out;
  const auto missing = Run("functions '" + folder.File("missing.ds") + "'");
  // The exit code only has to be non-zero; what matters is that the message names the file.
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.err.find("missing.ds"), std::string::npos) << missing.err;
}

TEST_F(FunctionsProgram, Information) {
  const auto info = Run("info");
  ASSERT_EQ(info.exitCode, 0) << info.err;
  // The match stops at the parenthesis, which leaves the build's date open.
  EXPECT_NE(info.out.find("DTM          DtmCoreLib 1.4.173 ("), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("Device type  Q480 V06.02 (TxDevDesc.DDDataModel)\n"), std::string::npos) << info.out;
  // The line end right after the parenthesis makes HART the only protocol listed.
  EXPECT_NE(info.out.find("  Protocols    HART (" + std::string(FdtProtocol::Hart) + ")\n"), std::string::npos)
      << info.out;
  // The identifiers the device's identity check expects: a frame matches devices to the DTM by them.
  EXPECT_NE(info.out.find("  Identity     manufacturer 249, device type 23422\n"), std::string::npos) << info.out;
  // The information text carries the same manufacturer and device type numbers as the Identity
  // line, so the two have to change together.
  EXPECT_NE(info.out.find("DD-Vers.:249-23422-06-02"), std::string::npos) << info.out;
}

}  // namespace
}  // namespace qv
