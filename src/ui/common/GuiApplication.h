#pragma once
// The Qt application object of the windowed run. An exception that escapes a slot or an
// event handler is caught where Qt delivers the event and handed to the error handler (the
// exception report in a running program), so none ends the program and none is lost.
#include <functional>
#include <string>

#include <QApplication>

namespace pentra {

class TGuiApplication : public QApplication {
public:
  using TErrorHandler = std::function<void(const std::string& message)>;

  TGuiApplication(int& argc, char** argv);

  void SetErrorHandler(TErrorHandler handler) { errorHandler_ = std::move(handler); }
  bool notify(QObject* receiver, QEvent* event) override;

private:
  void Report(const std::string& message);

  TErrorHandler errorHandler_;
};

}  // namespace pentra
