#pragma once
// The logon options of a PostgreSQL server: host, port, database, user, SSL mode, or one
// connection URI (the fields given beside it win). The password is kept like every logon's
// (enciphered in the stores, files owner-only) and is never taken from a command line,
// which other users of the machine can read: an unattended run gives it in the session file
// or leaves it to libpq (the PGPASSWORD variable, ~/.pgpass).
#include "db/LogonOption.h"
#include "db/PostgresConnection.h"

namespace pentra {

class TPostgresDBLogonOption : public TDBLogonOption {
public:
  std::string Uri;
  std::string Host;
  std::string Port;
  std::string Database;
  std::string User;
  std::string SSLMode;

  // "Please give the database of the PostgreSQL server, or a connection URI." when neither
  // is given; a URI or port that cannot be right, or a URI holding a password (stored in
  // plain text), is refused with its own message.
  bool Validate() override;
  // pg_uri, pg_host, pg_port, pg_database (else database), pg_user, pg_sslmode. A password
  // given there (pg_password, password) raises an error that says where to give it.
  void LoadFromCommandLine(const TNameValueList& parameters) override;
  // The given ones of ' pg_uri="..." pg_host="..." ...'; never a password.
  std::string GetCommandLineText() const override;
  std::string GetDBType() const override { return "Postgres"; }
  std::string GetDBTypeCaption() const override { return "PostgreSQL"; }
  // "DBType: Postgres, Server: <host>:<port>, Database: <db>, User: <user>".
  std::string GetDescription() const override;
  // The server to open.
  TPostgresServer Server() const;

  // A server logon opens a TPostgresConnection from Server(); it has no file connection to
  // give its values to or take them from, and says so.
  void ReadFromConnection(const TSqliteConnection& connection) override;
  void ApplyToConnection(TSqliteConnection& connection) const override;

protected:
  void LoadKindValues(const TRegistryStore& store, std::string_view key) override;
  void SaveKindValues(TRegistryStore& store, std::string_view key) const override;
  void LoadKindValues(const TIniFile& ini, std::string_view section) override;
  void SaveKindValues(TIniFile& ini, std::string_view section) const override;
};

}  // namespace pentra
