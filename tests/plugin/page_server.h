// A local web server for the plug-in's tests: serves the fixture pages, some of them late or
// never, so tests can tell a page that completed from one still loading. No network needed.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>

namespace navlet_test {

// Paths: "/<file>" serves tests/plugin/pages/<file>; "/slow/<ms>/<file>" the same file <ms>
// milliseconds later; "/never" is accepted and never answered.
class Page_Server : public QObject {
  Q_OBJECT
 public:
  Page_Server();
  QUrl Url(const QString& path) const;
  // Milliseconds since the server started at which the last late answer was sent, or -1.
  qint64 Last_Late_Answer() const { return last_late_; }
  qint64 Now() const { return clock_.elapsed(); }

 private:
  void Answer(class QTcpSocket* socket);

  QTcpServer server_;
  QElapsedTimer clock_;
  qint64 last_late_ = -1;
};

}  // namespace navlet_test
