#include "ui/RtfWriter.h"

namespace ternix {

namespace {

// RTF text: the three control characters escaped, 8-bit bytes as \'hh, tabs as \tab.
std::string EscapeRtf(const std::string& text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c >= 0x80) {
      out += "\\'";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else if (c >= 0x20) {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

std::string EscreveRtf(const std::vector<ReportLine>& lines, const std::string& font,
                       int pixelSize) {
  // Half-points at 96 dpi: 13 px is 9.75 pt, written as 10 pt.
  const int halfPoints = (pixelSize * 72 * 2 + 48) / 96;
  std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 " +
                    EscapeRtf(font) + ";}}\r\n{\\colortbl ;\\red0\\green0\\blue0;}\r\n";
  rtf += "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs" + std::to_string(halfPoints) + "\r\n";
  for (const ReportLine& l : lines) {
    if (l.bold)
      rtf += "\\b " + EscapeRtf(l.text) + "\\b0\\par\r\n";
    else
      rtf += EscapeRtf(l.text) + "\\par\r\n";
  }
  rtf += "}\r\n";
  return rtf;
}

}  // namespace ternix
