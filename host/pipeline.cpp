// The run pipeline: comment removal, statement splitting with source line numbers, the reset,
// the DATA pointer, the structure checks and the run loop.
#include "host/pipeline.h"

#include <cstring>

#include "eval/fast/fast_path.h"
#include "exec/dispatcher.h"
#include "exec/interpreter.h"
#include "exec/run_reset.h"
#include "exec/stop_request.h"
#include "exec/subsystem.h"
#include "host/errors.h"
#include "host/structure_checks.h"

namespace vel {

namespace {

// Copy of `c` in which every character between double quotes is a blank; the quote
// characters stay (a quote opens, the next one closes).
Text Blank_Quoted(Text c) {
  bool quoted = false;
  for (char& ch : c) {
    if (ch == '"') quoted = !quoted;
    else if (quoted) ch = ' ';
  }
  return c;
}

// Comment removal shared by REM and the apostrophe. `mark` is the comment word with its
// blank ("REM " or "' "), `alone` the entry that is a comment by itself. A comment starts the
// entry or follows a colon (blanks between allowed), outside double quotes; the entry is then
// cut before that colon. Anything else is left for the executor.
void Remove_Comments(std::vector<Text>& source, std::string_view mark, std::string_view alone) {
  for (Text& entry : source) {
    const Text t = Trim_Left(entry);
    const Text u = Upper(t);
    if (u == alone) {
      entry.clear();
      continue;
    }
    size_t p = u.find(mark);
    if (p == Text::npos) continue;
    if (p == 0) {
      entry.clear();
      continue;
    }
    p = Blank_Quoted(u).find(mark);
    if (p == Text::npos || p == 0) continue;
    size_t k = p;
    while (k > 0 && u[k - 1] == ' ') --k;
    if (k > 0 && u[k - 1] == ':') entry = t.substr(0, k - 1);
  }
}

// The first statement separator of a line: the first colon outside double quotes before the
// last character (so a label line NAME: never splits), and the first " THEN " before it.
struct Split {
  bool found = false;
  size_t colon = 0;
  size_t then = Text::npos;  // the blank before THEN, or npos
};

// A "REM " before the colon keeps the line whole; a " THEN " before it makes the line a
// single-line IF whose statements become a block closed by END_IF. Quotes and both searches
// are judged on the upper-cased text with quoted characters blanked, as far as the colon,
// which is what `scratch` holds afterwards.
Split Find_Split(std::string_view line, Text& scratch) {
  Split s;
  if (line.size() < 2 || std::memchr(line.data(), ':', line.size() - 1) == nullptr) return s;
  scratch.clear();
  bool quoted = false;
  size_t i = 0;
  for (; i + 1 < line.size(); ++i) {
    char ch = line[i];
    if (ch == '"') {
      quoted = !quoted;
    } else if (quoted) {
      ch = ' ';
    } else if (ch == ':') {
      break;
    } else if (ch >= 'a' && ch <= 'z') {
      ch = static_cast<char>(ch - 'a' + 'A');
    }
    scratch += ch;
  }
  if (i + 1 >= line.size() || scratch.find("REM ") != Text::npos) return s;
  s.found = true;
  s.colon = i;
  s.then = scratch.find(" THEN ");
  return s;
}

// The rest of a single-line IF split at THEN: THEN became a colon and three blanks, and the
// line is closed by END_IF.
Text Rest_After_Then(std::string_view line, size_t q) {
  Text rest = "   ";
  rest += line.substr(q + 5);
  rest += ":END_IF";
  return rest;
}

size_t Skip_Blanks(std::string_view s, size_t i) {
  while (i < s.size() && static_cast<unsigned char>(s[i]) <= 32) ++i;
  return i;
}

void Append_Line(RunState& run, std::string_view statement, size_t source_index) {
  const Text t = Trim(statement);
  if (t.empty()) return;
  run.Lignes.push_back(t);
  run.Numeros_Lignes.push_back(Int_Text(static_cast<int64_t>(source_index) + 1));
}

// One source line into prepared lines, splitting again and again as Separe_Instructions
// would, but without its copies: the line is a view into `work`. After a split at THEN the
// rest, trimmed, still reaches the same colon with the same quotes and the same upper-cased
// text, so the following THENs are found in the same scan; the END_IFs they add all go at
// the end, and `work` is rebuilt once per colon. Long lines thus cost their length, not its
// square.
void Prepare_One(RunState& run, const Text& entry, size_t k, Text& scratch) {
  Text work = Trim(entry);
  size_t start = 0;
  while (start < work.size()) {
    const std::string_view t(work.data() + start, work.size() - start);
    const Split s = Find_Split(t, scratch);
    if (!s.found) {
      Append_Line(run, t, k);
      return;
    }
    size_t from = 0, ends = 0;
    for (size_t q = s.then; q != Text::npos; q = scratch.find(" THEN ", from)) {
      Append_Line(run, t.substr(from, q + 1 - from), k);
      ++ends;
      from = Skip_Blanks(t, q + 5);
    }
    Append_Line(run, t.substr(from, s.colon - from), k);
    if (ends == 0) {
      start = Skip_Blanks(work, start + s.colon + 1);
    } else {
      Text rest(t.substr(s.colon + 1));
      for (size_t e = 0; e < ends; ++e) rest += ":END_IF";
      work = std::move(rest);
      start = Skip_Blanks(work, 0);
    }
  }
}

}  // namespace

void Supprime_REM(std::vector<Text>& source) { Remove_Comments(source, "REM ", "REM"); }

void Supprime_Apostrophe(std::vector<Text>& source) { Remove_Comments(source, "' ", "'"); }

bool Separe_Instructions(Text& line, Text& rest) {
  Text scratch;
  const Split s = Find_Split(line, scratch);
  if (!s.found) return false;
  if (s.then != Text::npos) {
    rest = Rest_After_Then(line, s.then);
    line.resize(s.then + 1);
  } else {
    rest = line.substr(s.colon + 1);
    line.resize(s.colon);
  }
  return true;
}

void Prepare_Lignes(Interpreter& in) {
  Text scratch;
  const std::vector<Text>& source = in.host.Source;
  for (size_t k = 0; k < source.size(); ++k) Prepare_One(in.run, source[k], k, scratch);
}

void Cherche_Premier_DATA(Interpreter& in) {
  RunState& run = in.run;
  run.DATA_Present = false;
  run.Premiere_Ligne_DATA = run.Ligne_DATA = 0;
  run.Premier_Texte_DATA.clear();
  run.Texte_DATA.clear();
  run.Position_DATA = 0;
  for (size_t i = 0; i < run.Lignes.size(); ++i) {
    const Text t = Trim(run.Lignes[i]);
    if (t.size() > 5 && Starts_With(Upper(t.substr(0, 5)), "DATA ")) {
      run.DATA_Present = true;
      run.Premiere_Ligne_DATA = run.Ligne_DATA = static_cast<int32_t>(i);
      run.Premier_Texte_DATA = run.Texte_DATA = Trim(t.substr(5));
      return;
    }
  }
}

void Execute_Programme(Interpreter& in) {
  RunState& run = in.run;
  // Kept line recognitions found equal to their prepared line before this loop are compared
  // again once: the lines may belong to another program now.
  ++in.fast->Loop_Epoch;
  // The first line is the one the caller put in Texte_Ligne; after it the loop leaves each
  // line in Lignes for the dispatcher, which copies it only when it must.
  bool in_lines = false;
  while (run.Ligne_Courante <= run.Derniere_Ligne) {
    // A termination signal is honoured at the next line, even in a loop that never lets
    // messages run.
    if (Stop_Signal() != 0) {
      Honour_Stop_Request(in);
      break;
    }
    const Text& line = in_lines ? run.Lignes[static_cast<size_t>(run.Ligne_Courante)] : run.Texte_Ligne;
    if (!line.empty()) {
      if (in.Line_Budget != 0 && in.Lines_Executed >= in.Line_Budget) {
        run.Arret = true;
        break;
      }
      ++in.Lines_Executed;
      run.Reexecuter = false;
      if (in.err.Trace_Active) Ecrit_Trace(in, "->line=" + Source_Line_Of(run, run.Ligne_Courante));
      if (fast::LineRecognition* kept = in_lines ? Kept_Line_Ready(in) : nullptr) {
        fast::Execute_Kept_Line(in, *kept);
      } else {
        run.Texte_Dans_Lignes = in_lines;
        Execute_Ligne(in);
      }
      if (run.Arret) break;
      if (run.Reexecuter) {
        Execute_Ligne(in);
        if (run.Arret) break;
      }
      if (in.desktop.Terminate_Requested()) {
        run.Arret = true;
        break;
      }
    }
    ++run.Ligne_Courante;
    // A jump stores the line before its target, so -1 is the lowest index a statement may
    // leave; an index outside the program ends the run rather than reading past it.
    if (run.Ligne_Courante < 0 || run.Ligne_Courante > run.Derniere_Ligne ||
        static_cast<size_t>(run.Ligne_Courante) >= run.Lignes.size())
      break;
    in_lines = true;
  }
  run.Texte_Dans_Lignes = false;
  ++in.fast->Loop_Epoch;
  if (in.err.Trace_Active) Ferme_Trace(in, false);
  Each_Subsystem(in, &Subsystem::Run_Ended);
}

void Lance_Programme(Interpreter& in) {
  RunState& run = in.run;
  in.components.Main_Form().Show();
  run.Numeros_Lignes.clear();
  run.Lignes.clear();
  Supprime_REM(in.host.Source);
  Supprime_Apostrophe(in.host.Source);
  Prepare_Lignes(in);
  Init_Analyseur_De_Ligne(in);
  Cherche_Premier_DATA(in);

  run.Arret = false;
  using Check = void (*)(Interpreter&);
  for (Check check : {Controle_IF, Controle_FOR, Controle_WHILE, Controle_REPEAT, Controle_SELECT, Controle_SUB}) {
    try {
      check(in);
    } catch (const StatementAbort&) {
      return;
    }
    if (run.Arret) return;
  }

  run.Derniere_Ligne = static_cast<int32_t>(run.Lignes.size()) - 1;
  if (run.Lignes.empty()) return;
  run.Ligne_Courante = 0;
  run.Texte_Ligne = run.Lignes[0];
  Execute_Programme(in);
}

}  // namespace vel
