// tolvik's main window: six numbered buttons that call the browser plug-in in the order a user
// follows, and the memo that receives the texts the plug-in reports.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <string>

#include "text_variable.h"

namespace tolvik {

// The address button 3 opens unless the command line names another.
inline constexpr char Default_Url[] = "https://duckduckgo.com/";

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  // `url_bytes`: the address button 3 opens, as Windows-1252 bytes.
  explicit TForm1(std::string url_bytes);

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button6Click();
  void Button5Click();

 private:
  QPushButton* Add_Button(const char* name, const QString& caption, QRect place);

  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;
  QPushButton* Button4;
  QPushButton* Button6;
  QPushButton* Button5;
  QLabel* Label1;
  QPlainTextEdit* Memo1;
  bool Browser_Created = false;
  Text_Variable Url;
};

}  // namespace tolvik
