// Numbered errors: the message tables in both languages, raising, the trap, delivery of the
// final message, and the execution trace.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

#include "eval/text.h"

namespace vel {

struct Interpreter;

enum class Language : int32_t { English = 1, French = 2 };

struct ErrorState {
  Language Langue = Language::English;  // survives runs
  Text Message_Erreur;                  // last error's text without its number (ERROR_TYPE$)
  bool Piege_Actif = false;
  int32_t Ligne_Piege = 0;
  int32_t Numero_Erreur = 0;            // last trapped error (ERROR_NUMBER)
  Text Ligne_Erreur;                    // source line of the last trapped error, "-1" for structure
  bool Trace_Active = false;
  std::FILE* Fichier_Trace = nullptr;

  // Last error raised, trapped or not, with its composed message: read by tests and by the
  // host when it reports how a run ended.
  int32_t Last_Number = 0;
  bool Last_Was_Structure = false;
  Text Last_Composed;
  Text Last_Line;
};

// Unwinds the statement that raised an error. Thrown by Erreur_Execution and
// Erreur_Structure after the error has been handled (trap jump or report); caught by the
// dispatcher and by the structure checks. Never crosses a Qt event handler.
struct StatementAbort {};

// The run-time errors and the structure errors, named from host/error_list.h; the value is
// the error's number. The two ranges overlap (structure 5..27, run-time 24..161), hence two
// enumerations.
enum class Err : int32_t {
#define VEL_RUNTIME_ERROR(name, number, english, french) name = number,
#include "host/error_list.h"
};
enum class StructErr : int32_t {
#define VEL_STRUCTURE_ERROR(name, number, english, french) name = number,
#include "host/error_list.h"
};
// Fixed texts of the questions asked in the message language before an error is raised.
enum class ErrPrompt : int32_t {
#define VEL_ERROR_PROMPT(name, english, french) name,
#include "host/error_list.h"
};

constexpr int32_t Number_Of(Err e) { return static_cast<int32_t>(e); }
constexpr int32_t Number_Of(StructErr e) { return static_cast<int32_t>(e); }

// One row of a message table, as generated from host/error_list.h.
struct ErrorRow {
  int32_t Number;
  const char* Name;
  const char* English;
  const char* French;
};
// The rows of each table, in increasing order of number.
std::span<const ErrorRow> Runtime_Error_Rows();
std::span<const ErrorRow> Structure_Error_Rows();

// Message text n of the run-time table (24..161) or the structure table (5..27) in the given
// language, Windows-1252 bytes; empty for a number the table does not hold.
Text Runtime_Message(int32_t n, Language lang);
Text Structure_Message(int32_t n, Language lang);
inline Text Runtime_Message(Err e, Language lang) { return Runtime_Message(Number_Of(e), lang); }
inline Text Structure_Message(StructErr e, Language lang) { return Structure_Message(Number_Of(e), lang); }
Text Prompt_Text(ErrPrompt p, Language lang);

// Raise run-time error e at Ligne_Courante: compose Message_Erreur (with Evaluation_Detail for
// texts ending in ": "), trace it, then jump to the trap label or deliver the message and set
// Arret. Always throws StatementAbort.
[[noreturn]] void Erreur_Execution(Interpreter& in, Err e);
// Raise structure error e (line "-1"). Always throws StatementAbort.
[[noreturn]] void Erreur_Structure(Interpreter& in, StructErr e);

// A failure that no numbered error covers (the memory is exhausted): delivered with the
// platform's own text, like an untrapped error; the run stops there.
void Erreur_Plateforme(Interpreter& in, const Text& message);

// Delivers a composed message and asks the application to terminate.
void Affiche_Erreur(Interpreter& in, const Text& message, const Text& line);

// Trace file: one line "date|time" + text, when the trace is on.
void Ecrit_Trace(Interpreter& in, std::string_view text);
// Writes the TRACE OFF line (or the ERROR TRACE OFF line), closes the file, trace off.
void Ferme_Trace(Interpreter& in, bool after_error);

}  // namespace vel
