#pragma once
// Pictures of windows for widget tests, written into the test program's picture folder in the build
// tree (QV_SCREENSHOT_DIR, given to every program that links the kit). Header only: the folder is the
// program's.

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QWidget>

namespace qv::testing {

// The path of the picture <name>.png in the picture folder, which is made when missing.
inline QString ScreenshotPath(const QString& name) {
  QDir().mkpath(QV_SCREENSHOT_DIR);
  return QString(QV_SCREENSHOT_DIR) + "/" + name + ".png";
}

// Writes the picture of the widget as <name>.png into the picture folder; its path.
inline QString Screenshot(QWidget& widget, const QString& name) {
  const QString path = ScreenshotPath(name);
  EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
  return path;
}

}  // namespace qv::testing
