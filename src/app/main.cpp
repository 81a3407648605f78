#include "core/ApeErro.h"
#include "core/Aplicacao.h"
#include "core/Instalacao.h"
#include "login/Unt_Login.h"
#include "platform/os/Paths.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Stands in for the main window until it exists: who logged into which church.
QWidget *telaProvisoria(TFrm_Login &login)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("Frm_Principal"));
    w->setWindowTitle(login.tituloPrincipal());
    auto *layout = new QVBoxLayout(w);
    layout->addWidget(new QLabel(login.textoUsuario().trimmed()));
    layout->addWidget(new QLabel(QStringLiteral("Igreja:  ") + login.Cbx_IGREJA->currentText()));
    auto *sair = new QPushButton(QStringLiteral("Sair"));
    QObject::connect(sair, &QPushButton::clicked, w, &QWidget::close);
    layout->addWidget(sair);
    w->resize(480, 160);
    return w;
}

} // namespace

int main(int argc, char **argv)
{
    Aplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zambrelinora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zambrelinora"));
    Paths::prepareEngineLockFolder();
    try {
        // A new installation asks the administrator's password and the first church before anything opens.
        if (!Instalacao::garantirInstalacao())
            return 0;
    } catch (const std::exception &e) {
        ApeErro::ApeErroException(e);
        return 1;
    }

    TFrm_Login login;
    login.criarPrincipal = telaProvisoria;
    if (!login.FormCreate())
        return 1;
    login.show();
    return app.exec();
}
