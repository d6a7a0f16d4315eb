/*
 * The wizard's run page. It hides the base Next and Cancel buttons, puts Save Session and View at
 * the front of the button bar and Stop and Close at the end, and fills the work area with a
 * read-only output box above one progress group. NewProgress builds such a group: a bar and three
 * labels named from a prefix. SetRunning and SetFinished switch the buttons between a run and its
 * end.
 */
#include "ui/wizard/ConvertDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace pentra {

namespace {

QPushButton* NewButton(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

TConvertDlg::TConvertDlg(QWidget* parent)
    : TWizardDlg(parent),
      btnStop_(NewButton("btnStop", "&Stop", this)),
      btnClose_(NewButton("btnClose", "&Close", this)),
      btnSaveSession_(NewButton("btnSaveSession", "Save Sessi&on", this)),
      btnView_(NewButton("btnView", "&View", this)) {
  NextButton()->hide();
  CancelButton()->hide();
  btnClose_->setToolTip(QStringLiteral("Close wizard and see import results"));
  btnStop_->setEnabled(false);
  btnView_->setEnabled(false);
  // As the default button, Close takes Enter on the page.
  btnClose_->setDefault(true);
  // Indexes 0 and 1 put Save Session and then View ahead of the bar's existing buttons; Stop and
  // Close are appended after them.
  ButtonBar()->insertWidget(0, btnSaveSession_);
  ButtonBar()->insertWidget(1, btnView_);
  ButtonBar()->addWidget(btnStop_);
  ButtonBar()->addWidget(btnClose_);

  auto* output = new QGroupBox(QStringLiteral("Output"), this);
  output->setObjectName(QStringLiteral("grpOutput"));
  auto* memo = new QPlainTextEdit(output);
  memo->setObjectName(QStringLiteral("memOutput"));
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  (new QVBoxLayout(output))->addWidget(memo);
  WorkArea()->addWidget(output, 1);
  WorkArea()->addWidget(NewProgress(QString(), QStringLiteral("Records")));
}

QWidget* TConvertDlg::NewProgress(const QString& prefix, const QString& title) {
  auto* box = new QGroupBox(title, this);
  // Names follow the prefix: "File" gives grpFileProgress, pbFile, lblFileMessage, lblFileNotify
  // and lblFilePercent; an empty prefix gives grpConvertProgress, pbConvert, lblMessage, lblNotify
  // and lblPercent.
  box->setObjectName(QStringLiteral("grp%1Progress").arg(prefix.isEmpty() ? QStringLiteral("Convert") : prefix));
  auto* bar = new QProgressBar(box);
  bar->setObjectName(prefix.isEmpty() ? QStringLiteral("pbConvert") : QStringLiteral("pb%1").arg(prefix));
  bar->setTextVisible(false);
  // A 0 to 0 range shows the busy indicator until a caller sets a real range.
  bar->setRange(0, 0);
  bar->setValue(0);
  const auto label = [box, &prefix](const char* role) {
    auto* label = new QLabel(box);
    label->setObjectName(QStringLiteral("lbl%1%2").arg(prefix, QString::fromLatin1(role)));
    return label;
  };
  QLabel* message = label("Message");
  QLabel* notify = label("Notify");
  QLabel* percent = label("Percent");
  notify->setStyleSheet(QStringLiteral("color: blue;"));
  // Long lines are cut at the window's edge (the whole text is the hint), never widen it.
  for (QLabel* line : {message, notify}) line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // A minimum width keeps the bar from shifting as the percentage text changes length.
  percent->setMinimumWidth(48);
  percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* grid = new QGridLayout(box);
  grid->addWidget(bar, 0, 0);
  grid->addWidget(percent, 0, 1);
  // The bar and the percentage share the first row. The message and notify lines each span both
  // columns below, and only column 0 stretches.
  grid->addWidget(message, 1, 0, 1, 2);
  grid->addWidget(notify, 2, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  return box;
}

void TConvertDlg::SetRunning() {
  // Back is disabled too, so Stop is the only button that can be pressed during a run.
  for (QPushButton* button : {BackButton(), btnClose_, btnSaveSession_, btnView_}) button->setEnabled(false);
  btnStop_->setEnabled(true);
  btnStop_->setFocus();
}

void TConvertDlg::SetFinished() {
  for (QPushButton* button : {BackButton(), btnClose_, btnSaveSession_}) button->setEnabled(true);
  // View follows the last SetCanView value, which is false until set.
  btnView_->setEnabled(canView_);
  btnStop_->setEnabled(false);
  btnClose_->setFocus();
}

TOutputDlg::TOutputDlg(QWidget* parent) : TConvertDlg(parent) {}

}  // namespace pentra
