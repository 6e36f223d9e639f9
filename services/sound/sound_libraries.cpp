// Loads the audio libraries by the file names the build found for them (VEL_LIBRARY_*, set in
// CMakeLists.txt from the libraries it compiles against).
#include "services/sound/sound_libraries.h"

#include "services/sound/library_loader.h"

namespace vel::sound {

namespace {

// Fills two tables of function pointers, one for SDL with its mixer and one for FluidSynth, each
// from its own loader. A table is loaded on the first request for it and kept for the rest of the
// process. Callers first use the functions returning a pointer, which can report a failure, and
// after that the ones returning a reference.
LoadedLibraries<AudioLibraries> Load_Audio() {
  LibraryLoader l("sound");
  // SDL_mixer loads SDL itself; opening both by name gives the handle of each.
  void* sdl = l.Open(VEL_LIBRARY_SDL2);
  void* mixer = l.Open(VEL_LIBRARY_SDL2_MIXER);
  AudioLibraries f;
// The name serves both as the symbol looked up and as the member that receives it, so the two
// cannot differ. The macro relies on locals called l and f, and Load_Synth uses it too, so it is
// undefined only after that.
#define VEL_FIND(library, name) l.Find(library, #name, f.name)
  VEL_FIND(sdl, SDL_LogSetOutputFunction);
  VEL_FIND(sdl, SDL_InitSubSystem);
  VEL_FIND(sdl, SDL_QuitSubSystem);
  VEL_FIND(sdl, SDL_GetError);
  VEL_FIND(mixer, Mix_OpenAudio);
  VEL_FIND(mixer, Mix_QuerySpec);
  VEL_FIND(mixer, Mix_AllocateChannels);
  VEL_FIND(mixer, Mix_SetPostMix);
  VEL_FIND(mixer, Mix_HaltChannel);
  VEL_FIND(mixer, Mix_HaltMusic);
  VEL_FIND(mixer, Mix_CloseAudio);
  VEL_FIND(mixer, Mix_SetSoundFonts);
  VEL_FIND(mixer, Mix_FreeChunk);
  VEL_FIND(mixer, Mix_FreeMusic);
  VEL_FIND(mixer, Mix_LoadMUS);
  VEL_FIND(mixer, Mix_LoadWAV);
  VEL_FIND(mixer, Mix_PlayMusic);
  VEL_FIND(mixer, Mix_PlayChannel);
  VEL_FIND(mixer, Mix_PlayingMusic);
  VEL_FIND(mixer, Mix_Playing);
  VEL_FIND(mixer, Mix_GetChunk);
  VEL_FIND(mixer, Mix_MusicDuration);
  return l.Result(f);
}

// Kept apart from the audio load, so a missing FluidSynth does not make Audio_Libraries fail.
LoadedLibraries<SynthLibrary> Load_Synth() {
  LibraryLoader l("sound");
  void* fluid = l.Open(VEL_LIBRARY_FLUIDSYNTH);
  SynthLibrary f;
  VEL_FIND(fluid, fluid_set_log_function);
  VEL_FIND(fluid, new_fluid_settings);
  VEL_FIND(fluid, delete_fluid_settings);
  VEL_FIND(fluid, fluid_settings_setnum);
  VEL_FIND(fluid, fluid_settings_setint);
  VEL_FIND(fluid, new_fluid_synth);
  VEL_FIND(fluid, delete_fluid_synth);
  VEL_FIND(fluid, fluid_synth_sfload);
  VEL_FIND(fluid, fluid_synth_noteon);
  VEL_FIND(fluid, fluid_synth_noteoff);
  VEL_FIND(fluid, fluid_synth_program_change);
  VEL_FIND(fluid, fluid_synth_cc);
  VEL_FIND(fluid, fluid_synth_write_float);
#undef VEL_FIND
  return l.Result(f);
}

// The static is set up once, even when threads race to the first call. A failed load is kept as
// well: later calls report it again and do not retry.
const LoadedLibraries<AudioLibraries>& Audio_Loaded() {
  static const LoadedLibraries<AudioLibraries> loaded = Load_Audio();
  return loaded;
}

const LoadedLibraries<SynthLibrary>& Synth_Loaded() {
  static const LoadedLibraries<SynthLibrary> loaded = Load_Synth();
  return loaded;
}

}  // namespace

const AudioLibraries* Audio_Libraries(std::string* why) { return Audio_Loaded().Get(why); }
const SynthLibrary* Synth_Library(std::string* why) { return Synth_Loaded().Get(why); }
// Gives the table without telling whether loading succeeded, so a non-null Audio_Libraries result
// must come first.
const AudioLibraries& Audio() { return Audio_Loaded().F; }
const SynthLibrary& Synth() { return Synth_Loaded().F; }

}  // namespace vel::sound
