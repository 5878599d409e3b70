// The basket of kept solutions and the colours of solutions.
#pragma once

#include "model/Declaracoes.h"

namespace ternix {

struct BasketState {};

}  // namespace ternix
