// The all-points picture: panels and axes by the number of objectives, where dots land, their
// size at a colour change, and dots that stay until the axes are set up again.
#include "charts/BitmapAll.h"

#include <gtest/gtest.h>

#include "charts/ChartsTestApp.h"

namespace ternix {
namespace {

QGuiApplication& app = ChartsTestApp();

constexpr TColor kRed = 0x0000FF, kBlue = 0xFF0000;

TColor At(const QImage& img, int x, int y) { return FromQColor(QColor(img.pixel(x, y))); }

// Length of the run of colour c through (x, y) along the row.
int RunWidth(const QImage& img, int x, int y, TColor c) {
  int l = x, r = x;
  while (l > 0 && At(img, l - 1, y) == c) --l;
  while (r + 1 < img.width() && At(img, r + 1, y) == c) ++r;
  return At(img, x, y) == c ? r - l + 1 : 0;
}

AllPointsInput TwoMaximized(bool payOffComputed) {
  AllPointsInput in;
  in.prob.NumFO = 2;
  in.prob.TipoFO[1] = in.prob.TipoFO[2] = 1;
  in.prob.SolIdeal[1] = 10;
  in.prob.SolIdeal[2] = 20;
  in.PayOffCalculado = payOffComputed;
  return in;
}

TEST(AllPointsAxes, MarginsByWhatWasComputed) {
  struct Case {
    bool payOff;
    Extended min1, min2;
  };
  // The mixed-integer table widens the nadir end by 5 %, the relaxation alone by 200 %.
  for (const Case c : {Case{true, -0.5, -1}, Case{false, -20, -40}}) {
    AllPointsChart chart;
    chart.MinsMaxs_e_Eixos(TwoMaximized(c.payOff));
    EXPECT_EQ(chart.ClientSize(), QSize(370, 370));
    EXPECT_EQ(chart.Origem(1), QPoint(35, 335));
    EXPECT_DOUBLE_EQ(static_cast<double>(chart.EixoMin(1)), static_cast<double>(c.min1));
    EXPECT_DOUBLE_EQ(static_cast<double>(chart.EixoMax(1)), 10);
    EXPECT_DOUBLE_EQ(static_cast<double>(chart.EixoMin(2)), static_cast<double>(c.min2));
    EXPECT_DOUBLE_EQ(static_cast<double>(chart.EixoMax(2)), 20);
    // Axes through the origin, the scale-end ticks 300 pixels away.
    const QImage& img = chart.image();
    EXPECT_EQ(At(img, 35 + 150, 335), clBlack);
    EXPECT_EQ(At(img, 35, 335 - 150), clBlack);
    EXPECT_EQ(At(img, 335, 335 - 3), clBlack);
    EXPECT_EQ(At(img, 35 + 2, 35), clBlack);
  }
}

TEST(AllPointsAxes, MinimizedObjectiveWidensTheUpperEnd) {
  AllPointsInput in = TwoMaximized(true);
  in.prob.TipoFO[2] = -1;
  in.prob.SolIdeal[2] = 4;
  in.prob.SolNadir[2] = 24;
  AllPointsChart chart;
  chart.MinsMaxs_e_Eixos(in);
  EXPECT_DOUBLE_EQ(static_cast<double>(chart.EixoMin(2)), 4);
  EXPECT_DOUBLE_EQ(static_cast<double>(chart.EixoMax(2)), 25);
}

TEST(AllPointsAxes, PanelsByNumberOfObjectives) {
  struct Case {
    int NumFO, lado;
    QSize client;
    QPoint o1, o2;
  };
  const Case cases[] = {
      {3, 250, {536, 467}, {252, 285}, {0, 0}},
      // Two planes; the second starts 70 pixels right of the first one's axis end.
      {4, 220, {580, 290}, {35, 255}, {325, 255}},
      {5, 180, {620, 356}, {191, 215}, {405, 215}},
      {6, 150, {663, 308}, {165, 185}, {479, 185}},
  };
  for (const Case& c : cases) {
    AllPointsInput in;
    in.prob.NumFO = c.NumFO;
    for (int k = 1; k <= c.NumFO; ++k) {
      in.prob.TipoFO[k] = 1;
      in.prob.SolIdeal[k] = 10;
    }
    AllPointsChart chart;
    chart.MinsMaxs_e_Eixos(in);
    EXPECT_EQ(chart.LadoEixos(), c.lado) << c.NumFO;
    EXPECT_EQ(chart.ClientSize(), c.client) << c.NumFO;
    EXPECT_EQ(chart.Origem(1), c.o1) << c.NumFO;
    if (c.NumFO > 3) {
      EXPECT_EQ(chart.Origem(2), c.o2) << c.NumFO;
    }
  }
}

TEST(AllPointsDots, FirstDotOfAColourRunIsLarger) {
  AllPointsChart chart;
  chart.MinsMaxs_e_Eixos(TwoMaximized(true));
  // f = (4.5, 9) lies at 5/10.5 and 10/21 of the axes.
  const vectorObj f{0, 4.5, 9};
  const int x = 35 + static_cast<int>(std::nearbyint(5.0 / 10.5 * 300));
  const int y = 335 - static_cast<int>(std::nearbyint(10.0 / 21 * 300));
  EXPECT_EQ(chart.pontoPainel2D(1, 1, 2, f), QPoint(x, y));
  struct Case {
    LastSolutionsHead last;
    int width;  // 2 * radius
  };
  const Case cases[] = {
      {{1, kRed, clWhite}, 8},  // the first solution
      {{2, kRed, kBlue}, 8},    // a colour change
      {{2, kRed, kRed}, 6},     // the same colour again
      {{0, clWhite, clWhite}, 6},
  };
  for (const Case& c : cases) {
    AllPointsChart fresh;
    fresh.MinsMaxs_e_Eixos(TwoMaximized(true));
    fresh.desenhaPonto(f, kRed, c.last);
    EXPECT_EQ(RunWidth(fresh.image(), x, y, kRed), c.width) << c.last.count;
  }
}

TEST(AllPointsDots, AccumulateUntilTheAxesAreSetUpAgain) {
  AllPointsChart chart;
  chart.MinsMaxs_e_Eixos(TwoMaximized(true));
  const vectorObj a{0, 10, 20}, b{0, 2, 5};
  chart.desenhaPonto(a, kRed, {1, kRed, clWhite});
  chart.desenhaPonto(b, kBlue, {2, kBlue, kRed});
  const QPoint pa = chart.pontoPainel2D(1, 1, 2, a), pb = chart.pontoPainel2D(1, 1, 2, b);
  EXPECT_EQ(pa, QPoint(335, 35));  // the ideal point is the end of both axes
  EXPECT_EQ(At(chart.image(), pa.x(), pa.y()), kRed);
  EXPECT_EQ(At(chart.image(), pb.x(), pb.y()), kBlue);
  chart.MinsMaxs_e_Eixos(TwoMaximized(true));
  EXPECT_EQ(At(chart.image(), pa.x(), pa.y()), clWhite);
  EXPECT_EQ(At(chart.image(), pb.x(), pb.y()), clWhite);
}

TEST(AllPointsDots, FlatAxisPutsDotsOnTheOtherAxis) {
  AllPointsInput in = TwoMaximized(true);
  in.prob.SolNadir[2] = 20;  // ideal = nadir on F2
  AllPointsChart chart;
  chart.MinsMaxs_e_Eixos(in);
  EXPECT_EQ(chart.pontoPainel2D(1, 1, 2, vectorObj{0, 10, 20}).y(), 335);
  EXPECT_EQ(chart.pontoPainel2D(1, 1, 2, vectorObj{0, 10, 99}).y(), 335);
}

TEST(AllPointsDots, ThreeAxisPanelProjection) {
  AllPointsInput in;
  in.prob.NumFO = 3;
  for (int k = 1; k <= 3; ++k) {
    in.prob.TipoFO[k] = 1;
    in.prob.SolIdeal[k] = 10;
  }
  in.PayOffCalculado = true;  // axes -2..10
  AllPointsChart chart;
  chart.MinsMaxs_e_Eixos(in);
  const QPoint o = chart.Origem(1);
  // Each ideal value lies at the end of its axis: right 5 degrees down, up, lower left.
  EXPECT_EQ(chart.pontoPainel3D(1, 1, 2, 3, vectorObj{0, -2, -2, -2}), o);
  EXPECT_EQ(chart.pontoPainel3D(1, 1, 2, 3, vectorObj{0, 10, -2, -2}), o + QPoint(249, 22));
  EXPECT_EQ(chart.pontoPainel3D(1, 1, 2, 3, vectorObj{0, -2, 10, -2}), o + QPoint(0, -250));
  EXPECT_EQ(chart.pontoPainel3D(1, 1, 2, 3, vectorObj{0, -2, -2, 10}), o + QPoint(-217, 125));
  const vectorObj f{0, 4, 4, 4};
  chart.desenhaPonto(f, kRed, {1, kRed, clWhite});
  const QPoint p = chart.pontoPainel3D(1, 1, 2, 3, f);
  EXPECT_EQ(RunWidth(chart.image(), p.x(), p.y(), kRed), 6);  // radius 3 on three-axis panels
}

}  // namespace
}  // namespace ternix
