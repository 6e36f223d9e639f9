// The plug-in's state, one per process: the browser placed in the caller's window, the
// navigation flag of the blocking navigation, and the windows that receive its reports.
#include "browser.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <algorithm>

#include "caller_text.h"
#include "click_watch.h"
#include "notice.h"
#include "silent_page.h"
#include "window_text.h"

namespace navlet {

namespace {

// Larger than any screen; a bigger view would ask the engine for a surface that does not fit
// in memory. Positions stay within what a native child window can hold.
constexpr int Max_Extent = 8192;
constexpr int Max_Position = 32767;

// Notices the close of the host's window, which ends a wait for a page that never completes.
class Close_Watch : public QObject {
 public:
  explicit Close_Watch(QWidget* window) : window_(window) {
    if (window_) window_->installEventFilter(this);
  }
  ~Close_Watch() override {
    if (window_) window_->removeEventFilter(this);
  }
  // The window is gone, or a close reached it and it is no longer shown.
  bool Closed() const { return !window_ || (close_seen_ && !window_->isVisible()); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) close_seen_ = true;
    return false;
  }

 private:
  QPointer<QWidget> window_;
  bool close_seen_ = false;
};

// Addresses the engine drops without starting a navigation, so that nothing would ever end the
// wait: invalid ones, web addresses without a host, and scripts (which run in the current page
// instead of opening one).
bool Opens_A_Page(const QUrl& url) {
  if (!url.isValid() || url.isEmpty()) return false;
  const QString scheme = url.scheme();
  if (scheme == QLatin1String("javascript")) return false;
  const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                   scheme == QLatin1String("ftp") || scheme == QLatin1String("ws") ||
                   scheme == QLatin1String("wss");
  return !web || !url.host().isEmpty();
}

// A navigation the engine accepted has started well within this time; past it without a
// start, the address was dropped and nothing will complete.
constexpr int Start_Limit_Ms = 3000;

bool Is_Html(const QString& content_type) {
  return content_type == QLatin1String("text/html") ||
         content_type == QLatin1String("application/xhtml+xml");
}

}  // namespace

Browser& Browser::Instance() {
  // Never destroyed: the widgets it points to belong to the host and may outlive any static.
  static Browser* const instance = new Browser;
  return *instance;
}

bool Browser::Callable() {
  const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  return app && !QCoreApplication::closingDown() && QThread::currentThread() == app->thread();
}

void Browser::Create(std::uint32_t parent) {
  if (view_) return;
  QWidget* host = Find_Window(parent);
  if (!host) return;
  // The engine shares its rendering contexts with the host's windows; a host that did not
  // ask for that before starting would crash in the engine.
  if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
    qWarning("navlet: the host application did not set Qt::AA_ShareOpenGLContexts");
    return;
  }
  auto* view = new QWebEngineView(host);
  view->setPage(new Silent_Page(QWebEngineProfile::defaultProfile(), view));
  view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  view_ = view;
  navigating_ = false;
  hooked_ = false;
  watching_ = false;
  survey_target_ = 0;

  QObject::connect(view->page(), &QWebEnginePage::loadFinished, view,
                   [this, view](bool ok) { On_Load_Finished(view, ok); });
  QObject::connect(view->page(), &QWebEnginePage::loadStarted, view, [this, view] {
    if (view == view_) started_ = true;
  });
  // A page whose renderer died never completes.
  QObject::connect(view->page(), &QWebEnginePage::renderProcessTerminated, view, [this, view] {
    if (view == view_) navigating_ = false;
  });
  // Shown from the event loop: a view shown in the same pass of the loop in which the host
  // makes one of its widgets native stays blank.
  QTimer::singleShot(0, view, [this, view] {
    if (view == view_) view->show();
  });
}

void Browser::Locate(std::int32_t left, std::int32_t top, std::int32_t width,
                     std::int32_t height) {
  if (!view_) return;
  view_->setGeometry(std::clamp(left, -Max_Position, Max_Position),
                     std::clamp(top, -Max_Position, Max_Position),
                     std::clamp(width, 0, Max_Extent), std::clamp(height, 0, Max_Extent));
}

void Browser::Navigate(std::uint32_t text_cell) {
  if (!view_) return;
  const std::optional<std::string> bytes = Read_Caller_Text(text_cell);
  if (!bytes) return;
  const QString text = From_1252(*bytes).trimmed();
  if (text.isEmpty()) return;
  const QUrl url = QUrl::fromUserInput(text);
  if (!Opens_A_Page(url)) return;
  QWebEngineView* view = View();
  navigating_ = true;
  started_ = false;
  view->load(url);
  Wait_For_Page(view);
}

void Browser::Wait_For_Page(QWebEngineView* view) {
  QPointer<QWidget> guard = view;
  const Close_Watch host(view->window());
  QElapsedTimer since_load;
  since_load.start();
  auto waiting = [&] {
    return navigating_ && guard && guard == view_ && !host.Closed() &&
           !QCoreApplication::closingDown() &&
           (started_ || !since_load.hasExpired(Start_Limit_Ms));
  };
  while (waiting()) {
    const QDeadlineTimer slice(100);
    while (!slice.hasExpired() && waiting()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      QThread::msleep(1);
    }
  }
}

void Browser::Hook(std::uint32_t target) {
  if (!view_) return;
  hook_target_ = target;
  if (hooked_) return;
  hooked_ = true;
  Watch_Clicks();
}

void Browser::Survey(std::int32_t mode, std::uint32_t target) {
  if (mode == 0) {
    survey_target_ = 0;
    return;
  }
  if (mode != 1 || !view_) return;
  survey_target_ = target;
  Watch_Clicks();
}

void Browser::Delete() {
  if (!view_) return;
  QWidget* view = view_;
  view_ = nullptr;
  view_handle_ = 0;
  navigating_ = false;
  hooked_ = false;
  watching_ = false;
  survey_target_ = 0;
  // Deleted once control is back in an event loop: this call may come from host code run by
  // one of the view's own events (a click report), still under way further up the stack.
  view->hide();
  view->deleteLater();
}

void Browser::Watch_Clicks() {
  if (watching_) return;
  watching_ = true;
  QPointer<QWidget> view = view_;
  new Click_Watch(view_, [this, view](QPoint at) {
    if (view) On_Press(view, at);
  });
}

QWebEngineView* Browser::View() const {
  // Only while the view is whole: every caller checks view_ first.
  return static_cast<QWebEngineView*>(view_.data());
}

QString Browser::Handle_Text() {
  // The first engine view in a window makes the toolkit re-create that window's native window
  // once it is shown again; a native window made for the view before then stays blank, and so
  // do its siblings. The view gets its own when a report first needs its handle: by then the
  // page has been shown and clicked.
  if (view_handle_ == 0 && view_) view_handle_ = static_cast<std::uint32_t>(view_->winId());
  return QString::number(view_handle_);
}

void Browser::On_Press(QWidget* from, QPoint at) {
  if (from != view_) return;
  const QString text = Handle_Text() + QLatin1Char(':') + QString::number(at.x()) +
                       QLatin1Char(',') + QString::number(at.y());
  // Both reports are decided before either runs: host code reached through the first may
  // change the targets or delete the browser.
  const bool hooked = hooked_;
  const std::uint32_t hook_target = hook_target_;
  const std::uint32_t survey_target = survey_target_;
  QPointer<QWidget> view = from;
  if (hooked) Set_Window_Text(hook_target, text);
  if (survey_target) Set_Window_Text(survey_target, text);
  if (hooked && view && view == view_) Check_Document(View());
}

void Browser::On_Load_Finished(QWebEngineView* from, bool) {
  if (!view_ || from != view_) return;
  // The engine reports completion of the page itself only, never of one of its frames.
  navigating_ = false;
  if (survey_target_) Set_Window_Text(survey_target_, from->url().toString());
}

void Browser::Check_Document(QWebEngineView* view) {
  // The notice is a modal box: it is shown from the event loop, never inside the page's press.
  static const QString invalid = QStringLiteral("Invalid HTML document");
  if (view->url().isEmpty()) {
    QTimer::singleShot(0, [] { Show_Notice(invalid); });
    return;
  }
  QPointer<QWidget> guard = view;
  view->page()->runJavaScript(QStringLiteral("document.contentType"),
                              QWebEngineScript::ApplicationWorld, [guard](const QVariant& type) {
                                // No answer: the page went first.
                                if (!guard || !type.isValid()) return;
                                Show_Notice(Is_Html(type.toString()) ? QStringLiteral("eee")
                                                                     : invalid);
                              });
}

}  // namespace navlet
