#pragma once
// GuiContainerWindow: the GUI container's window: the tab strip, the online-state panel, the big and
// the small bottom bar with their buttons and indicators, and the status bar. It passes its events
// (resize, show, hide, focus, clicks) to its container, which places and fills everything.

#include <QWidget>

class QFrame;
class QLabel;
class QTabBar;
class QTextBrowser;
class QToolButton;

namespace qv {

class ctrlGUIContainer;
class ctrlDTMStatus;

struct BottomBar {
  QWidget* bar = nullptr;
  QToolButton* upload = nullptr;
  QToolButton* download = nullptr;
  QToolButton* write = nullptr;
  QToolButton* setDefault = nullptr;
  QToolButton* reconnect = nullptr;
  QToolButton* refresh = nullptr;
  QToolButton* print = nullptr;
  QToolButton* help = nullptr;
  QFrame* indicator = nullptr;
};

class GuiContainerWindow : public QWidget {
  Q_OBJECT

public:
  explicit GuiContainerWindow(ctrlGUIContainer* owner);
  ~GuiContainerWindow() override;

  ctrlGUIContainer* Owner() const { return owner_; }
  void Detach() { owner_ = nullptr; }

  QTabBar* tabSelection = nullptr;
  BottomBar big, small;
  QLabel* imgMan = nullptr;
  QLabel* imgRadar = nullptr;
  QLabel* imgIndicatorS = nullptr;
  QWidget* picOnlineState = nullptr;
  QTextBrowser* wbOnlineState = nullptr;
  QLabel* imgOnline = nullptr;
  ctrlDTMStatus* status = nullptr;

  // Every button of both bars.
  QList<QToolButton*> Buttons() const;
  // Lays the online-state panel's browser and picture out (its Resize).
  void LayoutOnlinePanel();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  BottomBar MakeBar(bool bigBar);
  void FocusChanged(QWidget* old, QWidget* now);

  ctrlGUIContainer* owner_;
};

}  // namespace qv
