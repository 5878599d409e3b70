// The fixed palette from which new solutions take their colours.
#pragma once

#include "model/Declaracoes.h"

namespace ternix {

constexpr int NumCoresPaleta = 86;
using TPaleta = Arr1<TColor, NumCoresPaleta>;

// The 86 colours in the order they are given out (entry 0 unused).
TPaleta IniciaPaleta();

}  // namespace ternix
