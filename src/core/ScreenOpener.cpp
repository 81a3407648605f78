/*
 * Keeps a process-wide table of screen factories keyed by access code and opens screens through it
 * after checking the user's level. open() asks level() first and then looks up the factory. It
 * sets the caller's navigation id, builds the dialog with the stricter of the two levels, applies
 * icons and runs it modally. A ClearId guard empties the id on every return path.
 */
#include "core/ScreenOpener.h"

#include "core/ApeErro.h"
#include "core/Cls_Conexao.h"
#include "core/Funcoes.h"
#include "core/Icones.h"
#include "core/RecordScreen.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"

#include <QDialog>
#include <QHash>
#include <algorithm>
#include <memory>

namespace {

QHash<QString, ScreenOpener::Factory> &factories()
{
    // A function-local static, built on its first call, so add() works from any point of start-up.
    static QHash<QString, ScreenOpener::Factory> f;
    return f;
}

// Clears the navigation id however the opened screen ends.
struct ClearId
{
    QString *id;
    ~ClearId()
    {
        if (id)
            id->clear();
    }
};

} // namespace

void ScreenOpener::add(const QString &accessCode, Factory factory) { factories().insert(accessCode, std::move(factory)); }
void ScreenOpener::remove(const QString &accessCode) { factories().remove(accessCode); }
void ScreenOpener::clear() { factories().clear(); }
bool ScreenOpener::available(const QString &accessCode) { return bool(factories().value(accessCode)); }

int ScreenOpener::level(const QString &accessCode)
{
    const ScreenLogin &login = RecordScreen::login();
    if (!login.Conexao || !login.Conexao->ConexaoCFG)
        return 2;
    try {
        Dataset q(login.Conexao->ConexaoCFG);
        return AcessarForm(&q, login.CodUsuario, accessCode);
    } catch (const Error &) {
        return 2;
    }
}

ScreenOpener::Result ScreenOpener::open(const QString &accessCode, QWidget *owner, QString *id, const QString &codigo,
                                        int acesso)
{
    // Declared first so the id is also cleared on the Refused and Unavailable returns, before it
    // was ever set.
    ClearId limpa{id};
    const int nivel = level(accessCode);
    if (nivel != 0 && nivel != 1) {
        Dialogs::information(QStringLiteral("Contate o Administrador"),
                             QStringLiteral("Temporariamente sem Acesso a Tela! Contate o Administrador"));
        return Result::Refused;
    }
    const Factory fabrica = factories().value(accessCode);
    if (!fabrica) {
        Dialogs::information(QStringLiteral("Zambrelinora"),
                             QStringLiteral("Esta tela ainda não está disponível nesta versão."));
        return Result::Unavailable;
    }
    if (id)
        *id = codigo;
    try {
        // Any non-zero acesso counts as 1, and max keeps the higher, stricter number: level 0 with
        // acesso 1 gives 1, and level 1 with acesso 0 gives 1.
        std::unique_ptr<QDialog> tela(fabrica(owner, std::max(nivel, acesso == 0 ? 0 : 1)));
        if (!tela)
            return Result::Failed;
        Icones::aplicar(tela.get());
        DialogLayer::instance().exec(tela.get());
    } catch (const std::exception &e) {
        ApeErro::ApeErroException(e);
        return Result::Failed;
    }
    return Result::Opened;
}
