#include <QtTest>

#include "ui/MainForm.h"

class MainFormTest : public QObject {
  Q_OBJECT
private slots:
  void opensWithCaption() {
    pentra::TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QString("Pentravisor"));
  }
};

QTEST_MAIN(MainFormTest)
#include "test_main_form.moc"
