// The drawing rules every chart relies on, and the number text of their scales.
#include "charts/Canvas.h"

#include <gtest/gtest.h>

#include "charts/ChartsTestApp.h"

namespace ternix {
namespace {

QGuiApplication& app = ChartsTestApp();

constexpr TColor kRed = 0x0000FF;

struct CanvasFixture : ::testing::Test {
  QImage img{40, 30, QImage::Format_RGB32};
  Canvas c{img};
  CanvasFixture() { c.Clear(); }
  TColor At(int x, int y) const { return c.Pixel(x, y); }
};

TEST_F(CanvasFixture, RectangleLeavesOutItsRightAndBottomEdges) {
  c.SetBrushSolid(kRed);
  c.Rectangle(5, 5, 10, 9);
  EXPECT_EQ(At(5, 5), clBlack);
  EXPECT_EQ(At(9, 8), clBlack);
  EXPECT_EQ(At(10, 8), clWhite);
  EXPECT_EQ(At(9, 9), clWhite);
  EXPECT_EQ(At(7, 7), kRed);
  // A 2-pixel pen adds the ring just outside.
  c.Clear();
  c.SetPenWidth(2);
  c.Rectangle(5, 5, 10, 9);
  EXPECT_EQ(At(4, 4), clBlack);
  EXPECT_EQ(At(10, 9), clBlack);
  EXPECT_EQ(At(6, 6), kRed);
  EXPECT_EQ(At(3, 3), clWhite);
  // A clear brush leaves the inside alone.
  c.Clear();
  c.SetPenWidth(1);
  c.SetBrushClear();
  c.Rectangle(5, 5, 10, 9);
  EXPECT_EQ(At(7, 7), clWhite);
}

TEST_F(CanvasFixture, LineToStopsBeforeItsEndPointAndMovesThePen) {
  c.MoveTo(2, 3);
  c.LineTo(8, 3);
  EXPECT_EQ(At(2, 3), clBlack);
  EXPECT_EQ(At(7, 3), clBlack);
  EXPECT_EQ(At(8, 3), clWhite);
  c.LineTo(8, 10);  // continues from the end point, which the second line draws
  EXPECT_EQ(At(8, 3), clBlack);
  EXPECT_EQ(At(8, 9), clBlack);
  EXPECT_EQ(At(8, 10), clWhite);
  // Dotted: every other pixel.
  c.SetPenStyle(PenStyle::Dot);
  c.Line(0, 20, 10, 20);
  EXPECT_EQ(At(0, 20), clBlack);
  EXPECT_EQ(At(1, 20), clWhite);
  EXPECT_EQ(At(2, 20), clBlack);
}

TEST_F(CanvasFixture, TextOutFillsItsBackgroundOnlyWithASolidBrush) {
  const int w = c.TextWidth("F"), h = c.TextHeight("F");
  c.SetBrushSolid(kRed);
  c.TextOut(3, 2, "F");
  // The top-right corner of the text box is background, not glyph.
  EXPECT_EQ(At(3 + w - 1, 2), kRed);
  EXPECT_EQ(At(3 + w, 2), clWhite);
  EXPECT_EQ(At(3, 2 + h), clWhite);
  c.Clear();
  c.SetBrushClear();
  c.TextOut(3, 2, "F");
  EXPECT_EQ(At(3 + w - 1, 2), clWhite);
}

TEST(FormatoGeral, SignificantDigitsAndNotation) {
  struct Case {
    Extended x;
    int P;
    const char* want;
  };
  const Case cases[] = {
      {12345, 5, "12345"},
      {123456, 5, "1.2346E5"},
      {0.00012345L, 5, "0.00012345"},
      {0.000012345L, 5, "1.2345E-5"},
      {1234.5678L, 4, "1235"},
      {-0.5, 5, "-0.5"},
      {100, 4, "100"},
      {0, 5, "0"},
      {99999.7L, 5, "1E5"},
      {40, 15, "40"},
      {0.1L, 15, "0.1"},
      {12344.5L, 5, "12345"},  // half away from zero
      {-1234567, 5, "-1.2346E6"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatoGeral(c.x, c.P), c.want) << static_cast<double>(c.x) << " P=" << c.P;
  }
}

}  // namespace
}  // namespace ternix
