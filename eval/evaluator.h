// The three evaluation entry points and the shared work area. An expression text is scanned
// into a signature (one letter per token) and a value list, then reduced pattern by pattern
// until one token is left. The entry points never raise errors: on failure they return 0, the
// empty text or false, set Evaluation_Failed and leave Evaluation_Detail for the caller, which
// raises its own numbered error.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "eval/text.h"

namespace vel {

struct Interpreter;
enum class Language : int32_t;

struct EvalWorkArea {
  Text Signature;               // one letter per token
  std::vector<Text> Value_List; // one text per token
  bool Evaluation_Failed = false;
  Text Evaluation_Detail;
  bool Progress = false;        // a rule replaced tokens during this pass
  // Text of the last token after a successful Evaluate_Number. The fast path leaves a rounded
  // number unwritten (Result_Pending) until Result_Text asks for it. After a fast answer the
  // signature holds the one result letter and the value list is empty.
  mutable Text Result;
  mutable bool Result_Pending = false;
  double Result_Number = 0;

  void Clear() {
    Signature.clear();
    Value_List.clear();
    Evaluation_Failed = false;
    Evaluation_Detail.clear();
    Progress = false;
  }
};

// Each entry point asks the fast path (eval/fast/) first; the reference engine answers
// whatever it does not, and everything when the fast path is off (VELTRIANE_REFERENCE=1).
double Evaluate_Number(Interpreter& in, std::string_view text);
Text Evaluate_Text(Interpreter& in, std::string_view text);
bool Evaluate_Logical(Interpreter& in, std::string_view text);
// The reference engine alone: scan and reduce, as the language defines evaluation.
double Reference_Number(Interpreter& in, std::string_view text);
Text Reference_Text(Interpreter& in, std::string_view text);
bool Reference_Logical(Interpreter& in, std::string_view text);
// After a successful Evaluate_Number: the remaining token's text (PRINT prints it).
const Text& Result_Text(const Interpreter& in);

// Scanner and passes (the work area must be empty before Scan_Expression).
bool Scan_Expression(Interpreter& in, std::string_view text);
// The tokens alone, as Scan_Expression makes them before its passes read the variable store;
// false on a bad character. The fast path compiles from them.
bool Tokenize_Expression(std::string_view text, Text& signature, std::vector<Text>& values);
void Substitute_Addresses(Interpreter& in);
void Substitute_Scalars(Interpreter& in);
void Strip_Quotes(Interpreter& in);
void Normalise_Decimal_Separator(Interpreter& in);
void Reduce_Expression(Interpreter& in);
void Reduce_Logical(Interpreter& in);

// The evaluation failure details, named from eval/failure_details.h.
enum class Detail : int32_t {
#define VEL_FAILURE_DETAIL(name, english, french) name,
#include "eval/failure_details.h"
};
// The number of details: one "+1" per row.
inline constexpr int32_t Detail_Count = 0
#define VEL_FAILURE_DETAIL(name, english, french) +1
#include "eval/failure_details.h"
    ;
// A detail's text in the given language, Windows-1252 bytes.
Text Detail_Text(Detail d, Language lang);

// Sets the evaluation failure with the detail's text in the message language.
void Set_Evaluation_Failure(Interpreter& in, Detail d);

}  // namespace vel
