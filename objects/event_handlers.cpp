// The handlers the platform's event sink calls: they find the object that raised the event,
// record its state (flags, key codes, the typed character) and hand its label to the run.
#include "exec/event_seam.h"
#include "exec/interpreter.h"
#include "objects/events.h"
#include "objects/window_objects.h"

namespace vel {
namespace {

EventLabel Slot_Of(EventSource s) {
  switch (s) {
    case EventSource::Click: return EventLabel::Click;
    case EventSource::Double_Click: return EventLabel::Double_Click;
    case EventSource::Change: return EventLabel::Change;
    case EventSource::Key_Down: return EventLabel::Key_Down;
    case EventSource::Key_Up: return EventLabel::Key_Up;
    case EventSource::Timer: return EventLabel::Timer;
    case EventSource::Close: return EventLabel::Close;
    case EventSource::Activate: return EventLabel::Activate;
    case EventSource::Show: return EventLabel::Show;
  }
  return EventLabel::Click;
}

// The system variable an event with a label writes just before its label runs.
int32_t* Last_Object_Of(EventState& e, EventSource s) {
  switch (s) {
    case EventSource::Click: return &e.Last_Click;
    case EventSource::Double_Click: return &e.Last_Double_Click;
    case EventSource::Change: return &e.Last_Change;
    case EventSource::Key_Down: return &e.Last_Key_Down;
    case EventSource::Key_Up: return &e.Last_Key_Up;
    default: return nullptr;
  }
}

void Dispatch(Interpreter& in, int32_t n, EventSource source) noexcept {
  ObjectEntry& e = Objects_Of(in).Entry(n);
  const int32_t label = e.Label(Slot_Of(source));
  if (label < 0) return;
  if (int32_t* last = Last_Object_Of(in.events, source)) *last = n;
  Deliver_Label(in, label);
}

}  // namespace

void Handle_Event(Interpreter& in, const Component* part, EventSource source) noexcept {
  const int32_t n = Object_Of_Component(in, part);
  if (n < 0) return;
  ObjectEntry& e = Objects_Of(in).Entry(n);
  if (source == EventSource::Click) e.Clicked = 1;
  if (source == EventSource::Double_Click) e.Double_Clicked = 1;
  Dispatch(in, n, source);
}

void Handle_Key(Interpreter& in, const Component* part, bool down, int32_t virtual_key, int32_t special) noexcept {
  const int32_t n = Object_Of_Component(in, part);
  if (n < 0 || !Key_Source_Connected(in, n, down)) return;
  EventState& ev = in.events;
  (down ? ev.Key_Down_Code : ev.Key_Up_Code) = virtual_key & 0xFFFF;
  (down ? ev.Key_Down_Special : ev.Key_Up_Special) = special;
  Dispatch(in, n, down ? EventSource::Key_Down : EventSource::Key_Up);
}

void Handle_Key_Press(Interpreter& in, const Text& character) noexcept {
  try {
    in.events.Texte_Touche = character;
  } catch (...) {
    // Out of memory for one character: the key is lost, the run goes on.
  }
}

}  // namespace vel
