// The window-object subsystem as the rest of the interpreter sees it: the object table of a
// run, creation and deletion of objects, the component of an object, and its statement rows.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "exec/keywords.h"
#include "objects/component.h"
#include "objects/object_table.h"

namespace vel {

struct Interpreter;

// The interpreter's object table.
ObjectTable& Objects_Of(Interpreter& in);
const ObjectTable& Objects_Of(const Interpreter& in);
// The same as the directory the statement tables read (ObjectsFn).
const ObjectDirectory& Window_Objects(Interpreter& in);

// The component of live object n: the main window's for 0.
Component& Component_Of(Interpreter& in, int32_t n);
// The object whose component this is: 0 for the main window, -1 when it belongs to none.
int32_t Object_Of_Component(const Interpreter& in, const Component* part);

// A creation statement: evaluates the number in `text` and creates object n of `kind` in the
// command-target form with the kind's defaults (errors 46, 47, 62). Statements of other
// families that create objects (SCENE2D, SCENE3D, SOUND) call it too.
void Create_Object(Interpreter& in, Kind kind, std::string_view text);
// Deletes live object n (n >= 1) and what it holds, and resets every target that names an
// object deleted.
void Delete_Object(Interpreter& in, int32_t n);

// The subsystem's steps: the table back to capacity 35 (Size_Tables), every object deleted
// (Delete_At_Run_Start), the count of live objects (NUMBER_OBJECTS).
void Size_Object_Table(Interpreter& in);
void Delete_All_Objects(Interpreter& in);
int32_t Number_Objects(const Interpreter& in);

// PARENT n, f; DELETE n; COMMAND_TARGET_IS n.
void Instruction_PARENT(Interpreter& in);
void Instruction_DELETE(Interpreter& in);
void Instruction_COMMAND_TARGET_IS(Interpreter& in);

// The keyword rows of the object table (creation, PARENT, DELETE, COMMAND_TARGET_IS), at the
// bottom of objects/object_statements.cpp, and of the property statements, at the bottom of
// objects/properties.cpp and objects/properties_text.cpp.
std::span<const Keyword> Keywords_Object_Table();
std::span<const Keyword> Keywords_Properties();
std::span<const Keyword> Keywords_Properties_Text();

}  // namespace vel
