// The property runner on sample rows, a fake object table and a recording component: the
// order of its checks, silent and refused kinds, the main window, and the keyword adapter.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "eval/evaluator.h"
#include "exec/interpreter.h"
#include "exec/splitters.h"
#include "objects/property_runner.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

// The object table seen by the runner, and what the component was asked to do.
class FakeObjects : public ObjectDirectory {
 public:
  int32_t capacity = 40;
  std::map<int32_t, Kind> live;  // besides object 0
  std::vector<std::string> applied;

  int32_t Capacity() const override { return capacity; }
  bool Is_Live(int32_t n) const override { return n == 0 || live.count(n) != 0; }
  Kind Kind_Of(int32_t n) const override {
    auto it = live.find(n);
    return it == live.end() ? Kind::Form0 : it->second;
  }
};

FakeObjects* The_Objects = nullptr;
const ObjectDirectory& Fake_Objects(Interpreter&) { return *The_Objects; }

// Writes one applied call as "KEYWORD n KIND values", the values by the row's types.
void Record(const PropertyCall& c, std::string_view keyword);

// Sample rows shaped like the real ones, plus BADGE, which mixes value types and ranges.
constexpr KindSet Font_Silent{Kind::Scene2D, Kind::Timer, Kind::HViewer, Kind::Image};
constexpr KindSet Colour_Kinds{Kind::Scene3D, Kind::Edit,    Kind::Memo,  Kind::Combo,     Kind::Alpha,
                               Kind::Form,    Kind::List,    Kind::Picture, Kind::Check,   Kind::Option,
                               Kind::Movie,   Kind::Spin,    Kind::Grid,  Kind::Container, Kind::Scene2D,
                               Kind::Panel,   Kind::Container_Option, Kind::Form0};

constexpr PropertyRow Sample_Rows[] = {
    {.Name = "SHOW",
     .Shape = ArgShape::A1,
     .Accepts = Visual_Kinds | KindSet{Kind::Sub_Menu, Kind::Form0},
     .Silent = {Kind::Image},
     .Apply = [](const PropertyCall& c) { Record(c, "SHOW"); }},
    {.Name = "LEFT",
     .Shape = ArgShape::P2,
     .Values = {Number_Value},
     .Accepts = Visual_Kinds | KindSet{Kind::Form0},
     .Silent = {Kind::Image},
     .Apply = [](const PropertyCall& c) { Record(c, "LEFT"); }},
    {.Name = "TEXT",
     .Shape = ArgShape::P2,
     .Values = {Text_Value},
     .Accepts = {Kind::Edit, Kind::Memo, Kind::Combo},
     .Apply = [](const PropertyCall& c) { Record(c, "TEXT"); }},
    {.Name = "CAPTION",
     .Shape = ArgShape::P2,
     .Values = {Text_Value},
     .Accepts = {Kind::Button, Kind::Alpha, Kind::Form, Kind::Check, Kind::Option, Kind::Sub_Menu, Kind::Container,
                 Kind::Panel, Kind::Container_Option, Kind::Form0},
     .Apply = [](const PropertyCall& c) { Record(c, "CAPTION"); }},
    {.Name = "COLOR",
     .Shape = ArgShape::P4,
     .Values = {Colour_Value, Colour_Value, Colour_Value},
     .Accepts = Colour_Kinds,
     .Apply = [](const PropertyCall& c) { Record(c, "COLOR"); },
     .Checks = Order::Existence_Then_Values},
    {.Name = "FONT_COLOR",
     .Shape = ArgShape::P4,
     .Values = {Colour_Value, Colour_Value, Colour_Value},
     .Accepts = Font_Kinds | KindSet{Kind::Form0},
     .Silent = Font_Silent,
     .Apply = [](const PropertyCall& c) { Record(c, "FONT_COLOR"); },
     .Checks = Order::Existence_Then_Values},
    {.Name = "FONT_SIZE",
     .Shape = ArgShape::P2,
     .Values = {Size_Value},
     .Accepts = Font_Kinds | KindSet{Kind::Form0},
     .Silent = Font_Silent,
     .Apply = [](const PropertyCall& c) { Record(c, "FONT_SIZE"); }},
    {.Name = "BADGE",
     .Shape = ArgShape::P4,
     .Values = {Text_Value, Signed_Byte_Value, Number_Value},
     .Accepts = {Kind::Button},
     .Silent = {Kind::Timer},
     .Apply = [](const PropertyCall& c) { Record(c, "BADGE"); }},
};

constexpr auto Sample_Keywords = Property_Keywords<Sample_Rows, Fake_Objects>();

void Record(const PropertyCall& c, std::string_view keyword) {
  std::string line = std::string(keyword) + " " + std::to_string(c.Number) + " " + std::string(Kind_Name(c.Of));
  for (const PropertyRow& row : Sample_Rows) {
    if (row.Name != keyword) continue;
    for (size_t i = 0; i < static_cast<size_t>(Value_Count(row.Shape)); ++i)
      line += row.Values[i].Type == ValueType::Text ? " \"" + c.Str(i) + "\"" : " " + std::to_string(c.Int(i));
  }
  The_Objects->applied.push_back(line);
}

// A fresh interpreter with the variables A = 2 and T$ = "tee", and the fake table: a BUTTON,
// an EDIT, a SCENE2D, an ALPHA, an HVIEWER, an IMAGE, a PICTURE, a TIMER, a SUB_MENU, a DLIST
// and a FORM; capacity 40, object 40 free.
class Bench {
 public:
  Bench() {
    objects.live = {{1, Kind::Button},   {2, Kind::Edit},   {3, Kind::Scene2D},  {4, Kind::Alpha},
                    {5, Kind::HViewer},  {6, Kind::Image},  {7, Kind::Picture},  {8, Kind::Timer},
                    {9, Kind::Sub_Menu}, {10, Kind::DList}, {39, Kind::Form}};
    The_Objects = &objects;
    run.Run("DIM A\nA=2\nDIM T$\nT$=\"tee\"");
    EXPECT_EQ(run.Error(), 0) << run.In().err.Last_Composed;
  }
  ~Bench() { The_Objects = nullptr; }
  Bench(const Bench&) = delete;
  Bench& operator=(const Bench&) = delete;

  // Executes one statement line as the dispatcher does: finds the keyword row by the first
  // word, fills the argument slots by its shape and runs it. Returns the error raised, 0 when
  // none.
  int Execute(std::string_view line) {
    Interpreter& in = run.In();
    RunState& rs = in.run;
    in.err.Last_Number = 0;
    for (Text& p : rs.Parametre) p.clear();
    rs.Ligne_Ecrite = Text(line);
    rs.Texte_Ligne = Upper(line);
    const size_t blank = line.find(' ');
    const std::string_view word = std::string_view(rs.Texte_Ligne).substr(0, blank);
    const std::string_view written = line.substr(blank + 1);
    for (const Keyword& k : Sample_Keywords) {
      if (k.Name != word) continue;
      try {
        if (k.Shape == ArgShape::A1) {
          rs.Parametre[1] = Trim(written);
        } else {
          rs.Erreur_Separation = false;
          Separe_Expression(in, written, Value_Count(k.Shape) + 1);
          if (rs.Erreur_Separation) Erreur_Execution(in, Err::Wrong_Parameter_Count);
        }
        k.Run(in);
      } catch (const StatementAbort&) {
      }
      return in.err.Last_Number;
    }
    ADD_FAILURE() << "no sample keyword for " << line;
    return -1;
  }

  FakeObjects objects;
  test::ProgramRun run;
};

struct Case {
  const char* line;
  int error;
  const char* applied;  // what the component was asked, "" for nothing
};

// Each case on its own interpreter and table: the error and the one call of the component.
void Expect_Cases(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Bench b;
    EXPECT_EQ(b.Execute(c.line), c.error) << b.run.In().err.Last_Composed;
    const std::vector<std::string> expected =
        *c.applied ? std::vector<std::string>{c.applied} : std::vector<std::string>{};
    EXPECT_EQ(b.objects.applied, expected);
  }
}

const PropertyRow& Sample_Row(std::string_view name) {
  for (const PropertyRow& row : Sample_Rows)
    if (row.Name == name) return row;
  throw std::logic_error("no sample row");
}

// The object number: evaluated (46), range on the real value (47), rounded half to even.
TEST(PropertyRunner, ObjectNumber) {
  Expect_Cases({
      {"SHOW 1+", 46, ""},
      {"SHOW \"a\"", 46, ""},
      {"SHOW 41", 47, ""},
      {"SHOW 40.4", 47, ""},  // above the capacity before rounding
      {"SHOW -1", 47, ""},
      {"SHOW -0.4", 47, ""},  // below 0 before rounding
      {"SHOW 40", 51, ""},
      {"SHOW A", 0, "SHOW 2 EDIT"},
      {"SHOW 1.5", 0, "SHOW 2 EDIT"},
      {"SHOW 2.5", 0, "SHOW 2 EDIT"},
      {"SHOW 0.5", 0, "SHOW 0 FORM0"},
      {"SHOW 39", 0, "SHOW 39 FORM"},
      // The object number is checked before any value is evaluated.
      {"LEFT X,Y", 46, ""},
      {"LEFT 41,Y", 47, ""},
      {"LEFT 41,0", 47, ""},
  });
}

// Values left to right, each checked on its real value right after its evaluation; then the
// object's existence; then its kind.
TEST(PropertyRunner, ValuesBeforeExistenceAndKind) {
  Expect_Cases({
      {"LEFT 1,1+", 29, ""},
      {"LEFT 40,1+", 29, ""},  // values before existence
      {"LEFT 10,1+", 29, ""},  // and before the kind (DLIST is refused)
      {"TEXT 1,\"a\"+", 52, ""},
      {"TEXT 40,T$+", 52, ""},
      {"BADGE 1,\"a\"+,200,X", 52, ""},
      {"BADGE 1,\"a\",200,X", 141, ""},
      {"BADGE 1,\"a\",127,X", 29, ""},
      {"BADGE 1,\"a\",127.4,1", 141, ""},  // rounds to 127, but the range holds the real value
      {"BADGE 1,\"a\",-128.4,1", 141, ""},
      {"BADGE 40,\"a\",-129,1", 141, ""},
      {"BADGE 8,\"a\",-129,1", 141, ""},  // silent kinds check their values too
      {"BADGE 1,T$,-128,2.5", 0, "BADGE 1 BUTTON \"tee\" -128 2"},
      {"BADGE 1,\"\",127,-3.5", 0, "BADGE 1 BUTTON \"\" 127 -4"},
      {"FONT_SIZE 40,0.5", 73, ""},
      {"FONT_SIZE 1,0.5", 73, ""},
      {"FONT_SIZE 3,0.5", 73, ""},  // even on a silent SCENE2D
      {"FONT_SIZE 1,0.99", 73, ""},
      {"FONT_SIZE 1,1", 0, "FONT_SIZE 1 BUTTON 1"},
      {"FONT_SIZE 1,A+10.5", 0, "FONT_SIZE 1 BUTTON 12"},
      {"LEFT 1,-7.5", 0, "LEFT 1 BUTTON -8"},
      {"TEXT 40,\"x\"", 51, ""},
      {"TEXT 1,\"x\"", 50, ""},
  });
}

// Refused, silent and the main window, per row.
TEST(PropertyRunner, KindsAndTheMainWindow) {
  Expect_Cases({
      {"SHOW 10", 50, ""},  // DLIST
      {"SHOW 8", 50, ""},   // TIMER
      {"SHOW 9", 0, "SHOW 9 SUB_MENU"},
      {"SHOW 6", 0, ""},    // IMAGE: silent
      {"FONT_SIZE 3,12", 0, ""},
      {"FONT_COLOR 8,1,2,3", 0, ""},
      {"FONT_SIZE 9,12", 50, ""},
      {"SHOW 0", 0, "SHOW 0 FORM0"},
      {"LEFT 0,5", 0, "LEFT 0 FORM0 5"},
      {"CAPTION 0,\"x\"", 0, "CAPTION 0 FORM0 \"x\""},
      {"TEXT 0,\"x\"", 50, ""},
      {"TEXT 0.5,\"x\"", 50, ""},
      {"TEXT 2,\"x\"", 0, "TEXT 2 EDIT \"x\""},
      {"CAPTION 4,T$", 0, "CAPTION 4 ALPHA \"tee\""},
  });
}

// COLOR and FONT_COLOR check the object's existence before their colour values.
TEST(PropertyRunner, ColourStatementsCheckExistenceFirst) {
  Expect_Cases({
      {"COLOR X,0,0,0", 46, ""},
      {"COLOR 41,X,0,0", 47, ""},
      {"COLOR 40,X,0,0", 51, ""},
      {"COLOR 40,0,0,0", 51, ""},
      {"FONT_COLOR 40,X,0,0", 51, ""},
      {"COLOR 1,X,0,256", 29, ""},
      {"COLOR 1,0,0,256", 75, ""},  // the value before the kind, even on a BUTTON
      {"COLOR 1,0,-0.4,0", 75, ""},
      {"COLOR 1,255.4,0,0", 75, ""},
      {"COLOR 1,255,0,0", 50, ""},
      {"COLOR 6,0,0,0", 50, ""},  // IMAGE
      {"FONT_COLOR 3,0,0,256", 75, ""},
      {"FONT_COLOR 3,1,2,3", 0, ""},
      {"COLOR 2,255,127.5,0.5", 0, "COLOR 2 EDIT 255 128 0"},
      {"COLOR 0,1,2,3", 0, "COLOR 0 FORM0 1 2 3"},
      {"FONT_COLOR 1,1,2,A", 0, "FONT_COLOR 1 BUTTON 1 2 2"},
  });
}

// A failure's message carries the evaluator's detail for the argument that failed.
TEST(PropertyRunner, FailuresCarryTheEvaluatorsDetail) {
  Bench b;
  struct DetailCase {
    const char* line;
    int error;
    const char* failing;  // the argument text whose evaluation fails
  };
  for (const DetailCase& c : {DetailCase{"SHOW 1+", 46, "1+"}, DetailCase{"LEFT 1,(2", 29, "(2"},
                              DetailCase{"COLOR 1,0,Z,0", 29, "Z"}}) {
    SCOPED_TRACE(c.line);
    test::ProgramRun other;
    Evaluate_Number(other.In(), c.failing);
    const Text detail = other.In().eval.Evaluation_Detail;
    ASSERT_TRUE(other.In().eval.Evaluation_Failed);
    EXPECT_EQ(b.Execute(c.line), c.error);
    EXPECT_EQ(b.run.In().err.Message_Erreur, Runtime_Message(c.error, Language::English) + detail);
  }
  test::ProgramRun other;
  Evaluate_Text(other.In(), "\"a\"+");
  EXPECT_EQ(b.Execute("TEXT 2,\"a\"+"), 52);
  EXPECT_EQ(b.run.In().err.Message_Erreur, Runtime_Message(52, Language::English) + other.In().eval.Evaluation_Detail);
}

// The capacity bounds the object number, whatever it is.
TEST(PropertyRunner, RangeFollowsTheCapacity) {
  Bench b;
  b.objects.capacity = 35;
  EXPECT_EQ(b.Execute("SHOW 36"), 47);
  b.objects.capacity = 100;
  EXPECT_EQ(b.Execute("SHOW 36"), 51);
  b.objects.live[100] = Kind::Button;
  EXPECT_EQ(b.Execute("SHOW 100"), 0);
  EXPECT_EQ(b.Execute("SHOW 100.4"), 47);
  EXPECT_EQ(b.objects.applied, std::vector<std::string>{"SHOW 100 BUTTON"});
}

// Each row becomes one keyword row with its own statement function.
TEST(PropertyKeywords, OneKeywordPerRow) {
  ASSERT_EQ(Sample_Keywords.size(), std::size(Sample_Rows));
  for (size_t i = 0; i < Sample_Keywords.size(); ++i) {
    EXPECT_EQ(Sample_Keywords[i].Name, Sample_Rows[i].Name);
    EXPECT_EQ(Sample_Keywords[i].Shape, Sample_Rows[i].Shape);
    EXPECT_TRUE(Sample_Keywords[i].Alias_Of.empty());
    for (size_t j = 0; j < i; ++j) EXPECT_NE(Sample_Keywords[i].Run, Sample_Keywords[j].Run);
  }
}

void No_Apply(const PropertyCall&) {}

// The rows the runner refuses to be built from.
TEST(PropertyKeywords, WellFormedRows) {
  struct RowCase {
    PropertyRow row;
    bool ok;
    const char* why;
  };
  const std::vector<RowCase> cases = {
      {{"HIDE", ArgShape::A1, {}, {Kind::Button}, {Kind::Image}, No_Apply}, true, "a plain row"},
      {{"HIDE", ArgShape::A1, {}, {Kind::Button}, {Kind::Image}, nullptr}, false, "no apply function"},
      {{"", ArgShape::A1, {}, {Kind::Button}, {}, No_Apply}, false, "no keyword"},
      {{"HI DE", ArgShape::A1, {}, {Kind::Button}, {}, No_Apply}, false, "a blank in the keyword"},
      {{"HIDE", ArgShape::None, {}, {Kind::Button}, {}, No_Apply}, false, "no object number"},
      {{"HIDE", ArgShape::A1U, {}, {Kind::Button}, {}, No_Apply}, false, "an upper-cased argument"},
      {{"TOP", ArgShape::P2, {}, {Kind::Button}, {}, No_Apply}, false, "a value without type"},
      {{"TOP", ArgShape::A1, {Number_Value}, {Kind::Button}, {}, No_Apply}, false, "a value beyond the shape"},
      {{"TOP", ArgShape::P3, {Number_Value, {ValueType::Text, Range::Colour}}, {Kind::Button}, {}, No_Apply}, false,
       "a range on a text"},
      {{"TOP", ArgShape::P5, {Text_Value, Colour_Value, Size_Value, Signed_Byte_Value}, {Kind::Button}, {}, No_Apply},
       true, "four values"},
      {{"HIDE", ArgShape::A1, {}, {Kind::Button}, {Kind::Button}, No_Apply}, false, "accepted and silent"},
      {{"HIDE", ArgShape::A1, {}, {Kind::Button}, {Kind::Form0}, No_Apply}, false, "a silent main window"},
  };
  for (const RowCase& c : cases) EXPECT_EQ(Well_Formed(c.row), c.ok) << c.why;
}

TEST(ObjectKinds, CodesAndGroups) {
  for (int32_t unused : {-1, 24, 25, 30, 31, 33, 34, 35, 37, 40, 42, 63}) EXPECT_FALSE(Kind_With_Code(unused)) << unused;
  for (int32_t code : {0, 1, 23, 26, 29, 32, 36, 41}) {
    ASSERT_TRUE(Kind_With_Code(code)) << code;
    EXPECT_EQ(Code_Of(*Kind_With_Code(code)), code);
  }
  EXPECT_EQ(Font_Kinds - Visual_Kinds, KindSet{});  // every font kind has a window
  EXPECT_FALSE(Visual_Kinds.Has(Kind::Form0));
  EXPECT_EQ(Created_Kinds | KindSet{Kind::Form0}, All_Kinds);
  EXPECT_FALSE(Created_Kinds.Has(Kind::Form0));
  // The sample COLOR row refuses what the colour statement refuses, and not the main window.
  const KindSet refused = Refused(Sample_Row("COLOR"));
  for (Kind k : {Kind::Button, Kind::Track_Bar, Kind::Scroll_Bar, Kind::Progress_Bar, Kind::HViewer, Kind::Image})
    EXPECT_TRUE(refused.Has(k)) << Kind_Name(k);
  EXPECT_FALSE(refused.Has(Kind::Form0));
}

}  // namespace
}  // namespace vel
