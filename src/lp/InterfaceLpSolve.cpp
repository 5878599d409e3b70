#include "lp/InterfaceLpSolve.h"

#include <cmath>

#include "lp/LpSolveAdapter.h"
#include "session/Session.h"

namespace ternix {

namespace {

void ReportaFalhas(Session& s) {
  if (s.lp.EstadoLP == lpErroNumerico) {
    s.port.Error("The simplex did not finish - NUMERICAL ERRORS");
  } else if (s.lp.EstadoLP == lpErroInterno) {
    s.port.Error("An internal ERROR of lpsolve55 has occured");
  }
}

// Columns flagged at an upper bound they do not have; the warm solve starts them at lower.
void AvisaLimSupInfinito(Session& s) {
  const ProblemaLP& w = s.lp;
  for (int j = 1; j <= w.NumColunasLP; ++j) {
    if (w.NoLimSupLP[j] && w.LimitesLP[j].LS == ValorInfinito) {
      s.port.Error("vari\xE1vel " + std::to_string(j) +
                   " est\xE1 no UB, mas o seu limite sup. \xE9 INF!!!");
    }
  }
}

// Integer marks of the workspace columns that are non-continuous model variables.
void MarcasInteiras(const Session& s, int nInt, Arr1<bool, MaxVars>& inteira) {
  for (int j = 1; j <= MaxVars; ++j) {
    inteira[j] = j <= nInt && j <= s.model.NumVars && s.model.Variaveis[j].Tipo != 2;
  }
}

}  // namespace

void ResolveLP(Session& s, bool libertar, bool avisar) {
  ResolveLpSolve(s.lpsolve, s.lp, libertar, true);
  if (avisar) ReportaFalhas(s);
}

void ReotimizaLP(Session& s, bool reconstruir, bool avisar) {
  AvisaLimSupInfinito(s);
  ReotimizaLpSolve(s.lpsolve, s.lp, reconstruir, true);
  if (avisar) ReportaFalhas(s);
}

void CompletaTableau(Session& s) {
  if (!CompletaTableauLpSolve(s.lpsolve, s.lp)) s.lp.EstadoLP = lpErroInterno;
}

void ValoresBasicasDoTableau(ProblemaLP& w) {
  const int m = w.NumLinhasLP, n = w.NumColunasLP, a = m + 1, c = n + 1;
  const auto& vnb = w.ValNaoBasicasLP;
  for (int i = 1; i <= m; ++i) {
    Extended v = w.LinhasTableau[i][c];
    for (int k = 1; k <= n; ++k) v -= w.LinhasTableau[i][k] * vnb[k];
    w.ValBasicasLP[i] = std::fabs(v) <= Zero ? 0.0L : v;
  }
  Extended soma = 0;
  for (int k = 1; k <= n; ++k) soma += w.LinhasTableau[a][k] * vnb[k];
  const Extended z =
      w.SentidoLP == 1 ? w.LinhasTableau[a][c] + soma : -(w.LinhasTableau[a][c] - soma);
  w.ValBasicasLP[a] = std::fabs(z) <= Zero ? 0.0L : z;
}

std::uint8_t ResolveLPSimples(Session& s, vectorX& x, Extended& z) {
  return ResolveSemTableau(s.lpsolve, s.lp, 0, nullptr, x, z);
}

std::uint8_t ResolveLPOutroObjectivo(Session& s, vectorX& x, Extended& z) {
  return ResolveOutroObjectivo(s.lpsolve, s.lp, x, z);
}

std::uint8_t ResolveMILPLpSolve(Session& s, int nInt, vectorX& x, Extended& z) {
  Arr1<bool, MaxVars> inteira{};
  MarcasInteiras(s, nInt, inteira);
  // lp_solve's branch-and-bound can take seconds on a large problem: the windows repaint
  // meanwhile.
  const Vivo vivo{[&s] { s.port.KeepAlive(); }};
  return ResolveSemTableau(s.lpsolve, s.lp, nInt, inteira.data(), x, z, &vivo);
}

bool EscreveMPSWorkspace(Session& s, int nInt, const std::string& path, std::string* erro) {
  Arr1<bool, MaxVars> inteira{};
  MarcasInteiras(s, nInt, inteira);
  return EscreveMPS(s.lp, nInt, inteira.data(), path, erro);
}

}  // namespace ternix
