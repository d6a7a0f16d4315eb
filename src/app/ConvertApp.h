#pragma once
// The application levels that hold the long-lived objects of an import program: the session
// object factory, the session manager with its batch-file creator, and the database
// factories of the source and destination sides. The concrete program makes and owns them.
#include <memory>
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
  static TConvertApp& GetInstance() { return InstanceAs<TConvertApp>("TConvertApp"); }

  // Runs, then destroys the global instance.
  int Run() override;

protected:
  // Refuses (TAbort) while another instance exists.
  TConvertApp();

  // Makes the global instance of a concrete application class and runs its construction
  // steps; a failed step leaves no instance (the object's members free what was made).
  template <typename T>
  static T& MakeInstance() {
    auto created = std::make_unique<T>();
    created->Initialize();
    T& made = *created;
    OwnedInstance() = std::move(created);
    return made;
  }

  // The construction steps that call overridable operations, run once the object is
  // complete: the session object factory, the database factories, the session manager. An
  // error shows the exception report window with its message, then ends in TAbort.
  void Initialize();

  virtual void CreateSessionObjectFactory() = 0;
  virtual void CreateDBFactories() = 0;
  // The batch-file creator (with the logon options of both sides) and the session manager.
  virtual void CreateSessionManager() = 0;
};

// "My" -> "Mysql", "Ora" -> "Oracle", "PG" -> "Postgres", "Sql" -> "MsSql", "Mdb" -> "Access";
// any other text unchanged.
std::string NormalizeDBKind(std::string_view code);

class TDBConvertApp : public TConvertApp {
public:
  static TDBConvertApp& GetInstance() { return InstanceAs<TDBConvertApp>("TDBConvertApp"); }

  const std::string& SourceDBType() const { return sourceDBType_; }
  const std::string& DestDBType() const { return destDBType_; }

  // Adds the server versions of the open connections.
  std::string GetSystemInfo() const override;

protected:
  // Decides the kinds of both sides, then makes their factories.
  void CreateDBFactories() final;
  // The database object factories of the two sides (an empty kind has none; the
  // destination shares the source's when asked).
  virtual void MakeDBFactories(const std::string& sourceKind, const std::string& destKind,
                               bool sameSourceAndDest) = 0;
  // "\r\nSource DB Version: ..." / "\r\nDest DB Version: ..." for each side whose
  // connection is open.
  virtual std::string DBVersionInfo() const { return ""; }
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
