// The external services' state through the life of the interpreter: created empty, the
// libraries released at every run start and at TERMINATE, everything ended with the
// interpreter (the spreadsheet bridge, the loaded libraries).
#include "services/external/external_state.h"

#include <dlfcn.h>

#include "exec/interpreter.h"
#include "services/external/process_launch.h"
#include "services/external/spreadsheet_link.h"

namespace vel {

namespace {

constexpr int32_t Workbook_Capacity = 2;

}  // namespace

ExternalState::ExternalState() = default;

ExternalState::~ExternalState() {
  Calc.reset();
  if (Port_Library) dlclose(Port_Library);
  if (Dll) dlclose(Dll);
  Reap_Ended(Children);
}

ExternalState& External(Interpreter& in) { return *in.external; }

void Release_Port_Library(Interpreter& in) {
  ExternalState& x = External(in);
  if (x.Port_Library) dlclose(x.Port_Library);
  x.Port_Library = nullptr;
  x.Out32 = nullptr;
  x.Inp32 = nullptr;
}

void Release_External_Libraries(Interpreter& in) {
  ExternalState& x = External(in);
  if (x.Dll) dlclose(x.Dll);
  x.Dll = nullptr;
  Release_Port_Library(in);
}

void Size_External_Tables(Interpreter& in) {
  // Capacity + 1 entries, keeping those that fit.
  External(in).Tableau_Fichiers.resize(static_cast<size_t>(Workbook_Capacity) + 1);
}

void Release_External_Tables(Interpreter& in) { External(in).Tableau_Fichiers.clear(); }

void Reset_External(Interpreter& in) {
  Release_External_Libraries(in);
  Reap_Ended(External(in).Children);
}

void Terminate_External(Interpreter& in) { Release_External_Libraries(in); }

}  // namespace vel
