// Raising numbered errors: composing the message, the error trap, and delivering an
// untrapped error to the user (message box) or to the editor before the interpreter ends.
#include "host/errors.h"

#include "exec/interpreter.h"

namespace vel {

namespace {

// Caption of the box that shows an untrapped error in stand-alone mode.
constexpr const char* Error_Caption = "Error";

Text Compose(int32_t n, const Text& message) { return "(" + Int_Text(n) + ") " + message; }

// The text the user sees in stand-alone mode: a structure error has no line.
Text Stand_Alone_Text(const Text& message, const Text& line) {
  return line == "-1" ? message : message + ". Line : " + line;
}

// Common end of both raises: trap jump or delivery, then unwind the statement.
[[noreturn]] void Finish_Raise(Interpreter& in, int32_t n, bool structure, const Text& line) {
  ErrorState& err = in.err;
  err.Last_Number = n;
  err.Last_Was_Structure = structure;
  err.Last_Composed = Compose(n, err.Message_Erreur);
  err.Last_Line = line;
  if (err.Piege_Actif) {
    err.Numero_Erreur = n;
    err.Ligne_Erreur = line;
    in.run.Ligne_Courante = err.Ligne_Piege;
  } else {
    if (structure) {
      // No trace line for a structure error, but the file is not left open as the
      // interpreter is about to end.
      if (err.Fichier_Trace) std::fclose(err.Fichier_Trace);
      err.Fichier_Trace = nullptr;
      err.Trace_Active = false;
    } else if (err.Trace_Active) {
      Ferme_Trace(in, true);
    }
    Affiche_Erreur(in, err.Last_Composed, line);
    in.run.Arret = true;
  }
  throw StatementAbort{};
}

}  // namespace

void Erreur_Execution(Interpreter& in, Err e) {
  const int32_t n = Number_Of(e);
  ErrorState& err = in.err;
  err.Message_Erreur = Runtime_Message(n, err.Langue);
  if (Ends_With(err.Message_Erreur, ": ")) err.Message_Erreur += in.eval.Evaluation_Detail;
  if (err.Trace_Active) Ecrit_Trace(in, "*** ERROR n\xB0" + Int_Text(n) + ": " + err.Message_Erreur);
  Finish_Raise(in, n, false, Source_Line_Of(in.run, in.run.Ligne_Courante));
}

void Erreur_Structure(Interpreter& in, StructErr e) {
  in.err.Message_Erreur = Structure_Message(e, in.err.Langue);
  Finish_Raise(in, Number_Of(e), true, "-1");
}

void Erreur_Plateforme(Interpreter& in, const Text& message) {
  ErrorState& err = in.err;
  const Text line = Source_Line_Of(in.run, in.run.Ligne_Courante);
  err.Last_Number = 0;
  err.Last_Was_Structure = false;
  err.Last_Composed = message;
  err.Last_Line = line;
  if (err.Trace_Active) Ferme_Trace(in, true);
  Affiche_Erreur(in, message, line);
  in.run.Arret = true;
}

void Affiche_Erreur(Interpreter& in, const Text& message, const Text& line) {
  const Text shown = Stand_Alone_Text(message, line);
  if (in.host.Mode_Autonome) {
    in.desktop.Message_Box(BoxIcon::Error, BoxButtons::Ok, Error_Caption, shown);
  } else {
    in.desktop.Send_To_Editor(line + "/" + message);
    // An unattended run has no editor window to show the message: it always reaches stderr.
    if (in.desktop.Unattended()) in.desktop.Write_Error_Stream(shown + "\n");
  }
  in.desktop.Request_Terminate(1);
}

}  // namespace vel
