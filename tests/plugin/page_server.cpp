// A local web server for the plug-in's tests: serves the fixture pages, some of them late or
// never, so tests can tell a page that completed from one still loading. No network needed.
#include "page_server.h"

#include <QFile>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace navlet_test {

// Answers requests from Qt slots in the test's own thread, so a page is served only while that
// thread runs its event loop, including inside a plug-in call that waits. Each connection is
// handed to Answer, which takes the delay from the path, builds the complete reply and sends it at
// once or from a timer. Late replies are stamped with the clock that Now() reads.
Page_Server::Page_Server() {
  clock_.start();
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* s = server_.nextPendingConnection()) {
      s->setParent(this);
      connect(s, &QTcpSocket::readyRead, this, [this, s] { Answer(s); });
      connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
  });
}

QUrl Page_Server::Url(const QString& path) const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

void Page_Server::Answer(QTcpSocket* socket) {
  const QByteArray request = socket->readAll();
  if (!request.startsWith("GET ")) return;
  // For "GET /slow/700/plain.html HTTP/1.1" the second space is at index 24, so 20 characters from
  // index 4 are taken.
  QString path = QString::fromLatin1(request.mid(4, request.indexOf(' ', 4) - 4));
  // Returning with the socket open keeps the client loading.
  if (path == QLatin1String("/never")) return;
  int delay = 0;
  if (path.startsWith(QLatin1String("/slow/"))) {
    const auto parts = path.split(QLatin1Char('/'));  // "", "slow", ms, file
    // A missing or non-numeric delay becomes 0, which sends the reply at once.
    delay = parts.value(2).toInt();
    path = QLatin1Char('/') + parts.value(3);
  }
  QFile file(QStringLiteral(NAVLET_PAGES) + path);
  QByteArray body;
  QByteArray head;
  if (file.open(QIODevice::ReadOnly)) {
    body = file.readAll();
    const QByteArray type = path.endsWith(QLatin1String(".txt")) ? "text/plain" : "text/html";
    head = "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\n";
  } else {
    head = "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\n";
  }
  head += "Content-Length: " + QByteArray::number(body.size()) +
          "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
  // The client may disconnect during the delay, which deletes the socket; the QPointer then reads
  // null and the reply is dropped.
  QPointer<QTcpSocket> s = socket;
  auto send = [this, s, reply = head + body, late = delay > 0] {
    if (!s) return;
    s->write(reply);
    s->disconnectFromHost();
    if (late) last_late_ = clock_.elapsed();
  };
  if (delay > 0) {
    QTimer::singleShot(delay, this, send);
  } else {
    send();
  }
}

}  // namespace navlet_test
