// Split_Target: a written target cut into its name and index texts, with the comma at depth 0
// that separates two indexes.
#include "eval/target_name.h"

#include "eval/text.h"
#include "eval/text_scan.h"

namespace vel {

TargetName Split_Target(std::string_view text, IndexClose close) {
  TargetName t;
  if (!Ends_With(text, ")")) {
    t.Name = text;
    return t;
  }
  const size_t open = text.find('(');
  if (open == std::string_view::npos) {
    t.Well_Formed = false;
    return t;
  }
  t.Name = text.substr(0, open);
  // The text ends with ")" and has "(" before it, so a closing parenthesis follows the "(".
  const size_t end = close == IndexClose::Last ? text.size() - 1 : text.find(')', open);
  t.Indexes = text.substr(open + 1, end - open - 1);
  const size_t comma = First_Comma_At_Depth_0(t.Indexes);
  if (comma == std::string_view::npos) {
    t.Index_Count = 1;
    t.First = t.Indexes;
  } else {
    t.Index_Count = 2;
    t.First = t.Indexes.substr(0, comma);
    t.Second = t.Indexes.substr(comma + 1);
  }
  return t;
}

}  // namespace vel
