// The expression scanner: turns an expression text into the signature (one letter per token)
// and the value list, then runs the substitution passes that need the variable store.
//
// Letters: N number, T text, F and W names of the two function tables, V any other name,
// C a run of comparison characters, and + - * / ( ) , for themselves. L (logical) is made
// only by reductions.
#include <cstdint>

#include "eval/evaluator.h"
#include "eval/function_names.h"
#include "eval/number_format.h"
#include "eval/token_chain.h"
#include "exec/interpreter.h"

namespace vel {

namespace {

enum class State { Idle, Number, Name, Text, Compare };
enum class CharClass { Blank, Operator, Name, Digit, Quote, Compare, Other };

// Operators, parentheses and the comma each make a token of their own, so they share a class.
CharClass Class_Of(unsigned char c) {
  switch (c) {
    case ' ': return CharClass::Blank;
    case '*': case '+': case '-': case '/': case '(': case ')': case ',': return CharClass::Operator;
    case '$': case '%': case '_': return CharClass::Name;
    case '"': return CharClass::Quote;
    case '<': case '=': case '>': return CharClass::Compare;
    case '.': return CharClass::Digit;
    default: break;
  }
  if (Is_Letter(c)) return CharClass::Name;
  if (Is_Digit(c)) return CharClass::Digit;
  return CharClass::Other;  // tab, '#', every byte above 127, ...
}

// The characters after which a '-' begins a negative number.
bool Is_Sign_Context(unsigned char c) {
  switch (c) {
    case '(': case '*': case '+': case '-': case '/': case '<': case '=': case '>': return true;
    default: return false;
  }
}

class Scanner {
 public:
  explicit Scanner(EvalWorkArea& area) : area_(area) {}

  bool Scan(std::string_view text) {
    for (char ch : text) {
      const unsigned char c = static_cast<unsigned char>(ch);
      if (state_ == State::Text) {
        pending_.push_back(ch);
        if (ch == '"') Emit();
      } else if (!Step(c)) {
        return false;
      }
      if (c != ' ') previous_ = c;
    }
    // An unterminated literal is a text that keeps its opening quote.
    if (state_ != State::Idle) Emit();
    return true;
  }

 private:
  // One character outside a text literal; false for a character of no class.
  bool Step(unsigned char c) {
    const char ch = static_cast<char>(c);
    switch (Class_Of(c)) {
      case CharClass::Blank:
        if (state_ != State::Idle) Emit();
        return true;
      case CharClass::Operator:
        if (ch == '-' && (state_ == State::Idle || state_ == State::Compare) &&
            (previous_ < 0 || Is_Sign_Context(static_cast<unsigned char>(previous_)))) {
          if (state_ != State::Idle) Emit();
          Start(State::Number, ch);
        } else {
          if (state_ != State::Idle) Emit();
          Push(ch, Text(1, ch));
        }
        return true;
      case CharClass::Name:
        Continue_Or_Start(State::Name, ch, state_ == State::Name);
        return true;
      case CharClass::Digit:
        Continue_Or_Start(State::Number, ch, state_ == State::Number || state_ == State::Name);
        return true;
      case CharClass::Quote:
        if (state_ != State::Idle) Emit();
        Start(State::Text, ch);
        return true;
      case CharClass::Compare:
        Continue_Or_Start(State::Compare, ch, state_ == State::Compare);
        return true;
      case CharClass::Other:
        return false;
    }
    return false;
  }

  void Continue_Or_Start(State state, char ch, bool continues) {
    if (continues) {
      pending_.push_back(ch);
      return;
    }
    if (state_ != State::Idle) Emit();
    Start(state, ch);
  }

  void Start(State state, char ch) {
    state_ = state;
    pending_.assign(1, ch);
  }

  void Emit() {
    char letter = 'N';
    switch (state_) {
      case State::Number: letter = 'N'; break;
      case State::Name: letter = Is_F_Name(pending_) ? 'F' : Is_W_Name(pending_) ? 'W' : 'V'; break;
      case State::Text: letter = 'T'; break;
      case State::Compare: letter = 'C'; break;
      case State::Idle: return;
    }
    Push(letter, std::move(pending_));
    pending_.clear();
    state_ = State::Idle;
  }

  void Push(char letter, Text value) {
    area_.Signature.push_back(letter);
    area_.Value_List.push_back(std::move(value));
  }

  EvalWorkArea& area_;
  State state_ = State::Idle;
  Text pending_;
  int previous_ = -1;  // last character read that was not a blank; none yet
};

}  // namespace

bool Tokenize_Expression(std::string_view text, Text& signature, std::vector<Text>& values) {
  EvalWorkArea area;
  const bool ok = Scanner(area).Scan(text);
  signature = std::move(area.Signature);
  values = std::move(area.Value_List);
  return ok;
}

bool Scan_Expression(Interpreter& in, std::string_view text) {
  if (!Scanner(in.eval).Scan(text)) {
    Set_Evaluation_Failure(in, Detail::Sequence_Error);
    return false;
  }
  Substitute_Addresses(in);
  Substitute_Scalars(in);
  Strip_Quotes(in);
  Normalise_Decimal_Separator(in);
  return true;
}

// The argument of ADR( that names a variable becomes the address of its storage. Only name
// tokens (F, W or V) can name one: a literal's text is never taken for a name, so running the
// pass again after the quotes are gone changes nothing.
void Substitute_Addresses(Interpreter& in) {
  EvalWorkArea& area = in.eval;
  for (size_t k = 2; k < area.Signature.size(); ++k) {
    const char letter = area.Signature[k];
    if (letter != 'V' && letter != 'F' && letter != 'W') continue;
    if (area.Signature[k - 2] != 'F' || area.Signature[k - 1] != '(' || !Is_Word(area.Value_List[k - 2], "ADR")) continue;
    int32_t entry = 0;
    if (!in.vars.Find_Variable(area.Value_List[k], entry)) continue;
    area.Signature[k] = 'N';
    area.Value_List[k] = Int_Text(in.vars.Address_Of(entry));
  }
}

// Scalars and system entries are read now, once per occurrence; arrays and unknown names stay V.
void Substitute_Scalars(Interpreter& in) {
  EvalWorkArea& area = in.eval;
  for (size_t k = 0; k < area.Signature.size(); ++k) {
    if (area.Signature[k] != 'V') continue;
    const Text& name = area.Value_List[k];
    int32_t entry = 0;
    if (!in.vars.Find_Variable(name, entry)) continue;
    switch (in.vars.Entry_Kind(entry)) {
      case Kind_Integer: {
        Text value = Int_Text(in.vars.Read_Integer(name));
        area.Signature[k] = 'N';
        area.Value_List[k] = std::move(value);
        break;
      }
      case Kind_Text: {
        Text value = in.vars.Read_Text(name);
        area.Signature[k] = 'T';
        area.Value_List[k] = std::move(value);
        break;
      }
      case Kind_Real: {
        Text value = Format_Number(in.vars.Read_Real(name));
        area.Signature[k] = 'N';
        area.Value_List[k] = std::move(value);
        break;
      }
      default:
        break;
    }
  }
}

// Literals lose their quotes; so does a text value copied from a variable that is quoted.
void Strip_Quotes(Interpreter& in) {
  EvalWorkArea& area = in.eval;
  for (size_t k = 0; k < area.Signature.size(); ++k) {
    Text& v = area.Value_List[k];
    if (area.Signature[k] == 'T' && v.size() >= 2 && v.front() == '"' && v.back() == '"') {
      v.pop_back();
      v.erase(0, 1);
    }
  }
}

// Number texts use "." as separator: the first "," of an N token becomes ".".
void Normalise_Decimal_Separator(Interpreter& in) {
  EvalWorkArea& area = in.eval;
  for (size_t k = 0; k < area.Signature.size(); ++k) {
    if (area.Signature[k] != 'N') continue;
    size_t comma = area.Value_List[k].find(',');
    if (comma != Text::npos) area.Value_List[k][comma] = '.';
  }
}

}  // namespace vel
