// The sound subsystem's state across a run: binding media files to SOUND and MOVIE objects,
// forgetting the bindings of objects that are gone, and the run-start and TERMINATE steps.
#include "services/sound/sound_state.h"

#include "exec/interpreter.h"
#include "objects/window_objects.h"
#include "services/sound/sound.h"

namespace vel {

SoundState& Sound_Of(Interpreter& in) { return *in.sound; }

BoundMedia* Bound_Media_Of(Interpreter& in, int32_t n) {
  SoundState& s = Sound_Of(in);
  auto it = s.Bound.find(n);
  if (it == s.Bound.end()) return nullptr;
  ObjectTable& table = Objects_Of(in);
  if (n >= 1 && table.Is_Live(n) && table.Kind_Of(n) == it->second.Object_Kind && &table.Part_Of(n) == it->second.Part)
    return &it->second;
  s.Bound.erase(it);
  return nullptr;
}

namespace {

// Drops the bindings of objects deleted since (their sounds stop).
void Forget_Departed_Media(Interpreter& in) {
  SoundState& s = Sound_Of(in);
  ObjectTable& table = Objects_Of(in);
  std::erase_if(s.Bound, [&](const auto& b) {
    const int32_t n = b.first;
    return !(n >= 1 && n <= table.Capacity() && table.Is_Live(n) && table.Kind_Of(n) == b.second.Object_Kind &&
             &table.Part_Of(n) == b.second.Part);
  });
}

}  // namespace

bool Load_Media_File(Interpreter& in, int32_t n, const std::string& path, std::string* why) {
  Forget_Departed_Media(in);
  ObjectTable& table = Objects_Of(in);
  const Kind kind = table.Kind_Of(n);
  BoundMedia media;
  media.Part = &table.Part_Of(n);
  media.Object_Kind = kind;
  std::string reason;
  if (kind == Kind::Sound) {
    media.Player = std::make_unique<sound::MediaPlayer>();
    if (!media.Player->Load(path, &reason)) media.Player.reset();
  } else if (kind == Kind::Movie) {
    media.Clip = sound::MovieClip::Open(path, &reason);
  } else {
    reason = "the object is neither a SOUND nor a MOVIE";
  }
  if (!media.Player && !media.Clip) {
    Sound_Of(in).Last_Failure = reason;
    if (why) *why = reason;
    return false;
  }
  Sound_Of(in).Bound[n] = std::move(media);
  return true;
}

void Delete_Media_At_Run_Start(Interpreter& in) { Sound_Of(in).Bound.clear(); }

void Terminate_Sound(Interpreter& in) {
  SoundState& s = Sound_Of(in);
  s.Bound.clear();
  for (auto& alert : s.Alerts) alert.reset();
  s.Midi.reset();
}

}  // namespace vel
