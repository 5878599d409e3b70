#include "cli/CliPort.h"

namespace ternix::cli {

std::string Latin1ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(ch);
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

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
  out_ << Prefix(type) << Latin1ToUtf8(text);
  if (buttons != mbOK) out_ << " -> " << ButtonName(answer);
  out_ << '\n';
  out_.flush();
  return answer;
}

bool CliPort::InputBox(const std::string& caption, const std::string& prompt, std::string&) {
  out_ << "Input: " << Latin1ToUtf8(caption) << ": " << Latin1ToUtf8(prompt) << " -> Cancel\n";
  return false;
}

}  // namespace ternix::cli
