// The desktop of the interpreter on Qt. Every text crosses into widgets as Unicode and comes
// back as Windows-1252; unattended mode replaces the boxes by standard error.
#include "host/qt/qt_desktop.h"

#include <ctime>

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QTime>
#include <algorithm>

#include "eval/code_page.h"
#include "exec/stop_request.h"
#include "graphics2d/picture_files.h"
#include "host/qt/editor_link.h"
#include "host/qt/qt_text.h"
#include "host/qt/tform1.h"
#include "host/qt/unattended.h"

namespace vel {
namespace {

QMessageBox::Icon Qt_Icon(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// A box without a caption of its own is titled by its kind.
QString Box_Caption(BoxIcon icon, const std::string& caption) {
  if (!caption.empty()) return From_1252(caption);
  switch (icon) {
    case BoxIcon::Information: return QStringLiteral("Information");
    case BoxIcon::Warning: return QStringLiteral("Warning");
    case BoxIcon::Error: return QStringLiteral("Error");
    case BoxIcon::Question: return QStringLiteral("Confirmation");
    case BoxIcon::None: break;
  }
  return QStringLiteral("Message");
}

// The long time format without its time-zone field, which the interpreter's clock texts
// never carried.
QString Long_Time_Format() {
  QString f = QLocale::system().timeFormat(QLocale::LongFormat);
  f.remove(QLatin1Char('t'));
  return f.trimmed();
}

}  // namespace

QtDesktop::QtDesktop(TForm1& form, bool unattended) : form_(form), unattended_(unattended) { clock_.start(); }

void QtDesktop::Process_Messages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// Qt 6 offers no test for posted or native events: the time since the last processing decides.
bool QtDesktop::Messages_Pending() { return false; }

// Sleeps in short slices so that a termination signal ends a long WAIT at once.
void QtDesktop::Sleep_Ms(int ms) {
  constexpr int Slice_Ms = 10;
  for (int left = ms; left > 0 && Stop_Signal() == 0; left -= Slice_Ms)
    QThread::msleep(static_cast<unsigned long>(std::min(left, Slice_Ms)));
}

uint64_t QtDesktop::Tick_Ms() { return static_cast<uint64_t>(clock_.elapsed()); }

// The kernel's time at its last tick: no reading of the processor's counter.
uint64_t QtDesktop::Coarse_Tick_Ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return static_cast<uint64_t>(t.tv_sec) * 1000u + static_cast<uint64_t>(t.tv_nsec) / 1000000u;
}

BoxAnswer QtDesktop::Message_Box(BoxIcon icon, BoxButtons buttons, const std::string& caption,
                                 const std::string& text) {
  if (unattended_) {
    Write_Stream_1252(stderr, text + "\n");
    return buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
  }
  QMessageBox box(Qt_Icon(icon), Box_Caption(icon, caption), From_1252(text));
  switch (buttons) {
    case BoxButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case BoxButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case BoxButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
  }
  switch (box.exec()) {
    case QMessageBox::Ok: return BoxAnswer::Ok;
    case QMessageBox::Yes: return BoxAnswer::Yes;
    case QMessageBox::No: return BoxAnswer::No;
    case QMessageBox::Cancel: return BoxAnswer::Cancel;
    default: break;
  }
  // Closed by its title bar: the box's escape answer.
  return buttons == BoxButtons::YesNo ? BoxAnswer::No : buttons == BoxButtons::Ok ? BoxAnswer::Ok : BoxAnswer::Cancel;
}

bool QtDesktop::Input_Box(const std::string& title, const std::string& prompt, const std::string& default_text,
                          std::string& text) {
  if (unattended_) {
    Write_Stream_1252(stderr, prompt + "\n");
    text = default_text;
    return true;
  }
  bool ok = false;
  const QString answer = QInputDialog::getText(nullptr, From_1252(title), From_1252(prompt), QLineEdit::Normal,
                                               From_1252(default_text), &ok);
  if (ok) text = To_1252(answer);
  return ok;
}

std::string QtDesktop::Clipboard_Text() { return To_1252(QGuiApplication::clipboard()->text()); }

void QtDesktop::Set_Clipboard_Text(const std::string& text) {
  QGuiApplication::clipboard()->setText(From_1252(text));
}

// A picture with transparent parts is taken as shown over white; one larger than a program
// may make counts as none.
bool QtDesktop::Clipboard_Picture(DesktopPicture& picture) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasImage()) return false;
  const QImage held = QGuiApplication::clipboard()->image();
  const int64_t w = held.width(), h = held.height();
  if (held.isNull() || w > Max_Picture_Side || h > Max_Picture_Side || w * h > Max_Picture_Pixels) return false;
  QImage opaque(held.size(), QImage::Format_RGB32);
  opaque.fill(Qt::white);
  {
    QPainter p(&opaque);
    p.drawImage(0, 0, held);
  }
  picture.Width = opaque.width();
  picture.Height = opaque.height();
  picture.Pixels.resize(static_cast<size_t>(w * h));
  for (int y = 0; y < opaque.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
    std::copy(row, row + w, picture.Pixels.begin() + static_cast<ptrdiff_t>(y * w));
  }
  return true;
}

void QtDesktop::Set_Clipboard_Picture(const DesktopPicture& picture) {
  if (picture.Width <= 0 || picture.Height <= 0 ||
      picture.Pixels.size() < static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height))
    return;
  QImage image(picture.Width, picture.Height, QImage::Format_RGB32);
  for (int y = 0; y < picture.Height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < picture.Width; ++x)
      row[x] = picture.Pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.Width) + static_cast<size_t>(x)] |
               0xFF000000u;
  }
  QGuiApplication::clipboard()->setImage(image);
}

int QtDesktop::Screen_Width() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 0;
}

int QtDesktop::Screen_Height() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 0;
}

int QtDesktop::Scan_Code() { return form_.Highest_Held_Key(); }

uint32_t QtDesktop::Find_Top_Level_Window(const std::string& title) {
  const QString wanted = From_1252(title);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == wanted) return static_cast<uint32_t>(w->winId());
  return 0;
}

std::string QtDesktop::Short_Date() {
  return To_1252(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
}

std::string QtDesktop::Long_Time() { return To_1252(QLocale::system().toString(QTime::currentTime(), Long_Time_Format())); }

void QtDesktop::Send_To_Editor(const std::string& text) { EditorLink::Send(text); }

// The application leaves its message loop the next time control reaches it; main also looks
// at the request when the startup run ended it before the loop began.
void QtDesktop::Request_Terminate(int exit_status) {
  if (terminate_requested_) return;
  terminate_requested_ = true;
  exit_status_ = exit_status;
  QMetaObject::invokeMethod(qApp, [exit_status] { QCoreApplication::exit(exit_status); }, Qt::QueuedConnection);
}

// Standard streams are UTF-8; the line becomes program text. A signal ends the wait: the
// line read so far is given as the last one.
bool QtDesktop::Read_Input_Line(std::string& line) {
  line.clear();
  std::string bytes;
  for (;;) {
    const int c = std::fgetc(stdin);
    if (c == EOF) {
      line = Decode_Source(bytes);
      return false;
    }
    if (c == '\n') break;
    bytes += static_cast<char>(c);
  }
  if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
  line = Decode_Source(bytes);
  return true;
}

void QtDesktop::Write_Error_Stream(const std::string& text) {
  Write_Stream_1252(stderr, Ends_With(text, "\n") ? text : text + "\n");
}

}  // namespace vel
