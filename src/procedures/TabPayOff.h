// Pay-off tables of the linear relaxation and of the mixed-integer problem, the ideal and
// nadir points derived from them (the commands that show them are in commands/).
#pragma once

#include <string>

#include "model/Declaracoes.h"

namespace ternix {

struct Session;

// Table of the relaxation, lp_solve per objective. falhou when some objective has no optimum
// for a reason other than unboundedness; an unbounded objective gets +-ValorInfinito on its
// diagonal and in the ideal point (see ObjectivoIlimitado).
void CalculaPayOffRelax(Session& s, bool& falhou);
// Table of the mixed-integer problem, one maximizing branch-and-bound per objective; keeps
// every individual optimum in the basket. A stopped computation (search.Stopped) leaves both
// tables as they were before it, to be computed again when next asked; MsgPayOffParado says so.
void CalculaPayOff(Session& s, bool& falhou);
extern const char* const MsgPayOffParado;
void GuardaOtimoIndividual(Session& s, const vectorX& x, const vectorObj& f, int& indice);
// The first row of the computed mixed-integer table that is not proven optimal (its search set
// leaves aside that bound a better value), 0 when every row is; and the message that says so.
int LinhaPayOffNaoProvada(const Session& s);
std::string TextoPayOffNaoProvado(const Session& s, int k);

// First objective whose ideal value is infinite (unbounded in the relaxation); 0 when none.
int ObjectivoIlimitado(const Session& s);
// Message of a procedure that cannot start because objective k is unbounded.
std::string TextoObjectivoIlimitado(int k);
// Text of one pay-off table cell: "?" not computed, "M" / "-M" unbounded, else the number.
std::string TextoCelulaPayOff(Extended v);

}  // namespace ternix
