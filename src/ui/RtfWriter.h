// A small rich-text (RTF) writer for the results pane: one paragraph per line, black text,
// bold where the line says. 8-bit text is written as Windows-1252/Latin-1 escapes.
#pragma once

#include <string>
#include <vector>

#include "session/UiPort.h"

namespace ternix {

// The whole RTF document; font is the face name, pixelSize the character height at 96 dpi.
std::string EscreveRtf(const std::vector<ReportLine>& lines, const std::string& font,
                       int pixelSize);

}  // namespace ternix
