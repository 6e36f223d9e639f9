// The component factory on Qt: gives the language the components of its window objects,
// starting with the main window's.
#pragma once

#include "objects/component.h"

namespace vel {

class QtComponents : public ComponentFactory {
 public:
  explicit QtComponents(Component& main_form) : main_form_(main_form) {}
  Component& Main_Form() override;

 private:
  Component& main_form_;
};

}  // namespace vel
