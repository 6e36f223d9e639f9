// The plug-in's state, one per process: the browser placed in the caller's window, the
// navigation flag of the blocking navigation, and the windows that receive its reports.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>

class QWebEngineView;
class QWidget;

namespace navlet {

class Browser {
 public:
  static Browser& Instance();

  void Create(std::uint32_t parent);
  void Locate(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
  void Navigate(std::uint32_t text_cell);
  void Hook(std::uint32_t target);
  void Survey(std::int32_t mode, std::uint32_t target);
  void Delete();
  // Whether the caller is a widget application calling from its own thread; nothing is done
  // otherwise.
  static bool Callable();

 private:
  Browser() = default;

  QWebEngineView* View() const;
  void Watch_Clicks();
  void On_Press(QWidget* from, QPoint at);
  void On_Load_Finished(QWebEngineView* from, bool ok);
  void Check_Document(QWebEngineView* view);
  QString Handle_Text();
  // Waits, letting the caller's messages run, until the navigation flag drops, the browser
  // goes, or its host window is closed.
  void Wait_For_Page(QWebEngineView* view);

  // Held as a widget: the view's engine part is gone before a pointer to it is cleared.
  QPointer<QWidget> view_;
  std::uint32_t view_handle_ = 0;
  bool navigating_ = false;  // the navigation flag: 1 while a navigation of WBUrl runs
  bool started_ = false;     // the engine started a navigation since WBUrl asked for one
  bool hooked_ = false;      // the click hook is installed on this browser
  bool watching_ = false;    // presses are watched (for the hook or the survey)
  std::uint32_t hook_target_ = 0;
  std::uint32_t survey_target_ = 0;  // 0: no survey
};

}  // namespace navlet
