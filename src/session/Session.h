// One session owns all state of the process by value: the problem, the LP workspace, the
// lp_solve model, the search tree, the procedures' state, the basket and the view state.
// The GUI and the CLI each make one; a test makes a fresh one per case.
#pragma once

#include "basket/BasketState.h"
#include "lp/ProblemaLP.h"
#include "model/Declaracoes.h"
#include "model/Rede.h"
#include "procedures/ProceduresState.h"
#include "search/SearchState.h"
#include "session/UiPort.h"

namespace ternix {

struct Session {
  explicit Session(UiPort& p) : port(p) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  UiPort& port;
  Model model;
  ProblemaLP lp;
  LpSolveModel lpsolve;
  SearchState search;
  ProceduresState proc;
  BasketState basket;
  RedeState rede;
};

}  // namespace ternix

namespace ternix {
// The engine's part of installing a problem: derived flags, then every unit's state reset.
void InstalaProblema(Session& s);
}  // namespace ternix
