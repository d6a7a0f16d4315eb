#pragma once
// A grid cell edited with a drop-down list: the choices come from a function of the cell;
// the choice is written into the model as soon as it is picked.
#include <functional>

#include <QStringList>
#include <QStyledItemDelegate>

namespace pentra {

class TChoiceDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using TChoices = std::function<QStringList(const QModelIndex& index)>;
  // editable: a text that is not among the choices may be typed.
  TChoiceDelegate(TChoices choices, bool editable, QObject* parent = nullptr);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
  TChoices choices_;
  bool editable_;
};

}  // namespace pentra
