// The base of every window object on Qt: the members of the component interface that only the
// main window has, and the common behaviour of an object shown by one QWidget (placement,
// fill, visibility, hints, cursors, focus, colours, fonts, handles).
#pragma once

#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "objects/component.h"

namespace vel {

class QtComponents;

// A component of a program's object: the main window's own members do nothing here.
class QtObjectBase : public Component {
 public:
  void Show() override { Set_Visible(true); }
  void Reset_Main_Form(const std::string&) override {}
  void Set_Caption(const std::string&) override {}
  void Draw_Text(int, int, const std::string&, bool) override {}
  double Text_Width(const std::string&) override { return 0; }
  void Clear_Surface() override {}
  // The Qt object whose signals and events are the object's events (the event sink connects
  // them); null for objects without any.
  virtual QObject* Source_Object() const { return nullptr; }
};

class FillFilter;

// An object shown by one widget. Destroying the component hides the widget and hands it to
// the event loop to delete, since it may be delivering the event whose code deleted it.
class QtWidgetObject : public QtObjectBase {
 public:
  QtWidgetObject(QtComponents& owner, QWidget* widget);
  ~QtWidgetObject() override;
  QtWidgetObject(const QtWidgetObject&) = delete;
  QtWidgetObject& operator=(const QtWidgetObject&) = delete;

  QWidget* Widget() const { return widget_; }
  QObject* Source_Object() const override { return widget_; }
  // The widget that shows the object's children.
  virtual QWidget* Holder() const { return widget_; }

  void Set_Parent(Component& parent) override;
  Geometry Read_Geometry() override;
  void Set_Geometry(const Geometry& g) override;
  void Set_Fill(bool on) override;
  void Set_Visible(bool on) override;
  bool Read_Visible() override;
  void Set_Enabled(bool on) override;
  bool Read_Enabled() override;
  void Set_Hint(const std::string& text) override;
  void Set_Hint_Shown(bool on) override;
  void Set_Cursor(CursorShape shape) override;
  void Set_Focus() override;
  void Set_Colour(int32_t rgb) override;
  void Set_Font_Colour(int32_t rgb) override;
  void Set_Font_Name(const std::string& name) override;
  void Set_Font_Size(int32_t points) override;
  void Set_Font_Style(FontStyle style, bool on) override;
  double Text_Width(const std::string& text) override;
  double Text_Height(const std::string& text) override;
  uint32_t Native_Handle() override;
  // PRINT on a FORM or PICTURE: the text in the object's font and text colour on its
  // drawing surface (nothing for kinds without one).
  void Draw_Text(int x, int y, const std::string& text, bool end_line) override;
  // HVIEWER: the document shown when the widget is an HTML viewer; false for other widgets.
  bool Show_Html(const std::string& html, const std::string& path) override;

  // Fits the widget to its parent's client area (FULL_SPACE), now and after each resize.
  void Follow_Parent();
  bool Filling() const { return fill_; }

 protected:
  // The palette role a background colour sets: the window behind for most kinds, the text
  // area (Base) for text boxes and lists.
  virtual QPalette::ColorRole Background_Role() const { return QPalette::Window; }
  // The font of the object's text (a PICTURE: its drawing surface's).
  virtual QFont Object_Font() const { return widget_ ? widget_->font() : QFont(); }
  virtual void Set_Object_Font(const QFont& f) {
    if (widget_) widget_->setFont(f);
  }

  QtComponents& owner_;
  QPointer<QWidget> widget_;

 private:
  QString hint_;
  bool fill_ = false;
  std::unique_ptr<FillFilter> fill_filter_;
};

}  // namespace vel
