/*
 * Turns Qt's queued invocation into the post function workers are given, so calls produced on
 * worker threads run on the receiver's thread.
 */
#include "ui/common/WindowPost.h"

#include <QCoreApplication>
#include <QThread>

namespace pentra {

TWorker::TPost WindowPost(QObject* receiver) {
  // A queued call is always deferred to the event loop, even when posted from the receiver's own
  // thread, and calls keep the order in which they were posted.
  return [receiver](TWorker::TCall call) { QMetaObject::invokeMethod(receiver, std::move(call), Qt::QueuedConnection); };
}

void RunOnWindowThread(TWorker::TCall call) {
  QCoreApplication* application = QCoreApplication::instance();
  // On the window thread the call runs at once instead of waiting for the event loop.
  if (QThread::currentThread() == application->thread())
    call();
  else
    WindowPost(application)(std::move(call));
}

}  // namespace pentra
