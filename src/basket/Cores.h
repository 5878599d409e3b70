// Colours of computed solutions and the list of the last ones the bar chart shows.
#pragma once

#include <string>

#include "model/Declaracoes.h"

namespace ternix {

struct Session;

// Links a copy of f[1..NumFO] in front of the last solutions, dropping the oldest beyond six.
void JuntaUltimaSol(Session& s, const vectorObj& f);

// Colour of the new current solution (FActual, XActual), run right after JuntaUltimaSol; the
// solution before it is XPenultimo of the history. Sets CorActual and the newest node's
// colour; may leave white, which DaCorPorDesenhar settles when the chart is drawn.
void AtribuiCor(Session& s);

// The chart's fallback for a current solution still white: the next palette colour, or a
// variant of one once the palette is used up. Sets CorActual and the newest node's colour.
TColor DaCorPorDesenhar(Session& s);

// The user's new colour for the current solution; also recolours its basket entry. Returns
// that entry's index, 0 when the solution is not kept.
int MudaCorSolucaoActual(Session& s, TColor cor);

// The "Show bars for the last # solutions" edit changed: its text clamped to 1..6 and written
// back. True when NSolsVer changed (the chart is then redrawn if a solution exists); a text
// that is not an integer is reported and changes nothing.
bool MudaNSolsVer(Session& s, std::string& texto);

// True when every non-continuous variable has the same rounded value in x1 and x2.
bool MesmosInteiros(const Model& m, const vectorX& x1, const vectorX& x2);

// Each channel raised by 42, capped at 255.
TColor CorMaisClara(TColor c);

// Palette entry (n mod 86) + 1 with one random hexadecimal digit replaced by a random one.
TColor CorVariante(Session& s, int n);

// "#RRGGBB" order to the 0x00BBGGRR colour value.
constexpr TColor CorRGB(std::uint32_t rgb) {
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

}  // namespace ternix
