// Boxes the plug-in shows its host: a modal message box, or with VELTRIANE_UNATTENDED=1 a line
// on standard error, so unattended hosts never wait on a box.
#include "notice.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

namespace navlet {

void Show_Notice(const QString& text) {
  if (qEnvironmentVariable("VELTRIANE_UNATTENDED") == QLatin1String("1")) {
    const QByteArray line = text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
    return;
  }
  QMessageBox::information(nullptr, QGuiApplication::applicationDisplayName(), text);
}

}  // namespace navlet
