// Properties every input must keep through the problem readers; shared by the fuzz targets and
// the replay of their corpora in the test suite. Each returns what went wrong, or "" when fine.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "model/LeMPS.h"
#include "model/Problema.h"

namespace ternix::fuzz {

inline bool CountsWithinLimits(const Model& m) {
  return m.NumFO >= 0 && m.NumFO <= MaxFO && m.NumRestr >= 0 && m.NumRestr <= MaxRestr &&
         m.NumVars >= 0 && m.NumVars <= MaxVars;
}

inline bool CountsUsable(const Model& m) {
  return CountsWithinLimits(m) && m.NumFO >= 1 && m.NumVars >= 1;
}

// An accepted problem, written and read again, gives the same file.
inline std::string CheckWrittenFileReadsBack(const Model& m) {
  const std::string text = TextoProblema(m);
  auto back = std::make_unique<Model>();
  ValoresPorOmissao(*back);
  std::istringstream in(text);
  if (!LeProblema(in, *back).ok()) return "the written file does not read back";
  if (TextoProblema(*back) != text) return "writing the file read back gives another file";
  return {};
}

inline std::string CheckMipInput(std::string_view data) {
  auto m = std::make_unique<Model>();
  ValoresPorOmissao(*m);
  std::istringstream in{std::string(data)};
  const ReadResult r = LeProblema(in, *m);
  if (!CountsWithinLimits(*m)) return "a count outside its limits was stored";
  if (!r.ok()) return r.message.empty() ? "a refusal without a message" : "";
  if (!CountsUsable(*m)) return "a problem without objectives or variables was accepted";
  return CheckWrittenFileReadsBack(*m);
}

inline std::string CheckMpsInput(std::string_view data) {
  auto m = std::make_unique<Model>();
  ValoresPorOmissao(*m);
  std::istringstream in{std::string(data)};
  const MpsResult r = LeMPS(in, *m);
  if (!CountsWithinLimits(*m)) return "a count outside its limits was stored";
  if (!r.ok()) return {};
  if (!CountsUsable(*m)) return "a problem without objectives or variables was accepted";
  for (int k = 1; k <= m->NumFO; ++k)
    if (m->TipoFO[k] != -1) return "an objective that is not minimized";
  return CheckWrittenFileReadsBack(*m);
}

}  // namespace ternix::fuzz
