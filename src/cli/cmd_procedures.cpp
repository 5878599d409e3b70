// ternix-cli payoff, refpoint, achievement and weights: the menu commands' flows run headless.
// The dialogs are played from the command line's values (a value the dialog refuses cancels
// it), the questions are answered as a person who wants no extras would.
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <vector>

#include "basket/Solucoes.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "cli/PortoDialogos.h"
#include "commands/AbrirProblema.h"
#include "commands/Procedures.h"
#include "lp/InterfaceLpSolve.h"
#include "model/Numeros.h"
#include "procedures/SomasPesadas.h"
#include "procedures/TabPayOff.h"
#include "search/BranchAndBound.h"
#include "search/LPAchievement.h"
#include "search/PontoRef.h"
#include "search/Relatorio.h"
#include "search/ServeBeB.h"

namespace ternix::cli {

namespace {

using nlohmann::json;

struct Options {
  std::string problem;
  std::string ref, weights, bounds, basket, out;
  bool mip = false, json = false;
  double timeLimit = 0;  // seconds; 0: none
};

// Opens and installs the problem in the session; --basket answers the installation's question.
bool Abre(CliContext& ctx, const Options& o) {
  Session& s = ctx.session();
  if (!AbreProblema(s, o.problem)) return false;
  if (!o.basket.empty()) ctx.port.SetAnswer(kPerguntaGuardar, mbYes);
  InstallProblemAndAsk(s);
  return true;
}

bool GravaBasket(Session& s, const Options& o) {
  return o.basket.empty() || GravaSolucoes(s, o.basket);
}

// ---- payoff

void MostraTabelaPayOff(const Session& s, const char* titulo,
                        const std::function<const vectorObj&(int)>& linha) {
  const int p = s.model.NumFO;
  std::cout << titulo << "\n";
  for (int j = 1; j <= p; ++j) std::cout << "\tF" << j;
  std::cout << '\n';
  for (int k = 1; k <= p; ++k) {
    std::cout << "Opt " << k;
    for (int j = 1; j <= p; ++j) std::cout << '\t' << TextoCelulaPayOff(linha(k)[j]);
    std::cout << '\n';
  }
}

void MostraPonto(const char* nome, const vectorObj& v, int p) {
  std::cout << nome;
  for (int j = 1; j <= p; ++j) std::cout << '\t' << TextoCelulaPayOff(v[j]);
  std::cout << '\n';
}

json TabelaJson(const Session& s, const std::function<const vectorObj&(int)>& linha) {
  json t = json::array();
  for (int k = 1; k <= s.model.NumFO; ++k) t.push_back(Vector(linha(k), s.model.NumFO));
  return t;
}

// The relaxation's pay-off table, which gives the ideal point; kExitNoSolution (after its
// message) when the relaxation is infeasible or unbounded in an objective.
int PayOffDaRelaxacao(Session& s) {
  bool falhou = false;
  CalculaPayOffRelax(s, falhou);
  if (falhou) {
    if (s.search.FalhouVerificacao) return kExitBadInput;
    s.port.Information("Problem without feasible region");
    return kExitNoSolution;
  }
  if (const int k = ObjectivoIlimitado(s)) {
    s.port.Information(TextoObjectivoIlimitado(k));
    return kExitNoSolution;
  }
  return kExitOk;
}

// The mixed-integer pay-off table; a problem too big for the search is refused (its message
// is shown by the search), not reported as infeasible.
int PayOffFalhou(Session& s, bool falhou) {
  if (!falhou) return kExitOk;
  const int code = CodigoDeFalha(s);
  if (code == kExitNoSolution) s.port.Information("Problem without feasible solution");
  return code;
}

// Integral points the searches of the command polished (their vertex broke a row by a hair):
// said so only when there were any.
void Polidas(const Session& s, json& j) {
  if (s.search.FolhasPolidas > 0) j["polished"] = s.search.FolhasPolidas;
  // LPs solved again by our own simplex because lp_solve's basis broke a row.
  if (const long n = s.search.CleanUps + s.lpsolve.limpezas; n > 0) j["cleaned_up"] = n;
}

int PayOffDoMIP(Session& s) {
  bool falhou = false;
  CalculaPayOff(s, falhou);
  if (const int code = PayOffFalhou(s, falhou); code != kExitOk) return code;
  if (const int k = LinhaPayOffNaoProvada(s)) {
    s.port.Information(TextoPayOffNaoProvado(s, k));
    return kExitStopped;
  }
  return kExitOk;
}

int RunPayOff(CliContext& ctx, const Options& o) {
  if (!Abre(ctx, o)) return kExitBadInput;
  Session& s = ctx.session();
  DialogPort& port = ctx.dialogs;
  int code = PayOffDaRelaxacao(s);
  if (code == kExitOk && o.mip) code = PayOffDoMIP(s);
  const auto relax = [&s](int k) -> const vectorObj& { return s.proc.PayOffRelax[k]; };
  const auto mip = [&s](int k) -> const vectorObj& { return s.proc.PayOff[k].f; };
  const int p = s.model.NumFO;
  if (o.json) {
    const bool naoProvada = code == kExitStopped;
    json j = {{"status", code == kExitOk ? "ok"
                         : naoProvada    ? "not proven"
                                         : "failed"},
              {"message", code == kExitOk ? "" : TextoUtf8(port.last)},
              {"relaxation", TabelaJson(s, relax)},
              {"mip", o.mip ? TabelaJson(s, mip) : json(nullptr)},
              {"ideal", Vector(s.proc.SolIdeal, p)},
              {"nadir", Vector(s.proc.SolNadir, p)}};
    if (naoProvada) {
      json gaps = json::array();
      for (int k = 1; k <= p; ++k) gaps.push_back(static_cast<double>(s.proc.PayOff[k].gap));
      j["gap"] = gaps;
    }
    Polidas(s, j);
    std::cout << j.dump(2) << '\n';
  } else {
    MostraTabelaPayOff(s, "Linear Relaxation of the problem", relax);
    if (o.mip) MostraTabelaPayOff(s, "TERNIX Problem", mip);
    MostraPonto("Ideal", s.proc.SolIdeal, p);
    MostraPonto("Nadir", s.proc.SolNadir, p);
  }
  return code;
}

// ---- refpoint

json ResultadoJson(const Session& s, const DialogPort& port, bool ok) {
  const Model& m = s.model;
  json j = {{"status", ok ? "ok" : "failed"},
            {"message", ok ? "" : TextoUtf8(port.last)},
            {"ideal", Vector(s.proc.SolIdeal, m.NumFO)},
            {"nadir", Vector(s.proc.SolNadir, m.NumFO)}};
  if (ok) {
    j["f"] = Vector(s.search.FActual, m.NumFO);
    j["x"] = VectorX(s.search.XActual, m.NumVars);
    j["time_ms"] = s.search.TempoDecorrido * 86400000.0;
  }
  Polidas(s, j);
  return j;
}

// What a search ended by the time limit adds to its JSON: the bound and the gap of its best
// solution, or the message that there is none. An answer that leaves set aside may beat says so
// the same way, with its own status and message.
void MarkStopped(const Session& s, json& j, bool temSolucao) {
  if (s.search.UnsoundLeaves) {
    j["status"] = "not proven";
    j["message"] = "The solution is not proven optimal: " + TextoFolhasNaoResolvidas(s);
  } else {
    j["status"] = "stopped";
    if (!temSolucao) {
      j["message"] = MsgParadaSemSolucao;
      return;
    }
    j["message"] = "Stopped by the time limit: the solution is not proven optimal";
  }
  j["bound"] = static_cast<double>(s.search.StopBound);
  j["gap"] = static_cast<double>(SearchGap(s));
}

int RunRefPoint(CliContext& ctx, const Options& o) {
  if (!Abre(ctx, o)) return kExitBadInput;
  Session& s = ctx.session();
  DialogPort& port = ctx.dialogs;
  port.json = o.json;
  if (!OptionValues(s, "--ref", o.ref, port.ref)) return kExitBadInput;
  SetTimeLimit(s, o.timeLimit);
  if (o.mip) {
    bool falhou = false;
    CalculaPayOff(s, falhou);
    if (falhou && s.search.Stopped) {
      const char* msg = "The time limit ended the mixed-integer pay-off table before it was done";
      s.port.Information(msg);
      if (o.json) {
        json j = ResultadoJson(s, port, false);
        j["status"] = "stopped";
        j["message"] = msg;
        std::cout << j.dump(2) << '\n';
      }
      return kExitStopped;
    }
    if (const int code = PayOffFalhou(s, falhou); code != kExitOk) {
      if (o.json) std::cout << ResultadoJson(s, port, false).dump(2) << '\n';
      return code;
    }
  }
  // The procedure starts without bounds; the ones given are imposed before the search.
  const FimPontoRef fim =
      ProcedimentoPontoRef(s, [&o](Session& ss) { return ImposeBounds(ss, o.bounds); });
  if (fim == FimPontoRef::Recusado || fim == FimPontoRef::Cancelado) return kExitBadInput;
  const bool falhou = fim == FimPontoRef::Falhou;
  const bool parou = s.search.Stopped;
  if (o.json) {
    json j = ResultadoJson(s, port, !falhou);
    if (parou) MarkStopped(s, j, !falhou);
    j["ref"] = Vector(s.search.PR, s.model.NumFO);
    j["desvio"] = static_cast<double>(s.search.DesvioPR);
    j["lps"] = s.search.LPsResolvidos;
    if (!falhou) {
      j["minmax"] = Numero(s.search.XActual[s.model.NumVars + 1]);
      j["value"] = static_cast<double>(s.search.ValorIncumbente);
      j["leaves"] = ContaFolhas(s);
    }
    std::cout << j.dump(2) << '\n';
  } else if (!falhou) {
    MostraRelatorio(port.report);
  }
  if (falhou && parou) return kExitStopped;
  if (falhou) return CodigoDeFalha(s);
  if (!GravaBasket(s, o)) return kExitBadInput;
  return parou ? kExitStopped : kExitOk;
}

// ---- achievement

int RunAchievement(CliContext& ctx, const Options& o) {
  if (!Abre(ctx, o)) return kExitBadInput;
  Session& s = ctx.session();
  std::vector<std::string> ref;
  if (!OptionValues(s, "--ref", o.ref, ref) || !OKBtnClick(s, ref)) return kExitBadInput;
  // The ideal point, which the reference point is shifted by.
  if (const int code = PayOffDaRelaxacao(s); code != kExitOk) return code;
  for (int i = 1; i <= s.model.NumFO; ++i) ParseExtended(ref[i - 1], s.search.PR[i]);
  ConvertePR(s);
  if (!CabeNoAchievement(s)) return kExitBadInput;
  MontaLPAchievement(s, s.lp.NumColunasLP, s.lp.NumLinhasLP, true);
  FOAchievement(s, RhoAchievement);
  s.lp.SentidoLP = -1;
  if (std::string erro; !EscreveMPSWorkspace(s, s.model.NumVars, o.out, &erro)) {
    s.port.Error(erro);
    return kExitBadInput;
  }
  return kExitOk;
}

// ---- weights

int RunWeights(CliContext& ctx, const Options& o) {
  if (!Abre(ctx, o)) return kExitBadInput;
  Session& s = ctx.session();
  DialogPort& port = ctx.dialogs;
  port.json = o.json;
  if (!OptionValues(s, "--weights", o.weights, port.weights)) return kExitBadInput;
  if (!ImposeBounds(s, o.bounds)) return kExitBadInput;
  const long antes = s.lpsolve.solves;
  const int problemas = ctx.port.Problems();
  Weights1Click(s);
  const bool ok = port.reported;
  // Refused weights end the command before any computation: nothing was solved.
  const bool computou = ok || s.proc.PayOffRelaxCalculado;
  if (o.json && computou) {
    json j = ResultadoJson(s, port, ok);
    j["weights"] = Vector(s.proc.Pesos, s.model.NumFO);
    j["lps"] = s.lpsolve.solves - antes;
    if (ok) {
      Extended z = 0;
      for (int i = 1; i <= s.model.NumFO; ++i)
        z += s.proc.Pesos[i] * s.model.TipoFO[i] * s.search.FActual[i];
      j["value"] = static_cast<double>(z);
      if (s.search.Stopped) MarkStopped(s, j, true);
    }
    std::cout << j.dump(2) << '\n';
  } else if (ok) {
    MostraRelatorio(port.report);
  }
  if (!computou) {
    // The window ends silently on weights that are all zero; a script gets told.
    if (ctx.port.Problems() == problemas)
      s.port.Error("--weights: at least one weight must be positive");
    return kExitBadInput;
  }
  if (!ok) return CodigoDeFalha(s);
  if (!GravaBasket(s, o)) return kExitBadInput;
  return s.search.Stopped ? kExitStopped : kExitOk;
}

void Comum(CLI::App* c, Options& o) {
  AddProblemFile(c, o.problem);
  c->add_flag("--json", o.json, "Print the result as one JSON object");
}

}  // namespace

void AddProcedureCommands(CLI::App& app, CliContext& ctx) {
  auto o = std::make_shared<Options>();

  if (ctx.Wants("payoff")) {
    CLI::App* p = app.add_subcommand("payoff", "Pay-off tables, ideal and nadir points");
    Comum(p, *o);
    p->add_flag("--mip", o->mip, "Also the mixed-integer table (keeps the individual optima)");
    p->callback([o, &ctx] { ctx.exitCode = RunPayOff(ctx, *o); });
  }

  if (ctx.Wants("refpoint")) {
    CLI::App* rp = app.add_subcommand("refpoint", "Efficient solution for a reference point");
    Comum(rp, *o);
    AddRefOption(rp, o->ref);
    rp->add_flag("--mip-payoff", o->mip, "Ideal point from the mixed-integer pay-off table");
    AddBoundsOption(rp, o->bounds);
    rp->add_option("--basket", o->basket, "Keep every solution and write the basket (.out)");
    AddSearchTimeLimit(rp, o->timeLimit,
                       "End the search after SECONDS with the best solution so far, not proven "
                       "optimal");
    rp->callback([o, &ctx] { ctx.exitCode = RunRefPoint(ctx, *o); });
  }

  if (ctx.Wants("achievement")) {
    CLI::App* a = app.add_subcommand(
        "achievement", "Write the achievement program of a reference point as a free MPS file");
    AddProblemFile(a, o->problem);
    AddRefOption(a, o->ref);
    a->add_option("-o", o->out, "MPS file to write")->required();
    a->callback([o, &ctx] { ctx.exitCode = RunAchievement(ctx, *o); });
  }

  if (ctx.Wants("weights")) {
    CLI::App* w = app.add_subcommand("weights", "Efficient solution maximizing a weighted sum");
    Comum(w, *o);
    w->add_option("--weights", o->weights, "Weights w1,...,wp (non-negative)")->required();
    AddBoundsOption(w, o->bounds);
    w->add_option("--basket", o->basket, "Keep the solution and write the basket (.out)");
    w->callback([o, &ctx] { ctx.exitCode = RunWeights(ctx, *o); });
  }
}

const RegisterCommands kProcedures(20, AddProcedureCommands);

}  // namespace ternix::cli
