// The component factory on Qt: the main window's component now; the components of the
// program's window objects come from here too.
#include "objects/qt/qt_components.h"

namespace vel {

Component& QtComponents::Main_Form() { return main_form_; }

}  // namespace vel
