// The map of the reference-point space: its geometry, the pixel mapping in both projections
// and in the strip, the regions painted for a solution, lookups by colour, recolouring,
// border refinement checked against the best known solution of every painted pixel, the
// change of projection and the BMP file.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "basket/Basket.h"
#include "basket/Paleta.h"
#include "charts/Canvas.h"
#include "charts/ChartsTestApp.h"
#include "charts/FloodFill.h"
#include "charts/UniTriangulo.h"
#include "session/Session.h"
#include "support/RecordingPort.h"

namespace ternix {
namespace {

QGuiApplication& app = ChartsTestApp();

constexpr TColor kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x008000;

TColor At(const QImage& img, int x, int y) { return FromQColor(QColor(img.pixel(x, y))); }

vectorObj V(std::initializer_list<Extended> l) {
  vectorObj v{};
  int i = 1;
  for (Extended x : l) v[i++] = x;
  return v;
}

int Conta(const QImage& img, TColor c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += At(img, x, y) == c;
  return n;
}

// A session with the ideal and nadir points set, no pay-off optimum kept (so the empty cut is
// drawn with no vertex regions).
struct Espaco {
  RecordingPort port;
  Session s{port};
  MapaEspacoPR mapa{s};

  Espaco(std::vector<int> tipo, std::vector<Extended> ideal, std::vector<Extended> nadir) {
    Model& m = s.model;
    m.NumFO = static_cast<int>(tipo.size());
    m.NumVars = 1;
    m.ProblemaInteiro = true;
    for (int k = 1; k <= m.NumFO; ++k) {
      m.TipoFO[k] = static_cast<std::int8_t>(tipo[k - 1]);
      s.proc.SolIdeal[k] = ideal[k - 1];
      s.proc.SolNadir[k] = nadir[k - 1];
    }
    s.proc.PayOffCalculado = true;
    if (m.NumFO == 3)
      mapa.Inic_Triangulo();
    else
      mapa.Inic_Rectangulo();
  }
  int Guarda(const vectorObj& f, TColor cor) {
    SolSolutionBasket b;
    b.f = f;
    b.cor = cor;
    s.basket.SolBasket.push_back(b);
    return ++s.basket.NumSolBasket;
  }
};

TEST(EspacoGeometria, FromIdealAndWidestRange) {
  struct Case {
    std::vector<int> tipo;
    std::vector<Extended> ideal, nadir;
    long long d, soma;
    int lado;
    const char *r1, *r2, *r3;
  };
  const Case cases[] = {
      // Widest range 4.6 rounds to 5: span 10 at 35 pixels per unit.
      {{1, 1, 1},
       {10, 20, 30},
       {5.4L, 18, 27},
       10,
       70,
       350,
       "(10,20,40)",
       "(10,30,30)",
       "(20,20,30)"},
      // A minimized objective shows its own units: max form -20 .. -10 is 20 .. 10.
      {{1, -1, 1},
       {10, 20, 30},
       {5.4L, 22, 27},
       10,
       30,
       350,
       "(10,20,40)",
       "(10,10,30)",
       "(20,20,30)"},
      // The ideal is the nadir: a cut of one point.
      {{1, 1, 1}, {10, 20, 30}, {10, 20, 30}, 0, 60, 0, "(10,20,30)", "(10,20,30)", "(10,20,30)"},
      // Strip: sum 38 plus 5 % of itself (1) plus 1.
      {{1, 1}, {10, 20}, {5, 12}, 10, 40, 350, "(10,30)", "", "(20,20)"},
      // Minimized pair with large values: the margin still widens the strip.
      {{-1, -1}, {1000, 1000}, {1010, 1010}, 110, -1890, 350, "(1000,890)", "", "(890,1000)"},
  };
  for (const Case& c : cases) {
    Espaco e(c.tipo, c.ideal, c.nadir);
    SCOPED_TRACE(c.r1);
    EXPECT_EQ(e.mapa.Span(), c.d);
    EXPECT_EQ(e.mapa.SomaPR(), c.soma);
    EXPECT_EQ(e.mapa.LadoEspaco(), c.lado);
    EXPECT_DOUBLE_EQ(static_cast<double>(e.mapa.EscalaEspaco()), c.d ? 350.0 / c.d : 1.0);
    EXPECT_EQ(e.mapa.RotuloVertice(1), c.r1);
    EXPECT_EQ(e.mapa.RotuloVertice(2), c.r2);
    EXPECT_EQ(e.mapa.RotuloVertice(3), c.r3);
  }
}

TEST(EspacoGeometria, LabelsMinimizedNegateTheMaxForm) {
  Espaco e({1, -1, 1}, {10, 20, 30}, {5.4L, 22, 27});
  EXPECT_EQ(e.mapa.CantoIdeal(2), -20);
  // The apex is vertex 2: F2 at its widest, -10 in max form.
  const QPoint apex = e.mapa.PontoParaPixel(e.mapa.Vertice(2));
  EXPECT_EQ(apex, QPoint(15, 18));
  EXPECT_EQ(e.mapa.SeleccionaPixel(apex.x(), apex.y()), "Reference point: (10.0, 10.0, 30.0)");
  EXPECT_DOUBLE_EQ(static_cast<double>(e.s.proc.PRSeleccionado[2]), 10.0);
}

TEST(EspacoMapeamento, VerticesAndRoundTrips) {
  Espaco e({1, 1, 1}, {10, 20, 30}, {5.4L, 18, 27});
  EXPECT_EQ(e.mapa.PontoParaPixel(e.mapa.Vertice(3)), QPoint(15, 368));
  EXPECT_EQ(e.mapa.PontoParaPixel(e.mapa.Vertice(1)), QPoint(365, 368));
  EXPECT_EQ(e.mapa.PontoParaPixel(e.mapa.Vertice(2)), QPoint(15, 18));
  for (bool equilatero : {false, true}) {
    ASSERT_TRUE(e.mapa.ConverteProjeccao(equilatero, {}, {}, {}));
    SCOPED_TRACE(equilatero);
    if (equilatero) {
      EXPECT_EQ(e.mapa.PontoParaPixel(e.mapa.Vertice(2)).x(), 190);
    }
    for (int x = 15; x <= 365; x += 7) {
      for (int y = 18; y <= 368; y += 7) {
        vectorObj q{};
        ASSERT_TRUE(e.mapa.PixelParaPonto(x, y, q));
        EXPECT_NEAR(static_cast<double>(q[1] + q[2] + q[3]), 70.0, 1e-9);
        const QPoint p = e.mapa.PontoParaPixel(q);
        EXPECT_LE(std::abs(p.x() - x), equilatero ? 1 : 0);
        EXPECT_LE(std::abs(p.y() - y), equilatero ? 1 : 0);
      }
    }
  }
}

TEST(EspacoMapeamento, StripRoundTripAndRows) {
  Espaco e({1, 1}, {10, 20}, {5, 12});
  EXPECT_EQ(e.mapa.PontoParaPixel(e.mapa.Vertice(2)), QPoint(15, 105));
  EXPECT_EQ(e.mapa.PontoParaPixel(e.mapa.Vertice(1)), QPoint(365, 105));
  for (int x = 15; x <= 365; x += 5) {
    vectorObj q{};
    ASSERT_TRUE(e.mapa.PixelParaPonto(x, 60, q));
    EXPECT_NEAR(static_cast<double>(q[1] + q[2]), 40.0, 1e-9);
    EXPECT_EQ(e.mapa.PontoParaPixel(q).x(), x);
  }
  vectorObj q{};
  EXPECT_FALSE(e.mapa.PixelParaPonto(100, 29, q));
  EXPECT_FALSE(e.mapa.PixelParaPonto(100, 106, q));
  EXPECT_EQ(e.mapa.SeleccionaPixel(100, 29), "");
  EXPECT_EQ(e.s.proc.PRSeleccionado[1], ValorMarca);
  EXPECT_EQ(e.mapa.SeleccionaPixel(190, 60), "Reference point: (15.0, 25.0)");
}

TEST(EspacoSeleccao, OutsideTheTriangleClearsThePoint) {
  Espaco e({1, 1, 1}, {10, 20, 30}, {5.4L, 18, 27});
  EXPECT_EQ(e.mapa.SeleccionaPixel(50, 300), "Reference point: (11.0, 21.9, 37.1)");
  EXPECT_NE(e.s.proc.PRSeleccionado[1], ValorMarca);
  EXPECT_EQ(e.mapa.SeleccionaPixel(300, 100), "");  // beyond the hypotenuse
  EXPECT_EQ(e.s.proc.PRSeleccionado[1], ValorMarca);
}

TEST(EspacoRegiao, RayPointPaintsOnePixelOrTheStripLine) {
  {
    Espaco e({1, 1, 1}, {10, 20, 30}, {5.4L, 18, 27});
    const vectorObj f = V({8, 18, 28});
    const Extended t = (70 - 54) / 3.0L;
    e.mapa.Actualiza(V({8 + t, 18 + t, 28 + t}), f, kRed, 0, false);
    EXPECT_EQ(Conta(e.mapa.image(), kRed), 1);
    const QPoint p = e.mapa.PontoParaPixel(e.mapa.ProjectaNoPlano(f));
    EXPECT_EQ(At(e.mapa.image(), p.x(), p.y()), kRed);
  }
  {
    Espaco e({1, 1}, {10, 20}, {5, 12});
    e.mapa.Actualiza(V({12, 28}), V({10, 26}), kRed, 0, false);
    const QImage& img = e.mapa.image();
    // Across the inside of the strip, rows 30 to 104; the outline covers the rest.
    EXPECT_EQ(Conta(img, kRed), 2 * 75);
    const int x = e.mapa.PontoParaPixel(V({12, 28})).x();
    for (int y = 30; y <= 104; ++y) {
      EXPECT_EQ(At(img, x - 1, y), kRed);
      EXPECT_EQ(At(img, x, y), kRed);
    }
  }
}

TEST(EspacoRegiao, OneActiveObjectiveFillsTheStripBetweenTheCorners) {
  Espaco e({1, 1}, {10, 20}, {5, 12});
  // Only F1 is active: from PR to PR + 2 e2, projected at F1 = 13 and F1 = 12.
  e.mapa.Actualiza(V({12, 26}), V({10, 26}), kRed, 0, false);
  const QImage& img = e.mapa.image();
  EXPECT_EQ(Conta(img, kRed), (120 - 84 + 1) * 75);
  EXPECT_EQ(At(img, 84, 30), kRed);
  EXPECT_EQ(At(img, 120, 104), kRed);
  EXPECT_EQ(At(img, 121, 60), clWhite);
  EXPECT_EQ(e.mapa.Pesquisa_Sol(V({12.5L, 27.5L})), 0);  // red is no kept solution's colour
}

TEST(EspacoRegiao, OneActiveObjectivePaintsAParallelogram) {
  Espaco e({1, 1, 1}, {10, 20, 30}, {5.4L, 18, 27});
  const int k = e.Guarda(V({12, 20, 30}), kRed);
  // Only F3 is active: the corners PR, PR + 6 e1, PR + 6 e1 + 4 e2, PR + 4 e2.
  e.mapa.Actualiza(V({12, 22, 36}), V({12, 20, 30}), kRed, k, true);
  const int area = Conta(e.mapa.image(), kRed) - 64;  // less the legend square
  EXPECT_NEAR(area, 8 * 35 * 35, 8 * 35 * 35 / 10);
  // The middle of the parallelogram and its four corners, projected.
  EXPECT_EQ(e.mapa.Pesquisa_Sol(V({13.33L, 22.33L, 34.33L})), k);
  EXPECT_EQ(e.mapa.Pesquisa_Sol(V({12.3L, 22.3L, 35.4L})), k);
  EXPECT_EQ(e.mapa.Pesquisa_Sol(V({10.2L, 21, 38.8L})), 0);          // beside it, white
  EXPECT_EQ(At(e.mapa.image(), e.mapa.LadoEspaco() + 26, 2), kRed);  // legend entry 1
}

TEST(EspacoPesquisa, SharedColourWhiteAndBlackGiveNothing) {
  Espaco e({1, 1, 1}, {10, 20, 30}, {5.4L, 18, 27});
  const int a = e.Guarda(V({12, 20, 30}), kRed);
  e.Guarda(V({10, 23, 30}), kBlue);
  e.mapa.Actualiza(V({12, 22, 36}), V({12, 20, 30}), kRed, a, true);
  const vectorObj dentro = V({13.33L, 22.33L, 34.33L});
  EXPECT_EQ(e.mapa.Pesquisa_Sol(dentro), a);
  e.s.basket.SolBasket[2].cor = kRed;  // two solutions, one colour
  EXPECT_EQ(e.mapa.Pesquisa_Sol(dentro), 0);
  EXPECT_EQ(e.mapa.Pesquisa_Sol(V({20, 20, 30})), 0);  // the black outline at vertex 1
  EXPECT_EQ(e.mapa.Pesquisa_Sol(V({11, 25, 34})), 0);  // white
}

TEST(EspacoRegiao, CornersOutsideTheCutAreClipped) {
  Espaco e({1, 1, 1}, {10, 20, 30}, {5.4L, 18, 27});
  const int k = e.Guarda(V({4, 20, 30}), kGreen);
  // f is far below the ideal in F1: one corner of the region lies beyond the triangle.
  e.mapa.Actualiza(V({12, 26, 32}), V({4, 20, 30}), kGreen, k, true);
  const QImage& img = e.mapa.image();
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if (At(img, x, y) != kGreen) continue;
      vectorObj q{};
      e.mapa.PixelParaPonto(x, y, q);
      const bool legenda = x >= e.mapa.LadoEspaco() + 25;
      ASSERT_TRUE(legenda || (q[1] >= 9.9 && q[2] >= 19.9 && q[3] >= 29.9)) << x << "," << y;
    }
  }
  EXPECT_GT(Conta(img, kGreen), 1000);
}

TEST(EspacoLegenda, NewColumnBeyondOneColumnOfEntries) {
  Espaco e({1, 1, 1}, {10, 20, 30}, {5.4L, 18, 27});
  const int linhas = e.mapa.LinhasLegenda();
  ASSERT_EQ(linhas, 32);
  const int antes = e.mapa.AlcanceH();
  const vectorObj f = V({12, 20, 30});
  e.mapa.Actualiza(V({12, 22, 36}), f, kBlue, linhas, true);
  EXPECT_EQ(At(e.mapa.image(), 350 + 26, 12 * (linhas - 1) + 2), kBlue);
  EXPECT_EQ(e.mapa.AlcanceH(), antes);
  e.mapa.Actualiza(V({12, 22, 36}), f, kGreen, linhas + 1, true);
  EXPECT_EQ(At(e.mapa.image(), 350 + 25 + 35 + 1, 2), kGreen);
  EXPECT_EQ(e.mapa.AlcanceH(), antes + 35);
  e.mapa.Actualiza(V({12, 22, 36}), f, kGreen, linhas + 1, true);  // drawn again
  EXPECT_EQ(e.mapa.AlcanceH(), antes + 35);
}

TEST(EspacoCor, MudaCorRepaintsTheConnectedRegion) {
  Espaco e({1, 1, 1}, {10, 20, 30}, {5.4L, 18, 27});
  const int a = e.Guarda(V({12, 20, 30}), kRed);
  const int b = e.Guarda(V({10, 24, 30}), kBlue);
  e.mapa.Actualiza(V({12, 22, 36}), e.s.basket.SolBasket[a].f, kRed, a, true);
  e.mapa.Actualiza(V({10, 27, 33}), e.s.basket.SolBasket[b].f, kBlue, b, true);
  const int azuis = Conta(e.mapa.image(), kBlue);
  e.s.basket.SolBasket[a].cor = kGreen;
  e.mapa.MudaCor(kRed, a);
  EXPECT_EQ(Conta(e.mapa.image(), kRed), 0);
  EXPECT_EQ(Conta(e.mapa.image(), kBlue), azuis);
  EXPECT_EQ(e.mapa.Pesquisa_Sol(V({13.33L, 22.33L, 34.33L})), a);
}

// --- Border refinement against the best known solution of every pixel ----------------------

// A finite nondominated set (all objectives maximized) stands for the problem: the solution of
// a reference point is the one with the smallest largest shortfall, ties to the larger sum.
struct Conjunto {
  std::vector<vectorObj> Y;
  Extended Realizacao(const vectorObj& q, const vectorObj& y) const {
    return std::max({q[1] - y[1], q[2] - y[2], q[3] - y[3]});
  }
  int Melhor(const vectorObj& q) const {
    int best = 0;
    for (int i = 1; i < static_cast<int>(Y.size()); ++i) {
      const Extended a = Realizacao(q, Y[i]), b = Realizacao(q, Y[best]);
      if (a < b - 1e-12L ||
          (a < b + 1e-12L && Y[i][1] + Y[i][2] + Y[i][3] > Y[best][1] + Y[best][2] + Y[best][3]))
        best = i;
    }
    return best;
  }
};

const Conjunto kY{{V({10, 15, 24}), V({6, 20, 25}), V({5, 14, 30}), V({8, 18, 27}), V({9, 16, 28}),
                   V({7, 19, 26})}};

struct Sessao : Espaco {
  Sessao() : Espaco({1, 1, 1}, {10, 20, 30}, {5, 14, 24}) {}
  // One reference-point solution reported as the procedure reports it.
  void Resolve(const vectorObj& pr) {
    const int i = kY.Melhor(pr);
    auto& st = s.search;
    st.PR = pr;
    st.FActual = kY.Y[i];
    st.CorActual = Paleta()[i + 1];
    s.basket.UltimasSols.push_front({kY.Y[i], st.CorActual});
    mapa.ActualizaEspacoPR();
  }
  static TPaleta Paleta() { return IniciaPaleta(); }
  // Every painted pixel of the cut must show a solution that is best there, up to the
  // shortfall of a few pixels.
  void VerificaMapa(int pixels = 4) const {
    const QImage& img = mapa.image();
    const Extended tol = pixels / mapa.EscalaEspaco();
    int pintados = 0;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < mapa.LadoEspaco() + 16; ++x) {
        const TColor c = At(img, x, y);
        if (c == clWhite || c == clBlack) continue;
        vectorObj q{};
        mapa.PixelParaPonto(x, y, q);
        if (!mapa.NoCorte(q)) continue;
        int k = 0;
        for (int i = 1; i <= s.basket.NumSolBasket; ++i)
          if (s.basket.SolBasket[i].cor == c) k = i;
        ASSERT_GT(k, 0) << "unknown colour at " << x << "," << y;
        const vectorObj& f = s.basket.SolBasket[k].f;
        const Extended melhor = kY.Realizacao(q, kY.Y[kY.Melhor(q)]);
        ASSERT_LE(kY.Realizacao(q, f), melhor + tol) << x << "," << y;
        ++pintados;
      }
    }
    EXPECT_GT(pintados, 0);
  }
};

TEST(EspacoActualiza, RegionsLeadToTheirSolutionsAsTheyGrow) {
  Sessao e;
  ASSERT_GE(e.mapa.EscalaEspaco(), 2);
  const vectorObj prs[] = {V({12, 22, 38}), V({13, 22, 37}), V({11, 26, 35}), V({16, 21, 35}),
                           V({10, 24, 38}), V({14, 25, 33}), V({18, 22, 32}), V({12, 28, 32})};
  int pintadosAntes = 0;
  for (const vectorObj& pr : prs) {
    e.Resolve(pr);
    e.VerificaMapa();
    // Each new solution's region holds its own reference point.
    EXPECT_EQ(e.mapa.Pesquisa_Sol(pr), ProcuraSolBasket(e.s, e.s.search.FActual));
    const int pintados =
        e.mapa.image().width() * e.mapa.image().height() - Conta(e.mapa.image(), clWhite);
    EXPECT_GE(pintados, pintadosAntes);
    pintadosAntes = pintados;
  }
  EXPECT_GT(e.mapa.PassosBisseccao(), 0);
  EXPECT_GE(e.s.basket.NumSolBasket, 4);
}

TEST(EspacoActualiza, DirectionalStepPaintsThePreviousSolutionUpToTheBorder) {
  Sessao e;
  vectorObj pr = V({12, 22, 38});
  e.Resolve(pr);
  const int antes = kY.Melhor(pr);
  // Move along F1 to the first whole point leading elsewhere, as a directional step does.
  auto& st = e.s.search;
  st.PRAnterior = pr;
  st.FOMelhorar = 1;
  while (kY.Melhor(pr) == antes) pr[1] += 1;
  const TColor corAntes = e.s.search.CorActual;
  const int antesPintados = Conta(e.mapa.image(), corAntes);
  e.Resolve(pr);
  e.VerificaMapa();
  EXPECT_EQ(e.s.basket.NumSolBasket, 2);
  EXPECT_GT(Conta(e.mapa.image(), corAntes), antesPintados);
}

TEST(EspacoActualiza, NoBorderSearchOnACutOfOnePoint) {
  Espaco e({1, 1, 1}, {10, 20, 30}, {10, 20, 30});
  ASSERT_EQ(e.mapa.LadoEspaco(), 0);
  e.Guarda(V({9, 20, 30}), kBlue);
  auto& st = e.s.search;
  st.PR = V({10, 20, 30});
  st.FActual = V({10, 20, 30});
  st.CorActual = kRed;
  e.mapa.ActualizaEspacoPR();
  EXPECT_EQ(e.mapa.PassosBisseccao(), 0);
  EXPECT_EQ(e.s.basket.NumSolBasket, 2);
  vectorObj P = V({10, 20, 30}), Q = P;
  Q[1] -= 1;
  e.mapa.BisseccaoPR(P, Q, V({10, 20, 30}), V({9, 20, 30}), 1);
  EXPECT_EQ(Q[1], 9);
}

TEST(EspacoActualiza, EndOfDirectionPaintsTowardsTheVertex) {
  Sessao e;
  e.Resolve(V({12, 22, 38}));
  const int k = ProcuraSolBasket(e.s, e.s.search.FActual);
  const vectorObj juntoAoVertice = V({10.3L, 20.3L, 41.4L});
  EXPECT_EQ(e.mapa.Pesquisa_Sol(juntoAoVertice), 0);
  e.mapa.FimDireccao(3);
  EXPECT_EQ(e.mapa.Pesquisa_Sol(juntoAoVertice), k);
  e.VerificaMapa();
}

// --- Projections and files ---------------------------------------------------------------------

// Reference points whose pixel lies well inside one region, with that region's index.
std::vector<std::pair<vectorObj, int>> PontosInteriores(const Sessao& e) {
  std::vector<std::pair<vectorObj, int>> out;
  const QImage& img = e.mapa.image();
  for (int x = 20; x < 360; x += 9) {
    for (int y = 25; y < 365; y += 9) {
      const TColor c = At(img, x, y);
      bool uniforme = c != clWhite && c != clBlack;
      for (int dx = -4; dx <= 4 && uniforme; ++dx)
        for (int dy = -4; dy <= 4 && uniforme; ++dy) uniforme = At(img, x + dx, y + dy) == c;
      vectorObj q{};
      e.mapa.PixelParaPonto(x, y, q);
      if (uniforme) out.push_back({q, e.mapa.Pesquisa_Sol(q)});
    }
  }
  return out;
}

// Reference points on a grid over the cut, as a user trying many points would give.
void Pinta(Sessao& e) {
  for (int a = 0; a <= 12; a += 2)
    for (int b = 0; a + b <= 12; b += 2) e.Resolve(V({10.0L + a, 20.0L + b, 42.0L - a - b}));
}

TEST(EspacoProjeccao, ThereAndBackKeepsTheRegions) {
  Sessao e;
  Pinta(e);
  const auto pontos = PontosInteriores(e);
  ASSERT_GT(pontos.size(), 100u);
  int progresso = 0, colunas = 0;
  ASSERT_TRUE(e.mapa.ConverteProjeccao(
      true, [&](int p, int) { progresso = p; }, [] { return false; }, [&] { ++colunas; }));
  EXPECT_TRUE(e.mapa.Equilatero());
  EXPECT_GT(progresso, 50000);
  EXPECT_GT(colunas, 300);
  int iguais = 0;
  for (const auto& [q, k] : pontos) iguais += e.mapa.Pesquisa_Sol(q) == k;
  EXPECT_GE(iguais, static_cast<int>(pontos.size()) * 95 / 100);  // a pixel or two moves
  ASSERT_TRUE(e.mapa.ConverteProjeccao(false, {}, {}, {}));
  for (const auto& [q, k] : pontos) EXPECT_EQ(e.mapa.Pesquisa_Sol(q), k);
  e.VerificaMapa(8);  // borders moved by the rounding of two conversions
}

TEST(EspacoProjeccao, CancelPutsThePictureBack) {
  Sessao e;
  e.Resolve(V({12, 22, 38}));
  const QImage antes = e.mapa.image().copy();
  int n = 0;
  EXPECT_FALSE(e.mapa.ConverteProjeccao(true, {}, [&] { return ++n > 5000; }, {}));
  EXPECT_FALSE(e.mapa.Equilatero());
  EXPECT_EQ(e.mapa.image(), antes);
  EXPECT_TRUE(e.mapa.ConverteProjeccao(false, {}, {}, {}));  // already shown: nothing
  EXPECT_EQ(e.mapa.image(), antes);
}

TEST(EspacoFicheiro, SavedPictureGivesTheSameLookups) {
  Sessao e;
  Pinta(e);
  QTemporaryDir dir;
  const QString path = dir.filePath("mapa.bmp");
  ASSERT_TRUE(e.mapa.GravaBMP(path).ok);
  MapaEspacoPR outro(e.s);
  outro.Inic_Triangulo();
  ASSERT_TRUE(outro.CarregaBMP(path));
  EXPECT_EQ(outro.image(), e.mapa.image());
  EXPECT_EQ(outro.AlcanceH(), e.mapa.image().width() + 5);
  for (const auto& [q, k] : PontosInteriores(e)) EXPECT_EQ(outro.Pesquisa_Sol(q), k);
  EXPECT_FALSE(outro.CarregaBMP(dir.filePath("none.bmp")));
  EXPECT_FALSE(e.mapa.GravaBMP(dir.filePath("no/such/folder/x.bmp")).ok);
}

// --- Flood fill ----------------------------------------------------------------------------------

TEST(FloodFill, SurfaceAndBorder) {
  // A black ring around a white inside with one red pixel and a blue wall across it.
  QImage base(9, 9, QImage::Format_RGB32);
  base.fill(Qt::white);
  for (int i = 1; i <= 7; ++i)
    for (int p : {1, 7}) {
      base.setPixel(i, p, qRgb(0, 0, 0));
      base.setPixel(p, i, qRgb(0, 0, 0));
    }
  base.setPixel(3, 3, qRgb(255, 0, 0));
  for (int i = 2; i <= 6; ++i) base.setPixel(i, 5, qRgb(0, 0, 255));
  {
    QImage img = base.copy();
    FloodFillBorda(img, 2, 2, clBlack, kBlue);
    EXPECT_EQ(At(img, 3, 3), kBlue);
    EXPECT_EQ(At(img, 4, 6), kBlue);  // beyond the wall of the fill colour
    EXPECT_EQ(At(img, 0, 0), clWhite);
    EXPECT_EQ(At(img, 1, 1), clBlack);
  }
  {
    QImage img = base.copy();
    FloodFillSuperficie(img, 2, 2, clWhite, kGreen);
    EXPECT_EQ(At(img, 4, 4), kGreen);
    EXPECT_EQ(At(img, 3, 3), kRed);
    EXPECT_EQ(At(img, 4, 6), clWhite);  // the wall cuts the area
    EXPECT_EQ(At(img, 0, 0), clWhite);
    FloodFillSuperficie(img, 0, 0, kRed, kBlue);  // the seed is not of that colour
    EXPECT_EQ(At(img, 0, 0), clWhite);
  }
}

}  // namespace
}  // namespace ternix
