// LIST, GRID and DLIST: the list box, the string grid with its cells, fixed headings and
// sizes, and the windowless list of texts, with their items and sorted switch.
#include <QListWidget>
#include <QPointer>
#include <QStringList>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <unordered_map>

#include "objects/qt/qt_code_page.h"
#include "objects/qt/qt_families.h"
#include "objects/qt/qt_grid_panes.h"
#include "objects/qt/qt_item_lists.h"
#include "objects/qt/qt_object.h"

namespace vel::families {

namespace {

// Builds three components, which the Make_ functions at the end hand out as Component pointers: a
// list box and a grid that each wrap a Qt widget created on the form, and a list that holds texts
// alone. Text enters through To_Widget_Text and leaves through From_Widget_Text. The two lists
// place additions with Sorted_Place while sorting is on, and reorder what they already hold with
// Sort_Items when it is switched on. The grid keeps its texts in a map of its own and copies to
// the table those that fall inside the current counts.
class ListObject : public QtWidgetObject {
 public:
  ListObject(QtComponents& owner, QWidget* form) : QtWidgetObject(owner, new QListWidget(form)) { widget_->show(); }
  QListWidget* Self() const { return static_cast<QListWidget*>(widget_.data()); }

  int32_t Item_Count() override { return widget_ ? static_cast<int32_t>(Self()->count()) : 0; }
  std::string Read_Item(int32_t i) override {
    QListWidgetItem* item = widget_ ? Self()->item(i) : nullptr;
    return item ? From_Widget_Text(item->text()) : std::string();
  }
  void Add_Item(const std::string& text) override { Add(To_Widget_Text(text)); }
  // The caller's index decides the place even while sorting is on; Sorted_Place is not consulted.
  void Insert_Item(int32_t i, const std::string& text) override {
    if (widget_) Self()->insertItem(i, To_Widget_Text(text));
  }
  void Delete_Item(int32_t i) override {
    // takeItem hands ownership to the caller, hence the delete; for an index outside the list it
    // returns null, and deleting null does nothing.
    if (widget_) delete Self()->takeItem(i);
  }
  void Clear_Items() override {
    if (widget_) Self()->clear();
  }
  void Set_Sorted(bool on) override {
    sorted_ = on;
    // Switching off leaves the present order; later additions simply go to the end.
    if (!on || !widget_) return;
    QStringList texts;
    texts.reserve(Self()->count());
    for (int i = 0; i < Self()->count(); ++i) texts.append(Self()->item(i)->text());
    Sort_Items(texts);
    // Texts are rewritten into the existing items, so the selection stays on its row, not on its
    // text: with "b", "a" and row 0 selected, row 0 stays selected and now reads "a".
    for (int i = 0; i < Self()->count(); ++i) Self()->item(i)->setText(texts[i]);
  }
  void Add_Font_Names() override {
    for (const QString& family : Font_Families()) Add(family);
  }
  int32_t Selected_Item() override {
    QListWidgetItem* item = widget_ ? Self()->currentItem() : nullptr;
    // Qt's current item can exist without being selected, so both are tested before a row is
    // reported.
    return item && item->isSelected() ? static_cast<int32_t>(Self()->row(item)) : -1;
  }

 protected:
  QPalette::ColorRole Background_Role() const override { return QPalette::Base; }

 private:
  void Add(const QString& text) {
    if (!widget_) return;
    QListWidget* list = Self();
    if (!sorted_) {
      list->addItem(text);
      return;
    }
    // Adding "b" to "a", "c": the middle is 1 and "b" precedes "c", so high becomes 1; then "b"
    // does not precede "a", so low becomes 1, the place used.
    list->insertItem(Sorted_Place(list->count(), text, [&](int i) { return list->item(i)->text(); }), text);
  }
  bool sorted_ = false;
};

// Paints the fixed (heading) cells of a grid in the fixed colour.
class FixedCellDelegate : public QStyledItemDelegate {
 public:
  FixedCellDelegate(QObject* parent, const int32_t& rows, const int32_t& columns, const QColor& colour)
      : QStyledItemDelegate(parent), rows_(rows), columns_(columns), colour_(colour) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Set after the base call, which fills the option from the model and could replace the brush.
    // With one fixed row and column, cells (0,3) and (3,0) get the colour, (1,1) does not.
    if (index.row() < rows_ || index.column() < columns_) option->backgroundBrush = colour_;
  }

 private:
  const int32_t& rows_;
  const int32_t& columns_;
  const QColor& colour_;
};

// A grid of 5 by 5 cells, the first row and column fixed as headings, 64 by 24 pixels, not
// editable by the user. Every cell text is kept in `cells_`, inside the counts or not; the
// table shows those inside. The fixed rows and columns stay in place while the cells scroll.
class GridObject : public QtWidgetObject {
 public:
  GridObject(QtComponents& owner, QWidget* form) : QtWidgetObject(owner, new QTableWidget(5, 5, form)) {
    QTableWidget* t = Self();
    fixed_colour_ = t->palette().color(QPalette::Button);
    // The delegate receives references to the three fields, so later changes to them take effect
    // at the next paint. The table is its parent because setItemDelegate takes no ownership.
    t->setItemDelegate(new FixedCellDelegate(t, fixed_rows_, fixed_columns_, fixed_colour_));
    // Made before the default sizes and sizing switches are set below, since those setters pass
    // their values on to the panes.
    panes_ = new FrozenPanes(*t);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->horizontalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setMinimumSectionSize(1);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setShowGrid(true);
    // The fields already hold these sizes, but the table's first rows and columns still have Qt's
    // own until the two setters run.
    Set_Default_Column_Width(64);
    Set_Default_Row_Height(24);
    Set_Row_Sizing(false);
    Set_Column_Sizing(false);
    Set_Scroll_Bars(ScrollBars::Both);
    widget_->show();
  }
  QTableWidget* Self() const { return static_cast<QTableWidget*>(widget_.data()); }
  void Set_Scroll_Bars(ScrollBars bars) override {
    if (!widget_) return;
    const bool across = bars == ScrollBars::Horizontal || bars == ScrollBars::Both;
    const bool down = bars == ScrollBars::Vertical || bars == ScrollBars::Both;
    Self()->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    Self()->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  }

  void Set_Grid_Rows(int32_t rows) override {
    if (!widget_) return;
    const int32_t old = Self()->rowCount();
    Self()->setRowCount(rows);
    // Only new rows get the default height; older ones keep theirs. Going from 5 to 7 sizes rows 5
    // and 6.
    for (int32_t r = old; r < rows; ++r) Self()->setRowHeight(r, row_height_);
    // The table drops the items of removed rows while `cells_` keeps their texts, so growing again
    // must put them back.
    if (rows > old) Show_Kept(old, 0);
  }
  int32_t Read_Grid_Rows() override { return widget_ ? Self()->rowCount() : 0; }
  void Set_Grid_Columns(int32_t columns) override {
    if (!widget_) return;
    const int32_t old = Self()->columnCount();
    Self()->setColumnCount(columns);
    for (int32_t c = old; c < columns; ++c) Self()->setColumnWidth(c, column_width_);
    if (columns > old) Show_Kept(0, old);
  }
  int32_t Read_Grid_Columns() override { return widget_ ? Self()->columnCount() : 0; }
  void Set_Fixed_Rows(int32_t rows) override {
    fixed_rows_ = rows;
    if (panes_) panes_->Set_Fixed(fixed_rows_, fixed_columns_);
    Repaint();
  }
  void Set_Fixed_Columns(int32_t columns) override {
    fixed_columns_ = columns;
    if (panes_) panes_->Set_Fixed(fixed_rows_, fixed_columns_);
    Repaint();
  }
  void Set_Default_Row_Height(int32_t h) override {
    row_height_ = h;
    if (!widget_) return;
    if (panes_) panes_->Set_Defaults(row_height_, column_width_);
    Self()->verticalHeader()->setDefaultSectionSize(h);
    // Replaces heights given earlier to single rows through Set_Row_Height.
    for (int r = 0; r < Self()->rowCount(); ++r) Self()->setRowHeight(r, h);
  }
  void Set_Default_Column_Width(int32_t w) override {
    column_width_ = w;
    if (!widget_) return;
    if (panes_) panes_->Set_Defaults(row_height_, column_width_);
    Self()->horizontalHeader()->setDefaultSectionSize(w);
    for (int c = 0; c < Self()->columnCount(); ++c) Self()->setColumnWidth(c, w);
  }
  void Set_Row_Height(int32_t row, int32_t h) override {
    if (widget_) Self()->setRowHeight(row, h);
  }
  void Set_Column_Width(int32_t column, int32_t w) override {
    if (widget_) Self()->setColumnWidth(column, w);
  }
  void Set_Fixed_Colour(int32_t rgb) override {
    // Red is in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
    fixed_colour_ = QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    Repaint();
  }
  // The user drags row borders in the fixed columns, column borders in the fixed rows.
  void Set_Row_Sizing(bool on) override {
    if (panes_) panes_->Set_Row_Sizing(on);
  }
  void Set_Column_Sizing(bool on) override {
    if (panes_) panes_->Set_Column_Sizing(on);
  }
  void Set_Cell(int32_t row, int32_t column, const std::string& text) override {
    QString value = To_Widget_Text(text);
    // An empty text is stored as no entry, which Read_Cell also reads as empty.
    if (value.isEmpty()) cells_.erase(Key(row, column));
    else cells_[Key(row, column)] = value;
    Show_Cell(row, column, value);
  }
  std::string Read_Cell(int32_t row, int32_t column) override {
    if (row < 0 || column < 0) return {};
    const auto found = cells_.find(Key(row, column));
    return found == cells_.end() ? std::string() : From_Widget_Text(found->second);
  }
  void Clear_Cells(int32_t rows, int32_t columns) override {
    for (auto it = cells_.begin(); it != cells_.end();) {
      const int32_t r = static_cast<int32_t>(it->first >> 32), c = static_cast<int32_t>(it->first & 0xFFFFFFFFu);
      // Goes by position, not by the table's counts, so kept texts outside the table are cleared
      // too; (2, 3) covers rows 0 to 1 and columns 0 to 2.
      if (r < rows && c < columns) {
        Show_Cell(r, c, QString());
        // erase returns the next entry, so the loop advances by itself only in the other branch.
        it = cells_.erase(it);
      } else {
        ++it;
      }
    }
  }
  int32_t Row_At(int32_t y) override {
    // The panes count from the viewport's top, so its offset inside the widget is taken off first:
    // with the viewport at 1, y 10 becomes 9.
    return widget_ && panes_ ? panes_->Row_At(y - Self()->viewport()->y()) : -1;
  }
  int32_t Column_At(int32_t x) override {
    return widget_ && panes_ ? panes_->Column_At(x - Self()->viewport()->x()) : -1;
  }

 protected:
  QPalette::ColorRole Background_Role() const override { return QPalette::Base; }

 private:
  static uint64_t Key(int32_t row, int32_t column) {
    // Row in the upper half, column in the lower: (2, 3) gives 0x0000000200000003. The unsigned
    // casts stop a negative column from spreading its sign into the row's bits.
    return (static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32) | static_cast<uint32_t>(column);
  }
  // The text of a cell inside the counts onto the table.
  void Show_Cell(int32_t row, int32_t column, const QString& text) {
    if (!widget_ || row >= Self()->rowCount() || column >= Self()->columnCount()) return;
    QTableWidgetItem* item = Self()->item(row, column);
    if (item) item->setText(text);
    else if (!text.isEmpty()) Self()->setItem(row, column, new QTableWidgetItem(text));
  }
  // After growing: the kept texts of the new rows (from `row`) or columns (from `column`).
  void Show_Kept(int32_t row, int32_t column) {
    for (const auto& [key, text] : cells_) {
      const int32_t r = static_cast<int32_t>(key >> 32), c = static_cast<int32_t>(key & 0xFFFFFFFFu);
      if (r >= row && c >= column) Show_Cell(r, c, text);
    }
  }
  void Repaint() {
    // The cells are painted on the viewport, so that is the widget to update.
    if (widget_) Self()->viewport()->update();
  }

  std::unordered_map<uint64_t, QString> cells_;
  QPointer<FrozenPanes> panes_;  // owned by the table
  int32_t fixed_rows_ = 1, fixed_columns_ = 1;
  int32_t row_height_ = 24, column_width_ = 64;
  QColor fixed_colour_;
};

// No window: the texts alone.
class DListObject : public QtObjectBase {
 public:
  QStringList Texts;

  int32_t Item_Count() override { return static_cast<int32_t>(Texts.size()); }
  // The index must run from 0 to Item_Count() - 1; QStringList::at requires a valid position.
  std::string Read_Item(int32_t i) override { return From_Widget_Text(Texts.at(i)); }
  void Add_Item(const std::string& text) override { Add(To_Widget_Text(text)); }
  void Insert_Item(int32_t i, const std::string& text) override { Texts.insert(i, To_Widget_Text(text)); }
  void Delete_Item(int32_t i) override { Texts.removeAt(i); }
  void Clear_Items() override { Texts.clear(); }
  void Set_Sorted(bool on) override {
    sorted_ = on;
    if (on) Sort_Items(Texts);
  }
  void Add_Font_Names() override {
    for (const QString& family : Font_Families()) Add(family);
  }

 private:
  void Add(const QString& text) {
    if (!sorted_) {
      Texts.append(text);
      return;
    }
    // Case is ignored, so "Abc" added to a list holding "abc" counts as equal and goes after it,
    // at place 1.
    const int place = Sorted_Place(static_cast<int>(Texts.size()), text, [&](int i) { return Texts.at(i); });
    Texts.insert(place, text);
  }
  bool sorted_ = false;
};

}  // namespace

std::unique_ptr<Component> Make_List(QtComponents& owner, QWidget* form) {
  return std::make_unique<ListObject>(owner, form);
}
std::unique_ptr<Component> Make_Grid(QtComponents& owner, QWidget* form) {
  return std::make_unique<GridObject>(owner, form);
}
// Both arguments go unused, as this list has no widget to create or register.
std::unique_ptr<Component> Make_DList(QtComponents&, QWidget*) { return std::make_unique<DListObject>(); }

}  // namespace vel::families
