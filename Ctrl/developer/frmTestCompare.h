#pragma once
// frmTestCompare: a developer's window that drives a business object through its FDT interfaces
// as a frame would: compare, verify, online compare, device status, documentation, export and
// import, channels, parameters, data-set lock and unlock, and a user dialog through the FDT
// dialog provider. Whoever opens it sets Diagnosis (and may set the system tag) first. Exported
// data go to a file the user chooses, and import reads the whole of a chosen file.

#include <QWidget>

#include <functional>
#include <string>

#include "platform/automation/Object.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qv {

class frmTestCompare : public QWidget {
  Q_OBJECT

public:
  // Asks for a file to save to (true) or open (false); an empty text cancels.
  using FileChooser = std::function<std::string(bool save)>;

  explicit frmTestCompare(QWidget* parent = nullptr);
  ~frmTestCompare() override;

  // The business object, asked for the interface each button needs.
  ObjectPtr Diagnosis;
  // The user who locks and unlocks the data set (the login name by default).
  std::string UserName;
  // The file dialog; tests put their own in.
  FileChooser ChooseFile;

  void SetSystemTag(const std::string& tag);

  QLineEdit* Text1() const { return text1_; }
  QListWidget* List1() const { return list1_; }
  QPlainTextEdit* Text2() const { return text2_; }
  QPushButton* Button(const QString& caption) const;

  // The buttons' actions.
  void Compare();
  void Verify();
  void Clear();
  void OnlineCompare();
  void DeviceStatus();
  void Documentation();
  void Export();
  void Import();
  void Channels();
  void GetParameters();
  void SetParameters();
  void Lock();
  void Unlock();
  std::int32_t Dialog();

private:
  template <class Interface>
  std::shared_ptr<Interface> Need() const;
  void AddLine(const std::string& line);
  std::string SystemTagOfDtm() const;

  QLineEdit* text1_ = nullptr;
  QListWidget* list1_ = nullptr;
  QPlainTextEdit* text2_ = nullptr;
};

}  // namespace qv
