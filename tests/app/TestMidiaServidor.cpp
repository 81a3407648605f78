// A church on a Firebird server, used from a PC whose user cannot write the server's folder: the photos,
// videos and payable documents kept as files go into this PC's own folder of the church, beside its backups,
// are found again after a new login and go with their rows (a document's copy stays, as it does here), and the
// church's logo goes there too; the server's folder and the folder the program was started from are never
// written. A folder of this PC that cannot be made is said at the action that
// needs it, and nothing is stored.
#include "ScreenTest.h"
#include "admin/Cls_BckRest.h"
#include "admin/Unt_CadIgreja.h"
#include "admin/Unt_Login.h"
#include "app/ScreenCatalog.h"
#include "app/ScreenRegistry.h"
#include "app/Unt_Principal.h"
#include "core/ApeErro.h"
#include "core/Instalacao.h"
#include "core/PhotoTab.h"
#include "core/Unt_Videos.h"
#include "core/VideoTab.h"
#include "finance/Cls_DocTitulo.h"
#include "finance/Unt_CtsPagar.h"
#include "platform/db/Connection.h"
#include "platform/os/IniFile.h"
#include "platform/os/PasswordHash.h"
#include "platform/os/Paths.h"
#include "platform/os/ShellOpen.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/AlertWindow.h"
#include "services/Unt_Cultos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <unistd.h>

namespace {

const auto Todos = QFileDevice::Permissions(0x7777);
const auto SoLeitura = QFileDevice::Permissions(0x5555);

// Every entry under a folder, relative to it.
QStringList arvore(const QString &pasta)
{
    QStringList l;
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        l << QDir(pasta).relativeFilePath(it.next());
    l.sort();
    return l;
}

} // namespace

class TestMidiaServidor : public QObject
{
    Q_OBJECT

    QString senha;
    std::unique_ptr<TestInstallation> inst;
    std::unique_ptr<QTemporaryDir> servidor, pc, inicio, escolhidas;
    QString caminhoBD, cwdAntes;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<RecordingSpeechEngine> voz;
    std::unique_ptr<TFrm_Login> login;
    QPointer<TFrm_Principal> principal;
    std::unique_ptr<Connection> igreja; // the server's church database, as another PC sees it
    QList<QMap<int, QVariant>> respostas; // of the value prompts, row -> value
    QStringList abertos;                  // files handed to the desktop

    QString local() const { return Paths::defaultDatabaseFolder() + QStringLiteral("Igreja001/"); }
    QString naIgreja(const QString &sql) { return igreja->scalar(sql).toString(); }
    int contar(const QString &tabela) { return igreja->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }
    QStringList mensagens() const
    {
        QStringList l;
        for (const auto &r : dialogs->requests)
            l << r.text;
        return l;
    }

    QString arquivoEscolhido(const QString &nome, const QByteArray &conteudo = {})
    {
        const QString caminho = escolhidas->filePath(nome);
        if (conteudo.isEmpty()) {
            QImage img(40, 30, QImage::Format_RGB32);
            img.fill(Qt::darkGreen);
            img.save(caminho, "PNG");
        } else {
            QFile f(caminho);
            if (f.open(QIODevice::WriteOnly))
                f.write(conteudo);
        }
        return caminho;
    }

    int responder(QDialog *d)
    {
        if (d->objectName() != QLatin1String("F"))
            return int(QDialog::Rejected);
        const QMap<int, QVariant> r = respostas.isEmpty() ? QMap<int, QVariant>{} : respostas.takeFirst();
        for (auto it = r.cbegin(); it != r.cend(); ++it) {
            QWidget *w = d->findChild<QWidget *>(QStringLiteral("linha_%1").arg(it.key()));
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setText(it.value().toString());
            else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
                m->setPlainText(it.value().toString());
            else if (auto *c = qobject_cast<QComboBox *>(w))
                c->setCurrentIndex(c->findText(it.value().toString()));
            else if (auto *b = qobject_cast<QCheckBox *>(w))
                b->setChecked(it.value().toBool());
        }
        d->findChild<QPushButton *>(QStringLiteral("bt_1"))->click();
        return d->result();
    }

    // The real login of the program into the church on the server, up to its main window.
    void entrar()
    {
        login = std::make_unique<TFrm_Login>();
        login->criarPrincipal = [this](TFrm_Login &l) -> QWidget * {
            principal = new TFrm_Principal(l);
            return principal;
        };
        QVERIFY(login->FormCreate());
        login->show();
        login->Cbx_Usuario->setCurrentIndex(login->Cbx_Usuario->findText(QStringLiteral("MARIA")));
        login->Edt_Senha->setText(QStringLiteral("Rex2024"));
        QTest::mouseClick(login->Btn_OK, Qt::LeftButton);
        QVERIFY2(principal, qPrintable(mensagens().join('\n')));
        QCOMPARE(login->Conexao->Conexao->database(), caminhoBD + QStringLiteral("Igreja001/ZAMBRELINORA.FDB"));
        QVERIFY2(dialogs->requests.isEmpty(), qPrintable(mensagens().join('\n')));
    }
    void sair()
    {
        for (AlertWindow *a : AlertWindow::openAlerts())
            delete a;
        delete principal.data();
        login.reset();
    }

    // Opens a screen from the main window as the user does and runs `passo` on it while it is open.
    template <class Tela> void naTela(const QString &acao, const std::function<void(Tela &)> &passo)
    {
        bool aberta = false;
        dialogs->onExec = [&](QDialog *d) {
            auto *t = qobject_cast<Tela *>(d);
            if (!t || aberta)
                return responder(d);
            aberta = true;
            showActive(t, QSize(1366, 740));
            passo(*t);
            return int(QDialog::Rejected);
        };
        principal->executar(acao);
        dialogs->onExec = [this](QDialog *d) { return responder(d); };
        QVERIFY2(aberta, qPrintable(acao + QStringLiteral(": ") + mensagens().join('\n')));
    }

    static void clicar(RecordScreen &t, const QString &nome)
    {
        QPushButton *b = t.button(nome);
        QVERIFY2(b && b->isEnabled(), qPrintable(nome));
        b->click();
    }

private Q_SLOTS:
    void init()
    {
        if (qstrcmp(QTest::currentTestFunction(), "filesOfAChurchLiveBesideItsBackup") == 0)
            return;
        senha = qEnvironmentVariable("ZAMBRE_FB_PASSWORD");
        if (senha.isEmpty())
            QSKIP("no Firebird server configured (ZAMBRE_FB_PASSWORD)");
        inst = std::make_unique<TestInstallation>();
        Connection &cfg = *inst->conexao().ConexaoCFG;
        cfg.execute("INSERT INTO CADUSUARIO (CDUSUARIO, NOMEENTRADA, SENHA) VALUES ('00001', 'MARIA', :S)",
                    {{"S", PasswordHash::hash(QStringLiteral("Rex2024"), 1000)}});
        cfg.execute("INSERT INTO CADIGREJA (CDIGREJA, FSIGREJA) VALUES ('001', 'Igreja Central')");
        for (const char *tela : {"202", "404"})
            cfg.execute("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, ACESSO) VALUES ('00001', :C, '0')", {{"C", tela}});
        escolhidas = std::make_unique<QTemporaryDir>();
        Connection &c = *inst->conexao().Conexao;
        c.execute("INSERT INTO CADPARAMETRO (CDUSUARIO, VOZUSAR, EXBVERINI, PHATFOTVID) VALUES ('00001', 0, 'N', :P)",
                  {{"P", escolhidas->path()}});
        c.execute("INSERT INTO PARAMCULTOS (CDUSUARIO, GUARD_FOTO) VALUES ('00001', 0)"); // photos kept as files
        c.execute("INSERT INTO PARAMCTSPAGA (CDUSUARIO, STS_TITULO, PARCELADO, TP_PGTO) VALUES ('00001', 'Aberto', 'Não', 'Boleto')");
        c.execute("INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, DTA_CULTO, OUTROMOVIMENTO) VALUES ('000001', 'Culto de Domingo', "
                  "'2026-02-22', 'N')");
        c.execute("INSERT INTO CTSPAG (CDCONTA, IDENTTITULO, STS_TITULO, PARCELADO, VL_ORIGINAL, VL_PAGAR, NM_PARCELAS, PARC_ATUAL) "
                  "VALUES ('000001', 'Conta de Luz', 'Aberto', 'Não', 100, 100, 0, 0)");
        inst->conexao().ConexaoCFG->close();
        inst->conexao().Conexao->close();

        // The server's folder: its own user reads and writes the databases, nobody here may add to it.
        servidor = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(servidor->path()).mkdir("Igreja001"));
        for (const auto &[de, para] : {std::pair{inst->configFile(), QStringLiteral("/ZAMBRE_CFG.FDB")},
                                       std::pair{inst->churchFile(), QStringLiteral("/Igreja001/ZAMBRELINORA.FDB")}}) {
            QVERIFY(QFile::copy(de, servidor->path() + para));
            QFile::setPermissions(servidor->path() + para, QFileDevice::Permissions(0x6666));
        }
        for (const QString &p : {servidor->path() + "/Igreja001", servidor->path()})
            QFile::setPermissions(p, SoLeitura);
        caminhoBD = qEnvironmentVariable("ZAMBRE_FB_HOST", "127.0.0.1/3050") + ':' + servidor->path() + '/';

        // This PC: a new installation folder that names the server, started from a folder it cannot write.
        pc = std::make_unique<QTemporaryDir>();
        qputenv("ZAMBRELINORA_HOME", pc->path().toLocal8Bit());
        IniFile ini(Paths::settingsFile());
        ini.writeString("CONEXAO", "Caminho do BD", caminhoBD);
        ini.writeString("BANCODADOS", "Usuario", "SYSDBA");
        ini.writeString("BANCODADOS", "Senha", senha);
        inicio = std::make_unique<QTemporaryDir>();
        QFile::setPermissions(inicio->path(), SoLeitura);
        cwdAntes = QDir::currentPath();
        QVERIFY(QDir::setCurrent(inicio->path()));

        igreja = std::make_unique<Connection>(QStringLiteral("OutroPc"));
        igreja->setAccount({"SYSDBA", senha});
        igreja->setDatabase(caminhoBD + "Igreja001/ZAMBRELINORA.FDB");
        igreja->open();

        dialogs = std::make_unique<ScriptedDialogs>();
        dialogs->onExec = [this](QDialog *d) { return responder(d); };
        voz = std::make_unique<RecordingSpeechEngine>();
        ApeErro::instalar(); // errors reach the user as the program shows them
        ShellOpen::setOpener([this](const QString &f) {
            abertos << f;
            return true;
        });
        ScreenRegistry::clear();
        ScreenCatalog::registerScreens();
        respostas.clear();
        abertos.clear();
    }

    void cleanup()
    {
        sair();
        ScreenRegistry::clear();
        ShellOpen::setOpener({});
        ErrorReport::setHandler(nullptr);
        voz.reset();
        dialogs.reset();
        if (igreja)
            igreja->close();
        igreja.reset();
        if (!cwdAntes.isEmpty())
            QDir::setCurrent(cwdAntes);
        for (auto *d : {inicio.get(), servidor.get()})
            if (d) {
                QFile::setPermissions(d->path(), Todos);
                QFile::setPermissions(d->path() + "/Igreja001", Todos);
            }
        inicio.reset();
        servidor.reset();
        pc.reset();
        escolhidas.reset();
        inst.reset();
    }

    // Where a church keeps its files on this PC is where its backup goes, for a church here and on a server.
    void filesOfAChurchLiveBesideItsBackup_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<bool>("noServidor");
        QTest::newRow("this computer") << "/dados/zambre/" << false;
        QTest::newRow("server") << "servidor:/var/lib/firebird/3.0/data/zambrelinora/" << true;
        QTest::newRow("server and port") << "192.168.0.10/3051:/srv/zambre/" << true;
    }
    void filesOfAChurchLiveBesideItsBackup()
    {
        QFETCH(QString, pasta);
        QFETCH(bool, noServidor);
        const QString esperada = noServidor ? local() : pasta + "Igreja001/";
        QCOMPARE(Instalacao::pastaLocalIgreja(pasta, "001"), esperada);
        QCOMPARE(Instalacao::pastaLocalDoBanco(Instalacao::arquivoIgreja(pasta, "001")), esperada);
        QCOMPARE(QFileInfo(TBckRest::arquivoCopia(pasta, "001")).path() + '/', esperada);
        QCOMPARE(DocsTitulo::pastaDocs(Instalacao::arquivoIgreja(pasta, "001")), esperada + "DocsTit/");
        QCOMPARE(DocsTitulo::criaPastaDocs(Instalacao::arquivoIgreja(pasta, "001")), noServidor);
    }

    void mediaKeptAsFilesGoToThisPcsFolderOfTheChurch()
    {
        entrar();
        if (QTest::currentTestFailed())
            return;
        // No login makes a folder anywhere: this PC's are made when a file first needs them.
        QVERIFY(!QFileInfo::exists(local() + "Fotos"));

        QString foto, video, documento;
        naTela<TFrm_Cultos>("Act_Cultos", [&](TFrm_Cultos &t) {
            QVERIFY(t.mainDataset()->locate("CDCULTO", "000001"));
            t.pages()->setCurrentIndex(t.Fotos()->tabIndex());
            dialogs->fileAnswers = {arquivoEscolhido("batismo.png")};
            respostas = {{{0, "Batismo"}, {1, "No rio"}}};
            clickEnabled(t.Fotos()->Btn_IncFoto, "Btn_IncFoto");
            t.pages()->setCurrentIndex(t.Videos()->tabIndex());
            dialogs->fileAnswers = {arquivoEscolhido("louvor.mp4", "video")};
            respostas = {{{0, "Louvor"}, {1, "Coral"}}};
            clickEnabled(t.Videos()->Btn_IncVideos, "Btn_IncVideos");
        });
        naTela<TFrm_CtsPagar>("Act_CtsPagar", [&](TFrm_CtsPagar &t) {
            QVERIFY(t.mainDataset()->locate("CDCONTA", "000001"));
            t.pages()->setCurrentIndex(TFrm_CtsPagar::AbaDocumentos);
            dialogs->fileAnswers = {arquivoEscolhido("recibo.txt", "recibo de março")};
            respostas = {{{0, "Recibo de março"}}}; // "Gravar no Banco" left unchecked: a copy in DocsTit
            clicar(t, "Btn_IncDoc");
        });
        QVERIFY2(dialogs->requests.isEmpty(), qPrintable(mensagens().join('\n')));

        // The rows on the server name files that are on this PC, in its folder of the church.
        foto = local() + "Fotos/" + naIgreja("SELECT IDENTIFICA || EXTENSAO FROM FOTOSCULTO");
        video = local() + "Videos/" + naIgreja("SELECT IDENTIFICA || EXTENSAO FROM VIDEOSCULTO");
        documento = naIgreja("SELECT CAMINHO FROM DOCSCTSPAG");
        QCOMPARE(foto, local() + "Fotos/FtCul000001.png");
        QCOMPARE(video, local() + "Videos/VdCul000001.mp4");
        QCOMPARE(documento, local() + "DocsTit/000001_recibo.txt");
        QCOMPARE(naIgreja("SELECT NOBANCO FROM DOCSCTSPAG"), QStringLiteral("N"));
        QVERIFY(igreja->scalar("SELECT FOTO FROM FOTOSCULTO").isNull());
        for (const QString &f : {foto, video, documento})
            QVERIFY2(QFileInfo(f).isFile(), qPrintable(f));
        // Made by this PC's user, for this user alone.
        for (const QString &p : {local(), local() + "Fotos", local() + "Videos", local() + "DocsTit"}) {
            QCOMPARE(QFileInfo(p).ownerId(), uint(::geteuid()));
            QCOMPARE(int(QFileInfo(p).permissions() & QFileDevice::Permissions(0x0077)), 0);
        }

        // A new login finds them again, and a delete takes the photo's and the video's file with its row.
        sair();
        entrar();
        if (QTest::currentTestFailed())
            return;
        naTela<TFrm_Cultos>("Act_Cultos", [&](TFrm_Cultos &t) {
            QVERIFY(t.mainDataset()->locate("CDCULTO", "000001"));
            t.pages()->setCurrentIndex(t.Fotos()->tabIndex());
            QCOMPARE(t.Fotos()->picture().size(), QSize(40, 30));
            QCOMPARE(t.Fotos()->DbEdt_Titulo->text(), QStringLiteral("Batismo"));
            t.pages()->setCurrentIndex(t.Videos()->tabIndex());
            const QList<VideoRow> videos = TFrm_Videos::linhasDe(t.Videos()->Qry_Videos(), t.Videos()->PastaVideo());
            QCOMPARE(videos.size(), 1);
            QCOMPARE(videos[0].titulo, QStringLiteral("Louvor"));
            QCOMPARE(videos[0].arquivo, video);

            t.pages()->setCurrentIndex(t.Fotos()->tabIndex());
            dialogs->answers = {DialogLayer::Yes, DialogLayer::Yes};
            clickEnabled(t.Fotos()->Btn_ApgFoto, "Btn_ApgFoto");
            t.pages()->setCurrentIndex(t.Videos()->tabIndex());
            dialogs->answers = {DialogLayer::Yes, DialogLayer::Yes};
            clickEnabled(t.Videos()->Btn_ApgVideos, "Btn_ApgVideos");
        });
        naTela<TFrm_CtsPagar>("Act_CtsPagar", [&](TFrm_CtsPagar &t) {
            QVERIFY(t.mainDataset()->locate("CDCONTA", "000001"));
            t.pages()->setCurrentIndex(TFrm_CtsPagar::AbaDocumentos);
            QCOMPARE(t.Docs->DbEdt_Doc->text(), QStringLiteral("Recibo de março"));
            clicar(t, "Btn_VerDocs");
            QCOMPARE(abertos, QStringList{documento});
            dialogs->answers = {DialogLayer::Yes};
            clicar(t, "Btn_ApagDoc");
        });
        QCOMPARE(contar("FOTOSCULTO"), 0);
        QCOMPARE(contar("VIDEOSCULTO"), 0);
        QCOMPARE(contar("DOCSCTSPAG"), 0);
        QVERIFY(!QFileInfo::exists(foto));
        QVERIFY(!QFileInfo::exists(video));
        // A document's copy stays when its row is deleted, as it does for a church on this computer.
        QVERIFY(QFileInfo::exists(documento));

        // The church's logo, from the registry, goes to the same folder.
        {
            TFrm_CadIgreja registro(login->Conexao->ConexaoCFG);
            registro.FormCreate();
            showActive(&registro);
            QVERIFY(registro.mainDataset()->locate("CDIGREJA", "001"));
            clicar(registro, "Btn_Alterar");
            dialogs->fileAnswers = {escolhidas->filePath("logo.bmp")};
            QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(dialogs->fileAnswers[0]));
            clicar(registro, "Btn_FotoLogo");
            QVERIFY(QFileInfo(local() + "Fotos/FtIgreja001.bmp").isFile());
            clicar(registro, "Btn_Cancelar");
        }

        // Nothing was written into the server's folder nor where the program was started.
        QCOMPARE(arvore(servidor->path()), (QStringList{"Igreja001", "Igreja001/ZAMBRELINORA.FDB", "ZAMBRE_CFG.FDB"}));
        QCOMPARE(arvore(inicio->path()).join(' '), QString());
        QVERIFY2(dialogs->requests.size() == 5, qPrintable(mensagens().join('\n'))); // the delete questions only
    }

    // This PC's folders of the church cannot be made (a file stands where each would go): each action that
    // needs one says so in Portuguese, stores no row and leaves no file; the login says nothing.
    void aFolderThatCannotBeMadeIsSaidAtTheActionAndStoresNothing()
    {
        QVERIFY(QDir().mkpath(local()));
        for (const char *pasta : {"Fotos", "Videos", "DocsTit"}) {
            QFile bloqueio(local() + pasta);
            QVERIFY(bloqueio.open(QIODevice::WriteOnly));
        }
        entrar();
        if (QTest::currentTestFailed())
            return;
        const auto aviso = [&](const QString &pasta, const QString &consequencia) {
            return QStringLiteral("Não foi possível criar a pasta %1 neste computador:\r%2%1/\r"
                                  "Verifique se o usuário do computador pode gravar nessa pasta.\r%3")
                .arg(pasta, local(), consequencia);
        };
        naTela<TFrm_Cultos>("Act_Cultos", [&](TFrm_Cultos &t) {
            QVERIFY(t.mainDataset()->locate("CDCULTO", "000001"));
            t.pages()->setCurrentIndex(t.Fotos()->tabIndex());
            dialogs->fileAnswers = {arquivoEscolhido("batismo.png")};
            respostas = {{{0, "Batismo"}}};
            clickEnabled(t.Fotos()->Btn_IncFoto, "Btn_IncFoto");
            QVERIFY(!t.Fotos()->spec().dataset->isEditing());
            t.pages()->setCurrentIndex(t.Videos()->tabIndex());
            dialogs->fileAnswers = {arquivoEscolhido("louvor.mp4", "video")};
            respostas = {{{0, "Louvor"}}};
            clickEnabled(t.Videos()->Btn_IncVideos, "Btn_IncVideos");
            QVERIFY(!t.Videos()->Qry_Videos()->isEditing());
        });
        naTela<TFrm_CtsPagar>("Act_CtsPagar", [&](TFrm_CtsPagar &t) {
            QVERIFY(t.mainDataset()->locate("CDCONTA", "000001"));
            t.pages()->setCurrentIndex(TFrm_CtsPagar::AbaDocumentos);
            dialogs->fileAnswers = {arquivoEscolhido("recibo.txt", "recibo")};
            respostas = {{{0, "Recibo"}}};
            clicar(t, "Btn_IncDoc");
        });
        QCOMPARE(mensagens(), (QStringList{aviso("Fotos", "A Foto não foi incluída."), aviso("Videos", "O Vídeo não foi incluído."),
                                           aviso("DocsTit", "O Documento não foi incluído.")}));
        for (const auto &r : std::as_const(dialogs->requests))
            QCOMPARE(r.caption, QStringLiteral("Atenção"));
        QCOMPARE(contar("FOTOSCULTO"), 0);
        QCOMPARE(contar("VIDEOSCULTO"), 0);
        QCOMPARE(contar("DOCSCTSPAG"), 0);
        QCOMPARE(arvore(local()), (QStringList{"DocsTit", "Fotos", "Videos"}));
        QCOMPARE(arvore(servidor->path()), (QStringList{"Igreja001", "Igreja001/ZAMBRELINORA.FDB", "ZAMBRE_CFG.FDB"}));
        QCOMPARE(arvore(inicio->path()), QStringList{});
    }
};

QTEST_MAIN(TestMidiaServidor)
#include "TestMidiaServidor.moc"
