// EDIT, MEMO, COMBO and ALPHA: one-line and multi-line text boxes, the drop-down list with
// its text box, and the text label, with their texts, masks, scroll bars, the lines and
// items of memos and combos, and the selection of the text boxes.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <string>
#include <vector>

#include "objects/qt/qt_code_page.h"
#include "objects/qt/qt_families.h"
#include "objects/qt/qt_item_lists.h"
#include "objects/qt/qt_object.h"

namespace vel::families {

namespace {

// Line ends of the language (CR LF, CR or LF) as the widget's, and back as CR LF.
QString Lines_In(const std::string& text) {
  QString s = To_Widget_Text(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  return s;
}
std::string Lines_Out(QString s) { return From_Widget_Text(s.replace(QChar('\n'), QStringLiteral("\r\n"))); }

class EditObject : public QtWidgetObject {
 public:
  EditObject(QtComponents& owner, QWidget* form) : QtWidgetObject(owner, new QLineEdit(form)) {
    Self()->setStyle(owner.Edit_Style());
    widget_->show();
  }
  QLineEdit* Self() const { return static_cast<QLineEdit*>(widget_.data()); }
  void Set_Text(const std::string& text) override {
    if (widget_) Self()->setText(To_Widget_Text(text));
  }
  std::string Read_Text() override { return widget_ ? From_Widget_Text(Self()->text()) : std::string(); }
  void Set_Secret(bool on) override {
    if (widget_) Self()->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
  }
  void Set_Selection(int32_t start, int32_t length) override {
    if (widget_) Select_In(*Self(), start, length);
  }
  int32_t Read_Selection_Start() override { return widget_ ? Selection_Start_Of(*Self()) : 0; }
  std::string Read_Selection() override { return widget_ ? From_Widget_Text(Self()->selectedText()) : std::string(); }

 protected:
  QPalette::ColorRole Background_Role() const override { return QPalette::Base; }
};

class MemoObject : public QtWidgetObject {
 public:
  MemoObject(QtComponents& owner, QWidget* form) : QtWidgetObject(owner, new QPlainTextEdit(form)) {
    Set_Scroll_Bars(ScrollBars::None);
    widget_->show();
  }
  QPlainTextEdit* Self() const { return static_cast<QPlainTextEdit*>(widget_.data()); }
  void Set_Text(const std::string& text) override {
    if (widget_) Self()->setPlainText(Lines_In(text));
  }
  std::string Read_Text() override { return widget_ ? Lines_Out(Self()->toPlainText()) : std::string(); }

  // The lines: an empty memo has none, and a line break that ends the text starts none.
  int32_t Item_Count() override { return static_cast<int32_t>(Lines().size()); }
  std::string Read_Item(int32_t i) override { return From_Widget_Text(Lines().value(i)); }
  void Add_Item(const std::string& text) override { Append(Lines_In(text)); }
  void Insert_Item(int32_t i, const std::string& text) override {
    QStringList lines = Lines();
    lines.insert(i, Lines_In(text));
    Set_Lines(lines);
  }
  void Delete_Item(int32_t i) override {
    QStringList lines = Lines();
    lines.removeAt(i);
    Set_Lines(lines);
  }
  void Clear_Items() override {
    if (widget_) Self()->clear();
  }
  void Add_Font_Names() override { Append(Font_Families().join(QChar('\n'))); }
  // Files and the clipboard: the lines in one step, each loaded line ended by a line break
  // as a loaded text is; the selection replaced where the user would type.
  std::vector<std::string> Read_Lines() override {
    std::vector<std::string> out;
    for (const QString& line : Lines()) out.push_back(From_Widget_Text(line));
    return out;
  }
  void Add_Lines(const std::vector<std::string>& lines) override {
    if (!widget_ || lines.empty()) return;
    QString text = Self()->toPlainText();
    if (!text.isEmpty() && !text.endsWith(QChar('\n'))) text += QChar('\n');
    for (const std::string& line : lines) text += Lines_In(line) + QChar('\n');
    Self()->setPlainText(text);
  }
  void Replace_Selection(const std::string& text) override {
    if (!widget_) return;
    QTextCursor cursor = Self()->textCursor();
    cursor.insertText(Lines_In(text));
    Self()->setTextCursor(cursor);
  }
  // Positions count a line break as two characters, CR and LF, as the memo's text reads.
  void Set_Selection(int32_t start, int32_t length) override {
    if (!widget_) return;
    QTextCursor cursor(Self()->document());
    const int32_t size = Text_Position(static_cast<int32_t>(Self()->document()->characterCount()) - 1);
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    cursor.setPosition(Widget_Position(start));
    cursor.setPosition(Widget_Position(start + length), QTextCursor::KeepAnchor);
    Self()->setTextCursor(cursor);
  }
  int32_t Read_Selection_Start() override {
    return widget_ ? Text_Position(static_cast<int32_t>(Self()->textCursor().selectionStart())) : 0;
  }
  std::string Read_Selection() override {
    if (!widget_) return {};
    QString s = Self()->textCursor().selectedText();
    s.replace(QChar::ParagraphSeparator, QChar('\n'));
    return Lines_Out(s);
  }

  // Without a horizontal scroll bar long lines wrap.
  void Set_Scroll_Bars(ScrollBars bars) override {
    if (!widget_) return;
    const bool across = bars == ScrollBars::Horizontal || bars == ScrollBars::Both;
    const bool down = bars == ScrollBars::Vertical || bars == ScrollBars::Both;
    Self()->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Self()->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Self()->setLineWrapMode(across ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
  }

 protected:
  QPalette::ColorRole Background_Role() const override { return QPalette::Base; }

 private:
  // A widget position (one character per line break) as a text position (two), and back;
  // a text position between the CR and the LF of a break stays before the break.
  int32_t Text_Position(int32_t widget_position) const {
    const QString text = Self()->toPlainText();
    const int32_t end = std::min(widget_position, static_cast<int32_t>(text.size()));
    return widget_position + static_cast<int32_t>(QStringView(text).left(end).count(QChar('\n')));
  }
  int32_t Widget_Position(int32_t text_position) const {
    const QString text = Self()->toPlainText();
    int32_t counted = 0;
    int32_t i = 0;
    for (; i < text.size(); ++i) {
      const int32_t step = text[i] == QChar('\n') ? 2 : 1;
      if (counted + step > text_position) break;
      counted += step;
    }
    return i;
  }
  QStringList Lines() const {
    if (!widget_) return {};
    const QString text = Self()->toPlainText();
    if (text.isEmpty()) return {};
    QStringList lines = text.split(QChar('\n'));
    if (lines.back().isEmpty()) lines.removeLast();
    return lines;
  }
  void Set_Lines(const QStringList& lines) {
    if (widget_) Self()->setPlainText(lines.join(QChar('\n')));
  }
  // A new last line (several when the text holds line breaks).
  void Append(const QString& text) {
    if (!widget_) return;
    const QString now = Self()->toPlainText();
    if (now.isEmpty()) Self()->setPlainText(text);
    else if (now.endsWith(QChar('\n'))) Self()->setPlainText(now + text);
    else Self()->appendPlainText(text);
  }
};

class ComboObject : public QtWidgetObject {
 public:
  ComboObject(QtComponents& owner, QWidget* form) : QtWidgetObject(owner, new QComboBox(form)) {
    Self()->setEditable(true);
    Self()->setInsertPolicy(QComboBox::NoInsert);
    widget_->show();
  }
  QComboBox* Self() const { return static_cast<QComboBox*>(widget_.data()); }
  void Set_Text(const std::string& text) override {
    if (widget_) Self()->setEditText(To_Widget_Text(text));
  }
  std::string Read_Text() override { return widget_ ? From_Widget_Text(Self()->currentText()) : std::string(); }

  int32_t Item_Count() override { return widget_ ? static_cast<int32_t>(Self()->count()) : 0; }
  std::string Read_Item(int32_t i) override { return widget_ ? From_Widget_Text(Self()->itemText(i)) : std::string(); }
  void Add_Item(const std::string& text) override { Add(To_Widget_Text(text)); }
  void Insert_Item(int32_t i, const std::string& text) override { Insert(i, To_Widget_Text(text)); }
  void Delete_Item(int32_t i) override {
    if (widget_) Self()->removeItem(i);
  }
  void Clear_Items() override {
    if (!widget_) return;
    Self()->clear();
    Self()->clearEditText();
  }
  void Set_Sorted(bool on) override {
    sorted_ = on;
    if (!on || !widget_) return;
    QComboBox* box = Self();
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts.append(box->itemText(i));
    Sort_Items(texts);
    for (int i = 0; i < box->count(); ++i) box->setItemText(i, texts[i]);
  }
  void Add_Font_Names() override {
    for (const QString& family : Font_Families()) Add(family);
  }
  int32_t Selected_Item() override { return widget_ ? static_cast<int32_t>(Self()->currentIndex()) : -1; }
  void Set_Selection(int32_t start, int32_t length) override {
    if (widget_ && Self()->lineEdit()) Select_In(*Self()->lineEdit(), start, length);
  }
  int32_t Read_Selection_Start() override {
    return widget_ && Self()->lineEdit() ? Selection_Start_Of(*Self()->lineEdit()) : 0;
  }
  std::string Read_Selection() override {
    return widget_ && Self()->lineEdit() ? From_Widget_Text(Self()->lineEdit()->selectedText()) : std::string();
  }

 protected:
  QPalette::ColorRole Background_Role() const override { return QPalette::Base; }

 private:
  void Add(const QString& text) {
    if (!widget_) return;
    QComboBox* box = Self();
    Insert(sorted_ ? Sorted_Place(box->count(), text, [&](int i) { return box->itemText(i); }) : box->count(), text);
  }
  // The box chooses its first item by itself when it gets one; a new combo has no item
  // chosen and keeps its edit text, so the choice is undone.
  void Insert(int i, const QString& text) {
    if (!widget_) return;
    QComboBox* box = Self();
    const bool first = box->count() == 0;
    const QString edit = box->currentText();
    box->insertItem(i, text);
    if (first) {
      box->setCurrentIndex(-1);
      box->setEditText(edit);
    }
  }
  bool sorted_ = false;
};

// A label sizes itself to its caption, as labels do on the desktop.
class AlphaObject : public QtWidgetObject {
 public:
  AlphaObject(QtComponents& owner, QWidget* form) : QtWidgetObject(owner, new QLabel(form)) {
    Self()->setTextFormat(Qt::PlainText);
    widget_->show();
  }
  QLabel* Self() const { return static_cast<QLabel*>(widget_.data()); }
  void Set_Caption(const std::string& text) override {
    if (!widget_) return;
    Self()->setText(To_Widget_Text(text));
    if (Filling()) return;
    const QSize fit = Self()->sizeHint();
    Self()->resize(fit.width(), std::max(fit.height(), Self()->height()));
  }
  std::string Read_Caption() override { return widget_ ? From_Widget_Text(Self()->text()) : std::string(); }
};

}  // namespace

std::unique_ptr<Component> Make_Edit(QtComponents& owner, QWidget* form) {
  return std::make_unique<EditObject>(owner, form);
}
std::unique_ptr<Component> Make_Memo(QtComponents& owner, QWidget* form) {
  return std::make_unique<MemoObject>(owner, form);
}
std::unique_ptr<Component> Make_Combo(QtComponents& owner, QWidget* form) {
  return std::make_unique<ComboObject>(owner, form);
}
std::unique_ptr<Component> Make_Alpha(QtComponents& owner, QWidget* form) {
  return std::make_unique<AlphaObject>(owner, form);
}

}  // namespace vel::families
