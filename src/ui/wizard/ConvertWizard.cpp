/*
 * Builds and drives the import wizard. Build makes one page per planned page by class name,
 * keeping null for any the program lacks, and binds the UI package's parts to pages. It then
 * creates the session, the view configuration and the flow, which moves between pages through
 * callbacks carrying each page's index. Exec spins a local event loop that End quits when the flow
 * finishes. Subclasses call Build in their constructors and bind the source pages in their own
 * way.
 */
#include "ui/wizard/ConvertWizard.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "app/Log.h"
#include "db/DBObjectFactory.h"
#include "session/ConvertSession.h"
#include "session/DestSetOptions.h"
#include "session/SessionObjectFactory.h"
#include "ui/dialogs/SaveSessionDlg.h"
#include "ui/wizard/ConvertDlg.h"
#include "ui/wizard/PartPackages.h"
#include "ui/wizard/WizardPages.h"
#include "wizard/ConvertUIPackage.h"
#include "wizard/SaveSessionFlow.h"
#include "wizard/ViewConfiguration.h"
#include "wizard/WizardFlow.h"
#include "wizard/WizardObjectFactory.h"

namespace pentra {

namespace {

// The application display name is set to this on Stop; the destructor resets it only while it
// still reads this.
const QString kStopTitle = QStringLiteral("PentravisorConvert Stop");

// The questions of the save flows, asked over the run page.
class TPageAsker : public TSaveSessionAsker {
public:
  // targetLogon_ is null when the context has no destination factory; otherwise it points into
  // that factory's logon options.
  TPageAsker(QWidget* page, TConvertSession& session, const TSessionContext& context, const TWizardSeams& seams)
      : page_(page),
        session_(session),
        targetLogon_(context.destDBFactory ? &context.destDBFactory->GetLogon().Options() : nullptr),
        seams_(seams) {}
  bool Confirm(const std::string& text) override {
    return QMessageBox::question(page_, QStringLiteral("Pentravisor"),
                                 QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  }
  void RunSaveDialog() override {
    TSaveSessionDlg dialog(session_, targetLogon_, static_cast<bool>(seams_.makeBatchFile), page_);
    // The dialog is told whether a batch-file step exists; the step runs only after an accepted
    // save in which the user asked for it.
    if (dialog.exec() == QDialog::Accepted && dialog.MakeBatchFile()) seams_.makeBatchFile(page_, dialog.FileName());
  }

private:
  QWidget* page_;
  TConvertSession& session_;
  const TDBLogonOption* targetLogon_;
  const TWizardSeams& seams_;
};

}  // namespace

TConvertWizard::TConvertWizard(const TConvertSessionObjectFactory& sessions, const TConvertTypeOptions& type,
                               TWizardSeams seams, QWidget* parent)
    : sessions_(sessions), type_(type), seams_(std::move(seams)), parent_(parent) {}

TConvertWizard::~TConvertWizard() {
  // The controllers (and a run still going) end before the pages they show.
  flow_.reset();
  placeMemory_.reset();
  configuration_.reset();
  if (qApp->applicationDisplayName() == kStopTitle) QApplication::setApplicationDisplayName(QString());
}

void TConvertWizard::Build() {
  const TWizardPlan plan = PlanWizard(type_);
  std::vector<TWizardPageWindow*> windows;
  std::vector<std::string> missing;
  // The three vectors fill in plan order, so one index names the same planned page in each. A
  // missing page adds a null and a "(TClass)" note; a present one adds an empty note.
  for (size_t i = 0; i < plan.Pages.size(); ++i) {
    const std::string className = TWizardObjectFactory::WizardDialogClass(plan.Pages[i].ItemType, plan.Pages[i].Role);
    TWizardDlg* page = NewWizardPage(className);
    if (page) {
      // Passing the page's own flags keeps it a separate window; a bare setParent(parent_) would
      // make it a child widget.
      page->setParent(parent_, page->windowFlags());
      page->setObjectName(QString::fromStdString(className));
      const int index = static_cast<int>(i);
      // The callbacks reach flow_ only when pressed, so flow_ can be created later in Build.
      page->SetBackCallback([this, index] { flow_->Back(index); });
      page->SetNextCallback([this, index] { flow_->Next(index); });
      page->SetClosedCallback([this, index] { flow_->PageClosed(index); });
    } else {
      TLog::Global().Warn("The wizard page T" + className + " is not part of this program");
    }
    pages_.emplace_back(page);
    windows.push_back(page);
    missing.push_back(page ? "" : "(T" + className + ")");
  }

  // Binding comes after every page exists because PageOf looks pages up by kind; a missing page is
  // passed as null.
  factory_ = std::make_unique<TWizardObjectFactory>(sessions_);
  package_ = factory_->NewConvertUIPackage(type_);
  BindSourcePackages(*package_);
  TWizardDlg* dest = PageOf(TWizardPageKind::SetTable);
  BindPackage(package_->DestArea.get(), dest);
  BindPackage(package_->FieldMap.get(), dest);
  TWizardDlg* summary = PageOf(TWizardPageKind::Summary);
  BindPackage(package_->RowsSelect.get(), summary);
  BindPackage(package_->Misc.get(), summary);
  BindPackage(package_->Preview.get(), summary);
  BindPackage(package_->Run.get(), RunPage());

  session_ = sessions_.NewSession(type_);
  if (type_.IsNToOne()) session_->DestSet().DestOptions().InItemSet = true;
  configuration_ = std::make_unique<TConvertSessionViewConfiguration>(*factory_, *session_, *package_);
  configuration_->Build();
  configuration_->Execute().SetContext(sessions_.Context());
  if (TDestController* dest = configuration_->DestSet().DestController()) dest->SetResultViewer(seams_.resultViewer);

  flow_ = std::make_unique<TConvertWizardFlow>(plan, windows, missing, *session_, *configuration_);
  flow_->SetMessageHandler([this](const std::string& text) { Tell(QString::fromStdString(text)); });
  flow_->SetEndHandler([this] { End(); });
  placeMemory_ = std::make_unique<TWindowPlaceMemory>(sessions_.RegistryStore(), "Wizard");
  flow_->SetPlaceMemory(placeMemory_.get());
  flow_->SetUpPages();
  // HookRunPage uses configuration_ and session_, so it runs last.
  HookRunPage();
}

TWizardDlg* TConvertWizard::PageOf(TWizardPageKind kind) const {
  // Re-plans from type_ on each call; a kind the plan lacks gives index -1 and a null page.
  const int index = PlanWizard(type_).IndexOf(kind);
  return index >= 0 ? pages_[index].get() : nullptr;
}

TConvertDlg* TConvertWizard::RunPage() const {
  return dynamic_cast<TConvertDlg*>(PageOf(TWizardPageKind::Convert));
}

void TConvertWizard::HookRunPage() {
  TConvertDlg* page = RunPage();
  if (!page) return;
  TDestSetController& destSet = configuration_->DestSet();
  page->SetCanView(destSet.CanShowResult());
  connect(page->StopButton(), &QPushButton::clicked, page, [this, page] {
    // Close is re-enabled at once instead of waiting for SetFinished.
    configuration_->Execute().Stop();
    QApplication::setApplicationDisplayName(kStopTitle);
    page->CloseButton()->setEnabled(true);
  });
  connect(page->SaveSessionButton(), &QPushButton::clicked, page, [this, page] {
    TPageAsker asker(page, *session_, sessions_.Context(), seams_);
    // A failed save is shown in a message box instead of leaving the slot by an exception.
    try {
      SaveOnRequest(configuration_->FormMapper(), asker);
    } catch (const std::exception& error) {
      Tell(QString::fromUtf8(error.what()));
    }
  });
  connect(page->CloseButton(), &QPushButton::clicked, page, [this, page] {
    TPageAsker asker(page, *session_, sessions_.Context(), seams_);
    if (SaveOnClose(configuration_->FormMapper(), *session_, asker)) page->ClosePage();
  });
  connect(page->ViewButton(), &QPushButton::clicked, page, [&destSet] { destSet.ShowResult(); });
}

void TConvertWizard::Tell(const QString& text) {
  QWidget* over = nullptr;
  // With no current page, or a missing one, the message goes over parent_.
  if (flow_ && flow_->Current() >= 0) over = pages_[flow_->Current()].get();
  QMessageBox::warning(over ? over : parent_, QStringLiteral("Pentravisor"), text);
}

void TConvertWizard::End() {
  // Outside Exec, loop_ is null and End does nothing.
  if (loop_) loop_->quit();
}

bool TConvertWizard::StartNew() { return flow_->StartNew(); }

bool TConvertWizard::OpenSession(const QString& fileName) {
  TLog::Global().Info("Load session file: " + fileName.toStdString());
  try {
    session_->LoadFromFile(fileName.toStdString());
  } catch (const std::exception& error) {
    Tell(QStringLiteral("Can not load session %1:\n%2").arg(fileName, QString::fromUtf8(error.what())));
    return false;
  }
  return flow_->StartLoaded();
}

bool TConvertWizard::Ended() const { return flow_->Ended(); }

void TConvertWizard::Exec() {
  // Returns at once when the flow has ended or no page is current, for example after StartNew
  // failed. loop_ is cleared afterwards so a later End cannot reach the finished loop.
  if (Ended() || flow_->Current() < 0) return;
  QEventLoop loop;
  loop_ = &loop;
  loop.exec();
  loop_ = nullptr;
}

T1To1Wizard::T1To1Wizard(const TConvertSessionObjectFactory& sessions, const TConvertTypeOptions& type, TWizardSeams seams,
                         QWidget* parent)
    : TConvertWizard(sessions, type, std::move(seams), parent) {
  // Called here and not in the base constructor, because Build calls the pure virtual
  // BindSourcePackages, which only takes effect once the subclass is constructed.
  Build();
}

void T1To1Wizard::BindSourcePackages(TConvertUIPackage& package) {
  BindPackage(package.SourceArea.get(), PageOf(TWizardPageKind::OpenFile));
}

TNTo1Wizard::TNTo1Wizard(const TConvertSessionObjectFactory& sessions, const TConvertTypeOptions& type, TWizardSeams seams,
                         QWidget* parent)
    : TConvertWizard(sessions, type, std::move(seams), parent) {
  Build();
}

void TNTo1Wizard::BindSourcePackages(TConvertUIPackage& package) {
  // The N-to-1 source area sends its folder choice to the OpenFolder page and its per-file source
  // to the FirstFile page.
  auto& area = CastTo<TNItemSourceSetUIPackage>(package.SourceArea.get(), "UIPackage");
  BindPackage(area.Choice.get(), PageOf(TWizardPageKind::OpenFolder));
  BindPackage(area.Source.get(), PageOf(TWizardPageKind::FirstFile));
}

std::unique_ptr<TConvertWizard> NewConvertWizard(const TConvertSessionObjectFactory& sessions, const TConvertTypeOptions& type,
                                                 TWizardSeams seams, QWidget* parent) {
  // N-to-1 types get TNTo1Wizard; every other type gets T1To1Wizard.
  if (type.IsNToOne()) return std::make_unique<TNTo1Wizard>(sessions, type, std::move(seams), parent);
  return std::make_unique<T1To1Wizard>(sessions, type, std::move(seams), parent);
}

}  // namespace pentra
