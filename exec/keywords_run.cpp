// Keyword rows of labels, SUBs, DATA and run control, with the error trap, language and
// trace statements and the comment forms.
#include <array>

#include "exec/data_read.h"
#include "exec/keywords.h"
#include "exec/labels.h"
#include "exec/run_control.h"
#include "exec/sub_calls.h"
#include "exec/trap_trace.h"

namespace vel {

namespace {

// Ties each statement word to the argument shape it is written with and to the function that runs
// it. The table is plain data, handed out whole by Keywords_Run_Control. The fourth field is empty
// unless the row points to another keyword: EXIT_SUB runs the END_SUB function and carries that
// name. DATA and the comment forms hold a null function, so a row's function has to be tested
// before it is called.
const std::array Rows{
    Keyword{"END", Shape::None, Instruction_END, {}},
    Keyword{"END_SUB", Shape::None, Instruction_END_SUB, {}},
    Keyword{"ERROR_ENGLISH", Shape::None, Instruction_ERROR_ENGLISH, {}},
    Keyword{"ERROR_FRENCH", Shape::None, Instruction_ERROR_FRENCH, {}},
    Keyword{"EXIT_SUB", Shape::None, Instruction_END_SUB, "END_SUB"},
    Keyword{"OFF_ERROR_GOTO", Shape::None, Instruction_OFF_ERROR_GOTO, {}},
    Keyword{"QOX", Shape::None, Instruction_QOX, {}},
    Keyword{"RESTORE", Shape::None, Instruction_RESTORE, {}},
    Keyword{"RETURN", Shape::None, Instruction_RETURN, {}},
    Keyword{"STOP", Shape::None, Instruction_STOP, {}},
    Keyword{"TERMINATE", Shape::None, Instruction_TERMINATE, {}},
    Keyword{"TRACE_OFF", Shape::None, Instruction_TRACE_OFF, {}},
    Keyword{"GOSUB", Shape::A1, Instruction_GOSUB, {}},
    Keyword{"GOTO", Shape::A1, Instruction_GOTO, {}},
    Keyword{"ON_ERROR_GOTO", Shape::A1, Instruction_ON_ERROR_GOTO, {}},
    Keyword{"PAUSE", Shape::A1, Instruction_PAUSE, {}},
    Keyword{"TRACE_ON", Shape::A1, Instruction_TRACE_ON, {}},
    Keyword{"WAIT", Shape::A1, Instruction_WAIT, {}},
    Keyword{"DIM_LOCAL", Shape::A1U, Instruction_DIM_LOCAL, {}},
    Keyword{"LABEL", Shape::A1U, Instruction_LABEL, {}},
    Keyword{"READ", Shape::A1U, Instruction_READ, {}},
    Keyword{"TESTIII", Shape::P3, Instruction_TESTIII, {}},
    Keyword{"TESTRRR", Shape::P3, Instruction_TESTRRR, {}},
    Keyword{"TESTSSS", Shape::P3, Instruction_TESTSSS, {}},
    Keyword{"DATA", Shape::Skip_Args, nullptr, {}},
    // One comment statement under four spellings: "REM text", "REM", "' text" and "'".
    Keyword{"REM", Shape::Skip_Args, nullptr, {}},
    Keyword{"REM", Shape::Skip_None, nullptr, "REM"},
    Keyword{"'", Shape::Skip_Args, nullptr, "REM"},
    Keyword{"'", Shape::Skip_None, nullptr, "REM"},
};

}  // namespace

// The span copies nothing and points into Rows, which lives as long as the program; a table local
// to this function would leave it dangling. Its length follows the array's deduced size, so adding
// a row needs no count changed.
std::span<const Keyword> Keywords_Run_Control() { return Rows; }

}  // namespace vel
