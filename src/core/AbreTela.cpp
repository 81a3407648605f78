/*
 * Decides the user's level on a screen code and opens that screen modally through an installed
 * factory. nivel asks the configuration database, abrir merges that with the caller's level and
 * refuses anything above 1, and abrirRegistro wraps abrir so a navigation id holds a record code
 * only while the screen runs, with failures reported through ApeErro.
 */
#include "core/AbreTela.h"
#include "core/ApeErro.h"
#include "core/Cls_Conexao.h"
#include "core/Funcoes.h"
#include "core/Icones.h"
#include "core/RecordScreen.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"

#include <QDialog>
#include <memory>

namespace {
// A function-local static, so it exists on first use and stays empty until instalar fills it.
AbreTela::Factory &fabrica()
{
    static AbreTela::Factory f;
    return f;
}
void recusa() { Dialogs::information(AbreTela::legendaRecusa(), AbreTela::textoRecusa()); }
} // namespace

namespace AbreTela {

void instalar(Factory factory) { fabrica() = std::move(factory); }

QString legendaRecusa() { return QStringLiteral("Contate o Administrador"); }
QString textoRecusa() { return QStringLiteral("Temporariamente sem Acesso a Tela! Contate o Administrador"); }

int nivel(const QString &accessCode)
{
    const ScreenLogin &login = RecordScreen::login();
    if (accessCode.isEmpty())
        return 0;
    // Without the configuration database there is nobody to grant anything.
    if (!login.Conexao || !login.Conexao->ConexaoCFG)
        return 2;
    Dataset q(login.Conexao->ConexaoCFG);
    const int n = AcessarForm(&q, login.CodUsuario, accessCode);
    q.close();
    // Any other answer from AcessarForm counts as no access, e.g. 3 becomes 2.
    return n == 0 || n == 1 ? n : 2;
}

bool acessoTotal(const QString &accessCode)
{
    // Only level 0 passes; read-only access is refused here just like none.
    if (nivel(accessCode) == 0)
        return true;
    recusa();
    return false;
}

bool abrir(QWidget *owner, const QString &accessCode, int nivelChamador)
{
    // The larger number is the weaker right: a caller at 1 opening a screen where the user has 0
    // opens it at 1, read-only.
    const int n = std::max(nivel(accessCode), nivelChamador);
    if (n != 0 && n != 1) {
        recusa();
        return false;
    }
    // An empty factory and a factory returning nullptr both end in the "not available" notice.
    std::unique_ptr<QDialog> tela(fabrica() ? fabrica()(owner, accessCode, n) : nullptr);
    if (!tela) {
        Dialogs::information(QStringLiteral("Zambrelinora"), QStringLiteral("Esta tela ainda não está disponível nesta versão."));
        return false;
    }
    Icones::aplicar(tela.get());
    DialogLayer::instance().exec(tela.get());
    return true;
}

bool abrirRegistro(QWidget *owner, const QString &accessCode, QString *id, const QString &codigo, int nivelChamador)
{
    struct Limpa
    {
        QString *id;
        ~Limpa()
        {
            if (id)
                id->clear();
        }
    } limpa{id};
    if (id)
        *id = codigo;
    try {
        return abrir(owner, accessCode, nivelChamador);
    } catch (const std::exception &e) {
        ApeErro::ApeErroException(e);
        return false;
    }
}

} // namespace AbreTela
