// Unattended mode: the environment switch, UTF-8 standard streams and the quiet handler of
// toolkit diagnostics.
#include "host/qt/unattended.h"

#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/source_text.h"

namespace vel {
namespace {

// Opens and closes the log for each message, so lines already written survive an abort, such as
// the one Qt makes after a fatal message. The severity is not recorded.
void Quiet_Handler(QtMsgType, const QMessageLogContext&, const QString& message) {
  const char* log = std::getenv("VELTRIANE_LOG");
  if (!log || !*log) return;
  if (std::FILE* f = std::fopen(log, "a")) {
    const QByteArray bytes = message.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), f);
    std::fputc('\n', f);
    std::fclose(f);
  }
}

// A variable set to an empty string counts as unset.
bool Env_Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

// Only the exact value 1 turns the mode on; "0", "true" or "11" leave it off.
bool Unattended_From_Environment() {
  const char* v = std::getenv("VELTRIANE_UNATTENDED");
  return v && std::strcmp(v, "1") == 0;
}

void Write_Stream_1252(std::FILE* stream, std::string_view text) {
  const std::string utf8 = To_Utf8(text);
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
  std::fflush(stream);
}

void Install_Quiet_Message_Handler() { qInstallMessageHandler(Quiet_Handler); }

// Must run before the QApplication is constructed, because Qt reads QT_QPA_PLATFORM at that point.
void Choose_Headless_Platform() {
  if (!Env_Set("QT_QPA_PLATFORM") && !Env_Set("DISPLAY") && !Env_Set("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

}  // namespace vel
