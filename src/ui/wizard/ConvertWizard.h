#pragma once
// The import wizard: its pages made by class name for the session's item types, the
// packages bound to them, the session, the controllers, and the flow between the pages.
// T1To1Wizard imports one file (or URL) into one table, TNTo1Wizard a folder of files.
#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QString>

#include "session/ConvertTypeOptions.h"
#include "wizard/WizardPlan.h"

class QEventLoop;
class QWidget;

namespace pentra {

class TConvertDlg;
class TResultViewer;
class TConvertSession;
class TConvertSessionObjectFactory;
class TConvertSessionViewConfiguration;
class TConvertUIPackage;
class TConvertWizardFlow;
class TWizardDlg;
class TWizardObjectFactory;
class TWindowPlaceMemory;

// What the wizard's windows may open besides its pages.
struct TWizardSeams {
  // The batch-file dialog on a saved session file; empty when the program has none.
  std::function<void(QWidget* parent, const QString& sessionFile)> makeBatchFile;
  // The windows "View" shows a run's result in; null when the program has none.
  TResultViewer* resultViewer = nullptr;
};

class TConvertWizard : public QObject {
  Q_OBJECT
public:
  ~TConvertWizard() override;

  // Shows the first page of a new session; false when that page is not in the program.
  bool StartNew();
  // Logs "Load session file: " + the name, loads the session, lets every controller show
  // it and shows the summary page (a URL session: its URL page). False when that failed.
  bool OpenSession(const QString& fileName);
  // Returns when the wizard has ended.
  void Exec();
  bool Ended() const;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  // Null for a page the program does not have.
  TWizardDlg* Page(int index) const { return pages_[index].get(); }
  TConvertDlg* RunPage() const;
  TConvertSession& Session() { return *session_; }
  TConvertSessionViewConfiguration& Configuration() { return *configuration_; }
  TConvertWizardFlow& Flow() { return *flow_; }

protected:
  TConvertWizard(const TConvertSessionObjectFactory& sessions, const TConvertTypeOptions& type, TWizardSeams seams,
                 QWidget* parent);
  // Builds everything; the subclass's binding step runs in the middle.
  void Build();
  // Binds the source area package to the source page(s).
  virtual void BindSourcePackages(TConvertUIPackage& package) = 0;
  TWizardDlg* PageOf(TWizardPageKind kind) const;

private:
  void HookRunPage();
  void Tell(const QString& text);
  void End();

  const TConvertSessionObjectFactory& sessions_;
  TConvertTypeOptions type_;
  TWizardSeams seams_;
  QWidget* parent_;
  std::vector<std::unique_ptr<TWizardDlg>> pages_;
  std::unique_ptr<TWizardObjectFactory> factory_;
  std::unique_ptr<TConvertSession> session_;
  std::unique_ptr<TConvertUIPackage> package_;
  std::unique_ptr<TConvertSessionViewConfiguration> configuration_;
  std::unique_ptr<TConvertWizardFlow> flow_;
  std::unique_ptr<TWindowPlaceMemory> placeMemory_;
  QEventLoop* loop_ = nullptr;
};

class T1To1Wizard : public TConvertWizard {
  Q_OBJECT
public:
  T1To1Wizard(const TConvertSessionObjectFactory& sessions, const TConvertTypeOptions& type, TWizardSeams seams = {},
              QWidget* parent = nullptr);

protected:
  void BindSourcePackages(TConvertUIPackage& package) override;
};

class TNTo1Wizard : public TConvertWizard {
  Q_OBJECT
public:
  TNTo1Wizard(const TConvertSessionObjectFactory& sessions, const TConvertTypeOptions& type, TWizardSeams seams = {},
              QWidget* parent = nullptr);

protected:
  void BindSourcePackages(TConvertUIPackage& package) override;
};

// The wizard of the type options' kind.
std::unique_ptr<TConvertWizard> NewConvertWizard(const TConvertSessionObjectFactory& sessions, const TConvertTypeOptions& type,
                                                 TWizardSeams seams, QWidget* parent);

}  // namespace pentra
