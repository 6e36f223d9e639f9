// MIDI_ON, MIDI_OFF, MIDI_VOLUME, MIDI_INSTRUMENT and MIDI_PLAY: the MIDI output of the run,
// its loudness, program changes, and notes held for the duration of their type.
#include <algorithm>
#include <array>

#include "eval/number_format.h"
#include "exec/arguments.h"
#include "exec/event_seam.h"
#include "exec/interpreter.h"
#include "exec/stop_request.h"
#include "services/sound/sound.h"
#include "services/sound/sound_state.h"

namespace vel {

namespace {

using sound::Pack_Message;

constexpr uint32_t Note_On = 144, Note_Off = 128, Program_Change = 192, Control_Change = 176;
constexpr uint32_t All_Notes_Off = 123;

// Durations in milliseconds of the twelve note types: whole, half, quarter, eighth, sixteenth
// and thirty-second notes at one quarter note per second, each followed by its dotted form.
constexpr std::array<uint32_t, 12> Note_Duration_Ms = {4000, 6000, 2000, 3000, 1000, 1500,
                                                       500,  750,  250,  375,  125,  188};

// Longest sleep between two looks at pending messages while a note sounds.
constexpr uint64_t Slice_Ms = 5;

sound::MidiOutput& Require_On(Interpreter& in) {
  SoundState& s = Sound_Of(in);
  if (!s.Midi) Erreur_Execution(in, Err::Midi_Not_On);
  return *s.Midi;
}

// A value from 1 to 127, the range checked on the real value before it is rounded.
int32_t Value_1_To_127(Interpreter& in) {
  const double v = Number_Argument(in, in.run.Parametre[1]);
  if (!(v >= 1 && v <= 127)) Erreur_Execution(in, Err::Value_1_To_127);
  return Round_To_Int32(v);
}

// MIDI_ON: opens the default output (the synthesizer); loudness 100.
void Instruction_MIDI_ON(Interpreter& in) {
  SoundState& s = Sound_Of(in);
  if (s.Midi) Erreur_Execution(in, Err::Midi_Already_On);
  std::string why;
  std::unique_ptr<sound::MidiOutput> out = s.Open_Midi ? s.Open_Midi(&why) : nullptr;
  if (!out) {
    s.Last_Failure = why;
    Erreur_Execution(in, Err::Cannot_Use_Midi);
  }
  s.Midi = std::move(out);
  s.Loudness = 100;
}

// MIDI_OFF: all notes off on channel 1, then the output closes.
void Instruction_MIDI_OFF(Interpreter& in) {
  Require_On(in).Send(Pack_Message(Control_Change, All_Notes_Off, 0));
  Sound_Of(in).Midi.reset();
}

// MIDI_VOLUME v: the velocity of the following notes.
void Instruction_MIDI_VOLUME(Interpreter& in) {
  Require_On(in);
  Sound_Of(in).Loudness = Value_1_To_127(in);
}

// MIDI_INSTRUMENT i: program change on channel 1 to program number i.
void Instruction_MIDI_INSTRUMENT(Interpreter& in) {
  sound::MidiOutput& out = Require_On(in);
  const int32_t i = Value_1_To_127(in);
  out.Send(Pack_Message(Program_Change, static_cast<uint32_t>(i), 0));
}

// MIDI_PLAY note, type: note on, pending messages run (the program's events keep coming)
// until more than the type's duration has passed, note off.
void Instruction_MIDI_PLAY(Interpreter& in) {
  Require_On(in);
  const double note = Number_Argument(in, in.run.Parametre[1]);
  if (!(note >= 21 && note <= 108)) Erreur_Execution(in, Err::Midi_Note_Out_Of_Range);
  const double type = Number_Argument(in, in.run.Parametre[2]);
  if (!(type >= 0 && type <= 11)) Erreur_Execution(in, Err::Midi_Note_Type_Out_Of_Range);
  const auto key = static_cast<uint32_t>(Round_To_Int32(note));
  const uint64_t duration = Note_Duration_Ms[static_cast<size_t>(Round_To_Int32(type))];
  SoundState& s = Sound_Of(in);
  const auto velocity = static_cast<uint32_t>(s.Loudness);
  s.Midi->Send(Pack_Message(Note_On, key, velocity));

  const uint64_t start = in.desktop.Tick_Ms();
  for (;;) {
    Let_Messages_Run(in);
    const uint64_t elapsed = in.desktop.Tick_Ms() - start;
    if (elapsed > duration) break;
    // A stop signal or a closing window ends the note early: the run ends at its next line.
    if (Stop_Signal() != 0 || in.desktop.Terminate_Requested()) break;
    in.desktop.Sleep_Ms(static_cast<int>(std::min(Slice_Ms, duration - elapsed + 1)));
  }
  if (s.Midi) s.Midi->Send(Pack_Message(Note_Off, key, velocity));
}

constexpr Keyword Rows[] = {
    {"MIDI_ON", ArgShape::None, Instruction_MIDI_ON, {}},
    {"MIDI_OFF", ArgShape::None, Instruction_MIDI_OFF, {}},
    {"MIDI_VOLUME", ArgShape::A1, Instruction_MIDI_VOLUME, {}},
    {"MIDI_INSTRUMENT", ArgShape::A1, Instruction_MIDI_INSTRUMENT, {}},
    {"MIDI_PLAY", ArgShape::P2, Instruction_MIDI_PLAY, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Midi() { return Rows; }

}  // namespace vel
