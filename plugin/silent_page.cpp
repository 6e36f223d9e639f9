// The browser's page: silent, so scripts never open a dialog (alerts, confirmations, prompts)
// and their console messages and errors stay out of the host's output.
#include "silent_page.h"

namespace navlet {

void Silent_Page::javaScriptAlert(const QUrl&, const QString&) {}

// A question nobody is asked is declined, as its Cancel button would.
bool Silent_Page::javaScriptConfirm(const QUrl&, const QString&) { return false; }

bool Silent_Page::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) {
  return false;
}

void Silent_Page::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                           const QString&) {}

}  // namespace navlet
