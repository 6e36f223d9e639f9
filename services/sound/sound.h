// The sound subsystem as the rest of the interpreter sees it: its statement tables, its steps
// in the life of a run, and the call that binds a media file to a SOUND or MOVIE object.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "exec/keywords.h"

namespace vel {

struct Interpreter;

// BEEP, BEEP_ERROR, BEEP_QUESTION, BEEP_EXCLAMATION, BEEP_INFORMATION, PLAY, PLAY_WAIT
// (services/sound/media_statements.cpp).
std::span<const Keyword> Keywords_Sound();
// MIDI_ON, MIDI_OFF, MIDI_VOLUME, MIDI_INSTRUMENT, MIDI_PLAY (services/sound/midi_statements.cpp).
std::span<const Keyword> Keywords_Midi();

// TERMINATE: every sound stops and the MIDI output closes.
void Terminate_Sound(Interpreter& in);

// FILE_LOAD n, name on a SOUND or a MOVIE: opens the disk file `path` (a name as System_Name
// gives it) as object n's media, replacing the one it had. n must be a live SOUND or MOVIE.
// The media lives with the object's component: deleting the object stops and frees it.
// On failure (missing, unreadable, empty, not media the libraries decode) nothing changes,
// false is returned with the reason in `why`, and the statement raises its load error.
bool Load_Media_File(Interpreter& in, int32_t n, const std::string& path, std::string* why);

}  // namespace vel
