// SoundState: what the sound subsystem keeps for one interpreter: the MIDI output and its
// loudness and the alert sound players; and the media bound to SOUND and MOVIE objects.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "objects/component.h"
#include "services/sound/media_player.h"
#include "services/sound/midi_synth.h"
#include "services/sound/movie_clip.h"

namespace vel {

struct Interpreter;

// The media of one SOUND or MOVIE object, attached to the object's component: it stops and is
// freed when the component goes (the object deleted, its form deleted, the run-start deletion).
struct BoundMedia : ComponentMedia {
  std::unique_ptr<sound::MediaPlayer> Player;     // SOUND
  std::shared_ptr<const sound::MovieClip> Clip;   // MOVIE, shared with the component showing it
};

// How MIDI_ON opens its output: the software synthesizer unless a test puts a recorder here.
using MidiOpener = std::function<std::unique_ptr<sound::MidiOutput>(std::string* why)>;

struct SoundState {
  // MIDI: the output while it is on (off at interpreter start; runs do not reset it) and the
  // velocity of the notes, 100 each time it opens.
  std::unique_ptr<sound::MidiOutput> Midi;
  int32_t Loudness = 100;
  MidiOpener Open_Midi = sound::Open_Default_Midi_Output;

  std::array<std::unique_ptr<sound::MediaPlayer>, 5> Alerts;  // opened on first use
  std::string Last_Failure;  // why the last load or play failed
};

SoundState& Sound_Of(Interpreter& in);
// The media bound to object n, or null when n is not a live SOUND or MOVIE or has none.
BoundMedia* Bound_Media_Of(Interpreter& in, int32_t n);

}  // namespace vel
