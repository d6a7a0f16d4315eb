#include "ui/screenshots/SqlScreenshots.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QEventLoop>
#include <QTimer>

#include "ui/main/MDIFormManager.h"
#include "ui/main/MainForm.h"
#include "ui/sql/FileViewerForm.h"
#include "ui/sql/SqlForm.h"
#include "ui/sql/TextViewerForm.h"

namespace pentra {

namespace {

// Runs the text in the window and waits for its outcome.
void RunToEnd(TSqlForm& form, const QString& sql) {
  form.SetSqlText(sql);
  QEventLoop finished;
  QObject::connect(&form, &TSqlForm::RunFinished, &finished, &QEventLoop::quit);
  QTimer::singleShot(10000, &finished, &QEventLoop::quit);
  form.RunSql();
  finished.exec();
}

// A query window as a tab of the main window, its text run to the end.
TSqlForm* OpenAndRun(TMainForm& mainWindow, TDBObjectFactory& database, TRegistryStore& store, const QString& title,
                     const QString& sql) {
  TSqlForm* form = nullptr;
  mainWindow.Children().OpenChild([&] { return form = new TSqlForm(database, &store); }, title);
  RunToEnd(*form, sql);
  // The record count follows the first rows.
  QElapsedTimer counted;
  counted.start();
  while (form->GridShown() && !form->StatusText().contains(QStringLiteral("record")) && counted.elapsed() < 3000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return form;
}

}  // namespace

void CaptureSqlWindows(TMainForm& mainWindow, TDBObjectFactory& database, TRegistryStore& store,
                       const std::string& examples, const std::function<void(QWidget&, const char*)>& capture) {
  OpenAndRun(mainWindow, database, store, QStringLiteral(" select * from [orders]"),
             QStringLiteral("select * from orders\nwhere amount > 100\norder by id;"));
  capture(mainWindow, "sql-query");

  OpenAndRun(mainWindow, database, store, QStringLiteral(" Query"),
             QStringLiteral("-- the paid orders into a work table, then their lines\n"
                            "create temp table picked (id integer);\n"
                            "insert into picked select id from orders where status = 'paid';\n"
                            "insert into picked_lines select * from order_lines where order_id in picked;\n"
                            "delete from picked;\n"));
  capture(mainWindow, "sql-script-error");

  // A script that began a transaction and did not end it: the window says so. Ended at once,
  // so that the example database stays as it was.
  TSqlForm* open = OpenAndRun(mainWindow, database, store, QStringLiteral(" Query"),
                              QStringLiteral("begin;\n"
                                             "update orders set status = 'shipped' where status = 'paid';\n"));
  capture(mainWindow, "sql-open-transaction");
  RunToEnd(*open, QStringLiteral("rollback;"));

  TTextViewerForm text(QStringLiteral("Call before delivery.\nThe loading bay is at the back of the building;\n"
                                      "ring the bell twice."), &mainWindow);
  capture(text, "text-window");

  TFileViewerForm file(QString::fromStdString(examples + "/orders.xml"), &mainWindow);
  capture(file, "file-window");
  mainWindow.Children().CloseAll();
}

}  // namespace pentra
