/*
 * Builds a fixed-size window of captions and read-only boxes and fills it with what
 * modDTMInformation gathers. Init keeps the DTM and registers the view with the offline GUI
 * manager; the texts come later, when SetLanguageID brings a new language and runs Fill. Fill and
 * Text reach the controls by object name, so the names given in the AboutWindow constructor must
 * match the strings used there. Widget makes the window on first demand. PrepareToRelease
 * announces the closing, undoes the registration and lets go of the DTM, after which Fill does
 * nothing.
 */
#include "Ctrl/about/ctrlAbout.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "Ctrl/common/StdCodeCtlCompat.h"
#include "Ctrl/about/modDTMInformation.h"
#include "interfaces/dtm/IActiveXCallBack.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/IGuiManagerControl.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/FdtTypes.h"
#include "platform/fdt/IDtm.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtContainer.h"

QV_REGISTER_CLASS(qv::ctrlAbout::kProgId, qv::ctrlAbout::kClsid, qv::ctrlAbout)

namespace qv {

// The view's window: fixed size, the labels and read-only boxes at their places (pixels).
class AboutWindow : public QWidget {
public:
  AboutWindow() {
    // The fixed size lets the absolute positions below stand without a layout; a later resize has
    // no effect.
    setFixedSize(458, 375);
    setAutoFillBackground(true);
    const auto label = [this](const char* name, int x, int y, int w, const char* text, Qt::Alignment align) {
      auto* l = new QLabel(QString::fromUtf8(text), this);
      l->setObjectName(name);
      l->setGeometry(x, y, w, 17);
      l->setAlignment(align | Qt::AlignVCenter);
      return l;
    };
    // A box starts 12 pixels right of the x passed in: 160 gives 172, four pixels after the
    // right-aligned captions that end at 168 (48 + 120). Its 277 pixels end at 449, in line with
    // the header frame (8 + 441).
    const auto box = [this](const char* name, int x, int y) {
      auto* b = new QLineEdit(this);
      b->setObjectName(name);
      b->setReadOnly(true);
      b->setGeometry(x + 12, y, 277, 19);
      b->setBackgroundRole(QPalette::Button);
      return b;
    };
    // The frame must be made before lblFDTDTM: later siblings lie above earlier ones, and the
    // white frame would otherwise cover the title.
    header_ = new QFrame(this);
    header_->setGeometry(8, 8, 441, 33);
    header_->setFrameStyle(QFrame::Box);
    header_->setAutoFillBackground(true);
    QPalette white = header_->palette();
    white.setColor(QPalette::Window, Qt::white);
    header_->setPalette(white);
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    label("lblFDTDTM", 16, 16, 105, "FDT 1.2 DTM", Qt::AlignLeft)->setFont(bold);
    // The two pictures get no object name, so SetText and Text cannot reach them; Fill uses the
    // public pointers.
    picDevice = new QLabel(this);
    picDevice->setGeometry(8, 48, 32, 32);
    label("lblDevice", 48, 58, 120, "for Device:", Qt::AlignRight);
    box("txtDevice", 160, 56);
    label("lblDescripition", 172, 82, 277, "(Description)", Qt::AlignLeft);
    picManufacturer = new QLabel(this);
    picManufacturer->setGeometry(8, 96, 32, 32);
    label("lblManufacturer", 48, 106, 120, "of Manufacturer:", Qt::AlignRight);
    box("txtManufacturer", 160, 104);
    label("lblVersion", 48, 130, 120, "Version:", Qt::AlignRight);
    box("txtVersion", 160, 128);
    label("lblDDVersion", 2, 154, 166, "Device Description Version:", Qt::AlignRight);
    box("txtDDVersion", 160, 152);
    QFont head = font();
    head.setBold(true);
    label("lblInstallPathHead", 8, 192, 177, "Installation Paths", Qt::AlignLeft)->setFont(head);
    label("lblStandardCode", 8, 218, 160, "for Standard Code:", Qt::AlignRight);
    box("txtStandardCode", 160, 216);
    label("lblDevCode", 8, 242, 160, "for Device Code:", Qt::AlignRight);
    box("txtDevCode", 160, 240);
    label("lblGenerated", 80, 282, 297, "This DTM was automatically generated with", Qt::AlignHCenter);
    QFont tool = font();
    tool.setBold(true);
    tool.setPointSize(12);
    label("Label1", 80, 302, 305, "Vellumkit\u00AE", Qt::AlignHCenter)->setFont(tool);
  }

  QLabel* picDevice = nullptr;
  QLabel* picManufacturer = nullptr;

  // Looks for a box first, then for a label; an unknown name is ignored without a sign, so a
  // misspelt one shows only as a text that never changes.
  void SetText(const char* name, const std::string& text) {
    const QString value = QString::fromStdString(text);
    if (auto* box = findChild<QLineEdit*>(name)) {
      // A text wider than its box is shown smaller, down to 6 points.
      QFont fitting = font();
      // Each call starts again from the window's font, so a short text after a long one returns to
      // normal size. From 9 points the steps are 8.5, 8.0 and so on; a text still too wide at 6
      // points is cut off by the box.
      while (QFontMetrics(fitting).horizontalAdvance(value) > box->contentsRect().width() - 6 &&
             fitting.pointSizeF() > 6) {
        fitting.setPointSizeF(fitting.pointSizeF() - 0.5);
      }
      box->setFont(fitting);
      box->setText(value);
      // setText leaves the cursor at the end, which would scroll a long path to its tail; position
      // 0 shows its beginning.
      box->setCursorPosition(0);
    } else if (auto* l = findChild<QLabel*>(name)) {
      l->setText(value);
    }
  }

  std::string Text(const std::string& name) const {
    if (auto* box = findChild<QLineEdit*>(QString::fromStdString(name))) return box->text().toStdString();
    if (auto* l = findChild<QLabel*>(QString::fromStdString(name))) return l->text().toStdString();
    return {};
  }

protected:
  // The lines run through gaps between the child widgets, which would hide them: y 184 lies
  // between the box ending at 171 and the heading at 192, y 272 between 259 and 282.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(8, 184, 448, 184);
    p.drawLine(8, 272, 448, 272);
  }

private:
  QFrame* header_ = nullptr;
};

ctrlAbout::ctrlAbout() = default;

// The QPointer is null when a host has already destroyed the window, for instance along with its
// parent, and deleting null does nothing.
ctrlAbout::~ctrlAbout() { delete window_.data(); }

// If the window was destroyed from outside, the next call makes a new one, which shows the
// constructor's captions and empty boxes until Fill runs.
QWidget* ctrlAbout::Widget() {
  if (!window_) window_ = new AboutWindow();
  return window_;
}

std::string ctrlAbout::Text(const std::string& controlName) const {
  return window_ ? window_->Text(controlName) : std::string();
}

// The DTM is stored and the view registered only after the function id was parsed and the DTM
// agreed in AXInitialize. A DTM without IActiveXCallBack is not asked and counts as agreeing.
bool ctrlAbout::Init(const std::string& invokeId, const std::string& functionCall, const std::shared_ptr<IDtm>& dtm) {
  if (!dtm) return false;
  const auto functionId = modDTMInformation::ContainerInformation()->ParseFunctionId(functionCall);
  if (!functionId) return false;
  invokeId_ = invokeId;
  if (const auto callback = std::dynamic_pointer_cast<IActiveXCallBack>(dtm)) {
    if (!callback->AXInitialize(*functionId, invokeId_)) return false;
  }
  // Must come before OfflineGui, which finds the manager through dtm_, and before registration,
  // during which the manager may already set the language and so run Fill.
  dtm_ = dtm;
  if (const auto manager = std::dynamic_pointer_cast<IGuiManagerControl>(OfflineGui())) {
    // shared_from_this requires that a shared_ptr owns the view; on a plain object it throws.
    manager->RegisterCtrl(shared_from_this());
  }
  return true;
}

// A second call finds dtm_ empty and returns true without repeating the notices. The reset comes
// last because AXRelease and OfflineGui still need the DTM.
bool ctrlAbout::PrepareToRelease() {
  if (const auto provider = std::dynamic_pointer_cast<IFdtModelProvider>(dtm_)) {
    if (const auto events = std::dynamic_pointer_cast<IDtmEvents>(TryValue([&] { return provider->ParentContainer(); })
                                                                         .value_or(nullptr))) {
      events->OnApplicationClosed(invokeId_);
    }
    if (const auto callback = std::dynamic_pointer_cast<IActiveXCallBack>(dtm_))
      callback->AXRelease(FdtFunctionId::About, invokeId_);
    if (const auto manager = std::dynamic_pointer_cast<IGuiManagerControl>(OfflineGui())) {
      manager->UnregisterCtrl(shared_from_this());
    }
    dtm_.reset();
  }
  return true;
}

// An unchanged language returns early, so repeated calls cost no registry and icon file reads.
void ctrlAbout::SetLanguageID(const std::string& LanguageID) {
  if (LanguageID == languageId_) return;
  languageId_ = LanguageID;
  Fill();
}

// Asked anew at each use instead of being kept. A missing provider, missing offline components or
// a failing call give null, which the callers' casts turn into a skipped step.
IDDDTMGUIPtr ctrlAbout::OfflineGui() const {
  const auto provider = std::dynamic_pointer_cast<IFdtModelProvider>(dtm_);
  if (!provider) return nullptr;
  return TryValue([&]() -> IDDDTMGUIPtr {
           const auto offline = provider->OfflineComponentsObject();
           return offline ? offline->DDGUI() : nullptr;
         })
      .value_or(nullptr);
}

void ctrlAbout::Fill() {
  const auto provider = std::dynamic_pointer_cast<IFdtModelProvider>(dtm_);
  if (!provider) return;
  DTMInformation info;
  modDTMInformation::GetDTMInformation(provider, info);
  // The cast holds because Widget makes nothing but an AboutWindow.
  auto* window = static_cast<AboutWindow*>(Widget());
  // A missing icon leaves the picture as it was. scaled ignores the proportions by default, so a
  // 48 x 32 icon is squeezed to 32 x 32.
  if (!info.DeviceBigIcon.isNull()) window->picDevice->setPixmap(info.DeviceBigIcon.scaled(32, 32));
  if (!info.ManufacturerBigIcon.isNull()) window->picManufacturer->setPixmap(info.ManufacturerBigIcon.scaled(32, 32));
  window->SetText("txtDevice", info.DeviceName);
  window->SetText("lblDescripition", info.DeviceDescription);
  window->SetText("txtManufacturer", info.ManufacturerName);
  window->SetText("txtVersion", info.Version);
  window->SetText("txtDDVersion", info.DDVersion);
  window->SetText("txtStandardCode", info.StandardCodePath);
  window->SetText("txtDevCode", info.DeviceCodePath);
  // Each text is the default wording, followed by pairs of language and translation. For "de",
  // lblManufacturer becomes "Hersteller:"; lblVersion has no pair and keeps its wording. The colon
  // is added in the loop, so it does not belong in the table.
  static const struct {
    const char* name;
    const char* text;
  } labels[] = {{"lblDevice", "Device|de|f\u00FCr Ger\u00E4t"},
                {"lblManufacturer", "Manufacturer|de|Hersteller"},
                {"lblVersion", "Version"},
                {"lblDDVersion", "Device Description Version|de|DD-Version"},
                {"lblInstallPathHead", "Installation Paths|de|Installationspfade"},
                {"lblStandardCode", "Standard Code|de|Standard-Code"},
                {"lblDevCode", "Device Code|de|Ger\u00E4te-Code"}};
  for (const auto& l : labels) window->SetText(l.name, StdCodeCtlCompat::LangText(l.text, languageId_) + ":");
  window->SetText("lblGenerated", StdCodeCtlCompat::LangText(
                                      "This DTM was automatically generated with|de|Der DTM wurde generiert mit",
                                      languageId_));
}

}  // namespace qv
