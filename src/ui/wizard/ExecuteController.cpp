/*
 * Runs a session from the run page and shows its progress there. InitUI makes a TSessionRunner
 * whose callback posts Update onto the thread of the output memo. Run stores the finish callback,
 * starts the runner with the destination's kind and database, and shows the first state at once.
 * Each Update collects the runner's state, shows the display changes taken since the previous
 * call, and calls the finish callback once the run has ended. The N To 1 subclass shows the file
 * progress from the same changes. InitUI must come before Run or Stop, which use the runner
 * without a check.
 */
#include "ui/wizard/ExecuteController.h"

#include <QLabel>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "db/DBObjectFactory.h"
#include "session/ConvertSession.h"
#include "ui/wizard/PartPackages.h"
#include "wizard/SessionRunner.h"

namespace pentra {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A bar's range is an int; longer runs are shown in proportion.
void SetBar(QProgressBar* bar, int64_t position, int64_t maximum) {
  constexpr int64_t kLimit = 1'000'000'000;
  // Bars at or under a billion keep scale 1; a maximum of 3,000,000,000 gives scale 4, so the
  // range is 750,000,000 and a position of 1,500,000,000 shows as 375,000,000.
  const int64_t scale = maximum > kLimit ? maximum / kLimit + 1 : 1;
  bar->setRange(0, static_cast<int>(maximum / scale));
  bar->setValue(static_cast<int>(position / scale));
}

void SetLabel(QLabel* label, const std::string& text) {
  label->setText(Q(text));
  // The tooltip holds the same text, so a label too narrow to show all of it can still be read.
  label->setToolTip(Q(text));
}

}  // namespace

TConvertSessionExecuteController::TConvertSessionExecuteController() = default;

// The worker ends before the controls it reports to go away.
TConvertSessionExecuteController::~TConvertSessionExecuteController() { runner_.reset(); }

TConvertExecuteUIPackage& TConvertSessionExecuteController::Controls() { return PackageAs<TConvertExecuteUIPackage>(); }

void TConvertSessionExecuteController::InitUI() {
  QPlainTextEdit* memo = Controls().memOutput;
  // The callback may be called from the worker; the queued call on the memo runs Update on the
  // memo's thread instead. Because the memo is the context object, queued calls are dropped once
  // the memo is gone.
  runner_ = std::make_unique<TSessionRunner>(
      [this, memo] { QMetaObject::invokeMethod(memo, [this] { Update(); }, Qt::QueuedConnection); });
}

void TConvertSessionExecuteController::Run(TFinished finished) {
  finished_ = std::move(finished);
  const TSessionContext& context = Context();
  // Without a destination factory the run gets kind "Sqlite" and an empty database name.
  const std::string kind = context.destDBFactory ? context.destDBFactory->GetDBType() : "Sqlite";
  const std::string database = context.destDBFactory ? context.destDBFactory->GetConnection().Database() : "";
  runner_->Start(*Session(), context, kind, database);
  // Showing the state right after Start avoids waiting for the worker's first report.
  Update();
}

void TConvertSessionExecuteController::Stop() { runner_->Stop(); }

// False before InitUI has made the runner.
bool TConvertSessionExecuteController::Running() const { return runner_ && runner_->Running(); }

void TConvertSessionExecuteController::ShowProgress(const TProgressState& state, QProgressBar* bar, QLabel* message,
                                                    QLabel* notify, QLabel* percent) {
  SetBar(bar, state.Position, state.Maximum);
  SetLabel(message, state.Info);
  SetLabel(notify, state.Status);
  percent->setText(Q(state.Percent));
}

void TConvertSessionExecuteController::ShowChanges(const TRunDisplayChanges& changes) {
  TConvertExecuteUIPackage& controls = Controls();
  // Clearing comes before the new lines, so the lines of the same batch are kept.
  if (changes.Cleared) controls.memOutput->clear();
  for (const std::string& line : changes.Lines) controls.memOutput->appendPlainText(Q(line));
  ShowProgress(changes.Rows, controls.pbConvert, controls.lblMessage, controls.lblNotify, controls.lblPercent);
}

void TConvertSessionExecuteController::Update() {
  if (!runner_) return;
  // Collect comes before Take, so the changes shown include the last ones of a run that has just
  // ended.
  const bool ended = runner_->Collect();
  ShowChanges(runner_->Display().Take());
  if (!ended) return;
  // The callback is moved out of finished_ before the call and runs only if it holds a target.
  if (TFinished finished = std::move(finished_)) finished();
}

void TNItemConvertSessionExecuteController::ShowChanges(const TRunDisplayChanges& changes) {
  TConvertSessionExecuteController::ShowChanges(changes);
  auto& controls = PackageAs<TNItemConvertExecuteUIPackage>();
  // The same changes carry Files for the batch bar, besides the Rows the base shows.
  ShowProgress(changes.Files, controls.pbBatch, controls.lblBatchMessage, controls.lblBatchNotify, controls.lblBatchPercent);
}

}  // namespace pentra
