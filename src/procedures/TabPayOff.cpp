#include "procedures/TabPayOff.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "basket/Basket.h"
#include "lp/InterfaceLpSolve.h"
#include "model/Numeros.h"
#include "procedures/Arredonda.h"
#include "search/BranchAndBound.h"
#include "search/LPAchievement.h"
#include "session/Session.h"

namespace ternix {

namespace {

void LimpaLinhasLP(Session& s) { s.lp.LinhasLP.Zero(); }

void LimitesDasVariaveis(Session& s) {
  const Model& m = s.model;
  PoeLimitesVariaveis(s);
  s.lp.NumColunasLP = m.NumVars;
}

// Worst value of objective j over the rows of a table; only a strictly worse value replaces
// the first. Rows an interrupted computation never reached are passed over.
template <typename Linha>
Extended PiorValor(const Session& s, int j, Linha linha) {
  const int tipo = s.model.TipoFO[j];
  Extended pior = ValorMarca;
  bool tem = false;
  for (int k = 1; k <= s.model.NumFO; ++k) {
    const Extended v = linha(k)[j];
    if (v == ValorMarca) continue;
    if (!tem || tipo * pior > tipo * v) pior = v;
    tem = true;
  }
  return pior;
}

// The reference point starts at the ideal point.
void PRNoIdeal(Session& s) {
  auto& st = s.search;
  st.PR = s.proc.SolIdeal;
  for (int j = 1; j <= s.model.NumFO; ++j) st.PRMax[j] = s.model.TipoFO[j] * st.PR[j];
  st.DesvioPR = 0;
}

void IdealNadirRelax(Session& s) {
  const Model& m = s.model;
  auto& p = s.proc;
  for (int j = 1; j <= m.NumFO; ++j) {
    const Extended v = p.PayOffRelax[j][j];
    if (!m.ProblemaInteiro || v == ValorMarca)  // a row a failure never reached stays unknown
      p.SolIdeal[j] = v;
    else if (m.TipoFO[j] == 1)
      p.SolIdeal[j] = RoundDownWide(v + 1e-4L);
    else
      p.SolIdeal[j] = RoundUpWide(v - 1e-4L);
  }
  for (int j = 1; j <= m.NumFO; ++j) {
    Extended n = PiorValor(s, j, [&](int k) -> const vectorObj& { return p.PayOffRelax[k]; });
    if (m.ProblemaInteiro && n != ValorMarca) {
      // lp_solve returns a vertex at 7 as 7 - 1e-15: that is 7, not a value below it.
      const Extended inteiro = std::round(n);
      if (std::fabs(n - inteiro) <= Zero) n = inteiro;
      n = m.TipoFO[j] == 1 ? RoundDownWide(n) : RoundUpWide(n);
    }
    p.SolNadir[j] = n;
  }
}

void IdealNadirMIP(Session& s) {
  auto& p = s.proc;
  for (int j = 1; j <= s.model.NumFO; ++j) p.SolIdeal[j] = p.PayOff[j].f[j];
  for (int j = 1; j <= s.model.NumFO; ++j)
    p.SolNadir[j] = PiorValor(s, j, [&](int k) -> const vectorObj& { return p.PayOff[k].f; });
}

void DesenhaOtimosIndividuais(Session& s) {
  std::vector<vectorObj> fs;
  std::vector<TColor> cores;
  for (int k = 1; k <= s.model.NumFO; ++k) {
    const int i = s.proc.PayOff[k].indice;
    if (i < 1 || i > s.basket.NumSolBasket) continue;
    fs.push_back(s.proc.PayOff[k].f);
    cores.push_back(s.basket.SolBasket[i].cor);
  }
  s.port.DrawPayOffPoints(s.basket.UltimasSols.empty(), fs, cores);
}

}  // namespace

void CalculaPayOffRelax(Session& s, bool& falhou) {
  const Model& m = s.model;
  s.port.SetStatusPanel(0, "Computing Pay-Off for the linear relaxation");
  s.port.SetProgress(0, m.NumFO, true);
  s.port.ProcessEvents();
  LimpaLinhasLP(s);
  int linhas = 0;
  LinhasRestricoes(s, linhas, false);
  s.lp.NumLinhasLP = linhas;
  LimitesDasVariaveis(s);
  s.lp.SentidoLP = +1;
  falhou = false;
  s.search.FalhouVerificacao = false;
  for (int k = 1; k <= m.NumFO && !falhou; ++k) {
    FOPonderada(s, k);
    vectorX x{};
    Extended z = 0;
    const auto estado = ResolveLPOutroObjectivo(s, x, z);
    if (estado == lpOtimo && !SolucaoAceite(s, x, false)) {
      falhou = true;
    } else if (estado == lpOtimo) {
      s.search.XActual = x;
      CalculaF(s, x, s.proc.PayOffRelax[k]);
    } else if (estado == lpIlimitado) {
      s.proc.PayOffRelax[k][k] = m.TipoFO[k] * ValorInfinito;
    } else {
      falhou = true;
    }
    s.port.SetProgress(k, m.NumFO, true);
    s.port.ProcessEvents();
  }
  s.lpsolve.reset();
  s.proc.PayOffRelaxCalculado = true;
  IdealNadirRelax(s);
  PRNoIdeal(s);
  s.port.SetStatusPanel(0, "");
  s.port.SetProgress(0, m.NumFO, false);
}

const char* const MsgPayOffParado =
    "The pay-off table was stopped before it was done; it is computed again when next asked.";

void CalculaPayOff(Session& s, bool& falhou) {
  const Model& m = s.model;
  s.port.SetStatusPanel(0, "Computing Pay-Off");
  s.port.SetStatusPanel(1, "");
  s.port.SetStatusPanel(2, "");
  s.port.SetProgress(0, m.NumFO, true);
  s.port.SetWaitCursor(true);
  s.port.ProcessEvents();
  LimpaLinhasLP(s);
  int linhas = 0;
  LinhasRestricoes(s, linhas, false);
  s.lp.NumColunasLP = m.NumVars;
  s.lp.NumLinhasLP = linhas;
  s.lp.SentidoLP = +1;
  falhou = false;
  const bool relaxAntes = s.proc.PayOffRelaxCalculado;
  for (int k = 1; k <= m.NumFO && !falhou; ++k) {
    LimitesDasVariaveis(s);  // the previous search tightened them
    FOPonderada(s, k);
    vectorX xRelax{}, x{};
    vectorObj fRelax{}, f{};
    BeBMaxFO(s, xRelax, x, fRelax, f, falhou);
    s.proc.PayOff[k].gap = 0;
    if (!falhou && s.search.UnsoundLeaves)
      s.proc.PayOff[k].gap = std::max<Extended>(SearchGap(s), TolMesmaSol);
    if (!falhou) {
      GuardaOtimoIndividual(s, x, f, s.proc.PayOff[k].indice);
      s.proc.PayOff[k].f = f;
      if (!s.proc.PayOffRelaxCalculado) s.proc.PayOffRelax[k] = fRelax;
    }
    s.port.SetProgress(k, m.NumFO, true);
    s.port.ProcessEvents();
  }
  if (falhou && s.search.Stopped) {
    // A stopped table is not a table: its missing rows would stand for ever, since a computed
    // table is never computed again, and the ideal point would come from the rows it has.
    s.proc.PayOffRelaxCalculado = relaxAntes;
    s.port.SetProgress(0, m.NumFO, false);
    s.port.SetStatusPanel(0, "");
    s.port.SetWaitCursor(false);
    return;
  }
  s.proc.PayOffRelaxCalculado = true;
  s.proc.PayOffCalculado = true;
  IdealNadirMIP(s);
  PRNoIdeal(s);
  s.port.SetProgress(0, m.NumFO, false);
  DesenhaOtimosIndividuais(s);
  s.port.SetStatusPanel(0, "");
  s.port.SetWaitCursor(false);
}

int LinhaPayOffNaoProvada(const Session& s) {
  if (!s.proc.PayOffCalculado) return 0;
  for (int k = 1; k <= s.model.NumFO; ++k)
    if (s.proc.PayOff[k].gap > 0) return k;
  return 0;
}

std::string TextoPayOffNaoProvado(const Session& s, int k) {
  return "Row " + std::to_string(k) +
         " of the mixed-integer pay-off table is not proven optimal, gap " +
         FormataNumero(s.proc.PayOff[k].gap) +
         ": lp_solve could not solve some leaves of its search soundly, and their bound is better";
}

void GuardaOtimoIndividual(Session& s, const vectorX& x, const vectorObj& f, int& indice) {
  auto& b = s.basket;
  b.IndPaleta = b.IndPaleta >= NumCoresPaleta ? 1 : b.IndPaleta + 1;
  bool nova = false, semMemoria = false;
  GuardaSolBasket(s, f, x, b.Paleta[b.IndPaleta], nova, indice, semMemoria);
}

int ObjectivoIlimitado(const Session& s) {
  for (int k = 1; k <= s.model.NumFO; ++k)
    if (std::fabs(s.proc.SolIdeal[k]) >= ValorInfinito) return k;
  return 0;
}

std::string TextoObjectivoIlimitado(int k) {
  return "The objective function F" + std::to_string(k) +
         " is unbounded in the linear relaxation: there is no ideal point";
}

std::string TextoCelulaPayOff(Extended v) {
  if (v == ValorMarca) return "?";
  if (v == ValorInfinito) return "M";
  if (v == -ValorInfinito) return "-M";
  return FormataNumero(v);
}

}  // namespace ternix
