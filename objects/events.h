// The events of window objects as the rest of the interpreter sees them: the ON_, OFF_ and
// TIMER statement rows, and the handlers the platform's event sink calls.
#pragma once

#include <cstdint>
#include <span>

#include "eval/function_table.h"
#include "eval/text.h"
#include "exec/keywords.h"
#include "objects/component.h"

namespace vel {

struct Interpreter;

// The kinds of event a component raises that may run a label.
enum class EventSource : uint8_t { Click, Double_Click, Change, Key_Down, Key_Up, Timer, Close, Activate, Show };

// The handlers. Each finds the object of `part` with the reverse lookup and ignores the event
// when it belongs to none; none throws (the nesting limit is reported through the seam).
void Handle_Event(Interpreter& in, const Component* part, EventSource source) noexcept;
// A key down or up: the code and modifier code are kept for every key, the label runs when
// the object has one.
void Handle_Key(Interpreter& in, const Component* part, bool down, int32_t virtual_key, int32_t special) noexcept;
// A character typed on the main window: what INKEY$ and INPUT read.
void Handle_Key_Press(Interpreter& in, const Text& character) noexcept;

// Whether the key-down (down) or key-up source of object n is connected: ON_KEY_DOWN connects
// the one, ON_KEY_UP the other; the main window's always are.
bool Key_Source_Connected(const Interpreter& in, int32_t n, bool down);

// Whether FORM0 or a live object has a label attached to one of its events: a program that
// ended with such labels waits for its events.
bool Has_Event_Labels(const Interpreter& in);

// ON_CLICK ... ON_ACTIVATE, OFF_CLICK ... OFF_ACTIVATE, TIMER_ON, TIMER_OFF, TIMER_INTERVAL,
// TIMER_OFF_ALL: rows at the bottom of objects/event_statements.cpp.
std::span<const Keyword> Keywords_Events();
// CLICKED, DOUBLE_CLICKED and the MOUSE_ functions: rows at the bottom of
// objects/event_queries.cpp.
std::span<const Builtin> Event_Builtins();

}  // namespace vel
