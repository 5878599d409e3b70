/*
 * Answers a command's dialogs from values stored beforehand in the port's public fields and passes
 * message boxes to the wrapped port, so a flow written for a window runs without one.
 */
#include "cli/PortoDialogos.h"

#include <iostream>

#include "cli/CliPort.h"

namespace ternix::cli {

MsgButton DialogPort::Message(MsgType type, const std::string& text, MsgButtons buttons) {
  // A box that offers Yes is a question and leaves last as it was, so last still holds the latest
  // statement when a command reads it.
  if (!(buttons & mbYes)) last = text;
  return inner_.Message(type, text, buttons);
}

bool DialogPort::InputBox(const std::string& c, const std::string& p, std::string& v) {
  return inner_.InputBox(c, p, v);
}

bool DialogPort::EditReferencePoint(
    const std::vector<std::string>&, std::vector<std::string>& values,
    const std::function<bool(const std::vector<std::string>&)>& accept) {
  if (!accept(ref)) return false;  // nobody can type a corrected value: Cancel
  values = ref;
  return true;
}

bool DialogPort::EditWeights(const std::vector<std::string>&, std::vector<std::string>& values) {
  values = weights;
  return true;
}

void MostraRelatorio(const std::vector<ReportLine>& lines) {
  for (const auto& l : lines) std::cout << TextoUtf8(l.text) << '\n';
}

}  // namespace ternix::cli
