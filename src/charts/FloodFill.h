// Flood fill over a QImage, which QPainter does not offer: the 4-connected area around a seed
// is repainted one horizontal run at a time, with an explicit stack (no recursion, so a large
// area cannot exhaust the call stack).
#pragma once

#include <QImage>

#include "model/Declaracoes.h"

namespace ternix {

// Fills the connected area of the seed's own colour `alvo` (nothing when the seed has another
// colour, or when alvo is already the fill colour).
void FloodFillSuperficie(QImage& image, int x, int y, TColor alvo, TColor cor);

// Fills the connected area around the seed up to pixels of colour `borda`.
void FloodFillBorda(QImage& image, int x, int y, TColor borda, TColor cor);

}  // namespace ternix
