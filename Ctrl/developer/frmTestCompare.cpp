/*
 * Builds a fixed-size window of buttons from a table and sends each click to one action on the
 * business object. An action first asks Need for the interface it uses, then calls it and shows
 * what comes back in the result list or the text box. Failures travel as ComError up to the click
 * handler, which writes them to the list, whereas code that calls an action directly receives the
 * exception itself. Diagnosis, UserName and ChooseFile are read at the time of the action, so they
 * can be changed while the window is open.
 */
#include "Ctrl/developer/frmTestCompare.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/gui/IFdtDialogProvider.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/MessageKind.h"
#include "platform/com/CreateObject.h"
#include "platform/com/ModulePath.h"
#include "platform/com/errors/ComError.h"
#include "platform/fdt/IDtmChannel.h"
#include "platform/fdt/IDtmDiagnosis.h"
#include "platform/fdt/IDtmDocumentation.h"
#include "platform/fdt/IDtmImportExport.h"
#include "platform/fdt/IDtmOnlineDiagnosis.h"
#include "platform/fdt/IDtmParameter.h"
#include "platform/fdt/IFdtEvents.h"
#include "platform/fdt/MemoryStream.h"
#include "platform/files/RegularFile.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

constexpr const char* kSource = "frmTestCompare";
constexpr const char* kDialogProviderClass = "DtmCoreLib.clsFdtDialogProvider";

// A twip is 1/1440 inch, so at 96 pixels per inch 15 twips make one pixel: 4815 becomes 321 and
// 7995 becomes 533. Integer division drops any remainder.
constexpr int Px(int twips) { return twips / 15; }

// An unset or empty USER gives "user", so the name is never empty.
std::string LoginName() {
  const char* user = std::getenv("USER");
  return user && *user ? user : "user";
}

// A template of the library ("DtmCoreLib" beside the modules); "" when it cannot be read.
std::string ReadLibraryTemplate(const std::string& fileName) {
  // The function's own address identifies the module to look beside; an empty folder falls back to
  // the current directory.
  const std::string folder = ModuleFolder(reinterpret_cast<const void*>(&ReadLibraryTemplate));
  return ReadRegularFile((folder.empty() ? std::string(".") : folder) + "/DtmCoreLib/" + fileName)
      .value_or(std::string());
}

}  // namespace

frmTestCompare::frmTestCompare(QWidget* parent) : QWidget(parent), UserName(LoginName()) {
  setWindowTitle("Form1");
  setFixedSize(Px(4815), Px(7995));
  auto* tagLabel = new QLabel("TAG of Second Device", this);
  tagLabel->move(Px(120), Px(120));
  text1_ = new QLineEdit(this);
  text1_->setGeometry(Px(120), Px(360), Px(4575), Px(315));
  auto* resultLabel = new QLabel("Result", this);
  resultLabel->move(Px(120), Px(960));
  list1_ = new QListWidget(this);
  list1_->setGeometry(Px(120), Px(1200), Px(4575), Px(1230));
  text2_ = new QPlainTextEdit(this);
  text2_->setGeometry(Px(120), Px(2520), Px(4575), Px(2415));

  // Positions and widths are in twips. Dialog returns a number and so does not fit the void member
  // pointer; its row holds nullptr and the click handler calls it by name.
  const struct {
    const char* caption;
    int x;
    int y;
    int width;
    void (frmTestCompare::*action)();
  } buttons[] = {
      {"Compare", 0, 5160, 1095, &frmTestCompare::Compare},
      {"Verify", 1200, 5160, 1095, &frmTestCompare::Verify},
      {"Clear", 3480, 5160, 1215, &frmTestCompare::Clear},
      {"Online Compare", 0, 5640, 1455, &frmTestCompare::OnlineCompare},
      {"Device Status", 1560, 5640, 1455, &frmTestCompare::DeviceStatus},
      {"Documentation", 3120, 5640, 1575, &frmTestCompare::Documentation},
      {"Import", 0, 6120, 1095, &frmTestCompare::Import},
      {"Export", 1200, 6120, 1095, &frmTestCompare::Export},
      {"Dialog", 3480, 6120, 1215, nullptr},
      {"Command1", 0, 6600, 1095, &frmTestCompare::Channels},
      {"Get", 3000, 6600, 780, &frmTestCompare::GetParameters},
      {"Set", 3840, 6600, 855, &frmTestCompare::SetParameters},
      {"Lock", 0, 7080, 1095, &frmTestCompare::Lock},
      {"Unlock", 1200, 7080, 1095, &frmTestCompare::Unlock},
  };
  for (const auto& entry : buttons) {
    auto* button = new QPushButton(entry.caption, this);
    // Button() searches by this object name, so every caption in the table must be unique.
    button->setObjectName(entry.caption);
    button->setGeometry(Px(entry.x), Px(entry.y), Px(entry.width), Px(375));
    // Copied because the table is local to the constructor, and a reference to the entry would
    // dangle by the time of a click.
    const auto action = entry.action;
    connect(button, &QPushButton::clicked, this, [this, action] {
      // Qt does not support exceptions leaving a slot, so a ComError has to end here.
      try {
        if (action) {
          (this->*action)();
        } else {
          Dialog();
        }
      } catch (const ComError& error) {
        list1_->addItem(QString::fromStdString("Error: " + error.Description()));
      }
    });
  }
  // A cancelled dialog returns an empty name, which Export and Import take as the signal to stop.
  ChooseFile = [this](bool save) {
    const QString file = save ? QFileDialog::getSaveFileName(this, "Export") : QFileDialog::getOpenFileName(this, "Import");
    return file.toStdString();
  };
}

frmTestCompare::~frmTestCompare() = default;

QPushButton* frmTestCompare::Button(const QString& caption) const { return findChild<QPushButton*>(caption); }

void frmTestCompare::SetSystemTag(const std::string& tag) {
  setWindowTitle(QString::fromStdString("System TAG is " + tag));
}

// The cast is repeated for each action, so replacing Diagnosis takes effect at once. A null
// Diagnosis casts to null too and raises the same E_NOINTERFACE as a missing interface. The
// template can live in this source file because its uses are all here.
template <class Interface>
std::shared_ptr<Interface> frmTestCompare::Need() const {
  auto wanted = std::dynamic_pointer_cast<Interface>(Diagnosis);
  if (!wanted) throw ComError(E_NOINTERFACE, kSource, "The business object lacks an interface this button needs.");
  return wanted;
}

void frmTestCompare::AddLine(const std::string& line) { list1_->addItem(QString::fromStdString(line)); }

std::string frmTestCompare::SystemTagOfDtm() const { return Need<IFdtModelProvider>()->systemTag(); }

// InitCompare must name the second device before Compare runs, and ReleaseCompare closes the
// sequence. The lines are added between the calls, so the list shows how far a failed run got.
void frmTestCompare::Compare() {
  const auto diagnosis = Need<IDtmDiagnosis>();
  const std::string other = text1_->text().toStdString();
  AddLine("Init Diagnosis Functions");
  AddLine("Compare current unit with " + other);
  diagnosis->InitCompare(other);
  AddLine("Done.");
  AddLine("Comparing ....");
  AddLine(diagnosis->Compare() ? "EQUAL" : "NOT EQUAL");
  AddLine("Done.");
  AddLine("Release Diagnosis Functions");
  diagnosis->ReleaseCompare();
  AddLine("Done.");
  AddLine("Finished.");
}

void frmTestCompare::Verify() {
  const auto diagnosis = Need<IDtmDiagnosis>();
  AddLine("Start Verify process");
  AddLine(diagnosis->Verify() ? "EQUAL" : "NOT EQUAL");
  AddLine("Finished.");
}

// The text box is left alone, so a parameter document waiting for Set survives.
void frmTestCompare::Clear() {
  text1_->clear();
  list1_->clear();
}

void frmTestCompare::OnlineCompare() { Need<IDtmOnlineDiagnosis>()->Compare(); }

void frmTestCompare::DeviceStatus() { Need<IDtmOnlineDiagnosis>()->GetDeviceStatus(); }

void frmTestCompare::Documentation() { Need<IDtmDocumentation>()->GetDocumentation(ReadLibraryTemplate("Func.XML")); }

// The interface is requested before the file dialog opens, so an object that cannot export fails
// before the user picks a name.
void frmTestCompare::Export() {
  const auto exporter = Need<IDtmImportExport>();
  const std::string path = ChooseFile(true);
  if (path.empty()) return;
  auto stream = std::make_shared<MemoryStream>();
  // The export goes to memory first; if it throws, an existing file at the path has not yet been
  // truncated.
  exporter->Export(stream);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(stream->Bytes().data()), static_cast<std::streamsize>(stream->Size()));
  // Flushing pushes out the buffered bytes before the test. A failed open also ends here, because
  // the stream keeps its failed state through the write.
  if (!file.flush()) throw ComError(E_FAIL, kSource, "Cannot write " + path + ".");
}

void frmTestCompare::Import() {
  const auto importer = Need<IDtmImportExport>();
  const std::string path = ChooseFile(false);
  if (path.empty()) return;
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ComError(E_FAIL, kSource, "Cannot read " + path + ".");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration. An empty file gives an empty vector, which is still handed to Import.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  importer->Import(std::make_shared<MemoryStream>(std::move(bytes)));
}

void frmTestCompare::Channels() { Need<IDtmChannel>()->GetChannels(); }

void frmTestCompare::GetParameters() {
  text2_->setPlainText(QString::fromStdString(Need<IDtmParameter>()->GetParameters("FDT")));
}

// Sends the text box as it stands, so edits made after Get are included.
void frmTestCompare::SetParameters() { Need<IDtmParameter>()->SetParameters("FDT", text2_->toPlainText().toStdString()); }

void frmTestCompare::Lock() { Need<IFdtEvents>()->OnLockDataSet(SystemTagOfDtm(), UserName); }

void frmTestCompare::Unlock() { Need<IFdtEvents>()->OnUnlockDataSet(SystemTagOfDtm(), UserName); }

// The provider gets the model provider first, then the offline model and language, and only then
// shows the message. Each missing piece raises its own ComError.
std::int32_t frmTestCompare::Dialog() {
  const auto modelProvider = Need<IFdtModelProvider>();
  const auto provider = CreateObjectAs<IFdtDialogProvider>(kDialogProviderClass);
  const auto gui = std::dynamic_pointer_cast<IDDDTMGUI>(provider);
  if (!gui) throw ComError(E_NOINTERFACE, kSource, "The dialog provider shows no messages.");
  provider->Initialize(modelProvider);
  const auto model = modelProvider->OfflineComponentsObject();
  if (!model) throw ComError(E_POINTER, kSource, "The business object has no offline model.");
  gui->SetComponentModel(model);
  gui->SetLanguageID("en");
  const auto tag = model->DDKernel()->ReadVariable(DDDefinition::Create("tag", 0));
  if (!tag) throw ComError(E_FAIL, kSource, "The variable tag cannot be read.");
  // The value is written before the dialog opens, and the same variable is passed on as the
  // message's input.
  tag->SetValue(Variant(std::string("TAG")));
  std::string prompt;
  // Joins six copies of the 28-character text with single spaces, giving 173 characters.
  for (int i = 0; i < 6; ++i) prompt += (i ? " " : "") + std::string("Hello World  Hello World !!!");
  // ShowUserMessage takes the id by reference and so needs a variable; anything written back is
  // dropped on return.
  std::int32_t displayId = 1;
  return gui->ShowUserMessage(displayId, MessageKind::Question, "Test Dialog!", prompt, "", -1, tag);
}

}  // namespace qv
