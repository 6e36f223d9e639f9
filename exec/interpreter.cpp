// The interpreter object: creation sizes the run tables and seeds the random generator.
#include "exec/interpreter.h"

#include <chrono>

#include "eval/fast/fast_path.h"
#include "exec/run_reset.h"
#include "graphics2d/graphics2d_state.h"
#include "objects/object_table.h"
#include "scene3d/table3d.h"
#include "services/external/external_state.h"
#include "services/files/files_state.h"
#include "services/sound/sound_state.h"

namespace vel {

// Members are built in the order the class declares them, so vars receives this interpreter before
// events, fast and the other later members exist. desktop and components are only referenced and
// must outlive it.
Interpreter::Interpreter(Desktop& desk, ComponentFactory& comps)
    : desktop(desk),
      components(comps),
      vars(*this),
      random(static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count())),
      external(std::make_unique<ExternalState>()),
      files(std::make_unique<FilesState>()),
      objects(std::make_unique<ObjectTable>()),
      scene3d(std::make_unique<Scene3DState>()),
      fast(std::make_unique<fast::FastState>()),
      sound(std::make_unique<SoundState>()),
      graphics2d(std::make_unique<Graphics2DState>()) {
  fast::Configure_From_Environment(*fast);
  // Runs in the body because it takes the whole interpreter, whose subsystem states all exist by
  // now.
  Dimensionne_Tableaux_Dynamiques(*this);
}

// Destruction goes in reverse declaration order: graphics2d goes first, and vars outlasts the
// subsystem states.
Interpreter::~Interpreter() = default;

}  // namespace vel
