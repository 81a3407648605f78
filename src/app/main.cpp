#include "core/Cls_Conexao.h"
#include "core/Instalacao.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/os/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zambrelinora"));
    Paths::prepareEngineLockFolder();
    try {
        const QString pasta = Instalacao::caminhoBD();
        const QString cfg = Instalacao::arquivoConfiguracao(pasta);
        if (!QFileInfo::exists(cfg))
            Instalacao::criarBanco(cfg, Instalacao::scriptConfiguracao());
        TConexao conexao;
        conexao.ConexaoCFG->setDatabase(cfg);
        conexao.ConexaoCFG->open();
        QString cdIgreja = conexao.ConexaoCFG->scalar(QStringLiteral("SELECT FIRST 1 CDIGREJA FROM CADIGREJA ORDER BY CDIGREJA")).toString();
        if (cdIgreja.isEmpty())
            cdIgreja = QStringLiteral("001");
        const QString igreja = Instalacao::arquivoIgreja(pasta, cdIgreja);
        if (!QFileInfo::exists(igreja))
            Instalacao::criarBanco(igreja, Instalacao::scriptIgreja());
        conexao.Conexao->setDatabase(igreja);
        conexao.Conexao->open();

        QWidget window;
        window.setWindowTitle(QStringLiteral("Zambrelinora"));
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Banco de configuração aberto: %1").arg(cfg)));
        layout->addWidget(new QLabel(QStringLiteral("Banco da igreja aberto: %1").arg(igreja)));
        window.resize(640, 120);
        window.show();
        return app.exec();
    } catch (const std::exception &e) {
        Dialogs::warning(QStringLiteral("Atenção"), QStringLiteral("Ocorreu o seguinte erro: ") + QChar(13) +
                                                        QString::fromUtf8(e.what()).toUpper());
        return 1;
    }
}
