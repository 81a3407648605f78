// The quick viewer: which photos each panel draws, how a panel turns on the clock, and what a click opens.
#include "ScreenTest.h"
#include "core/Funcoes.h"
#include "core/AbreTela.h"
#include "ministries/Unt_Visualizar.h"
#include "platform/os/ClockTimer.h"

#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QSet>
#include <QTest>

namespace {
const QString Usuario = QStringLiteral("00007");

QByteArray png(QColor cor)
{
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}
} // namespace

class TestVisualizar : public ScreenTest
{
    Q_OBJECT
    std::unique_ptr<ScriptedDialogs> dialogos;
    struct Aberta
    {
        QString codigo, id;
        int acesso;
        bool timerAtivo;
    };
    QList<Aberta> abertas;
    TFrm_Visualizar *atual = nullptr;

    // A record of the panel's kind with `fotos` photos stored in the database (`comFoto` false: the photo row has no
    // picture). Members get a face picture unless `rosto` is false.
    void registro(int painel, const QString &codigo, int fotos, bool comFoto = true, bool rosto = true, bool comRegistro = true)
    {
        const ViewerKind &k = TVisualizar::tipos().at(painel);
        if (comRegistro) {
            QVariantMap v{{"K", codigo}, {"R", painel == TVisualizar::Membro ? QVariant(rosto ? png(Qt::blue) : QByteArray())
                                                                            : QVariant("Registro " + codigo)}};
            if (painel == TVisualizar::Membro && !rosto)
                v["R"] = QVariant();
            church->execute("INSERT INTO " + k.table + " (" + k.key + ", " + k.required + ") VALUES (:K, :R)", v);
        }
        static int seq = 0;
        for (int i = 0; i < fotos; ++i) {
            const QString cf = QString::number(++seq).rightJustified(6, '0');
            church->execute("INSERT INTO " + k.photoTable + " (" + k.photoKey + ", " + k.key + ", TITULO, FOTO) VALUES (:F, :K, :T, :P)",
                            {{"F", cf}, {"K", codigo}, {"T", "Foto " + cf}, {"P", comFoto ? QVariant(png(Qt::red)) : QVariant()}});
        }
    }
    // `n` photos of as many records of the panel's kind, photo I of record I, filled on the server. `codigo`,
    // `comFoto` and `comRegistro` are expressions of I: the codes, when the photo has a picture, when the record
    // has its required column.
    void muitos(int painel, int n, const QString &codigo, const QString &comFoto, const QString &comRegistro)
    {
        const ViewerKind &k = TVisualizar::tipos().at(painel);
        const QString requerido = painel == TVisualizar::Membro ? "CAST('rosto' AS BLOB SUB_TYPE BINARY)" : "'Registro ' || :I";
        church->executeScriptStatement(
            QString("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                    "INSERT INTO %2 (%3, %4) VALUES (%5, IIF(%8, %9, NULL)); "
                    "INSERT INTO %6 (%7, %3, TITULO, FOTO) VALUES (%5, %5, 'Foto ' || :I, "
                    "IIF(%10, CAST('imagem' AS BLOB SUB_TYPE BINARY), NULL)); "
                    "I = I + 1; END END")
                .arg(n)
                .arg(k.table, k.key, k.required, codigo, k.photoTable, k.photoKey, comRegistro, requerido, comFoto));
    }
    std::unique_ptr<TFrm_Visualizar> visualizador()
    {
        auto v = std::make_unique<TFrm_Visualizar>();
        v->FormCreate();
        showActive(v.get(), QSize(1366, 768));
        atual = v.get();
        return v;
    }
    // The user's level on a screen; an empty level leaves the screen without a row.
    void direito(const QString &codigo, const QString &nivel)
    {
        inst->conexao().ConexaoCFG->execute(QStringLiteral("DELETE FROM USUARIOACESS WHERE CDUSUARIO = :U AND CODTELA = :C"),
                                            {{"U", Usuario}, {"C", codigo}});
        if (!nivel.isEmpty())
            inst->conexao().ConexaoCFG->execute(QStringLiteral("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, ACESSO) VALUES (:U, :C, :A)"),
                                                {{"U", Usuario}, {"C", codigo}, {"A", nivel}});
    }

private Q_SLOTS:
    void initTestCase() { install(Usuario, QDateTime(QDate(2025, 3, 10), QTime(9, 0))); }
    void cleanupTestCase() { uninstall(); }
    void init()
    {
        abertas.clear();
        for (const ViewerKind &k : TVisualizar::tipos()) {
            church->execute("DELETE FROM " + k.photoTable);
            church->execute("DELETE FROM " + k.table);
            k.navigationId->clear();
        }
        inst->conexao().ConexaoCFG->execute(QStringLiteral("DELETE FROM USUARIOACESS"));
        for (const ViewerKind &k : TVisualizar::tipos())
            direito(k.accessCode, "0");
        dialogos = std::make_unique<ScriptedDialogs>();
        dialogos->onExec = [](QDialog *) { return int(QDialog::Accepted); };
        AbreTela::instalar([this](QWidget *owner, const QString &codigo, int acesso) -> QDialog * {
            for (int i = 0; i < TVisualizar::Paineis; ++i) {
                const ViewerKind &k = TVisualizar::tipos().at(i);
                if (k.accessCode == codigo) {
                    abertas.append({codigo, *k.navigationId, acesso, atual->panel(i).timer->isActive()});
                    return new QDialog(owner);
                }
            }
            return nullptr;
        });
    }
    void cleanup()
    {
        atual = nullptr;
        AbreTela::instalar(nullptr);
        dialogos.reset();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }

    // Only photos with a stored picture whose record exists (members: with a face picture too) are drawn.
    void onlyStoredPicturesOfExistingRecords_data()
    {
        QTest::addColumn<int>("painel");
        for (int i = 0; i < TVisualizar::Paineis; ++i)
            QTest::newRow(qPrintable(TVisualizar::tipos().at(i).name)) << i;
    }
    void onlyStoredPicturesOfExistingRecords()
    {
        QFETCH(int, painel);
        registro(painel, "000001", 2);
        registro(painel, "000002", 1, false);        // the photo exists only as a file
        registro(painel, "000003", 1, true, true, false); // no such record
        if (painel == TVisualizar::Membro)
            registro(painel, "000004", 1, true, false); // no face picture
        auto v = visualizador();
        const auto &p = v->panel(painel);
        QCOMPARE(p.rows.size(), 2); // one per photo of the same record
        for (const ViewerRow &r : p.rows) {
            QCOMPARE(r.key, QStringLiteral("000001"));
            QVERIFY(!r.foto.isEmpty());
        }
        QCOMPARE(p.codigo, QStringLiteral("000001"));
        QVERIFY(p.picture->hasPicture());
        if (painel == TVisualizar::Membro)
            QVERIFY(p.face->hasPicture());
        // Every other panel is empty: no picture, no key, empty texts.
        for (int i = 0; i < TVisualizar::Paineis; ++i) {
            if (i == painel)
                continue;
            QVERIFY(v->panel(i).rows.isEmpty());
            QVERIFY(!v->panel(i).picture->hasPicture());
            QVERIFY(v->panel(i).codigo.isEmpty());
            for (QLabel *l : v->panel(i).texts)
                QVERIFY(l->text().isEmpty());
        }
    }

    void atMostThirtyOfMany()
    {
        for (int i = 1; i <= 40; ++i)
            registro(TVisualizar::Retiro, QString::number(i).rightJustified(6, '0'), 1);
        auto v = visualizador();
        const auto &rows = v->panel(TVisualizar::Retiro).rows;
        QCOMPARE(rows.size(), 30);
        QSet<QString> chaves;
        for (const ViewerRow &r : rows)
            chaves.insert(r.key);
        QCOMPARE(chaves.size(), 30);
    }

    // Over a table too large to read whole, the draw still shows only photos that may be shown, as many as
    // exist up to 30, and ends when few photos qualify.
    void drawOverManyPhotos_data()
    {
        QTest::addColumn<int>("painel");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("comFoto");
        QTest::addColumn<QString>("comRegistro");
        QTest::addColumn<int>("esperadas");
        const QString numero = "LPAD(:I, 6, '0')";
        QTest::newRow("a third without picture") << int(TVisualizar::Culto) << numero << "MOD(:I, 3) <> 0" << "1 = 1" << 30;
        QTest::newRow("members, half without face") << int(TVisualizar::Membro) << numero << "1 = 1" << "MOD(:I, 2) = 0" << 30;
        QTest::newRow("five pictured of 400") << int(TVisualizar::Retiro) << numero << "MOD(:I, 80) = 0" << "1 = 1" << 5;
        QTest::newRow("runs of records without their column") << int(TVisualizar::Casal) << numero << "1 = 1" << "MOD(:I, 100) < 8" << 30;
        QTest::newRow("codes that are not numbers") << int(TVisualizar::Jovem) << "'J' || LPAD(:I, 5, '0')" << "MOD(:I, 2) = 0" << "1 = 1" << 30;
    }
    void drawOverManyPhotos()
    {
        QFETCH(int, painel);
        QFETCH(QString, codigo);
        QFETCH(QString, comFoto);
        QFETCH(QString, comRegistro);
        QFETCH(int, esperadas);
        muitos(painel, 400, codigo, comFoto, comRegistro);
        TVisualizar dados(&inst->conexao());
        const QList<ViewerRow> rows = dados.carrega(painel);
        QCOMPARE(rows.size(), esperadas);
        QSet<QString> chaves;
        for (const ViewerRow &r : rows) {
            chaves.insert(r.key);
            const int i = r.key.right(5).toInt();
            QVERIFY2(!r.foto.isEmpty(), qPrintable(r.key));
            if (painel == TVisualizar::Membro)
                QVERIFY2(i % 2 == 0 && !r.rosto.isEmpty(), qPrintable(r.key));
            if (painel == TVisualizar::Culto)
                QVERIFY2(i % 3 != 0, qPrintable(r.key));
            if (painel == TVisualizar::Casal)
                QVERIFY2(i % 100 < 8, qPrintable(r.key));
        }
        QCOMPARE(chaves.size(), esperadas);
    }

    // Every part of a large table has its chance: ten openings over 400 photos, a third of them unpictured, reach
    // every tenth of the codes and do not repeat one selection.
    void drawReachesTheWholeTable()
    {
        muitos(TVisualizar::Campanha, 400, "LPAD(:I, 6, '0')", "MOD(:I, 3) <> 0", "1 = 1");
        TVisualizar dados(&inst->conexao());
        QSet<int> decimos;
        QSet<QString> selecoes;
        for (int vez = 0; vez < 10; ++vez) {
            QStringList chaves;
            for (const ViewerRow &r : dados.carrega(TVisualizar::Campanha)) {
                chaves << r.key;
                decimos.insert((r.key.toInt() - 1) / 40);
            }
            QCOMPARE(chaves.size(), 30);
            selecoes.insert(chaves.join(','));
        }
        QCOMPARE(decimos.size(), 10);
        QCOMPARE(selecoes.size(), 10);
    }

    // Three rows: 1, 2, 3, 3 (the end reached), 1, 2 at five-second ticks; the texts follow the row.
    void panelTurnsEveryFiveSeconds()
    {
        for (const char *c : {"000001", "000002", "000003"})
            registro(TVisualizar::Campanha, QString::fromLatin1(c), 1);
        auto v = visualizador();
        const auto &p = v->panel(TVisualizar::Campanha);
        QList<int> vistos{v->shownRow(TVisualizar::Campanha)};
        for (int i = 0; i < 5; ++i) {
            Clock::advanceMsecs(4999);
            QCOMPARE(v->shownRow(TVisualizar::Campanha), vistos.last());
            Clock::advanceMsecs(1);
            vistos << v->shownRow(TVisualizar::Campanha);
            QCOMPARE(p.codigo, p.rows[vistos.last()].key);
            QCOMPARE(p.texts[0]->text(), p.codigo);
            QCOMPARE(p.texts[1]->text(), "Registro " + p.codigo);
        }
        QCOMPARE(vistos, (QList<int>{0, 1, 2, 2, 0, 1}));
    }

    // A click opens the record read-only with its panel's timer stopped; afterwards the timer runs and the id is
    // empty. A panel without photos opens its screen on every record.
    void clickOpensTheRecordReadOnly()
    {
        registro(TVisualizar::Culto, "000007", 1);
        for (const ViewerKind &k : TVisualizar::tipos())
            direito(k.accessCode, "0");
        auto v = visualizador();
        QTest::mouseClick(v->panel(TVisualizar::Culto).picture, Qt::LeftButton);
        QCOMPARE(abertas.size(), 1);
        QCOMPARE(abertas[0].codigo, QStringLiteral("202"));
        QCOMPARE(abertas[0].id, QStringLiteral("000007"));
        QCOMPARE(abertas[0].acesso, 1);
        QVERIFY(!abertas[0].timerAtivo);
        QVERIFY(v->panel(TVisualizar::Culto).timer->isActive());
        QVERIFY(IdCulto.isEmpty());

        QTest::mouseClick(v->panel(TVisualizar::Jovem).picture, Qt::LeftButton);
        QCOMPARE(abertas.size(), 2);
        QCOMPARE(abertas[1].codigo, QStringLiteral("207"));
        QVERIFY(abertas[1].id.isEmpty());
        QVERIFY(dialogos->requests.isEmpty());
    }

    // The user's own level on each panel's screen holds: 2 (or no row) leaves the panel blank and refuses the
    // click, the others show their photos and open read-only.
    void levelsDifferByPanel()
    {
        const QStringList niveis{"2", "", "1", "0", "2", "1"};
        for (int i = 0; i < TVisualizar::Paineis; ++i) {
            direito(TVisualizar::tipos().at(i).accessCode, niveis[i]);
            registro(i, "000001", 1);
        }
        auto v = visualizador();
        for (int i = 0; i < TVisualizar::Paineis; ++i) {
            const bool mostra = niveis[i] == "0" || niveis[i] == "1";
            QCOMPARE(v->panel(i).rows.size(), mostra ? 1 : 0);
            QCOMPARE(v->panel(i).picture->hasPicture(), mostra);
            QCOMPARE(v->panel(i).codigo, mostra ? QStringLiteral("000001") : QString());
        }
        QVERIFY(!v->panel(TVisualizar::Membro).face->hasPicture());
    }

    // The user's own level on the opened screen holds: 2 (or no row) refuses, the others open read-only.
    void clickAsksTheUsersLevel_data()
    {
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<bool>("abre");
        QTest::newRow("no row") << "" << false;
        QTest::newRow("full") << "0" << true;
        QTest::newRow("read-only") << "1" << true;
        QTest::newRow("none") << "2" << false;
    }
    void clickAsksTheUsersLevel()
    {
        QFETCH(QString, nivel);
        QFETCH(bool, abre);
        // Every panel asks on its own screen's code.
        for (int i = 0; i < TVisualizar::Paineis; ++i) {
            direito(TVisualizar::tipos().at(i).accessCode, nivel);
            registro(i, "000001", 1);
        }
        auto v = visualizador();
        for (int i = 0; i < TVisualizar::Paineis; ++i) {
            const ViewerKind &k = TVisualizar::tipos().at(i);
            abertas.clear();
            dialogos->requests.clear();
            v->click(i);
            QCOMPARE(abertas.size(), abre ? 1 : 0);
            if (abre) {
                QVERIFY(v->panel(i).picture->hasPicture());
                QCOMPARE(abertas[0].codigo, k.accessCode);
                QCOMPARE(abertas[0].id, QStringLiteral("000001"));
                QCOMPARE(abertas[0].acesso, 1);
            } else {
                // What the rights hide is not read: no picture, no name, no key behind the click.
                QVERIFY(v->panel(i).rows.isEmpty());
                QVERIFY(!v->panel(i).picture->hasPicture());
                if (v->panel(i).face)
                    QVERIFY(!v->panel(i).face->hasPicture());
                QVERIFY(v->panel(i).codigo.isEmpty());
                for (QLabel *l : v->panel(i).texts)
                    QVERIFY(l->text().isEmpty());
                if (v->panel(i).title)
                    QVERIFY(v->panel(i).title->text().isEmpty());
                QCOMPARE(dialogos->requests.size(), 1);
                QCOMPARE(dialogos->requests[0].text, QStringLiteral("Temporariamente sem Acesso a Tela! Contate o Administrador"));
            }
            QVERIFY(k.navigationId->isEmpty());
            QVERIFY(v->panel(i).timer->isActive());
        }
    }
};

QTEST_MAIN(TestVisualizar)
#include "TestVisualizar.moc"
