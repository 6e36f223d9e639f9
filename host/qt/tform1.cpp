// TForm1: startup and program sources, the start timer, the editor link's inbound programs,
// and FORM0's painting from its backing image.
#include "host/qt/tform1.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCloseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cerrno>
#include <cstring>

#include "host/file_bytes.h"
#include "host/pipeline.h"
#include "host/qt/editor_socket.h"
#include "host/qt/qt_text.h"
#include "host/source_text.h"
#include "objects/qt/qt_widget_ops.h"
#include "objects/events.h"
#include "services/files/resources.h"

namespace vel {
namespace {

constexpr int Timer1_Interval_Ms = 300;

std::string Open_Failure(const std::string& path) {
  return "Cannot open file \"" + path + "\": " + std::strerror(errno);
}

// Reads `size` bytes at `offset`; false with errno set on failure.
bool Read_At(int fd, std::string& out, off_t offset, size_t size) {
  out.resize(size);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = pread(fd, out.data() + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The path of the running executable, as the system names it.
std::string Own_Executable() {
  char path[4096];
  const ssize_t len = readlink("/proc/self/exe", path, sizeof path - 1);
  return len > 0 ? std::string(path, static_cast<size_t>(len)) : std::string("/proc/self/exe");
}

}  // namespace

bool Stays_Alive_After_Run(const Interpreter& in, const Desktop& desk) {
  if (in.host.Lancement_Demande) return true;
  if (!desk.Unattended()) return true;
  if (!in.host.Mode_Autonome) return true;
  // An event-driven program: its labels run as long as its windows and timers raise events,
  // until its main window is closed or TERMINATE runs.
  return Has_Event_Labels(in);
}

TForm1::TForm1(bool unattended)
    : desktop_(*this, unattended), form0_(*this, unattended), components_(form0_, *this), in_(desktop_, components_),
      sink_(in_, components_, Virtual_Key) {
  components_.Set_Sink(&sink_);
  sink_.Connect_Main_Window(*this);
  setWindowTitle(QString::fromLatin1(Caption_Veltriane));
  background_ = palette().color(QPalette::Button);
  font_ = QFont(QStringLiteral("Courier New"));
  Fit_Surface();
}

TForm1::~TForm1() = default;

void TForm1::Form_Create(const std::vector<std::string>& arguments) {
  in_.host.Lancement_Demande = false;
  in_.host.Reception_En_Cours = false;
  in_.host.Program_Path = Decode_Source(Own_Executable());
  for (const std::string& a : arguments) in_.host.Arguments.push_back(Decode_Source(a));
  timer1_.setInterval(Timer1_Interval_Ms);
  QObject::connect(&timer1_, &QTimer::timeout, [this] { Timer1Timer(); });
  timer1_.start();

  if (!Read_Appended()) return;
  if (arguments.size() == 1) {
    if (!Read_Source_File(arguments[0])) return;
    show();
    in_.host.Mode_Autonome = true;
    started_ = true;
    Run_Program();
    return;
  }
  if (in_.host.Mode_Autonome) return;  // TForm2 starts the appended program

  // No program: wait, invisible, for the editor.
  link_ = std::make_unique<EditorLink>([this](uint32_t tag, const std::string& text) { On_Editor_Record(tag, text); });
  std::string error;
  if (!link_->Listen(error)) Startup_Failure(error);
}

void TForm1::Start_Found_Program() {
  if (!in_.host.Mode_Autonome || started_ || desktop_.Terminate_Requested()) return;
  started_ = true;
  show();
  Run_Program();
}

bool TForm1::Read_Appended() {
  const std::string name = Own_Executable();
  const int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Startup_Failure(Open_Failure(name));
    return false;
  }
  // Only the tail is read: the marker and count first, then the block they describe.
  struct stat st;
  std::string tail;
  bool ok = fstat(fd, &st) == 0;
  if (ok && st.st_size >= 8) {
    ok = Read_At(fd, tail, st.st_size - 8, 8);
    if (ok && tail.substr(4) == Append_Marker) {
      const auto n = static_cast<int32_t>(link::Get_Le32(tail, 0));
      if (n >= 0 && static_cast<off_t>(n) <= st.st_size - 8) {
        ok = Read_At(fd, tail, st.st_size - 8 - n, static_cast<size_t>(n) + 8);
        // The files a packed program embeds sit just before its lines.
        if (ok) Use_Resource_Archive(in_, fd, static_cast<uint64_t>(st.st_size - 8 - n), "/proc/self/exe");
      }
    }
  }
  const int read_errno = errno;
  ::close(fd);
  if (!ok) {
    errno = read_errno;
    Startup_Failure("Cannot read file \"" + name + "\": " + std::strerror(errno));
    return false;
  }
  std::vector<Text> lines;
  if (Read_Appended_Program(tail, lines)) {
    in_.host.Source = std::move(lines);
    in_.host.Mode_Autonome = true;
  }
  return true;
}

bool TForm1::Read_Source_File(const std::string& path) {
  std::string bytes;
  const FileRead r = Read_File_Bytes(path, bytes);
  if (r.Outcome == ReadOutcome::Cannot_Open) {
    errno = r.Error_Number;
    Startup_Failure(Open_Failure(path));
    return false;
  }
  if (r.Outcome == ReadOutcome::Cannot_Read) {
    Startup_Failure("Cannot read file \"" + path + "\": " + std::strerror(r.Error_Number));
    return false;
  }
  in_.host.Source = Split_Lines(Decode_Source(bytes));
  return true;
}

// A program that cannot be read never runs: the system's message is shown and the
// interpreter ends with a failure status.
void TForm1::Startup_Failure(const std::string& message) {
  desktop_.Message_Box(BoxIcon::Error, BoxButtons::Ok, "Error", Decode_Source(message));
  desktop_.Request_Terminate(1);
}

void TForm1::Timer1Timer() {
  if (!in_.host.Lancement_Demande || running_ || desktop_.Terminate_Requested()) return;
  in_.host.Lancement_Demande = false;
  Run_Program();
}

void TForm1::Run_Program() {
  running_ = true;
  Lance_Programme(in_);
  running_ = false;
  // Whatever way the run ended, the editor may now send the next program.
  in_.host.Reception_En_Cours = false;
  if (!desktop_.Terminate_Requested() && !Stays_Alive_After_Run(in_, desktop_)) desktop_.Request_Terminate(0);
}

void TForm1::On_Editor_Record(uint32_t tag, const std::string& text) {
  if (in_.host.Reception_En_Cours || tag != link::Program_Tag || desktop_.Terminate_Requested()) return;
  move(0, 0);
  resize(320, 240);
  in_.host.Reception_En_Cours = true;
  in_.host.Source = Split_Lines(text);
  in_.run.Lignes.clear();
  in_.run.Numeros_Lignes.clear();
  show();
  in_.host.Lancement_Demande = true;
}

void TForm1::Reset_Appearance(const QString& caption) {
  move(0, 0);
  resize(600, 480);
  setWindowTitle(caption);
  background_ = palette().color(QPalette::Button);
  font_ = QFont(QStringLiteral("Courier New"));
  text_colour_ = Qt::black;
  Clear_Surface();
}

void TForm1::Clear_Surface() {
  surface_.fill(Qt::transparent);
  update();
}

void TForm1::Fit_Surface() {
  const QSize want = size().expandedTo(surface_.size()).expandedTo(QSize(1, 1));
  if (want == surface_.size()) return;
  QImage grown(want, QImage::Format_ARGB32_Premultiplied);
  grown.fill(Qt::transparent);
  if (!surface_.isNull()) {
    QPainter p(&grown);
    p.drawImage(0, 0, surface_);
  }
  surface_ = std::move(grown);
}

void TForm1::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), background_);
  p.drawImage(0, Menu_Band(*this), surface_);  // below the menu bar, when one is attached
}

void TForm1::resizeEvent(QResizeEvent* event) {
  Fit_Surface();
  QWidget::resizeEvent(event);
}

// Closing the main window ends the interpreter, and the run with it.
void TForm1::closeEvent(QCloseEvent* event) {
  if (!desktop_.Terminate_Requested()) {
    if (!in_.host.Mode_Autonome) desktop_.Send_To_Editor("-2/Close");
    in_.run.Arret = true;
    desktop_.Request_Terminate(0);
  }
  event->accept();
}

}  // namespace vel
