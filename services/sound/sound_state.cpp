// The sound subsystem's state across a run: binding media files to SOUND and MOVIE objects
// (the media lives with the object's component), and the TERMINATE step.
#include "services/sound/sound_state.h"

#include "exec/interpreter.h"
#include "objects/window_objects.h"
#include "services/sound/sound.h"

namespace vel {

SoundState& Sound_Of(Interpreter& in) { return *in.sound; }

BoundMedia* Bound_Media_Of(Interpreter& in, int32_t n) {
  ObjectTable& table = Objects_Of(in);
  if (n < 1 || n > table.Capacity() || !table.Is_Live(n)) return nullptr;
  const Kind kind = table.Kind_Of(n);
  if (kind != Kind::Sound && kind != Kind::Movie) return nullptr;
  return dynamic_cast<BoundMedia*>(table.Part_Of(n).Media());
}

bool Load_Media_File(Interpreter& in, int32_t n, const std::string& path, std::string* why) {
  ObjectTable& table = Objects_Of(in);
  const Kind kind = table.Kind_Of(n);
  auto media = std::make_unique<BoundMedia>();
  std::string reason;
  if (kind == Kind::Sound) {
    media->Player = std::make_unique<sound::MediaPlayer>();
    if (!media->Player->Load(path, &reason)) media->Player.reset();
  } else if (kind == Kind::Movie) {
    media->Clip = sound::MovieClip::Open(path, &reason);
  } else {
    reason = "the object is neither a SOUND nor a MOVIE";
  }
  if (!media->Player && !media->Clip) {
    Sound_Of(in).Last_Failure = reason;
    if (why) *why = reason;
    return false;
  }
  Component& part = table.Part_Of(n);
  // The file it had stops as the new one takes its place; a clip shows its first frame.
  part.Stop_Movie();
  const std::shared_ptr<const sound::MovieClip> clip = media->Clip;
  part.Attach_Media(std::move(media));
  if (clip) part.Show_Movie_Frame(clip->Picture(0));
  return true;
}

void Terminate_Sound(Interpreter& in) {
  SoundState& s = Sound_Of(in);
  ObjectTable& table = Objects_Of(in);
  for (int32_t n = 1; n <= table.Capacity(); ++n) {
    if (!table.Is_Live(n) || (table.Kind_Of(n) != Kind::Sound && table.Kind_Of(n) != Kind::Movie)) continue;
    Component& part = table.Part_Of(n);
    part.Stop_Movie();
    part.Attach_Media(nullptr);
  }
  for (auto& alert : s.Alerts) alert.reset();
  s.Midi.reset();
}

}  // namespace vel
