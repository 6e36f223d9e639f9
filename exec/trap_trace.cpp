// The error trap, the message language and the execution trace, as the program switches
// them. Raising, trapping and writing trace lines are done by host/errors.cpp.
#include "exec/trap_trace.h"

#include <cstdio>

#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "exec/keywords.h"
#include "exec/labels.h"
#include "eval/system_name.h"

namespace vel {

// The label is upper-cased and looked up before any trap state changes, so an unknown label raises
// its error and leaves an earlier trap armed at its old line.
void Instruction_ON_ERROR_GOTO(Interpreter& in) {
  int32_t line = 0;
  if (!Is_Label(in.run, Upper(in.run.Parametre[1]), line)) Erreur_Execution(in, Err::Not_A_Legal_Label);
  in.err.Piege_Actif = true;
  in.err.Ligne_Piege = line;
}

// Disarming also wipes the recorded error number, message and line, so a program that needs them
// must read them first.
void Instruction_OFF_ERROR_GOTO(Interpreter& in) {
  in.err.Piege_Actif = false;
  in.err.Numero_Erreur = 0;
  in.err.Ligne_Piege = 0;
  in.err.Message_Erreur.clear();
  in.err.Ligne_Erreur.clear();
}

// Switches the setting alone; text already held in Message_Erreur is not reworded.
void Instruction_ERROR_ENGLISH(Interpreter& in) { in.err.Langue = Language::English; }

void Instruction_ERROR_FRENCH(Interpreter& in) { in.err.Langue = Language::French; }

void Instruction_TRACE_ON(Interpreter& in) {
  Text name = Text_Argument(in, in.run.Parametre[1]);
  // Must precede the fopen: "wb" empties an existing file, so a repeated TRACE_ON naming the
  // running trace's file would erase it.
  if (in.err.Trace_Active) Erreur_Execution(in, Err::Trace_Already_Running);
  std::string path;
  std::FILE* f = System_Name(name, path) ? std::fopen(path.c_str(), "wb") : nullptr;
  if (!f) Erreur_Execution(in, Err::File_Error);  // the trace file cannot be created
  // Set only once the file is open, so a failed open leaves the trace off.
  in.err.Fichier_Trace = f;
  in.err.Trace_Active = true;
  Ecrit_Trace(in, "*** TRACE ON ***");
}

void Instruction_TRACE_OFF(Interpreter& in) {
  if (!in.err.Trace_Active) Erreur_Execution(in, Err::Trace_Not_Running);
  Ferme_Trace(in, false);
}

namespace {

// The A1 rows are the two whose handlers read Parametre[1].
constexpr Keyword Rows[] = {
    {"ERROR_ENGLISH", ArgShape::None, Instruction_ERROR_ENGLISH, {}},
    {"ERROR_FRENCH", ArgShape::None, Instruction_ERROR_FRENCH, {}},
    {"OFF_ERROR_GOTO", ArgShape::None, Instruction_OFF_ERROR_GOTO, {}},
    {"TRACE_OFF", ArgShape::None, Instruction_TRACE_OFF, {}},
    {"ON_ERROR_GOTO", ArgShape::A1, Instruction_ON_ERROR_GOTO, {}},
    {"TRACE_ON", ArgShape::A1, Instruction_TRACE_ON, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Trap_Trace() { return Rows; }

}  // namespace vel
