#include "charts/FloodFill.h"

#include <QColor>
#include <utility>
#include <vector>

#include "charts/Canvas.h"

namespace ternix {

namespace {

QRgb Rgb(TColor c) { return ToQColor(c).rgb() & 0xFFFFFFu; }

// Scan-line fill of the 4-connected pixels where dentro(rgb) holds. A visited mask, not the
// fill colour, says what is done, so a fill colour that occurs inside the area cannot cut it.
template <typename Dentro>
void Preenche(QImage& image, int x0, int y0, TColor cor, Dentro dentro) {
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
    image = image.convertToFormat(QImage::Format_RGB32);
  const int w = image.width(), h = image.height();
  if (x0 < 0 || y0 < 0 || x0 >= w || y0 >= h) return;
  auto linha = [&image](int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); };
  if (!dentro(linha(y0)[x0] & 0xFFFFFFu)) return;
  std::vector<bool> visto(static_cast<size_t>(w) * h, false);
  auto livre = [&](int x, int y) {
    return !visto[static_cast<size_t>(y) * w + x] && dentro(linha(y)[x] & 0xFFFFFFu);
  };
  const QRgb tinta = ToQColor(cor).rgb();
  std::vector<std::pair<int, int>> pilha{{x0, y0}};
  while (!pilha.empty()) {
    auto [x, y] = pilha.back();
    pilha.pop_back();
    if (!livre(x, y)) continue;
    int xl = x, xr = x;
    while (xl > 0 && livre(xl - 1, y)) --xl;
    while (xr < w - 1 && livre(xr + 1, y)) ++xr;
    for (int i = xl; i <= xr; ++i) visto[static_cast<size_t>(y) * w + i] = true;
    for (int ny : {y - 1, y + 1}) {
      if (ny < 0 || ny >= h) continue;
      bool emCorrida = false;
      for (int i = xl; i <= xr; ++i) {
        const bool l = livre(i, ny);
        if (l && !emCorrida) pilha.emplace_back(i, ny);
        emCorrida = l;
      }
    }
    // Painted last: the runs above and below were judged on the colours before this one.
    QRgb* p = linha(y);
    for (int i = xl; i <= xr; ++i) p[i] = tinta;
  }
}

}  // namespace

void FloodFillSuperficie(QImage& image, int x, int y, TColor alvo, TColor cor) {
  if (alvo == cor) return;
  const QRgb a = Rgb(alvo);
  Preenche(image, x, y, cor, [a](QRgb p) { return p == a; });
}

void FloodFillBorda(QImage& image, int x, int y, TColor borda, TColor cor) {
  const QRgb b = Rgb(borda);
  Preenche(image, x, y, cor, [b](QRgb p) { return p != b; });
}

}  // namespace ternix
