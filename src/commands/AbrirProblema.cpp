#include "commands/AbrirProblema.h"

#include <memory>
#include <utility>

#include "model/LeMPS.h"
#include "model/Problema.h"
#include "model/VerificaSolucao.h"

namespace ternix {

namespace {

// A new model holds the defaults already (ValoresPorOmissao), as the readers want it.
std::unique_ptr<Model> ModeloLimpo() { return std::make_unique<Model>(); }

// A problem outside the numeric range is refused with the cell named; a row whose coefficients
// spread too widely only warns.
bool NaGamaNumerica(Session& s, const Model& m) {
  std::string aviso;
  const std::string erro = ForaDaGamaNumerica(m, aviso);
  if (!erro.empty()) {
    s.port.Error(erro);
    return false;
  }
  if (!aviso.empty()) s.port.Warning(aviso);
  return true;
}

void Aceita(Session& s, Model& lido, const std::string& path) {
  lido.FicheiroProblema = path;
  lido.NomeProblema = NomeDoFicheiro(path);
  s.model = std::move(lido);  // the model read is not used after
}

}  // namespace

bool AbreProblema(Session& s, const std::string& path) {
  auto m = ModeloLimpo();
  const ReadResult r = LeProblema(path, *m);
  if (!r.ok()) {
    s.port.Error(r.message);
    return false;
  }
  if (!NaGamaNumerica(s, *m)) return false;
  Aceita(s, *m, path);
  return true;
}

bool InstallProblemAndAsk(Session& s) {
  InstalaProblema(s);
  s.basket.GuardaAutomatico = s.port.AskYesNo(kPerguntaGuardar);
  return s.basket.GuardaAutomatico;
}

bool AbreMPS(Session& s, const std::string& path) {
  auto m = ModeloLimpo();
  const MpsResult r = LeMPS(path, *m);
  if (!r.message.empty()) {
    s.port.Error(r.message);
    return false;
  }
  if (!r.DentroLimites) s.port.Error(kTooBig);
  if (!r.Convertido) s.port.Error(kErroConversao);
  if (!r.DentroLimites || !r.Convertido || !NaGamaNumerica(s, *m)) return false;
  Aceita(s, *m, path);
  return true;
}

}  // namespace ternix
