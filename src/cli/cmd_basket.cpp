// ternix-cli basket: a solutions file loaded for its problem, shown as the values view shows
// it (optionally sorted by one objective) and optionally saved as the view's text file.
#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

#include "basket/Ordena.h"
#include "basket/Solucoes.h"
#include "cli/Commands.h"
#include "commands/AbrirProblema.h"
#include "model/Numeros.h"

namespace ternix::cli {

namespace {

struct BasketOptions {
  std::string problem;
  std::string load;
  std::string out;
  int sort = 0;
  bool descending = false;
};

// The lowest byte is printed first, as red: 0x0080FF gives FF, 80, 00 and so "#FF8000".
std::string CorTexto(TColor c) {
  char t[8];
  std::snprintf(t, sizeof t, "#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return t;
}

// One row per kept solution in display order: [index], objectives, variables, colour.
void MostraTabela(const Session& s, std::ostream& out) {
  const Model& m = s.model;
  out << "#";
  for (int i = 1; i <= m.NumFO; ++i) out << "\tF" << i;
  for (int j = 1; j <= m.NumVars; ++j) out << '\t' << TextoUtf8(m.Variaveis[j].Nome);
  out << "\tcolor\n";
  std::vector<int> ind;
  // ind is filled from slot 1, so the loop skips slot 0; a size of 0 or 1 prints the heading
  // alone.
  OrdenaIndices(s, s.basket.FuncaoOrdemVal, s.basket.AscendenteOrdemVal, ind);
  for (std::size_t r = 1; r < ind.size(); ++r) {
    const SolSolutionBasket& e = s.basket.SolBasket[ind[r]];
    // The bracketed number is the solution's index in the basket, not its rank in the table, so
    // sorting doesn't change it.
    out << '[' << ind[r] << ']';
    for (int i = 1; i <= m.NumFO; ++i) out << '\t' << FormataNumero(e.f[i]);
    for (int j = 1; j <= m.NumVars; ++j) out << '\t' << FormataNumero(e.x[j]);
    out << '\t' << CorTexto(e.cor) << '\n';
  }
}

int RunBasket(CliContext& ctx, const BasketOptions& o) {
  Session& s = ctx.session();
  if (!AbreProblema(s, o.problem)) return kExitBadInput;
  InstalaProblema(s);
  // The upper limit is the problem's number of objectives, so this check has to wait until the
  // problem is open; with three objectives, 0 to 3 pass.
  if (o.sort < 0 || o.sort > s.model.NumFO) {
    ctx.port.Error("--sort must be 0 (solution index) or an objective 1.." +
                   std::to_string(s.model.NumFO));
    return kExitBadInput;
  }
  if (!CarregaSolucoes(s, o.load)) return kExitBadInput;
  // MostraTabela takes its order from these two session fields, so they are set before it runs.
  s.basket.FuncaoOrdemVal = o.sort;
  s.basket.AscendenteOrdemVal = !o.descending;
  MostraTabela(s, std::cout);
  // The table is already on stdout when this write fails; only the exit code then tells the
  // caller.
  if (!o.out.empty() && !GravaValoresBasket(s, o.out)) return kExitBadInput;
  return kExitOk;
}

}  // namespace

void AddBasketCommands(CLI::App& app, CliContext& ctx) {
  if (!ctx.Wants("basket")) return;
  // The callback runs during parsing, after this function has returned; its copy of the shared
  // pointer keeps alive the options that the parser fills by reference.
  auto o = std::make_shared<BasketOptions>();
  CLI::App* c = app.add_subcommand(
      "basket", "Load a solutions file (.out) for a problem and print the kept solutions");
  AddProblemFile(c, o->problem);
  c->add_option("--load", o->load, "Solutions file to load (.out)")->required();
  c->add_option("--sort", o->sort, "Sort by objective k (0: by solution index)");
  c->add_flag("--descending", o->descending, "Sort in descending order");
  c->add_option("-o", o->out, "Save the table as a tab-separated text file");
  c->callback([o, &ctx] { ctx.exitCode = RunBasket(ctx, *o); });
}

const RegisterCommands kBasket(30, AddBasketCommands);

}  // namespace ternix::cli
