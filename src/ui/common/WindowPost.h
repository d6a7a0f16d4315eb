#pragma once
// How the windows take what their workers post: the calls run on the window's thread,
// through the event loop, in the order posted.
#include <QObject>

#include "app/Worker.h"

namespace pentra {

// Posts calls onto the event loop of receiver's thread. The receiver outlives the worker
// that posts (the worker is one of its members, or ends before it).
TWorker::TPost WindowPost(QObject* receiver);

// Runs call on the program's window thread: at once when the caller is on it, else posted.
void RunOnWindowThread(TWorker::TCall call);

}  // namespace pentra
