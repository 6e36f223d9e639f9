// The event seam: letting messages run, injecting or queueing an event's label, the queue
// runner, and the labels that wait for the end of the statement under way.
#include "exec/event_seam.h"

#include "eval/fast/fast_path.h"
#include "exec/interpreter.h"
#include "exec/labels.h"
#include "host/pipeline.h"

namespace vel {

namespace {

constexpr int32_t Max_Queued_Events = 999;
constexpr int32_t Max_Return_Depth = 999;
constexpr uint64_t Messages_Interval_Ms = 3;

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

void Let_Messages_Run(Interpreter& in) {
  in.fast->Messages_Ran = true;
  in.fast->Last_Messages_Ms = in.desktop.Coarse_Tick_Ms();
  in.desktop.Process_Messages();
}

// Processing messages costs far more than a statement, and a loop that tests its condition or
// prints would spend its time there: at those points messages run when the window system has
// some pending or when a few milliseconds have passed since they last ran. When an event
// arrives is the user's timing anyway; it is still taken at one of these statements.
void Let_Messages_Run_Soon(Interpreter& in) {
  fast::FastState& f = *in.fast;
  const uint64_t now = in.desktop.Coarse_Tick_Ms();
  if (f.Enabled && f.Messages_Ran && now >= f.Last_Messages_Ms &&
      now - f.Last_Messages_Ms < Messages_Interval_Ms && !in.desktop.Messages_Pending())
    return;
  Let_Messages_Run(in);
}

void Deliver_Label(Interpreter& in, int32_t label_line) noexcept {
  RunState& run = in.run;
  EventState& events = in.events;
  if (in.desktop.Terminate_Requested()) return;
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
  if (events.In_Statement) {
    // Beyond what the return stack can take the event is dropped: the limit is raised when
    // the statement has finished.
    if (run.Profondeur_Retour + static_cast<int32_t>(events.Pending_Labels.size()) >= Max_Return_Depth) {
      events.Nesting_Overflow = true;
      return;
    }
    events.Pending_Labels.push_back(label_line);
    return;
  }
  // A run that passed its last line: the label is injected at once (its code never runs).
  if (!Empile_Retour(run, run.Ligne_Courante)) {
    Raise_Nesting_Here(in);
    return;
  }
  run.Ligne_Courante = label_line;
}

void Inject_Labels_Now(Interpreter& in) {
  EventState& events = in.events;
  RunState& run = in.run;
  for (const int32_t label : events.Pending_Labels) {
    if (!Empile_Retour(run, run.Ligne_Courante)) {
      events.Nesting_Overflow = true;
      break;
    }
    run.Ligne_Courante = label;
  }
  events.Pending_Labels.clear();
  if (events.Nesting_Overflow) {
    events.Nesting_Overflow = false;
    Raise_Nesting_Here(in);
  }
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
