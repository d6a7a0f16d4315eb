#pragma once
// The application levels that hold the long-lived objects of an import program: the session
// object factory, the session manager with its batch-file creator, and the database
// factories of the source and destination sides.
#include <string>
#include <string_view>

#include "app/App.h"

namespace pentra {

// Thrown to end a construction silently (no message is shown).
class TAbort : public Error {
public:
  TAbort() : Error("") {}
};

class TConvertApp : public TDataApp {
public:
  ~TConvertApp() override;
  static TConvertApp& GetInstance() { return InstanceAs<TConvertApp>("TConvertApp"); }

  // Runs, then destroys the global instance.
  int Run() override;

protected:
  // Refuses (TAbort) while another instance exists.
  TConvertApp();
  // The construction steps that call overridable operations, run once the object is
  // complete: the session object factory, the database factories, the session manager. An
  // error shows the exception report window with its message, then ends in TAbort; the
  // destructors free whatever was created (the free hooks cope with absent objects).
  void Initialize();
  bool HasLongLivedObjects() const { return hasLongLivedObjects_; }

  virtual void CreateSessionObjectFactory() = 0;
  virtual void CreateDBFactories() = 0;

private:
  bool hasLongLivedObjects_ = false;
};

// "My" -> "Mysql", "Ora" -> "Oracle", "PG" -> "Postgres", "Sql" -> "MsSql", "Mdb" -> "Access";
// any other text unchanged.
std::string NormalizeDBKind(std::string_view code);

class TDBConvertApp : public TConvertApp {
public:
  // Frees the database factories.
  ~TDBConvertApp() override;
  static TDBConvertApp& GetInstance() { return InstanceAs<TDBConvertApp>("TDBConvertApp"); }

  const std::string& SourceDBType() const { return sourceDBType_; }
  const std::string& DestDBType() const { return destDBType_; }

  // Runs the command-line processor; without one, says so and gives exit code 2.
  int RunCommandLine() override;
  // Adds the server versions of the open connections.
  std::string GetSystemInfo() const override;

protected:
  void CreateDBFactories() override;
  // Set the database kinds of the two sides; empty means that side has no database.
  virtual void InitSourceDBType() {}
  virtual void InitDestDBType() {}
  virtual bool IsSameSourceAndDest() const { return false; }

  void SetSourceDBType(std::string_view code) { sourceDBType_ = NormalizeDBKind(code); }
  void SetDestDBType(std::string_view code) { destDBType_ = NormalizeDBKind(code); }

private:
  std::string sourceDBType_;
  std::string destDBType_;
};

}  // namespace pentra
