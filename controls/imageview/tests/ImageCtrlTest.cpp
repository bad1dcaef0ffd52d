/*
 * Tests the colour replacement on its own first, then the image control that uses it. The control
 * is created by its ProgID and reads bitmaps which the tests write into the layout model's folder.
 * Sizes, return codes and grabbed pixels show which image the control currently holds.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/framebase/testing/TestLayoutModel.h"
#include "controls/imageview/CImageCtrl.h"
#include "controls/common/transparent/TransparentBlitter.h"
#include "interfaces/displaycontrols/DisplayControlTypes.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/com/CreateObject.h"

namespace qv::display {
namespace {

constexpr QRgb kMagenta = 0xFFFF00FF;
constexpr QRgb kBackground = 0xFF203040;

// A 4 x 3 bitmap whose bottom-left pixel is magenta, with a near-magenta and a blue pixel.
QImage KeyedBitmap() {
  // Qt counts rows from the top, so the bottom-left pixel is (0, 2). The pixel at (1, 1) differs
  // from the key by one in red, to show that the match is exact.
  QImage bitmap(4, 3, QImage::Format_RGB888);
  bitmap.fill(QColor(kMagenta));
  bitmap.setPixel(1, 1, qRgb(0xFE, 0x00, 0xFF));
  bitmap.setPixel(2, 0, qRgb(0x00, 0x00, 0xFF));
  return bitmap;
}

TEST(TransparentBlitterTest, OnlyPixelsOfTheKeyColourTakeTheReplacement) {
  TransparentBlitter blitter;
  // Painting before Prepare gives a null image.
  EXPECT_TRUE(blitter.Paint().isNull());
  blitter.Prepare(KeyedBitmap(), kBackground);
  EXPECT_EQ(blitter.KeyColour(), qRgb(0xFF, 0x00, 0xFF));
  const QImage painted = blitter.Paint();
  EXPECT_EQ(painted.pixel(0, 2), qRgb(0x20, 0x30, 0x40));
  EXPECT_EQ(painted.pixel(3, 0), qRgb(0x20, 0x30, 0x40));
  EXPECT_EQ(painted.pixel(1, 1), qRgb(0xFE, 0x00, 0xFF)) << "one byte off is copied unchanged";
  EXPECT_EQ(painted.pixel(2, 0), qRgb(0x00, 0x00, 0xFF));
  // The key is the bottom-left pixel, whatever the top-left one is.
  QImage strip = KeyedBitmap();
  // Giving the top-left corner another colour separates the two corners, which are equal in the
  // plain bitmap.
  strip.setPixel(0, 0, qRgb(1, 2, 3));
  EXPECT_EQ(TransparentBlitter::MaskColour(strip), qRgb(0xFF, 0x00, 0xFF));
}

class ImageCtrlTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { testing::OffscreenApplication(); }

  // BMP keeps the pixels unchanged, so the key colour survives saving and loading exactly.
  std::string WriteBitmap(const std::string& name, const QImage& bitmap) {
    const auto path = (model.Folder() / name).string();
    EXPECT_TRUE(bitmap.save(QString::fromStdString(path), "BMP"));
    return path;
  }

  test::TestLayoutModel model{"<IMAGE_DEC IMAGE_ID=\"plant\"><REGULAR IREF=\"plant.bmp\"/></IMAGE_DEC>", "en"};
  std::shared_ptr<CImageCtrl> control = std::dynamic_pointer_cast<CImageCtrl>(CreateObject("ZUVL__000Gui.ImageCtrl"));
};

TEST_F(ImageCtrlTest, ShowsTheLayoutsImageAtItsSize) {
  QImage plant(60, 40, QImage::Format_RGB888);
  plant.fill(QColor(kMagenta));
  // The temporary painter ends with this statement, so the drawing is finished before the image is
  // saved.
  QPainter(&plant).fillRect(10, 10, 40, 20, QColor(0x30, 0x80, 0x30));
  WriteBitmap("plant.bmp", plant);
  ASSERT_NE(control, nullptr);
  // The reference is looked up by parameter type as well as by name, so the type has to be set
  // before SetVariableInfo.
  control->SetType(layout::PAR_IMAGE, layout::TYPE_DD_IMAGE, CONTROL_UNKNOWN);
  EXPECT_EQ(control->SetVariableInfo("plant", "", "", 0, "", "", model.Model(), nullptr, nullptr, 1), S_OK);
  EXPECT_EQ(control->GetStatus(), 1);
  // Label and unit start at 5 so that the expected zeros prove they were written.
  std::int32_t label = 5, width = 0, unit = 5, height = 0;
  control->GetDimension(label, width, unit, height);
  EXPECT_EQ(std::vector<std::int32_t>({label, width, unit, height}), std::vector<std::int32_t>({0, 60, 0, 40}));
  control->SetDisplayStyle(1);
  control->GetSize(width, height);
  EXPECT_EQ(std::make_pair(width, height), std::make_pair(0, 0)) << "display style bit 0 takes no room";
}

TEST_F(ImageCtrlTest, ImageThatCannotBeLoadedKeepsThePreviousOne) {
  std::ofstream(model.Folder() / "broken.bmp") << "not a bitmap";
  struct Case {
    const char* name;
    std::string path;
  };
  std::int32_t width = 0, height = 0;
  control->GetSize(width, height);
  EXPECT_EQ(std::make_pair(width, height), std::make_pair(kImageDefaultWidth, kImageDefaultHeight));
  EXPECT_EQ(control->LoadFromFile(WriteBitmap("first.bmp", KeyedBitmap())), 0);
  // A missing file, an undecodable one and an empty path each answer 1, and the size stays at the
  // 4 x 3 of the first bitmap.
  for (const Case& row : {Case{"missing", (model.Folder() / "none.bmp").string()},
                          Case{"undecodable", (model.Folder() / "broken.bmp").string()}, Case{"empty", ""}}) {
    EXPECT_EQ(control->LoadFromFile(row.path), 1) << row.name;
    control->GetSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(4, 3)) << row.name;
  }
  EXPECT_EQ(control->LoadImage(999, 0), 1);
}

// Both calls end in a load that fails, with no model in the first and an undeclared name in the
// second, so the answer is S_FALSE rather than an error code.
TEST_F(ImageCtrlTest, WithoutModelOrReferenceNothingLoads) {
  EXPECT_EQ(control->SetVariableInfo("plant", "", "", 0, "", "", nullptr, nullptr, nullptr, 0), S_FALSE);
  control->SetType(layout::PAR_IMAGE, layout::TYPE_DD_IMAGE, CONTROL_UNKNOWN);
  EXPECT_EQ(control->SetVariableInfo("unknown", "", "", 0, "", "", model.Model(), nullptr, nullptr, 0), S_FALSE);
  EXPECT_TRUE(control->Image().Picture().isNull());
}

// The window before an image, then the logo in the background colour after a second load.
TEST_F(ImageCtrlTest, WindowShowsTheCrossThenTakesTheBitmapsSize) {
  QWidget* window = control->Widget();
  window->show();
  auto* picture = window->findChild<QWidget*>("picture");
  ASSERT_NE(picture, nullptr);
  const QImage cross = window->grab().toImage();
  // The two pixels lie at the same height, one in the centre where the cross's lines meet and one
  // near the left edge, so a plain area would make them equal.
  EXPECT_NE(cross.pixel(kImageDefaultWidth / 2, kImageDefaultHeight / 2), cross.pixel(5, kImageDefaultHeight / 2));
  testing::Screenshot(*window, "image-control-empty");

  EXPECT_EQ(control->LoadFromFile(WriteBitmap("first.bmp", KeyedBitmap())), 0);
  // Loading a second image over the 4 x 3 one checks that the picture item follows the new bitmap.
  EXPECT_EQ(control->LoadImage(231, 0), 0);
  window->grab();  // the first paint at another size takes the bitmap's size
  EXPECT_EQ(picture->size(), QSize(96, 32));
  const QImage shown = picture->grab().toImage();
  EXPECT_EQ(shown.pixel(1, 1), QColor(0xF0, 0xF0, 0xF0).rgb()) << "the key colour shows the background";
  EXPECT_EQ(shown.pixel(50, 15), qRgb(0x20, 0x50, 0x90));
  // The window is made larger than the 96 x 32 picture, so the screenshot also shows the area
  // around it.
  window->resize(110, 40);
  testing::Screenshot(*window, "image-control-logo");
}

}  // namespace
}  // namespace qv::display
