#include "basket/BasketDeComando.h"

#include "basket/Solucoes.h"
#include "session/Session.h"

namespace ternix {

void IniciaBasketDeComando(Session& s) {
  s.basket.GuardaAutomatico = true;
  s.port.SetEnabled(Control::KeepSol, false);
  s.port.SetEnabled(Control::KeepSolItem, false);
}

bool TerminaBasketDeComando(Session& s, const std::string& path) { return GravaSolucoes(s, path); }

}  // namespace ternix
