// The main window as the component of object 0: texts become Unicode at the widget, drawing
// goes to the window's backing image.
#include "host/qt/form0_component.h"

#include <QFontMetricsF>
#include <QPainter>

#include "host/qt/editor_link.h"
#include "host/qt/qt_text.h"
#include "host/qt/tform1.h"
#include "host/qt/unattended.h"

namespace vel {

void Form0Component::Show() { form_.show(); }

void Form0Component::Reset_Main_Form(const std::string& caption) { form_.Reset_Appearance(From_1252(caption)); }

void Form0Component::Set_Caption(const std::string& caption) {
  form_.setWindowTitle(From_1252(caption));
  if (!form_.Interp().host.Mode_Autonome) EditorLink::Send("-3/" + caption);
}

void Form0Component::Draw_Text(int x, int y, const std::string& text, bool end_line) {
  {
    QPainter p(&form_.Surface());
    p.setFont(form_.Main_Font());
    p.setPen(form_.Text_Colour());
    p.drawText(QPointF(x, y + QFontMetricsF(form_.Main_Font()).ascent()), From_1252(text));
  }
  form_.update();
  if (unattended_) Write_Stream_1252(stdout, end_line ? text + "\n" : text);
}

double Form0Component::Text_Width(const std::string& text) {
  return QFontMetricsF(form_.Main_Font()).horizontalAdvance(From_1252(text));
}

void Form0Component::Clear_Surface() { form_.Clear_Surface(); }

}  // namespace vel
