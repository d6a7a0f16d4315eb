#pragma once
// What the window tests share: private user folders, a driver for modal dialogs, and
// stand-ins for the windows that plug into the main window.
#include <stdlib.h>

#include <functional>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "TempDir.h"
#include "session/ConvertTypeOptions.h"
#include "ui/main/MainFormSeams.h"

namespace pentra::test {

// The user's settings, data and documents folders inside a temporary folder, so a test
// never reads or writes the real ones.
class TUserFolders {
public:
  TUserFolders() {
    setenv("XDG_CONFIG_HOME", dir_.Path("config").c_str(), 1);
    setenv("XDG_DATA_HOME", dir_.Path("data").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", dir_.Path("documents").c_str(), 1);
  }
  std::string Path(const std::string& name = "") const { return dir_.Path(name); }
  const testing::TempDir& Dir() const { return dir_; }

private:
  testing::TempDir dir_;
};

// The database tree's group node ("Tables", "Views") under the database, or the object of that
// name in it; null when there is none.
inline QTreeWidgetItem* Node(QTreeWidget* tree, const QString& group, const QString& name = QString()) {
  QTreeWidgetItem* top = tree->topLevelItem(0);
  for (int i = 0; top && i < top->childCount(); ++i) {
    QTreeWidgetItem* child = top->child(i);
    if (child->text(0) != group) continue;
    if (name.isEmpty()) return child;
    for (int j = 0; j < child->childCount(); ++j)
      if (child->child(j)->text(0) == name) return child->child(j);
  }
  return nullptr;
}

// Calls handle with the next modal window of type W once it is shown (modal dialogs block
// the test until something closes them).
template <typename W>
void OnModal(std::function<void(W*)> handle) {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, handle] {
    // Searched among the shown windows rather than taken as the active modal window, which
    // on a busy machine can still be another window when the dialog is already up.
    W* window = nullptr;
    for (QWidget* shown : QApplication::topLevelWidgets())
      if (auto* candidate = qobject_cast<W*>(shown); candidate && candidate->isVisible() && candidate->isModal())
        window = candidate;
    if (!window) return;
    poll->stop();
    poll->deleteLater();
    handle(window);
  });
  poll->start(10);
}

// While it lives, closes every modal window still open ms milliseconds after it was made
// (and again each second), so a window that does not close as the test drives it fails the
// test instead of hanging it.
class TModalGuard {
public:
  explicit TModalGuard(int ms) {
    timer_.setSingleShot(false);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      timer_.setInterval(1000);
      for (QWidget* shown : QApplication::topLevelWidgets())
        if (shown->isVisible() && shown->isModal()) shown->close();
    });
    timer_.start(ms);
  }

private:
  QTimer timer_;
};

// The child of window named name; the test stops at once when there is none.
template <typename W>
W* Find(QWidget* window, const char* name) {
  W* control = window->findChild<W*>(QString::fromLatin1(name));
  if (!control) qFatal("no control %s", name);
  return control;
}

// The texts of a combo box's items.
inline QStringList Items(QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// Answers the next file dialog with the file at path, after check(dialog). The path is typed
// in whole and the dialog closed as a dialog: the file dialog's own selection and check work
// on the folder's listing, which a thread of its own reads, and on a busy machine can still
// miss the file (selecting nothing, or opening an unanswered "not found" box).
inline void ChooseInFileDialog(const QString& path, std::function<void(QFileDialog*)> check = {}) {
  OnModal<QFileDialog>([path, check](QFileDialog* dialog) {
    if (check) check(dialog);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(name);
    name->setText(path);
    dialog->QDialog::accept();
  });
}

// Closes the next message box, keeping its text; with `button` that button is pressed.
inline void AnswerMessage(QString* text, QMessageBox::StandardButton button = QMessageBox::NoButton) {
  OnModal<QMessageBox>([text, button](QMessageBox* box) {
    if (text) *text = box->text();
    if (button != QMessageBox::NoButton && box->button(button))
      box->button(button)->click();
    else
      box->close();
  });
}

// SQL windows that are plain text boxes holding what they were opened with.
class TFakeSqlWindows : public TSqlWindowFactory {
public:
  QWidget* NewQueryWindow() override { return Window(QString()); }
  QWidget* OpenSqlFile(const QString& fileName) override { return Window(fileName); }
  QWidget* RunStatement(const QString& sql) override {
    statements << sql;
    return Window(sql);
  }
  bool fail = false;
  bool keepOpen = false;  // the windows refuse to close, as one with unsaved text the user keeps
  QStringList statements;

private:
  class TWindow : public QPlainTextEdit {
  public:
    explicit TWindow(const bool& keepOpen) : keepOpen_(keepOpen) {}

  protected:
    void closeEvent(QCloseEvent* event) override {
      if (keepOpen_)
        event->ignore();
      else
        QPlainTextEdit::closeEvent(event);
    }

  private:
    const bool& keepOpen_;
  };
  QWidget* Window(const QString& text) {
    if (fail) throw std::runtime_error("out of window handles");
    auto* window = new TWindow(keepOpen);
    window->setPlainText(text);
    return window;
  }
};

// Records the wizards it was asked for.
class TFakeWizards : public TWizardLauncher {
public:
  void RunWizard(QWidget*, const TConvertTypeOptions& type, const QString& sessionFile) override {
    runs << QString::fromStdString(type.ConvertType + "/" + type.SourceStoreType) + "/" + sessionFile;
    if (whileOpen) whileOpen();
  }
  void ShowStartDialog(QWidget*) override {
    ++startDialogs;
    if (whileOpen) whileOpen();
  }
  QStringList runs;
  int startDialogs = 0;
  // What the user does in the wizard (creates or fills a table, ...).
  std::function<void()> whileOpen;
};

}  // namespace pentra::test
