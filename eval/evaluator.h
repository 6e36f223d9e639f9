// The three evaluation entry points and the shared work area. An expression text is scanned
// into a signature (one letter per token) and a value list, then reduced pattern by pattern
// until one token is left. The entry points never raise errors: on failure they return 0, the
// empty text or false, set Evaluation_Failed and leave Evaluation_Detail for the caller, which
// raises its own numbered error.
#pragma once

#include <string_view>
#include <vector>

#include "eval/text.h"

namespace vel {

struct Interpreter;

struct EvalWorkArea {
  Text Signature;               // one letter per token
  std::vector<Text> Value_List; // one text per token
  bool Evaluation_Failed = false;
  Text Evaluation_Detail;
  bool Progress = false;        // a rule replaced tokens during this pass
  Text Result;                  // text of the last token after a successful Evaluate_Number

  void Clear() {
    Signature.clear();
    Value_List.clear();
    Evaluation_Failed = false;
    Evaluation_Detail.clear();
    Progress = false;
  }
};

double Evaluate_Number(Interpreter& in, std::string_view text);
Text Evaluate_Text(Interpreter& in, std::string_view text);
bool Evaluate_Logical(Interpreter& in, std::string_view text);
// After a successful Evaluate_Number: the remaining token's text (PRINT prints it).
const Text& Result_Text(const Interpreter& in);

// Scanner and passes (the work area must be empty before Scan_Expression).
bool Scan_Expression(Interpreter& in, std::string_view text);
void Substitute_Addresses(Interpreter& in);
void Substitute_Scalars(Interpreter& in);
void Strip_Quotes(Interpreter& in);
void Normalise_Decimal_Separator(Interpreter& in);
void Reduce_Expression(Interpreter& in);
void Reduce_Logical(Interpreter& in);

// Sets the evaluation failure with a detail chosen by the message language.
void Set_Evaluation_Failure(Interpreter& in, const char* english, const char* french);

}  // namespace vel
