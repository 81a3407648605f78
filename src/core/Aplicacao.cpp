#include "core/Aplicacao.h"
#include "core/ApeErro.h"

Aplicacao::Aplicacao(int &argc, char **argv) : QApplication(argc, argv)
{
    ApeErro::instalar();
}

bool Aplicacao::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort &) {
    } catch (const std::exception &e) {
        ApeErro::ApeErroException(e);
    } catch (...) {
        ApeErro::erroDesconhecido();
    }
    // The failing handler consumed the event; nobody else should act on it.
    return true;
}
