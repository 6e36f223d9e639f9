// Property statements as data: per keyword its shape, value kinds and ranges, accepted and
// silent object kinds, order of checks, and the one function that sets the property.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "eval/text.h"
#include "exec/keywords.h"
#include "host/errors.h"
#include "objects/kinds.h"

namespace vel {

// Value arguments follow the object number: one for P2, up to four for P5.
inline constexpr size_t Max_Property_Values = 4;

enum class ValueType : uint8_t {
  None,    // no argument at this position
  Number,  // numeric expression (error 29), rounded half to even after its range check
  Text,    // text expression (error 52)
};

// A range that a numeric value must hold before it is rounded.
enum class Range : uint8_t {
  None,
  Colour,       // 0 to 255 (error 75)
  At_Least_1,   // 1 or more (error 73)
  Signed_Byte,  // -128 to 127 (error 141)
  // Lists and text selection (objects/lists.cpp).
  Above_0,      // more than 0 (error 79)
  At_Least_0,   // 0 or more (error 125)
  From_1,       // 1 or more (error 79)
};

struct RangeRule {
  double Low, High;
  Err Error;
};

inline constexpr double Unbounded = std::numeric_limits<double>::infinity();

// The bounds of a range, inclusive, and its error. Range::None has no bounds, so its error
// is never raised.
constexpr RangeRule Rule_Of(Range r) {
  switch (r) {
    case Range::Colour: return {0, 255, Err::Value_0_To_255};
    case Range::At_Least_1: return {1, Unbounded, Err::Value_Greater_Than_1};
    case Range::Signed_Byte: return {-128, 127, Err::Value_Minus_128_To_127};
    // The smallest positive double: every value above 0 holds, 0 does not.
    case Range::Above_0: return {std::numeric_limits<double>::denorm_min(), Unbounded, Err::Zero_Or_Negative_Value};
    case Range::At_Least_0: return {0, Unbounded, Err::Negative_Value};
    case Range::From_1: return {1, Unbounded, Err::Zero_Or_Negative_Value};
    case Range::None: break;
  }
  return {-Unbounded, Unbounded, Err::Bad_Arithmetic_Expression};
}

struct ValueArg {
  ValueType Type = ValueType::None;
  Range Check = Range::None;
};

inline constexpr ValueArg Number_Value{ValueType::Number, Range::None};
inline constexpr ValueArg Text_Value{ValueType::Text, Range::None};
inline constexpr ValueArg Colour_Value{ValueType::Number, Range::Colour};
inline constexpr ValueArg Size_Value{ValueType::Number, Range::At_Least_1};
inline constexpr ValueArg Signed_Byte_Value{ValueType::Number, Range::Signed_Byte};

// When the object's existence is checked relative to the value arguments. The kind is
// always checked last.
enum class Order : uint8_t {
  Values_Then_Existence,  // object number, values, existence (51), kind (50)
  Existence_Then_Values,  // object number, existence (51), values, kind (50): COLOR, FONT_COLOR
};

// What an apply function receives once every check has passed: the object and the
// evaluated values, numbers rounded, by position among the value arguments.
struct PropertyCall {
  Interpreter& In;
  int32_t Number;  // 0: the main window
  Kind Of;
  std::array<int32_t, Max_Property_Values> Numbers{};
  std::array<Text, Max_Property_Values> Texts{};

  int32_t Int(size_t i) const { return Numbers[i]; }
  const Text& Str(size_t i) const { return Texts[i]; }
};

using ApplyFn = void (*)(const PropertyCall& call);

// One property statement. The kinds neither accepted nor silent give error 50, the main
// window included: it is accepted only when Kind::Form0 is in Accepts.
struct PropertyRow {
  std::string_view Name;  // upper case, no blank
  ArgShape Shape;         // A1, P2, P3, P4 or P5: the object number and 0..4 values
  std::array<ValueArg, Max_Property_Values> Values{};
  KindSet Accepts{};
  KindSet Silent{};       // accepted without any effect and without error
  ApplyFn Apply = nullptr;
  Order Checks = Order::Values_Then_Existence;
};

// The colour value the platform receives for red, green and blue.
constexpr int32_t Rgb(int32_t red, int32_t green, int32_t blue) { return red + 256 * green + 65536 * blue; }

// Value arguments of a shape; -1 for a shape a property statement cannot have.
constexpr int Value_Count(ArgShape s) {
  switch (s) {
    case ArgShape::A1: return 0;
    case ArgShape::P2: return 1;
    case ArgShape::P3: return 2;
    case ArgShape::P4: return 3;
    case ArgShape::P5: return 4;
    default: return -1;
  }
}

// The kinds that give error 50.
constexpr KindSet Refused(const PropertyRow& row) { return All_Kinds - row.Accepts - row.Silent; }

// A row the runner can work with: a keyword without blank, a shape with an object number, one
// type per value argument and none beyond, ranges on numbers only, disjoint accepted and
// silent kinds, the main window never silent, and an apply function.
constexpr bool Well_Formed(const PropertyRow& row) {
  if (row.Name.empty() || row.Name.find(' ') != std::string_view::npos) return false;
  const int count = Value_Count(row.Shape);
  if (count < 0 || row.Apply == nullptr) return false;
  for (int i = 0; i < static_cast<int>(Max_Property_Values); ++i) {
    const ValueArg& v = row.Values[static_cast<size_t>(i)];
    if ((i < count) != (v.Type != ValueType::None)) return false;
    if (v.Type != ValueType::Number && v.Check != Range::None) return false;
  }
  return (row.Accepts & row.Silent).Empty() && !row.Silent.Has(Kind::Form0);
}

}  // namespace vel
