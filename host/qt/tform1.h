// TForm1, the interpreter's main window FORM0: owns the interpreter, finds the program at
// startup, starts pending programs on its 300 ms timer and accepts programs from the editor.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "exec/interpreter.h"
#include "host/qt/editor_link.h"
#include "host/qt/form0_component.h"
#include "host/qt/key_state.h"
#include "host/qt/qt_desktop.h"
#include "objects/qt/qt_components.h"
#include "objects/qt/qt_events.h"

namespace vel {

// Whether the process goes on after a run ended without terminating the interpreter. A
// chained program waits for its timer tick, a window on a desktop stays open for its events,
// and an editor-mode interpreter waits for the next program; an unattended stand-alone run
// waits while it has event labels attached, and otherwise has nothing left to run, so it ends.
bool Stays_Alive_After_Run(const Interpreter& in, const Desktop& desk);

class TForm1 : public QWidget {
 public:
  explicit TForm1(bool unattended);
  ~TForm1() override;

  // The startup sequence: the program appended to the executable, then the command line
  // (arguments without the program name, as given). Exactly one argument runs that file.
  void Form_Create(const std::vector<std::string>& arguments);
  // Starts the program found at startup, unless the command line already started it.
  void Start_Found_Program();

  Interpreter& Interp() { return in_; }
  QtDesktop& Desk() { return desktop_; }
  Component& Main_Component() { return form0_; }

  // FORM0's drawing surface, shown over the background colour.
  QImage& Surface() { return surface_; }
  const QFont& Main_Font() const { return font_; }
  QColor Text_Colour() const { return text_colour_; }
  // FORM0's colour, text colour and font, as the property statements set them.
  const QColor& Background() const { return background_; }
  void Set_Background(const QColor& c) {
    background_ = c;
    update();
  }
  void Set_Text_Colour(const QColor& c) { text_colour_ = c; }
  void Set_Main_Font(const QFont& f) { font_ = f; }
  // Run-start appearance: 600 x 480 at 0,0, the caption, button-face colour, Courier New.
  void Reset_Appearance(const QString& caption);
  void Clear_Surface();
  int Highest_Held_Key() const { return keys_.Highest_Held(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Timer1Timer();
  void On_Editor_Record(uint32_t tag, const std::string& text);
  void Run_Program();
  bool Read_Appended();
  bool Read_Source_File(const std::string& path);
  void Startup_Failure(const std::string& message);
  void Fit_Surface();

  QtDesktop desktop_;
  Form0Component form0_;
  QtComponents components_;
  Interpreter in_;
  TClasseEvents sink_;  // the events of FORM0 and of every object the programs create
  QTimer timer1_;
  KeyState keys_;
  std::unique_ptr<EditorLink> link_;
  QImage surface_;
  QColor background_;
  QColor text_colour_ = Qt::black;
  QFont font_;
  bool started_ = false;  // the command line already started its program
  bool running_ = false;
};

}  // namespace vel
