/*
 * Delegate whose cell editor is a combo box filled for each cell by the choices function. Picking
 * an entry commits it and closes the editor at once, and setEditorData and setModelData move the
 * text between the model and the box.
 */
#include "ui/widgets/ChoiceDelegate.h"

#include <QComboBox>

namespace pentra {

TChoiceDelegate::TChoiceDelegate(TChoices choices, bool editable, QObject* parent)
    : QStyledItemDelegate(parent), choices_(std::move(choices)), editable_(editable) {}

QWidget* TChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
  auto* box = new QComboBox(parent);
  box->setEditable(editable_);
  box->addItems(choices_(index));
  box->setMaxVisibleItems(20);
  // createEditor is const, but emitting commitData and closeEditor needs a non-const sender.
  auto* self = const_cast<TChoiceDelegate*>(this);
  connect(box, &QComboBox::activated, self, [self, box] {
    emit self->commitData(box);
    emit self->closeEditor(box);
  });
  return box;
}

void TChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* box = static_cast<QComboBox*>(editor);
  const QString text = index.data(Qt::EditRole).toString();
  // MatchFixedString without MatchCaseSensitive ignores case, so a model value "abc" selects the
  // choice "ABC"; an unlisted value is typed in when the box is editable, otherwise nothing is
  // selected.
  const int found = box->findText(text, Qt::MatchFixedString);
  if (found >= 0)
    box->setCurrentIndex(found);
  else if (editable_)
    box->setEditText(text);
  else
    box->setCurrentIndex(-1);
}

void TChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}

}  // namespace pentra
