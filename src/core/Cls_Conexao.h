#pragma once
// The one connection object of a run: the church database set and the configuration database set.
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/Script.h"
#include "platform/db/Services.h"
#include "platform/db/Transaction.h"
#include "platform/ui/BusyCursor.h"

// Reads the database account of the installation: user (default "SYSDBA") and password, from the settings
// file's section "BANCODADOS" or the environment (ZAMBRELINORA_DB_USER / ZAMBRELINORA_DB_PASSWORD).
DatabaseAccount databaseAccountFromSettings();

class TConexao
{
public:
    TConexao();
    ~TConexao();
    TConexao(const TConexao &) = delete;
    TConexao &operator=(const TConexao &) = delete;

    // Church set.
    DriverLink *Provider = nullptr;
    Connection *Conexao = nullptr;
    Transaction *Transacao = nullptr;
    ::Script *Script = nullptr;
    StoredProcedure *StProcedure = nullptr;
    BusyCursor *WaitCursor = nullptr;
    BackupService *BackupBD = nullptr;
    RestoreService *Restore = nullptr;
    // Configuration set.
    Connection *ConexaoCFG = nullptr;
    DriverLink *ProviderCFG = nullptr;
    Transaction *TransacaoCFG = nullptr;
    ::Script *ScriptCFG = nullptr;
    StoredProcedure *StProcedureCFG = nullptr;
    BackupService *BackupCFG = nullptr;
    RestoreService *RestoreCFG = nullptr;

private:
    void buildChurchSet(const DatabaseAccount &account);
    void buildConfigSet(const DatabaseAccount &account);
    void release();
};
