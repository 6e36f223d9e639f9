// The audio libraries (SDL's audio with SDL_mixer, and FluidSynth), loaded when a program
// first opens the audio device or the synthesizer (library_loader.h).
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <string>

namespace vel::sound {

// The functions the audio device and the media players call, by their own names.
struct AudioLibraries {
  decltype(&::SDL_LogSetOutputFunction) SDL_LogSetOutputFunction = nullptr;
  decltype(&::SDL_InitSubSystem) SDL_InitSubSystem = nullptr;
  decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem = nullptr;
  decltype(&::SDL_GetError) SDL_GetError = nullptr;
  decltype(&::Mix_OpenAudio) Mix_OpenAudio = nullptr;
  decltype(&::Mix_QuerySpec) Mix_QuerySpec = nullptr;
  decltype(&::Mix_AllocateChannels) Mix_AllocateChannels = nullptr;
  decltype(&::Mix_SetPostMix) Mix_SetPostMix = nullptr;
  decltype(&::Mix_HaltChannel) Mix_HaltChannel = nullptr;
  decltype(&::Mix_HaltMusic) Mix_HaltMusic = nullptr;
  decltype(&::Mix_CloseAudio) Mix_CloseAudio = nullptr;
  decltype(&::Mix_SetSoundFonts) Mix_SetSoundFonts = nullptr;
  decltype(&::Mix_FreeChunk) Mix_FreeChunk = nullptr;
  decltype(&::Mix_FreeMusic) Mix_FreeMusic = nullptr;
  decltype(&::Mix_LoadMUS) Mix_LoadMUS = nullptr;
  decltype(&::Mix_LoadWAV) Mix_LoadWAV = nullptr;
  decltype(&::Mix_PlayMusic) Mix_PlayMusic = nullptr;
  decltype(&::Mix_PlayChannel) Mix_PlayChannel = nullptr;
  decltype(&::Mix_PlayingMusic) Mix_PlayingMusic = nullptr;
  decltype(&::Mix_Playing) Mix_Playing = nullptr;
  decltype(&::Mix_GetChunk) Mix_GetChunk = nullptr;
  decltype(&::Mix_MusicDuration) Mix_MusicDuration = nullptr;
};

// The functions of the synthesizer.
struct SynthLibrary {
  decltype(&::fluid_set_log_function) fluid_set_log_function = nullptr;
  decltype(&::new_fluid_settings) new_fluid_settings = nullptr;
  decltype(&::delete_fluid_settings) delete_fluid_settings = nullptr;
  decltype(&::fluid_settings_setnum) fluid_settings_setnum = nullptr;
  decltype(&::fluid_settings_setint) fluid_settings_setint = nullptr;
  decltype(&::new_fluid_synth) new_fluid_synth = nullptr;
  decltype(&::delete_fluid_synth) delete_fluid_synth = nullptr;
  decltype(&::fluid_synth_sfload) fluid_synth_sfload = nullptr;
  decltype(&::fluid_synth_noteon) fluid_synth_noteon = nullptr;
  decltype(&::fluid_synth_noteoff) fluid_synth_noteoff = nullptr;
  decltype(&::fluid_synth_program_change) fluid_synth_program_change = nullptr;
  decltype(&::fluid_synth_cc) fluid_synth_cc = nullptr;
  decltype(&::fluid_synth_write_float) fluid_synth_write_float = nullptr;
};

// Loaded once; null, with the reason in `why`, when a library or a function is missing.
const AudioLibraries* Audio_Libraries(std::string* why);
const SynthLibrary* Synth_Library(std::string* why);

// The functions once the loading above has succeeded: the device is open, a player holds
// decoded media, a synthesizer exists.
const AudioLibraries& Audio();
const SynthLibrary& Synth();

}  // namespace vel::sound
