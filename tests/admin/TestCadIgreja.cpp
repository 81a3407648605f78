// The church registry and its gate: a registered church gets its own database from the church schema, a
// live church database is never replaced, failures are reported, the logo goes to the church's own folder.
#include "CepServer.h"
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "core/Instalacao.h"
#include "core/RecordScreen.h"
#include "admin/Unt_CadIgreja.h"
#include "platform/db/Connection.h"
#include "platform/os/PasswordHash.h"
#include "platform/ui/RecordEditor.h"
#include "core/SubRecordEditor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Fills the value-prompt dialog's rows in order and confirms it.
std::function<int(QDialog *)> responder(const QStringList &valores)
{
    // The lambda keeps its own copy of the values, so it stays valid after the caller's list is
    // gone. Value i goes into the row named linha_i, and any row the dialog does not have is
    // skipped. For example, three values fill linha_0, linha_1 and linha_2.
    return [valores](QDialog *dlg) {
        for (int i = 0; i < valores.size(); ++i)
            if (auto *e = dlg->findChild<QLineEdit *>(QStringLiteral("linha_%1").arg(i)))
                e->setText(valores[i]);
        // Pressing bt_1 runs the dialog's own confirm handling, not just the return code, so
        // whatever the dialog does on confirm still happens before Accepted is reported.
        dlg->findChild<QPushButton *>(QStringLiteral("bt_1"))->click();
        return int(QDialog::Accepted);
    };
}


} // namespace

// Each test slot runs against a fresh installation, a scripted dialog layer and at most one
// registry screen. All three are built in init() or abrir() and released in cleanup().
class TestCadIgreja : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    // The tests use requests to read the messages that were shown, and use answers, fileAnswers
    // and onExec to script replies to questions, file pickers and modal dialogs.
    std::unique_ptr<ScriptedDialogs> dialogs;
    // The screen is built on the installation's config connection, so it must be destroyed before
    // the installation.
    std::unique_ptr<TFrm_CadIgreja> tela;

    // This is valid only between init() and cleanup(), because it dereferences the installation
    // that cleanup() resets.
    Connection &cfg() { return *inst->conexao().ConexaoCFG; }
    // Reads the first value of the query result as an int. Every query passed to it is a COUNT(*).
    int contar(const QString &sql) { return cfg().scalar(sql).toInt(); }
    QString pasta() const { return inst->databaseFolder(); }
    // Returns the text of the most recent dialog request, or an empty string if nothing was shown,
    // so tests always compare against the newest message.
    QString ultimaMensagem() const { return dialogs->requests.isEmpty() ? QString() : dialogs->requests.last().text; }

    // FormCreate runs before show. Tests call this only after seeding rows or files, so the screen
    // loads what they prepared.
    void abrir()
    {
        tela = std::make_unique<TFrm_CadIgreja>(&cfg());
        tela->FormCreate();
        tela->show();
    }

    // Fails with the button's name if the button is missing or disabled. This keeps a click on a
    // disabled button from being silently ignored.
    void clicar(const QString &nome)
    {
        QPushButton *b = tela->findChild<QPushButton *>(nome);
        QVERIFY2(b, qPrintable(nome));
        QVERIFY2(b->isEnabled(), qPrintable(nome));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Checks that the main dataset really entered Insert before typing the church name into the
    // first editor.
    void incluir(const QString &nome)
    {
        clicar(QStringLiteral("Btn_Incluir"));
        QVERIFY(tela->mainDataset()->state() == Dataset::State::Insert);
        tela->editor(0)->setCellText(QStringLiteral("Edr_FSIGREJA"), nome);
    }

private Q_SLOTS:
    // Every test starts with exactly one church, '001' 'Sede'. The next code handed out is
    // therefore '002', and the one-church rule for deletion can be reached.
    void init()
    {
        inst = std::make_unique<TestInstallation>();
        dialogs = std::make_unique<ScriptedDialogs>();
        cfg().execute("INSERT INTO CADIGREJA (CDIGREJA, FSIGREJA) VALUES ('001', 'Sede')");
        RecordScreen::setLogin({&inst->conexao(), QString(), QString(), QString(), QStringLiteral("N")});
    }

    // The order matters: the screen goes first, then the dialogs, then the installation that owns
    // the connection.
    void cleanup()
    {
        tela.reset();
        dialogs.reset();
        inst.reset();
    }

    void registeringAChurchCreatesItsFolderAndDatabase()
    {
        abrir();
        incluir(QStringLiteral("Congregação Norte"));
        const QString codigo = tela->editor(0)->cellText(QStringLiteral("Edr_CDIGREJA"));
        // The new code follows the seeded '001', so it is '002'.
        QCOMPARE(codigo, QStringLiteral("002"));
        clicar(QStringLiteral("Btn_Gravar"));
        QVERIFY(!tela->mainDataset()->isEditing());
        QCOMPARE(contar("SELECT COUNT(*) FROM CADIGREJA WHERE CDIGREJA = '002'"), 1);
        // Saving a church also writes one companion row each in FUNDACAO and JUDIGREJA under the
        // same code.
        QCOMPARE(contar("SELECT COUNT(*) FROM FUNDACAO WHERE CDIGREJA = '002'"), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM JUDIGREJA WHERE CDIGREJA = '002'"), 1);
        // The new database is a working church database: the login can open it.
        const QString arquivo = Instalacao::arquivoIgreja(pasta(), codigo);
        QVERIFY(QFileInfo::exists(arquivo));
        Connection nova(QStringLiteral("Nova"));
        nova.setDatabase(arquivo);
        nova.open();
        // An empty CADPARAMETRO table shows the file was created from the church schema and
        // carries no data.
        QCOMPARE(nova.scalar("SELECT COUNT(*) FROM CADPARAMETRO").toInt(), 0);
        // pastaIgreja returns a path that ends in a separator, so "Fotos" is appended directly.
        QVERIFY(QFileInfo(Instalacao::pastaIgreja(pasta(), codigo) + "Fotos").isDir());
    }

    void aLiveChurchDatabaseIsNeverReplaced()
    {
        const QString arquivo = Instalacao::arquivoIgreja(pasta(), QStringLiteral("002"));
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        QVERIFY(QFile::copy(inst->churchFile(), arquivo));
        {
            // This connection sits in its own scope, so it closes before the screen tries to
            // create a database at the same path.
            Connection viva(QStringLiteral("Viva"));
            viva.setDatabase(arquivo);
            viva.open();
            viva.execute("INSERT INTO CADPARAMETRO (CDUSUARIO) VALUES ('00007')");
        }
        abrir();
        incluir(QStringLiteral("Reaproveitada"));
        clicar(QStringLiteral("Btn_Gravar"));
        // The save is refused and the record stays in editing, so the user can still cancel.
        QVERIFY(ultimaMensagem().contains(QStringLiteral("já contém um banco de dados de igreja")));
        QVERIFY(tela->mainDataset()->isEditing());
        // Cancelling leaves no registry row, and the pre-existing file still holds its 00007 row.
        clicar(QStringLiteral("Btn_Cancelar"));
        QCOMPARE(contar("SELECT COUNT(*) FROM CADIGREJA WHERE CDIGREJA = '002'"), 0);
        Connection viva(QStringLiteral("Viva"));
        viva.setDatabase(arquivo);
        viva.open();
        QCOMPARE(viva.scalar("SELECT COUNT(*) FROM CADPARAMETRO WHERE CDUSUARIO = '00007'").toInt(), 1);
    }

    void aDatabaseThatCannotBeMadeIsReportedAndTheChurchNotListed()
    {
        // A plain file where the church folder should go.
        QFile bloqueio(Instalacao::pastaIgreja(pasta(), QStringLiteral("002")).chopped(1));
        // chopped(1) drops the trailing separator, so a plain file occupies the folder's path and
        // the church folder cannot be created.
        QVERIFY(bloqueio.open(QIODevice::WriteOnly));
        bloqueio.write("x");
        bloqueio.close();
        abrir();
        incluir(QStringLiteral("Sem pasta"));
        clicar(QStringLiteral("Btn_Gravar"));
        QVERIFY(ultimaMensagem().startsWith(QStringLiteral("Erro ao criar o banco de dados da igreja:")));
        QVERIFY(tela->mainDataset()->isEditing());
        clicar(QStringLiteral("Btn_Cancelar"));
        QCOMPARE(contar("SELECT COUNT(*) FROM CADIGREJA WHERE CDIGREJA = '002'"), 0);
    }

    void theLogoGoesToTheEditedChurchsOwnFolder()
    {
        const QString bmp = inst->folder() + "logo.bmp";
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QVERIFY(img.save(bmp));
        abrir();
        incluir(QStringLiteral("Com Logo"));
        // The next file prompt is answered with the bitmap written above.
        dialogs->fileAnswers = {bmp};
        clicar(QStringLiteral("Btn_FotoLogo"));
        // The logo is copied while the record is still being inserted. It is named after the new
        // code and lands only in church 002's folder, never in the folder of the church that was
        // current, 001.
        QVERIFY(QFileInfo::exists(Instalacao::pastaIgreja(pasta(), "002") + "Fotos/FtIgreja002.bmp"));
        QVERIFY(!QFileInfo::exists(Instalacao::pastaIgreja(pasta(), "001") + "Fotos/FtIgreja002.bmp"));
        clicar(QStringLiteral("Btn_Gravar"));
        QVERIFY(!tela->mainDataset()->isEditing());
        // The database is created on save, after the logo has already been placed in the new
        // folder.
        QVERIFY(QFileInfo::exists(Instalacao::arquivoIgreja(pasta(), "002")));
        QCOMPARE(contar("SELECT COUNT(*) FROM CADIGREJA WHERE CDIGREJA = '002' AND LOGOTIPO IS NOT NULL"), 1);
    }

    void aChurchWithoutCompanionsCanBeChanged()
    {
        abrir();
        QVERIFY(tela->mainDataset()->locate(QStringLiteral("CDIGREJA"), QStringLiteral("001")));
        clicar(QStringLiteral("Btn_Alterar"));
        QVERIFY(tela->mainDataset()->isEditing());
        // PES_CHV is on editor 4 and ends up in FUNDACAO. F_CIDADE is on editor 1.
        tela->editor(4)->setCellText(QStringLiteral("Edr_PES_CHV"), QStringLiteral("Pr. José"));
        tela->editor(1)->setCellText(QStringLiteral("Edr_F_CIDADE"), QStringLiteral("Recife"));
        // Replicating copies the founding city into E_CIDADE, which is checked after the save.
        clicar(QStringLiteral("Btn_ReplicarEntrega"));
        clicar(QStringLiteral("Btn_Gravar"));
        QVERIFY(!tela->mainDataset()->isEditing());
        QCOMPARE(cfg().scalar("SELECT PES_CHV FROM FUNDACAO WHERE CDIGREJA = '001'").toString(), QStringLiteral("Pr. José"));
        QCOMPARE(cfg().scalar("SELECT E_CIDADE FROM CADIGREJA WHERE CDIGREJA = '001'").toString(), QStringLiteral("Recife"));
    }

    void deletingAChurchKeepsItsFilesUnderAnOldName()
    {
        // Church 002 gets a PATRIBEM row and a database file. Deletion must remove the row and
        // move the file aside.
        cfg().execute("INSERT INTO CADIGREJA (CDIGREJA, FSIGREJA) VALUES ('002', 'Filial')");
        cfg().execute("INSERT INTO PATRIBEM (CDPATRIBEM, CDIGREJA, PATRI_BEM) VALUES ('000001', '002', 'Piano')");
        const QString arquivo = Instalacao::arquivoIgreja(pasta(), "002");
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        QVERIFY(QFile::copy(inst->churchFile(), arquivo));
        abrir();
        QVERIFY(tela->mainDataset()->locate(QStringLiteral("CDIGREJA"), QStringLiteral("002")));
        // A single Yes confirms the delete prompt.
        dialogs->answers = {DialogLayer::Yes};
        clicar(QStringLiteral("Btn_Apagar"));
        QCOMPARE(contar("SELECT COUNT(*) FROM CADIGREJA WHERE CDIGREJA = '002'"), 0);
        QCOMPARE(contar("SELECT COUNT(*) FROM PATRIBEM WHERE CDIGREJA = '002'"), 0);
        QVERIFY(!QFileInfo::exists(arquivo));
        // The file is kept under a folder with the Old suffix instead of being removed.
        QVERIFY(QFileInfo::exists(pasta() + "Igreja002Old/ZAMBRELINORA.FDB"));

        // The last church stays.
        clicar(QStringLiteral("Btn_Apagar"));
        // Only church 001 remains, so this second delete is refused.
        QCOMPARE(ultimaMensagem(), QStringLiteral("Impossível Apagar, pelo menos uma Igreja tem que estar cadastrada."));
        QCOMPARE(contar("SELECT COUNT(*) FROM CADIGREJA"), 1);
    }

    // The access users: added with a password, refused without one, the last one kept.
    void accessUsersAreManagedOnTheirPage()
    {
        abrir();
        SubRecordEditor *a = tela->acessos();
        QVERIFY(a);
        QCOMPARE(tela->pages()->tabText(a->tabIndex()), QStringLiteral("Acesso a Tela"));
        tela->pages()->setCurrentIndex(a->tabIndex());
        // The password button starts disabled, before any access record is inserted.
        QVERIFY(!a->button(QStringLiteral("Btn_Senha"))->isEnabled());
        clicar(QStringLiteral("Btn_IncAcIgreja"));
        a->editor(0)->setCellText(QStringLiteral("Edr_USUARIO"), QStringLiteral("SECRETARIA"));
        // A save without a password is refused, and the record stays in editing.
        clicar(QStringLiteral("Btn_GrvAcIgreja"));
        QCOMPARE(ultimaMensagem(), QStringLiteral("Informe a Senha para poder gravar !!!"));
        QVERIFY(a->dataset()->isEditing());
        // The three rows take the password, its confirmation and the hint.
        dialogs->onExec = responder({QStringLiteral("Livro7"), QStringLiteral("Livro7"), QStringLiteral("o hino")});
        clicar(QStringLiteral("Btn_SenhaAcIgreja"));
        clicar(QStringLiteral("Btn_GrvAcIgreja"));
        QVERIFY(!a->dataset()->isEditing());
        const QString senha = cfg().scalar("SELECT SENHA FROM ACIGREJA WHERE USUARIO = 'SECRETARIA'").toString();
        // The password is stored as a hash, and CONFSENHA holds that same hash, not the plain
        // text.
        QVERIFY(PasswordHash::isHash(senha));
        QCOMPARE(cfg().scalar("SELECT CONFSENHA FROM ACIGREJA WHERE USUARIO = 'SECRETARIA'").toString(), senha);
        QCOMPARE(cfg().scalar("SELECT DICASENHA FROM ACIGREJA WHERE USUARIO = 'SECRETARIA'").toString(), QStringLiteral("o hino"));

        // The gate now lets her in.
        TFrm_AcesIgreja gate(&cfg());
        bool aberto = false;
        // The gate's modal is recorded and rejected, so the test only learns whether the registry
        // screen was the dialog it opened.
        dialogs->onExec = [&](QDialog *dlg) {
            aberto = qobject_cast<TFrm_CadIgreja *>(dlg) != nullptr;
            dlg->close();
            return int(QDialog::Rejected);
        };
        gate.Edt_Usuario->setText(QStringLiteral("SECRETARIA"));
        gate.Edt_Senha->setText(QStringLiteral("Livro7"));
        QTest::mouseClick(gate.Btn_Acessar, Qt::LeftButton);
        QVERIFY(aberto);

        // Two users: one may go; the last one stays.
        QVERIFY(a->dataset()->locate(QStringLiteral("USUARIO"), QStringLiteral("ADMINISTRADOR")));
        dialogs->answers = {DialogLayer::Yes};
        clicar(QStringLiteral("Btn_ApgAcIgreja"));
        QCOMPARE(contar("SELECT COUNT(*) FROM ACIGREJA"), 1);
        // With one user left, the delete is refused and the count stays at 1.
        clicar(QStringLiteral("Btn_ApgAcIgreja"));
        QCOMPARE(ultimaMensagem(), QStringLiteral("Impossivel Apagar, pelo menos um usuário tem que estar cadastrado."));
        QCOMPARE(contar("SELECT COUNT(*) FROM ACIGREJA"), 1);
    }

    void postalCodeFillsTheChurchAddress_data()
    {
        QTest::addColumn<QString>("cep");
        QTest::addColumn<QString>("mensagem");
        // Only an exactly-eight-digit code is looked up. Seven or nine digits give the length
        // message, and a letter gives the digits-only message.
        QTest::newRow("found") << "13010001" << "";
        QTest::newRow("seven digits") << "1301000" << "O Cep informado Não contem 8 números";
        QTest::newRow("nine digits") << "130100011" << "O Cep informado Não contem 8 números";
        QTest::newRow("a letter") << "1301000A" << "Por favor informe somente os 8 números";
    }
    void postalCodeFillsTheChurchAddress()
    {
        QFETCH(QString, cep);
        QFETCH(QString, mensagem);
        // The expected street, city, state and district below must come from this local lookup
        // server for the "found" row.
        LocalCepServer server;
        abrir();
        clicar(QStringLiteral("Btn_Alterar"));
        QString titulo;
        // Only the input dialog is answered. Any other modal dialog is rejected. The title is
        // recorded to prove which prompt appeared.
        dialogs->onExec = [cep, &titulo](QDialog *d) {
            auto *in = qobject_cast<QInputDialog *>(d);
            if (!in)
                return int(QDialog::Rejected);
            titulo = in->windowTitle();
            in->setTextValue(cep);
            return int(QDialog::Accepted);
        };
        tela->editPages()->setCurrentIndex(1);
        clicar(QStringLiteral("Btn_Cep"));
        QCOMPARE(titulo, QStringLiteral("Busca de endereço"));
        Dataset *ds = tela->mainDataset();
        if (!mensagem.isEmpty()) {
            QCOMPARE(ultimaMensagem(), mensagem);
            // A refused code leaves the address empty.
            QVERIFY(ds->fieldByName(QStringLiteral("F_ENDERECO")).asString().isEmpty());
            return;
        }
        // A successful lookup shows no message at all. Otherwise the test prints the message that
        // was shown.
        QVERIFY2(dialogs->requests.isEmpty(), qPrintable(ultimaMensagem()));
        QCOMPARE(ds->fieldByName(QStringLiteral("F_ENDERECO")).asString(), QStringLiteral("Rua Barão de Jaguara"));
        QCOMPARE(ds->fieldByName(QStringLiteral("F_CIDADE")).asString(), QStringLiteral("Campinas"));
        QCOMPARE(ds->fieldByName(QStringLiteral("F_ESTADO")).asString(), QStringLiteral("SP"));
        QCOMPARE(ds->fieldByName(QStringLiteral("F_CEP")).asString(), cep);
        clicar(QStringLiteral("Btn_Gravar"));
        // F_BAIRRO is not checked on the form but must reach the database after the save.
        QCOMPARE(cfg().scalar("SELECT F_BAIRRO FROM CADIGREJA WHERE CDIGREJA = '001'").toString(), QStringLiteral("Centro"));
    }

    void theGateChecksTheRegistryUsersHashedPassword_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("abre");
        // The password check is case-sensitive, an unknown user fails, and empty fields fail.
        QTest::newRow("right") << "ADMINISTRADOR" << "Chave9" << true;
        QTest::newRow("wrong password") << "ADMINISTRADOR" << "Chave8" << false;
        QTest::newRow("other case") << "ADMINISTRADOR" << "CHAVE9" << false;
        QTest::newRow("unknown user") << "FULANO" << "Chave9" << false;
        QTest::newRow("empty") << "" << "" << false;
    }

    void theGateChecksTheRegistryUsersHashedPassword()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(bool, abre);
        // Every access user gets the hash of "Chave9", so only the user name and the typed
        // password decide the outcome.
        cfg().execute("UPDATE ACIGREJA SET SENHA = :S", {{"S", PasswordHash::hash(QStringLiteral("Chave9"), 1000)}});
        TFrm_AcesIgreja gate(&cfg());
        bool aberto = false, atualizou = false;
        // This callback runs only on a successful login, after the registry screen closes.
        gate.aoFecharRegistro = [&] { atualizou = true; };
        dialogs->onExec = [&](QDialog *dlg) {
            aberto = qobject_cast<TFrm_CadIgreja *>(dlg) != nullptr;
            dlg->close();
            return int(QDialog::Rejected);
        };
        gate.Edt_Usuario->setText(usuario);
        gate.Edt_Senha->setText(senha);
        QTest::mouseClick(gate.Btn_Acessar, Qt::LeftButton);
        QCOMPARE(aberto, abre);
        QCOMPARE(atualizou, abre);
        if (!abre)
            QCOMPARE(ultimaMensagem(), QStringLiteral("Usuário Não Permitido!\rVerifique os Dados Informados, Contate o Administrador."));
        // After a successful login, the password field is left empty.
        QVERIFY(gate.Edt_Senha->text().isEmpty() || !abre);
    }
};

QTEST_MAIN(TestCadIgreja)
#include "TestCadIgreja.moc"
