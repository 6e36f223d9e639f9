// What the fuzz targets refuse to run: programs naming these would start processes, call
// arbitrary library functions, write memory, or read, write and delete files of the machine.
#pragma once

#include <string>
#include <string_view>

#include "eval/text.h"

namespace vel::fuzz {

// Matched on the upper-cased bytes, as the dispatcher matches keywords.
inline constexpr std::string_view Refused_Words[] = {
    "EXECUTE", "DLL_", "POKE", "PARALLEL_", "MAIL_SEND", "EXCEL_", "CHAIN",
    "FILE", "DIR_", "RMDIR", "TRACE_ON", "_SAVE", "_LOAD",
};

inline bool Refused(std::string_view bytes) {
  const std::string upper = Upper(bytes);
  for (std::string_view word : Refused_Words)
    if (upper.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace vel::fuzz
