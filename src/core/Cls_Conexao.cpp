/*
 * Builds and frees the run's database components. The account comes from the settings file with
 * environment overrides, and then the church set and the configuration set are built on it, in
 * that order. Every component is owned by the TConexao. A failure in either stage frees whatever
 * was built and raises one Error naming the cause.
 */
#include "core/Cls_Conexao.h"
#include "platform/Error.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"

// File values come first, with "SYSDBA" as the user when the key is missing, and set environment
// variables then replace them.
DatabaseAccount databaseAccountFromSettings()
{
    DatabaseAccount account;
    const IniFile ini(Paths::settingsFile());
    account.user = ini.readString(QStringLiteral("BANCODADOS"), QStringLiteral("Usuario"), QStringLiteral("SYSDBA"));
    account.password = ini.readString(QStringLiteral("BANCODADOS"), QStringLiteral("Senha"));
    // A set variable overrides the file even when its value is empty.
    if (qEnvironmentVariableIsSet("ZAMBRELINORA_DB_USER"))
        account.user = qEnvironmentVariable("ZAMBRELINORA_DB_USER");
    if (qEnvironmentVariableIsSet("ZAMBRELINORA_DB_PASSWORD"))
        account.password = qEnvironmentVariable("ZAMBRELINORA_DB_PASSWORD");
    return account;
}

namespace {
[[noreturn]] void connectionError(const QString &cause)
{
    // The cause goes on its own line after a carriage return, e.g. "Erro de Conexão:", CR, then
    // "timeout".
    throw Error(QStringLiteral("Erro de Conexão:") + QChar(13) + cause);
}
} // namespace

TConexao::TConexao()
{
    DatabaseAccount account;
    // A destructor does not run for a constructor that throws, so each catch calls release itself
    // before raising.
    try {
        account = databaseAccountFromSettings();
        buildChurchSet(account);
    } catch (const std::exception &e) {
        release();
        connectionError(QString::fromUtf8(e.what()));
    }
    // The configuration set is tried only after the church set is whole; a failure here also frees
    // the church set.
    try {
        buildConfigSet(account);
    } catch (const std::exception &e) {
        release();
        connectionError(QString::fromUtf8(e.what()));
    }
}

TConexao::~TConexao() { release(); }

// Both sets are built on the same account.
void TConexao::buildChurchSet(const DatabaseAccount &account)
{
    Provider = new DriverLink{QStringLiteral("Firebird")};
    Conexao = new Connection(QStringLiteral("Conexao"));
    Conexao->setAccount(account);
    Transacao = new Transaction(*Conexao, false);
    Script = new ::Script(Conexao);
    StProcedure = new StoredProcedure(Conexao);
    WaitCursor = new BusyCursor;
    BackupBD = new BackupService{account};
    Restore = new RestoreService{account};
}

void TConexao::buildConfigSet(const DatabaseAccount &account)
{
    ProviderCFG = new DriverLink{QStringLiteral("Firebird")};
    ConexaoCFG = new Connection(QStringLiteral("ConexaoCFG"));
    ConexaoCFG->setAccount(account);
    TransacaoCFG = new Transaction(*ConexaoCFG, false);
    ScriptCFG = new ::Script(ConexaoCFG);
    StProcedureCFG = new StoredProcedure(ConexaoCFG);
    BackupCFG = new BackupService{account};
    RestoreCFG = new RestoreService{account};
}

// Every pointer is reset to null after its delete, and deleting null does nothing. So release
// frees a half-built set, and a later call from the destructor does no harm.
void TConexao::release()
{
    // Transactions before their connections: an open one rolls back on its own connection.
    delete Transacao; Transacao = nullptr;
    delete TransacaoCFG; TransacaoCFG = nullptr;
    delete Provider; Provider = nullptr;
    delete Script; Script = nullptr;
    delete StProcedure; StProcedure = nullptr;
    delete WaitCursor; WaitCursor = nullptr;
    delete BackupBD; BackupBD = nullptr;
    delete Restore; Restore = nullptr;
    delete Conexao; Conexao = nullptr;
    delete ConexaoCFG; ConexaoCFG = nullptr;
    delete ProviderCFG; ProviderCFG = nullptr;
    delete ScriptCFG; ScriptCFG = nullptr;
    delete StProcedureCFG; StProcedureCFG = nullptr;
    delete BackupCFG; BackupCFG = nullptr;
    delete RestoreCFG; RestoreCFG = nullptr;
}
