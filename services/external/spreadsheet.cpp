// Spreadsheet automation: EXCEL_START, EXCEL_STOP, the workbook statements, EXCEL_WRITE and
// the function EXCEL_READ$, driving LibreOffice Calc through the bridge process.
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "eval/code_page.h"
#include "eval/system_name.h"
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "services/external/external_state.h"
#include "services/external/function_results.h"
#include "services/external/library_names.h"
#include "services/external/spreadsheet_link.h"

namespace vel {

namespace {

constexpr int Start_Timeout_Ms = 90000;  // a first start prepares a fresh profile
constexpr int Call_Timeout_Ms = 30000;
constexpr const char* In_Use = "I";

// The bridge script and the interpreter that runs it: the state's own (tests), the
// environment's, or the ones installed beside the interpreter.
std::string Bridge_Script(const ExternalState& x) {
  if (!x.Calc_Bridge.empty()) return x.Calc_Bridge;
  if (const char* env = std::getenv("VELTRIANE_CALC_BRIDGE"); env && *env) return env;
  std::string lib = Executable_Lib_Dir();
  return lib.empty() ? std::string() : lib + "/../share/veltriane/calc_bridge.py";
}

std::string Bridge_Python(const ExternalState& x) {
  if (!x.Calc_Python.empty()) return x.Calc_Python;
  // The system's interpreter, whose packages hold the UNO bindings (not a user's own python).
  return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

bool Running(ExternalState& x) {
  if (x.Calc && x.Calc->Gone()) {
    x.Calc.reset();
    x.Workbook_Open = false;
  }
  return x.Calc != nullptr;
}

void Require_Running(Interpreter& in) {
  if (!Running(External(in))) Erreur_Execution(in, Err::Excel_Not_Running);
}

// One automation call. A refusal ends the statement with the application's own message; an
// application that is gone is not running any more.
std::string Call(Interpreter& in, const std::vector<std::string>& fields) {
  ExternalState& x = External(in);
  const SpreadsheetLink::Reply r = x.Calc->Request(fields, Call_Timeout_Ms);
  if (r.State == SpreadsheetLink::Status::Ok) return r.Text;
  if (r.State == SpreadsheetLink::Status::Gone) {
    x.Calc.reset();
    x.Workbook_Open = false;
    Erreur_Execution(in, Err::Excel_Not_Running);
  }
  Erreur_Plateforme(in, Decode_Source(r.Text));
  throw StatementAbort{};
}

// The workbook number of Parametre[1]: a number (55), at least 1 (78); the table grows to
// hold it.
int32_t Workbook_Number(Interpreter& in) {
  const double n = Number_Argument(in, in.run.Parametre[1], Err::Bad_File_Number_Expression);
  if (n < 1) Erreur_Execution(in, Err::File_Number_Out_Of_Range);
  const int32_t k = Round_To_Int32(n);
  if (k < 1) Erreur_Execution(in, Err::File_Number_Out_Of_Range);
  std::vector<Text>& table = External(in).Tableau_Fichiers;
  if (static_cast<size_t>(k) >= table.size()) table.resize(static_cast<size_t>(k) + 1);
  return k;
}

Text& Workbook(Interpreter& in, int32_t k) { return External(in).Tableau_Fichiers[static_cast<size_t>(k)]; }

// A text argument in UTF-8 for the application.
std::string Utf8_Argument(Interpreter& in, const std::string& text) { return To_Utf8(Text_Argument(in, text)); }

void Instruction_EXCEL_START(Interpreter& in) {
  ExternalState& x = External(in);
  if (Running(x)) Erreur_Execution(in, Err::Excel_Already_Running);
  // Visible for a user at a desktop; unattended runs and machines without a display start
  // it hidden.
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  const bool visible = display && !in.desktop.Unattended();
  std::string why;
  x.Calc = SpreadsheetLink::Start(Bridge_Python(x), Bridge_Script(x), visible, Start_Timeout_Ms, why);
  if (!x.Calc) Erreur_Execution(in, Err::Cannot_Run_Excel);
  x.Workbook_Open = false;
}

void Instruction_EXCEL_STOP(Interpreter& in) {
  Require_Running(in);
  ExternalState& x = External(in);
  x.Calc->Request({"STOP"}, Call_Timeout_Ms);
  x.Calc.reset();
  x.Workbook_Open = false;
}

void Open_Workbook(Interpreter& in, bool with_file) {
  Require_Running(in);
  const int32_t k = Workbook_Number(in);
  if (Workbook(in, k) == In_Use) Erreur_Execution(in, Err::File_Already_Used);
  if (with_file) {
    const Text file = Text_Argument(in, in.run.Parametre[2]);
    std::string path;
    if (!System_Name(file, path)) {
      // Cut at the zero byte it would name another file.
      Erreur_Plateforme(in, "The file name holds a zero byte");
      throw StatementAbort{};
    }
    // A relative name is the interpreter's, whose current directory the bridge does not follow.
    if (!path.empty() && path[0] != '/') {
      char cwd[PATH_MAX];
      if (getcwd(cwd, sizeof cwd)) path = std::string(cwd) + "/" + path;
    }
    Call(in, {"OPEN", path});
  } else {
    Call(in, {"NEW"});
  }
  External(in).Workbook_Open = true;
  Workbook(in, k) = std::string(In_Use);  // by move: GCC 12 warns falsely (-Wrestrict) on = In_Use
}

void Instruction_EXCEL_FILE_NEW(Interpreter& in) { Open_Workbook(in, false); }
void Instruction_EXCEL_FILE_OPEN(Interpreter& in) { Open_Workbook(in, true); }

// Closes every workbook of the application; only number n is freed.
void Instruction_EXCEL_FILE_CLOSE(Interpreter& in) {
  Require_Running(in);
  const int32_t k = Workbook_Number(in);
  if (Workbook(in, k) != In_Use) Erreur_Execution(in, Err::File_Not_Created);
  Call(in, {"CLOSE"});
  External(in).Workbook_Open = false;
  Workbook(in, k).clear();
}

void Instruction_EXCEL_WRITE(Interpreter& in) {
  Require_Running(in);
  if (!External(in).Workbook_Open) Erreur_Execution(in, Err::No_File_Opened);
  const std::string cell = Utf8_Argument(in, in.run.Parametre[1]);
  const std::string value = Utf8_Argument(in, in.run.Parametre[2]);
  Call(in, {"WRITE", cell, value});
}

// The cell's value as text: numbers in the interpreter's number format, texts as they are.
// Functions never raise errors: a refusal of the application is the function error.
bool Excel_Read(Interpreter& in, std::span<const Text> a, FunctionResult& out) {
  ExternalState& x = External(in);
  if (!Running(x)) return external::Fail(in, Detail::Excel_Not_Running);
  if (!x.Workbook_Open) return external::Fail(in, Detail::No_File_Opened);
  const SpreadsheetLink::Reply r = x.Calc->Request({"READ", To_Utf8(a[0])}, Call_Timeout_Ms);
  if (r.State == SpreadsheetLink::Status::Gone) {
    Running(x);
    return external::Fail(in, Detail::Excel_Not_Running);
  }
  if (r.State != SpreadsheetLink::Status::Ok || r.Text.empty()) return external::Fail(in, Detail::Function_Error);
  // "N" and the number's text, or "T" and the text.
  const std::string value = r.Text.substr(1);
  double number = 0;
  if (r.Text[0] == 'N' && Parse_Number(value, number)) return external::Text_Result(out, Format_Number(number));
  return external::Text_Result(out, Decode_Source(value));
}

constexpr Keyword Rows[] = {
    {"EXCEL_START", ArgShape::None, Instruction_EXCEL_START, {}},
    {"EXCEL_STOP", ArgShape::None, Instruction_EXCEL_STOP, {}},
    {"EXCEL_FILE_NEW", ArgShape::A1, Instruction_EXCEL_FILE_NEW, {}},
    {"EXCEL_FILE_OPEN", ArgShape::P2, Instruction_EXCEL_FILE_OPEN, {}},
    {"EXCEL_FILE_CLOSE", ArgShape::A1, Instruction_EXCEL_FILE_CLOSE, {}},
    {"EXCEL_WRITE", ArgShape::P2, Instruction_EXCEL_WRITE, {}},
};

constexpr Builtin Functions[] = {
    {"EXCEL_READ$", "W(T)", Excel_Read, external::With_Side_Effects},
};

}  // namespace

std::span<const Keyword> Keywords_Spreadsheet() { return Rows; }
std::span<const Builtin> Spreadsheet_Builtins() { return Functions; }

}  // namespace vel
