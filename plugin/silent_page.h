// The browser's page: silent, so scripts never open a dialog (alerts, confirmations, prompts)
// and their console messages and errors stay out of the host's output.
#pragma once

#include <QWebEnginePage>

namespace navlet {

class Silent_Page : public QWebEnginePage {
  Q_OBJECT
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  void javaScriptAlert(const QUrl& origin, const QString& msg) override;
  bool javaScriptConfirm(const QUrl& origin, const QString& msg) override;
  bool javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& default_value,
                        QString* result) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int line, const QString& source) override;
};

}  // namespace navlet
