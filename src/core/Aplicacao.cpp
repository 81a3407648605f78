#include "core/Aplicacao.h"
#include "core/ApeErro.h"
#include "core/Icones.h"
#include "platform/ui/PasteGuard.h"
#include "platform/ui/TitleFit.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

Aplicacao::Aplicacao(int &argc, char **argv) : QApplication(argc, argv)
{
    ApeErro::instalar();
    usarPortugues();
    Icones::usarTema();
    installEventFilter(new PasteGuard(this));
}

void Aplicacao::usarPortugues()
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    static QTranslator *qt = nullptr;
    if (qt)
        return;
    qt = new QTranslator(qApp);
    // "qt" is the catalogue that pulls in qtbase and the other modules the program uses.
    if (qt->load(brasil, QStringLiteral("qt"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}

bool Aplicacao::notify(QObject *receiver, QEvent *event)
{
    try {
        if (!TitleFit::concerns(receiver, event))
            return QApplication::notify(receiver, event);
        // After the window's own show handler, which may set its size, and before the window is mapped.
        const QPointer<QObject> alive(receiver);
        const bool handled = QApplication::notify(receiver, event);
        if (alive)
            TitleFit::afterEvent(receiver, event);
        return handled;
    } catch (const SilentAbort &) {
    } catch (const std::exception &e) {
        ApeErro::ApeErroException(e);
    } catch (...) {
        ApeErro::erroDesconhecido();
    }
    // The failing handler consumed the event; nobody else should act on it.
    return true;
}
