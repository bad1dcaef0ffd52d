#pragma once
// frmSynchronize: asks how to synchronise the data set and the device before online work: load
// from the device (1), save to the device (2), write the changes (3) or cancel (-1). The opener
// sets DTMCaption, Language and IncSyncEnabled, shows the dialog and reads QuestionResult once it
// has hidden itself.

#include <QDialog>

#include <cstdint>
#include <string>

#include "interfaces/InterfacesFwd.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace qv {

class frmSynchronize : public QDialog {
  Q_OBJECT

public:
  // The texts come from the library's display texts (created by ProgID when none are given).
  explicit frmSynchronize(IDDDisplayTextPtr texts = nullptr, QWidget* parent = nullptr);
  ~frmSynchronize() override;

  std::int16_t QuestionResult = 0;
  std::string DTMCaption;
  std::string Language = "en";
  bool IncSyncEnabled = true;

  // Fills the texts for the caption, language and choices set; called when the dialog is shown.
  void LoadTexts();
  QPushButton* UploadButton() const { return upload_; }
  QPushButton* DownloadButton() const { return download_; }
  QPushButton* WriteChangesButton() const { return writeChanges_; }
  QPushButton* CancelButton() const { return cancel_; }
  QString InformationText() const;
  QString ChoiceText(int index) const;  // 0 upload, 1 download, 2 write changes

  void reject() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void Choose(std::int16_t result);
  std::string Text(std::int32_t id) const;

  IDDDisplayTextPtr texts_;
  QPlainTextEdit* information_ = nullptr;
  QPlainTextEdit* choices_[3] = {nullptr, nullptr, nullptr};
  QPushButton* upload_ = nullptr;
  QPushButton* download_ = nullptr;
  QPushButton* writeChanges_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QTimer* front_ = nullptr;
  bool cursorSet_ = false;
};

}  // namespace qv
