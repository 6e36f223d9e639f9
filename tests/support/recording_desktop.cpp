// Scripted answers for the recording desktop's boxes.
#include "tests/support/recording_desktop.h"

namespace vel::test {

// Records each box or prompt before answering it, then takes the answer from the front of the
// scripted queue, or the affirmative one when the queue is empty, so a run does not wait for a
// person.
BoxAnswer RecordingDesktop::Message_Box(BoxIcon icon, BoxButtons buttons, const std::string& caption,
                                        const std::string& text) {
  Boxes.push_back({icon, buttons, caption, text});
  if (!Scripted_Answers.empty()) {
    BoxAnswer a = Scripted_Answers.front();
    Scripted_Answers.pop_front();
    return a;
  }
  return buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
}

bool RecordingDesktop::Input_Box(const std::string&, const std::string& prompt, const std::string& def,
                                 std::string& text) {
  Input_Prompts.push_back(prompt);
  if (!Scripted_Inputs.empty()) {
    auto [ok, t] = Scripted_Inputs.front();
    Scripted_Inputs.pop_front();
    // A scripted refusal drops the script's text and hands back the default.
    text = ok ? t : def;
    return ok;
  }
  text = def;
  return true;
}

}  // namespace vel::test
