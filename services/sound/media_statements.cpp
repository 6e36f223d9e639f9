// The alert sounds (BEEP and its four kinds) and the media statements PLAY and PLAY_WAIT on
// SOUND and MOVIE objects.
#include <array>

#include "exec/interpreter.h"
#include "exec/stop_request.h"
#include "objects/object_argument.h"
#include "objects/window_objects.h"
#include "services/sound/sound.h"
#include "services/sound/sound_state.h"

namespace vel {

namespace {

// The alert sounds of the freedesktop sound theme.
enum Alert : size_t { Default_Alert, Error_Alert, Question_Alert, Exclamation_Alert, Information_Alert };
constexpr std::array<const char*, 5> Alert_Files = {
    "/usr/share/sounds/freedesktop/stereo/bell.oga",
    "/usr/share/sounds/freedesktop/stereo/dialog-error.oga",
    "/usr/share/sounds/freedesktop/stereo/window-question.oga",
    "/usr/share/sounds/freedesktop/stereo/dialog-warning.oga",
    "/usr/share/sounds/freedesktop/stereo/dialog-information.oga",
};

// Plays an alert and returns at once. Never fails: without the theme or a device it is silent.
void Sound_Alert(Interpreter& in, Alert a) {
  std::unique_ptr<sound::MediaPlayer>& player = Sound_Of(in).Alerts[a];
  if (!player) {
    auto p = std::make_unique<sound::MediaPlayer>();
    if (!p->Load(Alert_Files[a], nullptr)) return;
    player = std::move(p);
  }
  player->Play(nullptr);
}

void Instruction_BEEP(Interpreter& in) { Sound_Alert(in, Default_Alert); }
void Instruction_BEEP_ERROR(Interpreter& in) { Sound_Alert(in, Error_Alert); }
void Instruction_BEEP_QUESTION(Interpreter& in) { Sound_Alert(in, Question_Alert); }
void Instruction_BEEP_EXCLAMATION(Interpreter& in) { Sound_Alert(in, Exclamation_Alert); }
void Instruction_BEEP_INFORMATION(Interpreter& in) { Sound_Alert(in, Information_Alert); }

// The object of a media statement: a live SOUND, or a MOVIE where `movie_too`.
int32_t Media_Object_Argument(Interpreter& in, bool movie_too) {
  const ObjectDirectory& objects = Window_Objects(in);
  const int32_t n = Object_Number_Argument(in, in.run.Parametre[1], objects);
  Require_Live(in, objects, n);
  const Kind kind = objects.Kind_Of(n);
  if (!(kind == Kind::Sound || (movie_too && kind == Kind::Movie))) Erreur_Execution(in, Err::Not_For_This_Object_Kind);
  return n;
}

[[noreturn]] void Cannot_Play(Interpreter& in, const std::string& why) {
  Sound_Of(in).Last_Failure = why;
  Erreur_Execution(in, Err::Cannot_Play_Sound);
}

// PLAY n: a SOUND starts its media file and the statement returns at once; a MOVIE shows its
// frames from the start frame to the stop frame (the first and the last) over and over, from
// the start frame again when it was already playing.
void Instruction_PLAY(Interpreter& in) {
  const int32_t n = Media_Object_Argument(in, true);
  BoundMedia* media = Bound_Media_Of(in, n);
  if (!media) Cannot_Play(in, "no media file is loaded");
  std::string why;
  if (media->Player) {
    if (!media->Player->Play(&why)) Cannot_Play(in, why);
    return;
  }
  Component_Of(in, n).Play_Movie(media->Clip, 0, media->Clip->Frame_Count() - 1);
}

// PLAY_WAIT n: plays a SOUND's media file and returns when it has ended (or when a stop
// signal or the closing window cuts it short).
void Instruction_PLAY_WAIT(Interpreter& in) {
  const int32_t n = Media_Object_Argument(in, false);
  BoundMedia* media = Bound_Media_Of(in, n);
  if (!media) Cannot_Play(in, "no media file is loaded");
  std::string why;
  auto stop = [&in] { return Stop_Signal() != 0 || in.desktop.Terminate_Requested(); };
  if (!media->Player->Play_Wait(stop, &why)) Cannot_Play(in, why);
}

constexpr Keyword Rows[] = {
    {"BEEP", ArgShape::None, Instruction_BEEP, {}},
    {"BEEP_ERROR", ArgShape::None, Instruction_BEEP_ERROR, {}},
    {"BEEP_QUESTION", ArgShape::None, Instruction_BEEP_QUESTION, {}},
    {"BEEP_EXCLAMATION", ArgShape::None, Instruction_BEEP_EXCLAMATION, {}},
    {"BEEP_INFORMATION", ArgShape::None, Instruction_BEEP_INFORMATION, {}},
    {"PLAY", ArgShape::A1, Instruction_PLAY, {}},
    {"PLAY_WAIT", ArgShape::A1, Instruction_PLAY_WAIT, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Sound() { return Rows; }

}  // namespace vel
