// A command that keeps every solution it computes and writes the basket when it ends, as
// ternix-cli's --basket OUT.out does for the procedures.
#pragma once

#include <string>

namespace ternix {

struct Session;

// After the problem is installed: every computed solution is kept, as after answering Yes to
// the keeping question.
void IniciaBasketDeComando(Session& s);

// At the end of the command: the basket and the pay-off information written to path (the
// solutions file). False, with the message shown, when it cannot be written.
bool TerminaBasketDeComando(Session& s, const std::string& path);

}  // namespace ternix
