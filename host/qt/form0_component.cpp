// The main window as the component of object 0: texts become Unicode at the widget, drawing
// goes to the window's backing image.
#include "host/qt/form0_component.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include "graphics2d/drawing_surface.h"
#include "host/qt/editor_link.h"
#include "host/qt/qt_text.h"
#include "host/qt/tform1.h"
#include "host/qt/unattended.h"
#include "objects/qt/qt_widget_ops.h"

namespace vel {

// TForm1 builds this component in its own initialiser list, so the form is still incomplete here.
// Bind the reference and nothing more; calls into the form belong in later methods.
Form0Component::Form0Component(TForm1& form, bool unattended) : form_(form), unattended_(unattended) {}

// Defaulted here because the header only forward-declares DrawingSurface, and the unique_ptr needs
// the complete type to delete it.
Form0Component::~Form0Component() = default;

void Form0Component::Show() { form_.show(); }

// The title goes straight to the form instead of through Set_Caption, so a reset sends the editor
// no "-3/" message. Reset_Appearance also restores size, colours and font and wipes the drawn
// text.
void Form0Component::Reset_Main_Form(const std::string& caption) {
  Apply_Border(form_, BorderStyle::Sizeable);
  form_.setToolTip(QString());
  form_.Reset_Appearance(From_1252(caption));
}

void Form0Component::Set_Caption(const std::string& caption) {
  form_.setWindowTitle(From_1252(caption));
  if (!form_.Interp().host.Mode_Autonome) EditorLink::Send("-3/" + caption);
}

// Callers give the top of the text, while drawText wants the baseline, hence the added ascent: y =
// 10 with an ascent of 12 draws at 22. The inner block ends the painter before the repaint is
// requested. end_line affects only the copy on standard output.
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

// Measures with the same font and conversion as Draw_Text, so a caller can place the next text
// right after this one.
double Form0Component::Text_Width(const std::string& text) {
  return QFontMetricsF(form_.Main_Font()).horizontalAdvance(From_1252(text));
}

void Form0Component::Clear_Surface() { form_.Clear_Surface(); }

Geometry Form0Component::Read_Geometry() { return Geometry_Of(form_); }
void Form0Component::Set_Geometry(const Geometry& g) { Apply_Geometry(form_, g); }
void Form0Component::Set_Visible(bool on) { form_.setVisible(on); }
bool Form0Component::Read_Visible() { return !form_.isHidden(); }
void Form0Component::Set_Enabled(bool on) { form_.setEnabled(on); }
bool Form0Component::Read_Enabled() { return form_.isEnabled(); }

void Form0Component::Set_Hint(const std::string& text) {
  hint_ = From_1252(text);
  form_.setToolTip(hint_);
}

// hint_ keeps the text while the tooltip is blank, so switching the hint back on needs no new
// text.
void Form0Component::Set_Hint_Shown(bool on) { form_.setToolTip(on ? hint_ : QString()); }
void Form0Component::Set_Cursor(CursorShape shape) { Apply_Cursor(form_, shape); }

void Form0Component::Set_Focus() {
  if (QWidget* focused = form_.focusWidget(); focused && focused != &form_) focused->clearFocus();
  form_.update();
  if (form_.focusPolicy() == Qt::NoFocus) form_.setFocusPolicy(Qt::StrongFocus);
  form_.setFocus(Qt::OtherFocusReason);
}

std::string Form0Component::Read_Caption() { return To_1252(form_.windowTitle()); }
// paintEvent fills this colour beneath the transparent backing image, so text already drawn
// survives the change.
void Form0Component::Set_Colour(int32_t rgb) { form_.Set_Background(Colour_Of(rgb)); }
void Form0Component::Set_Font_Colour(int32_t rgb) { form_.Set_Text_Colour(Colour_Of(rgb)); }
void Form0Component::Set_Font_Name(const std::string& name) { form_.Set_Main_Font(With_Font_Name(form_.Main_Font(), name)); }
void Form0Component::Set_Font_Size(int32_t points) { form_.Set_Main_Font(With_Font_Size(form_.Main_Font(), points)); }

void Form0Component::Set_Font_Style(FontStyle style, bool on) {
  form_.Set_Main_Font(With_Font_Style(form_.Main_Font(), style, on));
}

// The argument is ignored: the height is that of the font, the same for an empty text.
double Form0Component::Text_Height(const std::string&) { return QFontMetricsF(form_.Main_Font()).height(); }
void Form0Component::Set_Window_State(WindowState state) { Apply_Window_State(form_, state); }
void Form0Component::Set_Border(BorderStyle border) { Apply_Border(form_, border); }
void Form0Component::To_Foreground() { Bring_To_Front(form_); }
void Form0Component::To_Background() { Send_To_Back(form_); }

void Form0Component::Set_Application_Title(const std::string& title) {
  QGuiApplication::setApplicationDisplayName(From_1252(title));
}

uint32_t Form0Component::Native_Handle() { return Native_Id(form_); }

// The component keeps ownership and returns the same object at each call. It holds pointers into
// the form, which stay good across resizing because Fit_Surface assigns the grown image to the
// same member.
DrawingSurface* Form0Component::Surface() {
  // Made at the first request: the window is complete by then.
  if (!drawing_)
    drawing_ = std::make_unique<DrawingSurface>(&form_.Surface(), &form_.Background(), [this] { form_.update(); });
  return drawing_.get();
}

}  // namespace vel
