// Unattended mode (VELTRIANE_UNATTENDED=1): no box is shown, boxes and errors go to standard
// error, FORM0's printing also goes to standard output, and the toolkit stays quiet.
#pragma once

#include <cstdio>
#include <string_view>

namespace vel {

bool Unattended_From_Environment();
// Writes Windows-1252 text to a standard stream as UTF-8, then flushes it.
void Write_Stream_1252(std::FILE* stream, std::string_view text);
// Keeps the toolkit's own diagnostics off the standard streams: they are dropped, or appended
// to the file named by VELTRIANE_LOG.
void Install_Quiet_Message_Handler();
// Without any display, unattended runs use the offscreen platform unless one was chosen.
void Choose_Headless_Platform();

}  // namespace vel
