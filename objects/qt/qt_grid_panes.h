// The fixed (heading) rows and columns of a GRID kept in place while its cells scroll, and
// the row and column borders a user drags in them when the grid's sizing switches allow it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>
#include <array>
#include <cstdint>

namespace vel {

// Three views of the grid's own cells laid over its viewport: the fixed rows across the top
// (they follow the horizontal scrolling), the fixed columns down the left (they follow the
// vertical scrolling) and their corner (it never moves). The grid's cells scroll beneath them.
class FrozenPanes : public QObject {
 public:
  explicit FrozenPanes(QTableWidget& table);
  FrozenPanes(const FrozenPanes&) = delete;
  FrozenPanes& operator=(const FrozenPanes&) = delete;

  // The numbers of fixed rows and columns; both at least 1 once a program sets them.
  void Set_Fixed(int32_t rows, int32_t columns);
  // The size of rows and columns made from now on.
  void Set_Defaults(int row_height, int column_width);
  // Whether the user may drag row borders (in the fixed columns) and column borders (in the
  // fixed rows).
  void Set_Row_Sizing(bool on) { row_sizing_ = on; }
  void Set_Column_Sizing(bool on) { column_sizing_ = on; }
  // Places the panes over the viewport again (counts, sizes or the viewport changed).
  void Layout();
  // The row or column shown at a pixel of the table's viewport, fixed ones included; -1
  // outside every cell.
  int Row_At(int y) const;
  int Column_At(int x) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum Pane { Top, Left, Corner };
  QTableView* Make_Pane(const char* name);
  int Fixed_Height() const;
  int Fixed_Width() const;
  QTableView* Pane_Of(const QObject* viewport) const;
  // The column (rows: false) or row (rows: true) whose far border lies within reach of
  // position `at` of the pane's viewport; -1 for none.
  int Border_Near(const QTableView& pane, bool rows, int at) const;
  bool Drag(QTableView& pane, QEvent* event);

  QTableWidget& table_;
  std::array<QPointer<QTableView>, 3> panes_;
  // The viewports the filter watches, kept apart: the filter compares them without asking
  // the table or a pane, which may be half destroyed when their last events come.
  std::array<QPointer<QWidget>, 3> pane_viewports_;
  QPointer<QWidget> table_viewport_;
  int32_t fixed_rows_ = 1, fixed_columns_ = 1;
  bool row_sizing_ = false, column_sizing_ = false;
  // The border being dragged: its row or column, which axis, where the drag began, and the
  // size it had then.
  int drag_index_ = -1;
  bool drag_rows_ = false;
  int drag_from_ = 0, drag_size_ = 0;
};

}  // namespace vel
