#include "cli/CliPort.h"

namespace ternix::cli {

namespace {

const char* Prefix(MsgType type) {
  switch (type) {
    case MsgType::Error:
      return "Error: ";
    case MsgType::Warning:
      return "Warning: ";
    case MsgType::Information:
      return "Information: ";
    case MsgType::Confirmation:
      return "Question: ";
  }
  return "";
}

const char* ButtonName(MsgButton b) {
  switch (b) {
    case mbOK:
      return "OK";
    case mbYes:
      return "Yes";
    case mbNo:
      return "No";
    case mbCancel:
      return "Cancel";
  }
  return "?";
}

}  // namespace

MsgButton CliPort::Answer(const std::string& text, MsgButtons buttons) const {
  const bool yesNo = (buttons & mbYes) && (buttons & mbNo);
  if (yesNo) {
    if (const auto it = answers_.find(text); it != answers_.end()) return it->second;
    if (allAnswer_) return *allAnswer_;
    return mbNo;
  }
  if (buttons & mbOK) return mbOK;
  if (buttons & mbNo) return mbNo;
  return mbCancel;
}

MsgButton CliPort::Message(MsgType type, const std::string& text, MsgButtons buttons) {
  if (type == MsgType::Error || type == MsgType::Warning) ++problems_;
  last_ = text;
  const MsgButton answer = Answer(text, buttons);
  // One write per message: stderr is unbuffered, and each piece would be a system call.
  std::string linha = Prefix(type) + TextoUtf8(text);
  if (buttons != mbOK) linha += std::string(" -> ") + ButtonName(answer);
  linha += '\n';
  out_ << linha;
  out_.flush();
  return answer;
}

bool CliPort::InputBox(const std::string& caption, const std::string& prompt, std::string&) {
  out_ << "Input: " + TextoUtf8(caption) + ": " + TextoUtf8(prompt) + " -> Cancel\n";
  return false;
}

}  // namespace ternix::cli
