// The execution trace: one dated line per executed statement and per error while the trace
// is on, written to the file that TRACE_ON opened.
#include "exec/interpreter.h"
#include "host/errors.h"

namespace vel {

void Ecrit_Trace(Interpreter& in, std::string_view text) {
  ErrorState& err = in.err;
  if (!err.Trace_Active || !err.Fichier_Trace) return;
  Text line = in.desktop.Short_Date();
  line += '|';
  line += in.desktop.Long_Time();
  line += text;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), err.Fichier_Trace);
  // Flushed line by line: the trace is read after runs that hang or crash.
  std::fflush(err.Fichier_Trace);
}

void Ferme_Trace(Interpreter& in, bool after_error) {
  ErrorState& err = in.err;
  if (err.Trace_Active) Ecrit_Trace(in, after_error ? "*** ERROR TRACE OFF ***" : "*** TRACE OFF ***");
  if (err.Fichier_Trace) std::fclose(err.Fichier_Trace);
  err.Fichier_Trace = nullptr;
  err.Trace_Active = false;
}

}  // namespace vel
