// SoundState: what the sound subsystem keeps for one interpreter: the MIDI output and its
// loudness, the media files bound to SOUND and MOVIE objects, and the alert sound players.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "objects/component.h"
#include "services/sound/media_player.h"
#include "services/sound/midi_synth.h"
#include "services/sound/movie_clip.h"

namespace vel {

struct Interpreter;

// The media of one SOUND or MOVIE object. The object table knows nothing of it: the binding
// remembers the component it was made for and is dropped once that object is gone.
struct BoundMedia {
  const Component* Part = nullptr;
  Kind Object_Kind = Kind::Sound;
  std::unique_ptr<sound::MediaPlayer> Player;  // SOUND
  std::unique_ptr<sound::MovieClip> Clip;      // MOVIE
  std::optional<sound::MovieSchedule> Showing;  // MOVIE while it plays
};

// How MIDI_ON opens its output: the software synthesizer unless a test puts a recorder here.
using MidiOpener = std::function<std::unique_ptr<sound::MidiOutput>(std::string* why)>;

struct SoundState {
  // MIDI: the output while it is on (off at interpreter start; runs do not reset it) and the
  // velocity of the notes, 100 each time it opens.
  std::unique_ptr<sound::MidiOutput> Midi;
  int32_t Loudness = 100;
  MidiOpener Open_Midi = sound::Open_Default_Midi_Output;

  std::unordered_map<int32_t, BoundMedia> Bound;  // by object number
  std::array<std::unique_ptr<sound::MediaPlayer>, 5> Alerts;  // opened on first use
  std::string Last_Failure;  // why the last load or play failed
};

SoundState& Sound_Of(Interpreter& in);
// The media bound to live object n, or null when it has none or the object it was made for
// has been deleted since (another object may have taken its number).
BoundMedia* Bound_Media_Of(Interpreter& in, int32_t n);

}  // namespace vel
