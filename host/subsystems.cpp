// The list of subsystems, in reset order: every keyword table, every built-in table, and the
// steps each subsystem takes when a run starts and when the interpreter terminates.
#include "exec/subsystem.h"

#include <iterator>

#include "eval/builtin_args.h"
#include "objects/input.h"
#include "objects/main_form.h"
#include "objects/print.h"
#include "objects/text_output.h"

namespace vel {

namespace {

// Deletions at run start follow this order: 3D objects, then sprites, then window objects.
constexpr Subsystem Rows[] = {
    // Statements of the language core.
    {.Name = "control flow", .Keywords = Keywords_Control_Flow},
    {.Name = "loops", .Keywords = Keywords_Loops},
    {.Name = "labels", .Keywords = Keywords_Labels},
    {.Name = "data", .Keywords = Keywords_Data_Read},
    {.Name = "run control", .Keywords = Keywords_Run_Control},
    {.Name = "subroutines", .Keywords = Keywords_Sub_Calls},
    {.Name = "error trap and trace", .Keywords = Keywords_Trap_Trace},
    {.Name = "comments", .Keywords = Keywords_Comments},
    {.Name = "declarations", .Keywords = Keywords_Declarations},
    // Built-in functions.
    {.Name = "math functions", .Builtins = builtins::Math_Builtins},
    {.Name = "text functions", .Builtins = builtins::Text_Builtins},
    {.Name = "conversion functions", .Builtins = builtins::Convert_Builtins},
    {.Name = "file and program functions", .Builtins = builtins::File_Builtins},
    {.Name = "dialog functions", .Builtins = builtins::Dialog_Builtins},
    {.Name = "test functions", .Builtins = builtins::Test_Builtins},
    // Window objects.
    {.Name = "text output", .Keywords = Keywords_Text_Output, .Reset = Reset_Text_Output, .Terminate = ClearPrint},
    {.Name = "text input", .Keywords = Keywords_Input},
    {.Name = "main window", .Reset = Reset_Main_Form},
};

}  // namespace

std::span<const Subsystem> Subsystems() { return Rows; }

}  // namespace vel
