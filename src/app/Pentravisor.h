#pragma once
// The XML-import flavour of the application and the concrete product class.
#include "app/ConvertApp.h"

namespace pentra {

// Imports XML: no source database; its own session object factory and windowed run.
class TQuandor : public TDBConvertApp {
public:
  static TQuandor& GetInstance() { return InstanceAs<TQuandor>("TQuandor"); }
  int RunGui() override;

protected:
  void CreateSessionObjectFactory() override;
};

class TPentravisor : public TQuandor {
public:
  // The global instance, created on first request.
  static TPentravisor& GetInstance();

  // Refused (TAbort) while an instance exists; GetInstance is the way to one.
  TPentravisor() = default;

protected:
  void InitDestDBType() override { SetDestDBType("Sqlite"); }
};

}  // namespace pentra
