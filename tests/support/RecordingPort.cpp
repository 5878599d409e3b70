#include "support/RecordingPort.h"

namespace ternix {

MsgButton RecordingPort::defaultAnswer(MsgButtons buttons) const {
  if (buttons & mbNo) return mbNo;
  if (buttons & mbOK) return mbOK;
  return mbCancel;
}

MsgButton RecordingPort::Message(MsgType type, const std::string& text, MsgButtons buttons) {
  messages.push_back({type, text, buttons});
  if (answers.empty()) return defaultAnswer(buttons);
  const MsgButton a = answers.front();
  answers.pop_front();
  return a;
}

bool RecordingPort::InputBox(const std::string&, const std::string&, std::string& value) {
  if (inputs.empty()) return false;
  auto a = inputs.front();
  inputs.pop_front();
  if (!a) return false;
  value = *a;
  return true;
}

void RecordingPort::SetStatusPanel(int panel, const std::string& text) {
  if (panel >= 0 && panel < 3) status[panel] = text;
}

std::vector<std::string> RecordingPort::Texts() const {
  std::vector<std::string> out;
  for (const auto& m : messages) out.push_back(m.text);
  return out;
}

}  // namespace ternix
