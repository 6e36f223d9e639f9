// The run state of the external services: the user DLL, the port-access library, the
// spreadsheet link with its workbook numbers, and the programs started without waiting.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "eval/function_table.h"
#include "eval/text.h"
#include "exec/keywords.h"

namespace vel {

struct Interpreter;
class SpreadsheetLink;

// The port-access library's exports.
using Out32_Fn = void (*)(int32_t port, int32_t value);
using Inp32_Fn = int32_t (*)(int32_t port);

struct ExternalState {
  ExternalState();
  ~ExternalState();
  ExternalState(const ExternalState&) = delete;
  ExternalState& operator=(const ExternalState&) = delete;

  // The user DLL of DLL_ON.
  void* Dll = nullptr;

  // The parallel port: the library and its two exports while it is on.
  void* Port_Library = nullptr;
  Out32_Fn Out32 = nullptr;
  Inp32_Fn Inp32 = nullptr;
  // The name PARALLEL_ON loads, resolved like a DLL_ON name (tests load a recording stand-in).
  std::string Port_Library_Name = "inpout32.dll";

  // The spreadsheet: the link to its bridge process while it runs, and the workbook numbers
  // (an entry is "I" while its number is in use; entries 1..capacity, grown on demand).
  std::unique_ptr<SpreadsheetLink> Calc;
  bool Workbook_Open = false;
  std::vector<Text> Tableau_Fichiers;
  // The program that drives the spreadsheet application and the interpreter that runs it;
  // empty: found beside the interpreter (tests point them elsewhere).
  std::string Calc_Bridge;
  std::string Calc_Python;

  // The desktop's handler for documents, URLs and mailto addresses.
  std::string Opener = "xdg-open";
  // Programs started by EXECUTE and MAIL_SEND, reaped once they have ended.
  std::vector<int> Children;
};

// The interpreter's external-services state.
ExternalState& External(Interpreter& in);

// Releases the port-access library, if loaded: the port is off (PARALLEL_OFF, CHAIN).
void Release_Port_Library(Interpreter& in);
// Releases the user DLL and the port-access library (run start, TERMINATE).
void Release_External_Libraries(Interpreter& in);

// The families' tables, gathered by the subsystem registry.
std::span<const Keyword> Keywords_Dll();          // services/external/dll_calls.cpp
std::span<const Builtin> Dll_Builtins();
std::span<const Keyword> Keywords_Programs();     // services/external/programs.cpp
std::span<const Keyword> Keywords_Ports();        // services/external/ports.cpp
std::span<const Builtin> Port_Builtins();
std::span<const Keyword> Keywords_Memory();       // services/external/memory.cpp
std::span<const Builtin> Memory_Builtins();
std::span<const Keyword> Keywords_Spreadsheet();  // services/external/spreadsheet.cpp
std::span<const Builtin> Spreadsheet_Builtins();
std::span<const Keyword> Keywords_Clipboard();    // services/external/clipboard.cpp

// Subsystem steps.
void Size_External_Tables(Interpreter& in);      // workbook numbers: capacity 2
void Reset_External(Interpreter& in);            // run start: DLL and port library released
void Terminate_External(Interpreter& in);        // TERMINATE: the same
void Release_External_Tables(Interpreter& in);   // TERMINATE, last: workbook numbers emptied

}  // namespace vel
