/*
 * Opens SQL windows on the factory's connection and the shared store, either empty, with a file
 * loaded or already running a statement, and shows modal dialogs for a query or a file.
 */
#include "ui/sql/SqlWindows.h"

#include <memory>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/sql/FileViewerForm.h"
#include "ui/sql/SqlForm.h"

namespace pentra {

// The window has no parent; the caller owns it.
QWidget* TSqlWindows::NewQueryWindow() { return new TSqlForm(factory_, &store_); }

QWidget* TSqlWindows::OpenSqlFile(const QString& fileName) {
  // A LoadFile that raises lets the unique_ptr delete the window; on success ownership passes to
  // the caller.
  auto form = std::make_unique<TSqlForm>(factory_, &store_);
  form->LoadFile(fileName);
  return form.release();
}

QWidget* TSqlWindows::RunStatement(const QString& sql) {
  auto* form = new TSqlForm(factory_, &store_);
  form->SetSqlText(sql);
  // RunSql starts the run and returns, so the window comes back while the statement runs.
  form->RunSql();
  return form;
}

void ShowQueryModal(TDBObjectFactory& factory, const QString& sql, QWidget* parent) {
  // Hidden and centred on the screen while the statement starts, then shown modally.
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Query"));
  // Without a store no recent SQL files are written; as the dialog's child the form is deleted
  // with it.
  auto* form = new TSqlForm(factory, nullptr, &dialog);
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(form);
  dialog.resize(800, 560);
  if (const QScreen* screen = (parent ? parent->screen() : QGuiApplication::primaryScreen()))
    dialog.move(screen->availableGeometry().center() - dialog.rect().center());
  form->SetSqlText(sql);
  form->RunSql();
  // exec blocks until the dialog closes.
  dialog.exec();
}

void ShowFileModal(const QString& path, QWidget* parent) { TFileViewerForm::ShowFile(path, parent); }

}  // namespace pentra
