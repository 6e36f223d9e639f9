// The event seam: letting messages run, injecting or queueing an event's label, the queue
// runner, and the nesting error that an injection defers to the end of its statement.
#include "exec/event_seam.h"

#include "exec/interpreter.h"
#include "exec/labels.h"
#include "host/pipeline.h"

namespace vel {

namespace {

constexpr int32_t Max_Queued_Events = 999;

// Raises the nesting error where no statement can unwind: the raise reports it (or records
// it for the trap) and the run stops; the event is not run.
void Raise_Nesting_Here(Interpreter& in) noexcept {
  try {
    Erreur_Structure(in, StructErr::Too_Much_Nesting);
  } catch (const StatementAbort&) {
  }
  in.run.Arret = true;
}

}  // namespace

void Let_Messages_Run(Interpreter& in) { in.desktop.Process_Messages(); }

void Deliver_Label(Interpreter& in, int32_t label_line) noexcept {
  RunState& run = in.run;
  EventState& events = in.events;
  if (in.desktop.Terminate_Requested() || events.Deferred_Nesting_Error) return;
  if (run.Arret) {
    // No run in progress: the event waits in the queue. A label on the last line has no line
    // after it; its event ends at once.
    const int32_t next = label_line + 1;
    QueuedEvent e;
    e.Line = next;
    if (next >= 0 && static_cast<size_t>(next) < run.Lignes.size()) e.Line_Text = run.Lignes[static_cast<size_t>(next)];
    events.File_Evenements.push_back(std::move(e));
    if (++events.Queue_Count > Max_Queued_Events) {
      Raise_Nesting_Here(in);
      return;
    }
    if (!events.Execution_File) Execute_Evenements(in);
    return;
  }
  // A run is in progress: the label runs next, like a GOSUB from the current line.
  if (!Empile_Retour(run, run.Ligne_Courante)) {
    events.Deferred_Nesting_Error = true;
    return;
  }
  run.Ligne_Courante = label_line;
}

void Raise_Deferred_Error(Interpreter& in) {
  if (!in.events.Deferred_Nesting_Error) return;
  in.events.Deferred_Nesting_Error = false;
  Raise_Nesting_Here(in);
}

void Execute_Evenements(Interpreter& in) {
  RunState& run = in.run;
  EventState& events = in.events;
  if (events.File_Evenements.empty()) {
    events.Execution_File = false;
    run.Dans_Evenement = false;
    run.Arret = true;
    events.Queue_Count = 0;
    return;
  }
  if (events.Execution_File) return;
  while (!events.File_Evenements.empty() && !in.desktop.Terminate_Requested()) {
    events.Execution_File = true;
    run.Dans_Evenement = true;
    run.Arret = false;
    QueuedEvent e = std::move(events.File_Evenements.front());
    events.File_Evenements.pop_front();
    --events.Queue_Count;
    run.Ligne_Courante = e.Line;
    run.Texte_Ligne = std::move(e.Line_Text);
    Execute_Programme(in);
  }
  events.Execution_File = false;
  run.Dans_Evenement = false;
  run.Arret = true;
}

}  // namespace vel
