// tolvik's entry point: the application, its one window, and the message loop until the
// window is closed. An argument replaces the address that button 3 opens.
#include <unistd.h>

#include <QApplication>
#include <QFont>
#include <QUrl>

#include "tolvik_Unit1.h"

int main(int argc, char** argv) {
  // The browser engine shares its rendering contexts with the windows and, as root, can only
  // run without its sandbox; both are settled before the application exists.
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // On X11 the windows are composed through the GPU interface from the start: otherwise the
  // first browser view re-creates the window, and native child windows (those whose handle
  // was asked for) stop being repainted. The offscreen platform has no such interface.
  if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen") &&
      !qEnvironmentVariableIsSet("QT_WIDGETS_RHI")) {
    qputenv("QT_WIDGETS_RHI", "1");
  }
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  // The window's font is named as its design names it; its metric twin stands in for it.
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

  // The plug-in reads Windows-1252 bytes: an address in percent-encoded form is plain ASCII.
  std::string url = tolvik::Default_Url;
  if (argc > 1) {
    url = QUrl::fromUserInput(QString::fromLocal8Bit(argv[1])).toEncoded().toStdString();
  }
  tolvik::TForm1 form(std::move(url));
  form.show();
  return app.exec();
}
