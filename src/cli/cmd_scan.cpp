// ternix-cli scan: the reference-point search at --ref, then "Go through the same direction"
// along one objective until the direction is exhausted or the steps asked for were taken.
#include <chrono>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "basket/Basket.h"
#include "basket/Solucoes.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "cli/PortoDialogos.h"
#include "commands/AbrirProblema.h"
#include "commands/Procedures.h"
#include "commands/Search.h"
#include "search/BranchAndBound.h"
#include "search/Direccional.h"
#include "search/PontoRef.h"
#include "search/ServeBeB.h"

namespace ternix::cli {

namespace {

using nlohmann::json;

struct ScanOptions {
  std::string problem, ref, basket;
  int objective = 0;
  int steps = 0;  // 0: until the direction is exhausted
  int track = 2;
  bool keep = false, json = false;
  double timeLimit = 0;  // seconds for the whole scan; 0: none
};

// What every line of the JSON output says about the current solution.
json Solucao(const Session& s, long lps, double ms) {
  const Model& m = s.model;
  return {{"ref", Vector(s.search.PR, m.NumFO)},
          {"f", Vector(s.search.FActual, m.NumFO)},
          {"x", VectorX(s.search.XActual, m.NumVars)},
          {"minmax", Numero(s.search.XActual[m.NumVars + 1])},
          {"leaves", ContaFolhas(s)},
          {"lps", lps},
          {"time_ms", ms}};
}

// A line's status; a search ended by the time limit adds the bound and gap of its solution, and
// so does one whose leaves set aside bound a better value ("not proven").
void AddStatus(const Session& s, json& j) {
  j["status"] = !s.search.Stopped ? "ok" : s.search.UnsoundLeaves ? "not proven" : "stopped";
  if (!s.search.Stopped) return;
  j["bound"] = static_cast<double>(s.search.StopBound);
  j["gap"] = static_cast<double>(SearchGap(s));
}

// The search at the reference point, as the procedure's menu command runs it.
int PontoInicial(Session& s, DialogPort& port, const ScanOptions& o) {
  if (!OptionValues(s, "--ref", o.ref, port.ref)) return kExitBadInput;
  if (o.objective < 1 || o.objective > s.model.NumFO) {
    s.port.Information("Invalid function:" + std::to_string(o.objective));
    return kExitBadInput;
  }
  const FimPontoRef fim = ProcedimentoPontoRef(s);
  if (fim == FimPontoRef::Cancelado) return kExitBadInput;
  const bool falhou = fim == FimPontoRef::Falhou;
  if (falhou && s.search.Stopped) return kExitStopped;
  if (falhou) return CodigoDeFalha(s);
  return kExitOk;
}

int RunScan(CliContext& ctx, const ScanOptions& o) {
  Session& s = ctx.session();
  DialogPort& port = ctx.dialogs;
  port.json = o.json;
  port.objective = o.objective;
  if (!AbreProblema(s, o.problem)) return kExitBadInput;
  InstallProblemAndAsk(s);
  s.search.PosicaoPasso = o.track;
  SetTimeLimit(s, o.timeLimit);
  if (const int code = PontoInicial(s, port, o); code != kExitOk) {
    if (code == kExitStopped && o.json)
      std::cout
          << json{{"refpoint", {{"status", "stopped"}, {"message", MsgParadaSemSolucao}}}}.dump()
          << '\n';
    return code;
  }
  if (o.keep) KeepCurrentSolution(s);
  if (o.json) {
    json j = Solucao(s, s.search.LPsResolvidos, s.search.TempoDecorrido * 86400000.0);
    AddStatus(s, j);
    std::cout << json{{"refpoint", j}}.dump() << '\n';
  } else {
    MostraRelatorio(port.report);
  }
  std::optional<std::string> fim;
  int falhaPasso = kExitOk;  // a step that found no (sound) solution
  bool naoProvado = s.search.UnsoundLeaves;
  // A stopped search's tree cannot be reused: the scan ends with the limit. An answer not proven
  // because of leaves set aside is no limit: the next step searches afresh.
  const auto parou = [&s] { return s.search.Stopped && !s.search.UnsoundLeaves; };
  for (int passo = 1; (o.steps == 0 || passo <= o.steps) && !parou(); ++passo) {
    s.search.DireccaoEsgotada = false;
    port.last.clear();
    const long antes = s.lpsolve.solves;
    GOButtonClick(s);
    if (s.search.DireccaoEsgotada) {
      fim = port.last;
      if (s.search.NodoIncumbente == nullptr) falhaPasso = CodigoDeFalha(s);
      break;
    }
    naoProvado = naoProvado || s.search.UnsoundLeaves;
    if (o.keep) KeepCurrentSolution(s);
    if (o.json) {
      json j = Solucao(s, s.lpsolve.solves - antes, s.search.TempoDecorrido * 86400000.0);
      AddStatus(s, j);
      j["step"] = passo;
      j["trials"] = s.search.ContaTentativas;
      j["kind"] = s.search.TipoPasso;
      std::cout << j.dump() << '\n';
    } else {
      std::cout << '\n';
      MostraRelatorio(port.report);
    }
  }
  if (o.json)
    std::cout << json{{"end", fim ? json(TextoUtf8(*fim)) : json(nullptr)}}.dump() << '\n';
  if (!o.basket.empty() && !GravaSolucoes(s, o.basket)) return kExitBadInput;
  if (parou()) return kExitStopped;
  if (falhaPasso != kExitOk) return falhaPasso;
  return naoProvado ? kExitStopped : kExitOk;
}

}  // namespace

void AddScanCommands(CLI::App& app, CliContext& ctx) {
  if (!ctx.Wants("scan")) return;
  auto o = std::make_shared<ScanOptions>();
  CLI::App* c = app.add_subcommand(
      "scan", "Reference-point search, then steps along one objective (directional search)");
  AddProblemFile(c, o->problem);
  AddRefOption(c, o->ref);
  c->add_option("--objective", o->objective, "Objective k to improve")->required();
  c->add_option("--steps", o->steps, "At most N steps (default: until the direction ends)")
      ->check(CLI::PositiveNumber);
  c->add_option("--track", o->track, "Track bar position 1..6 (6: no limit; default 2)")
      ->check(CLI::Range(1, 6));
  c->add_flag("--keep", o->keep, "Keep every solution in the basket");
  c->add_option("--basket", o->basket, "Write the basket (.out) at the end");
  c->add_flag("--json", o->json, "One JSON object per line");
  AddSearchTimeLimit(c, o->timeLimit,
                     "End the scan after SECONDS; the search then running ends with its best "
                     "solution, not proven optimal");
  c->callback([o, &ctx] { ctx.exitCode = RunScan(ctx, *o); });
}

const RegisterCommands kScan(25, AddScanCommands);

}  // namespace ternix::cli
