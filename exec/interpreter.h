// The interpreter object: owns everything a run owns. No global mutable state, so tests can
// create interpreters one after another.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <random>

#include "eval/evaluator.h"
#include "eval/file_listing.h"
#include "eval/variable_store.h"
#include "exec/desktop.h"
#include "exec/run_state.h"
#include "host/errors.h"
#include "host/host_state.h"
#include "objects/component.h"
#include "objects/event_state.h"
#include "objects/print_state.h"

namespace vel {

struct ExternalState;  // services/external/external_state.h
namespace fast { class FastState; }  // eval/fast/fast_path.h
struct FilesState;     // services/files/files_state.h
class ObjectTable;     // objects/object_table.h
struct Scene3DState;   // scene3d/table3d.h
struct SoundState;     // services/sound/sound_state.h
struct Graphics2DState;  // graphics2d/graphics2d_state.h

struct Interpreter {
  Interpreter(Desktop& desk, ComponentFactory& components);
  // A platform that is both the desktop and the component factory (the recorder of tests).
  template <typename Platform>
    requires std::derived_from<Platform, Desktop> && std::derived_from<Platform, ComponentFactory>
  explicit Interpreter(Platform& platform) : Interpreter(static_cast<Desktop&>(platform), static_cast<ComponentFactory&>(platform)) {}
  ~Interpreter();  // in interpreter.cpp, where the subsystem states are complete types
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  Desktop& desktop;
  ComponentFactory& components;
  HostState host;
  RunState run;
  ErrorState err;
  EvalWorkArea eval;
  VariableStore vars;
  EventState events;
  Targets targets;
  PrintState print;
  std::mt19937_64 random;       // seeded from the clock at creation
  Text Message_Text;            // MESSAGE_TEXT$: last MESSAGE_INPUT answer
  FileListing File_Find;        // FILE_FIND_FIRST$ / FILE_FIND_NEXT$
  std::unique_ptr<ExternalState> external;  // DLL, programs, spreadsheet, ports, memory
  std::unique_ptr<FilesState> files;        // text and binary channels, resources
  std::unique_ptr<ObjectTable> objects;     // the window objects of the run (Tableau_Objets)
  std::unique_ptr<Scene3DState> scene3d;   // the 3D objects and scenes of the run
  std::unique_ptr<fast::FastState> fast;    // expression plans and line recognitions kept
  std::unique_ptr<SoundState> sound;        // MIDI output, media of SOUND and MOVIE objects
  std::unique_ptr<Graphics2DState> graphics2d;  // the sprite table and the sprite create mode
  // Longest text a join may build (tests lower it to show the limit cheaply).
  size_t Text_Limit = Max_Text_Length;
  // Bound on executed lines (0: none); the fuzz target uses it so loops end.
  uint64_t Line_Budget = 0;
  uint64_t Lines_Executed = 0;
};

}  // namespace vel
