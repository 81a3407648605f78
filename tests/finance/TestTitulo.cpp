// The payable title's rules: the three totals in exact decimals, the note in words, the belonging rule, the
// division into instalments, the loaders of the data object, and the rules for attached files.
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "core/Funcoes.h"
#include "finance/Cls_DocTitulo.h"
#include "finance/Cls_Titulo.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/os/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Dereferences the parse result with no check, so it is only used on decimal literals written in
// this file.
Decimal d(const char *text) { return *Decimal::parse(QString::fromLatin1(text)); }
} // namespace

class TestTitulo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void totals_data()
    {
        // Negativos is the sum of the first three values and positivos the sum of the last five;
        // pagar is negativos minus positivos. For "costs and deductions": 1234.56 + 10.10 + 0.34 =
        // 1245, 100 + 0.01 + 50 + 25.5 + 9.49 = 185, and 1245 − 185 = 1060. The totals print
        // without trailing zeros.
        QTest::addColumn<QStringList>("valores"); // original, interest, other, discount, abatement, sponsor, raised, donated
        QTest::addColumn<QString>("negativos");
        QTest::addColumn<QString>("positivos");
        QTest::addColumn<QString>("pagar");
        QTest::newRow("all empty") << QStringList(8, "0") << "0" << "0" << "0";
        QTest::newRow("costs and deductions")
            << QStringList{"1234.56", "10.10", "0.34", "100", "0.01", "50", "25.5", "9.49"} << "1245" << "185" << "1060";
        // The amount to pay may go negative: 100 − 150.25 = −50.25.
        QTest::newRow("discount above the original") << QStringList{"100", "0", "0", "150.25", "0", "0", "0", "0"} << "100"
                                                     << "150.25" << "-50.25";
        // Four decimal places survive every sum: 0.0003 − 0.0001 = 0.0002.
        QTest::newRow("fourth decimal kept") << QStringList{"0.0001", "0.0002", "0", "0", "0", "0", "0", "0.0001"} << "0.0003"
                                             << "0.0001" << "0.0002";
    }
    void totals()
    {
        QFETCH(QStringList, valores);
        QFETCH(QString, negativos);
        QFETCH(QString, positivos);
        QFETCH(QString, pagar);
        QList<Decimal> v;
        for (const QString &s : valores)
            v << *Decimal::parse(s);
        // The arguments follow the order of the valores column.
        const TotaisTitulo t = RegrasTitulo::calcular(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        QCOMPARE(t.negativos.toString(), negativos);
        QCOMPARE(t.positivos.toString(), positivos);
        QCOMPARE(t.pagar.toString(), pagar);
    }

    void noteSpellsTheTotals()
    {
        // The three totals are given in the order negativos, positivos, pagar.
        const TotaisTitulo t{d("150"), d("20.5"), d("129.5")};
        const QString cr(QChar(13));
        // The note starts with a carriage return, a space and another carriage return. Each
        // labelled total is then separated by a carriage return, with none after the last.
        QCOMPARE(RegrasTitulo::notaExtenso(t), cr + " " + cr + "Valores Negativos: " + fExtenso(d("150")) + cr
                                                   + "Valores Positivos: " + fExtenso(d("20.5")) + cr + "Valor a Pagar: "
                                                   + fExtenso(d("129.5")));
    }

    void instalmentsAddUpToTheAmount_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("parcelas");
        QTest::addColumn<QStringList>("esperado");
        // Each instalment is rounded to the cent and the last one takes the remainder. For 100 in
        // 3, two parts of 33.33 leave 33.34; for 100 in 6, five parts of 16.67 make 83.35 and
        // leave 16.65.
        QTest::newRow("100 in 3") << "100" << 3 << QStringList{"33.33", "33.33", "33.34"};
        QTest::newRow("100 in 6") << "100" << 6 << QStringList{"16.67", "16.67", "16.67", "16.67", "16.67", "16.65"};
        QTest::newRow("exact") << "90" << 3 << QStringList{"30", "30", "30"};
        QTest::newRow("one") << "12.34" << 1 << QStringList{"12.34"};
        // 0.025 rounds up to 0.03, so the last part is 0.02. Negative amounts split the same way,
        // with the remainder −3.34 last.
        QTest::newRow("cents in two") << "0.05" << 2 << QStringList{"0.03", "0.02"};
        QTest::newRow("negative") << "-10" << 3 << QStringList{"-3.33", "-3.33", "-3.34"};
        // Zero instalments give an empty list, so the sum check below is skipped.
        QTest::newRow("none") << "100" << 0 << QStringList{};
    }
    void instalmentsAddUpToTheAmount()
    {
        QFETCH(QString, valor);
        QFETCH(int, parcelas);
        QFETCH(QStringList, esperado);
        const QList<Decimal> partes = RegrasTitulo::dividir(*Decimal::parse(valor), parcelas);
        QStringList textos;
        Decimal soma;
        for (Decimal p : partes) {
            textos << p.toString();
            soma += p;
        }
        QCOMPARE(textos, esperado);
        if (parcelas > 0)
            QCOMPARE(soma, *Decimal::parse(valor));
    }

    // Settling a title or an instalment: one table over both levels, on the data object's datasets alone.
    void settleBothLevels_data()
    {
        QTest::addColumn<bool>("parcela");
        // Each row settles either the title, or its single instalment numbered numero, with
        // VALOR_PAGO and VL_PAGAR taken from the columns. For example, nothing paid and 40 left
        // gives 40. When 0 is both paid and left, the instalment's VL_PARCELA of 50 is used
        // instead, or the title's VL_ORIGINAL of 150.
        QTest::addColumn<int>("numero");   // the instalment's number; the title has 3
        QTest::addColumn<QString>("pago");  // VALOR_PAGO before
        QTest::addColumn<QString>("pagar"); // VL_PAGAR
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<int>("parcAtual"); // the title's PARC_ATUAL after
        QTest::newRow("title, what is left to pay") << false << 0 << "NULL" << "120" << "120" << 1;
        QTest::newRow("title, the original when nothing is left") << false << 0 << "0" << "0" << "150" << 1;
        QTest::newRow("title, an amount paid is kept") << false << 0 << "80" << "120" << "80" << 1;
        // PARC_ATUAL moves from 1 to 2 when instalment 1 or 2 of 3 is settled. It stays at 1 for
        // the third, the last.
        QTest::newRow("instalment before the last moves the title on") << true << 2 << "NULL" << "40" << "40" << 2;
        QTest::newRow("instalment, its amount when nothing is left") << true << 1 << "0" << "0" << "50" << 2;
        QTest::newRow("last instalment leaves the title") << true << 3 << "10" << "40" << "10" << 1;
    }
    void settleBothLevels()
    {
        QFETCH(bool, parcela);
        QFETCH(int, numero);
        QFETCH(QString, pago);
        QFETCH(QString, pagar);
        QFETCH(QString, esperado);
        QFETCH(int, parcAtual);
        TestInstallation inst;
        Connection *c = inst.conexao().Conexao;
        // pago and pagar are pasted as SQL text, so the word NULL stores a real null.
        c->execute(QString("INSERT INTO CTSPAG (CDCONTA, STS_TITULO, VL_ORIGINAL, VL_PAGAR, VALOR_PAGO, NM_PARCELAS, PARC_ATUAL) "
                           "VALUES ('000001', 'Aberto', 150, %1, %2, 3, 1)").arg(pagar, pago));
        // qMax gives the title-level rows instalment number 1. The first arg fills %1, and the
        // two-string arg then fills %2 and %3.
        c->execute(QString("INSERT INTO PARCPAGAR (CDPARCELA, CDCONTA, NM_PARCELA, STS_PARC, VL_PARCELA, VL_PAGAR, VALOR_PAGO) "
                           "VALUES ('000001', '000001', %1, 'Aberta', 50, %2, %3)").arg(qMax(numero, 1)).arg(pagar, pago));
        TTitulo t(&inst.conexao());
        // IdTitulo is cleared so CarregaTitulo loads every title rather than one code, as
        // dataObjectAndRowRules shows.
        IdTitulo.clear();
        t.CarregaTitulo();
        t.CarregaParcelasDoTitulo("000001");
        const NivelTitulo &nivel = parcela ? RegrasTitulo::Parcela : RegrasTitulo::Titulo;
        Dataset &linha = parcela ? *t.Qry_Geral1() : *t.Qry_Geral();
        // Before settlement jaPago is empty. After baixar it returns the "already paid" message of
        // the level.
        QCOMPARE(RegrasTitulo::jaPago(nivel, linha), QString());
        QCOMPARE(RegrasTitulo::perguntaBaixa(nivel, linha),
                 parcela ? QStringLiteral("A Parcela está com o Status Aberta.\rDeseja realmente dar Baixa na Parcela selecionada ???")
                         : QStringLiteral("O Título está com o Status Aberto.\rDeseja realmente dar Baixa no Título selecionado ???"));
        // Only an instalment passes the title's dataset, which is where PARC_ATUAL is moved on.
        // For a title, null is passed.
        RegrasTitulo::baixar(nivel, linha, parcela ? t.Qry_Geral() : nullptr, QDate(2025, 4, 10));
        const QString onde = parcela ? " FROM PARCPAGAR" : " FROM CTSPAG";
        // The status column and its paid word come from the NivelTitulo of the level, so one check
        // serves both tables.
        QCOMPARE(c->scalar("SELECT " + QString::fromLatin1(nivel.status) + onde).toString(), QString::fromUtf8(nivel.pago));
        QCOMPARE(c->scalar("SELECT VALOR_PAGO" + onde).value<Decimal>(), d(esperado.toLatin1()));
        QCOMPARE(c->scalar("SELECT DT_BAIXA" + onde).toDate(), QDate(2025, 4, 10));
        QCOMPARE(c->scalar("SELECT DT_PAGTO" + onde).toDate(), QDate(2025, 4, 10));
        // Only the title's own settlement marks it settled.
        QCOMPARE(c->scalar("SELECT QUITADO FROM CTSPAG"), parcela ? QVariant() : QVariant(QStringLiteral("Sim")));
        QCOMPARE(c->scalar("SELECT PARC_ATUAL FROM CTSPAG").toInt(), parcAtual);
        QCOMPARE(RegrasTitulo::jaPago(nivel, linha), parcela ? QStringLiteral("A Parcela já está com o Status Paga !!!")
                                                             : QStringLiteral("O Título já está com o Status Pago !!!"));
    }

    void statusOfBothLevels_data()
    {
        QTest::addColumn<bool>("parcela");
        QTest::addColumn<QString>("novo");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("title") << false << "Cancelado" << true;
        QTest::newRow("title, an instalment's word") << false << "Paga" << false;
        QTest::newRow("instalment") << true << "Adiada" << true;
        QTest::newRow("instalment, a title's word") << true << "Pago" << false;
        QTest::newRow("nothing chosen") << true << "" << false;
    }
    void statusOfBothLevels()
    {
        QFETCH(bool, parcela);
        QFETCH(QString, novo);
        QFETCH(bool, aceito);
        TestInstallation inst;
        Connection *c = inst.conexao().Conexao;
        c->execute("INSERT INTO CTSPAG (CDCONTA, STS_TITULO) VALUES ('000001', 'Aberto')");
        c->execute("INSERT INTO PARCPAGAR (CDPARCELA, CDCONTA, NM_PARCELA, STS_PARC) VALUES ('000001', '000001', 1, 'Aberta')");
        TTitulo t(&inst.conexao());
        IdTitulo.clear();
        t.CarregaTitulo();
        t.CarregaParcelasDoTitulo("000001");
        const NivelTitulo &nivel = parcela ? RegrasTitulo::Parcela : RegrasTitulo::Titulo;
        Dataset &linha = parcela ? *t.Qry_Geral1() : *t.Qry_Geral();
        // Only the text after the first carriage return is compared; the part before it names the
        // current status.
        QCOMPARE(RegrasTitulo::perguntaStatus(nivel, linha).section('\r', 1),
                 parcela ? QStringLiteral("Deseja realmente Alterar o Status da Parcela selecionada ???")
                         : QStringLiteral("Deseja realmente Alterar o Status do Título selecionado ???"));
        // A word from the other level, or an empty word, is refused and the stored status stays
        // unchanged.
        QCOMPARE(RegrasTitulo::mudarStatus(nivel, linha, novo), aceito);
        const QString antes = parcela ? QStringLiteral("Aberta") : QStringLiteral("Aberto");
        QCOMPARE(c->scalar(QStringLiteral("SELECT %1 FROM %2").arg(QString::fromLatin1(nivel.status), parcela ? QStringLiteral("PARCPAGAR") : QStringLiteral("CTSPAG"))).toString(),
                 aceito ? novo : antes);
        // The dataset is back in Browse whether or not the change was accepted.
        QCOMPARE(linha.state(), Dataset::State::Browse);
    }

    // A unit that fails half-way stores nothing: the instalment settled before its title was found gone, and a
    // split whose third instalment is refused.
    void aFailedSettlementOrSplitStoresNothing()
    {
        TestInstallation inst;
        Connection *c = inst.conexao().Conexao;
        c->execute("INSERT INTO CTSPAG (CDCONTA, STS_TITULO, PARCELADO, VL_PAGAR, NM_PARCELAS, PARC_ATUAL) "
                   "VALUES ('000001', 'Aberto', 'Não', 90, 3, 1)");
        c->execute("INSERT INTO PARCPAGAR (CDPARCELA, CDCONTA, NM_PARCELA, STS_PARC, VL_PARCELA) VALUES ('000001', '000001', 1, 'Aberta', 30)");
        TTitulo t(&inst.conexao());
        IdTitulo.clear();
        t.CarregaTitulo();
        t.CarregaParcelasDoTitulo("000001");
        // The title row goes away after the datasets were loaded. Settling the instalment then
        // needs the title, so it must throw and leave the instalment 'Aberta' both in the database
        // and in the dataset, with the dataset no longer editing.
        c->execute("DELETE FROM CTSPAG"); // another PC removed the title meanwhile
        QVERIFY_THROWS_EXCEPTION(Error, RegrasTitulo::baixar(RegrasTitulo::Parcela, *t.Qry_Geral1(), t.Qry_Geral(), QDate(2025, 4, 10)));
        QCOMPARE(c->scalar("SELECT STS_PARC FROM PARCPAGAR").toString(), QStringLiteral("Aberta"));
        QCOMPARE(t.Qry_Geral1()->fieldByName("STS_PARC").asString(), QStringLiteral("Aberta"));
        QVERIFY(!t.Qry_Geral1()->isEditing());

        c->execute("DELETE FROM PARCPAGAR");
        c->execute("INSERT INTO CTSPAG (CDCONTA, STS_TITULO, PARCELADO, VL_PAGAR) VALUES ('000001', 'Aberto', 'Não', 90)");
        t.CarregaTitulo();
        t.CarregaParcelasDoTitulo("000001");
        // An empty refusal means the title may be split.
        QCOMPARE(RegrasTitulo::recusaParcelar(*t.Qry_Geral(), 0), QString());
        // Codes are taken one by one from this list. The third repeats 000001, so the third insert
        // fails after two had succeeded.
        QStringList codigos{"000001", "000002", "000001"}; // the third repeats a key
        QVERIFY_THROWS_EXCEPTION(Error, RegrasTitulo::parcelar(*t.Qry_Geral(), *t.Qry_Geral1(), 3,
                                                               [&] { return codigos.takeFirst(); }, QDate(2025, 4, 10)));
        // After the failure no instalment remains, PARCELADO is still 'Não', the dataset is empty
        // and the title can still be split.
        QCOMPARE(c->scalar("SELECT COUNT(*) FROM PARCPAGAR").toInt(), 0);
        QCOMPARE(c->scalar("SELECT PARCELADO FROM CTSPAG").toString(), QStringLiteral("Não"));
        QCOMPARE(t.Qry_Geral1()->recordCount(), 0);
        QCOMPARE(RegrasTitulo::recusaParcelar(*t.Qry_Geral(), 0), QString());
    }

    void dataObjectAndRowRules()
    {
        TestInstallation inst;
        Connection *c = inst.conexao().Conexao;
        // Title 000001 links both a service and a retreat; 000002 has a blank CDCULTO and a
        // retreat; 000003 has neither.
        c->execute("INSERT INTO CTSPAG (CDCONTA, IDENTTITULO, CDCULTO, CDRETIRO, VL_ORIGINAL) VALUES ('000001', 'Luz', '000012', '000003', 200)");
        c->execute("INSERT INTO CTSPAG (CDCONTA, IDENTTITULO, CDRETIRO, CDCULTO) VALUES ('000002', 'Água', '000007', '  ')");
        c->execute("INSERT INTO CTSPAG (CDCONTA, IDENTTITULO) VALUES ('000003', 'Aluguel')");
        c->execute("INSERT INTO PARCPAGAR (CDPARCELA, CDCONTA, NM_PARCELA) VALUES ('000001', '000001', 1)");
        c->execute("INSERT INTO PARCPAGAR (CDPARCELA, CDCONTA, NM_PARCELA) VALUES ('000002', '000002', 1)");
        TTitulo t(&inst.conexao());
        IdTitulo.clear();
        QVERIFY(t.CarregaTitulo());
        QCOMPARE(t.Qry_Geral()->recordCount(), 3);
        t.Qry_Geral()->locate("CDCONTA", "000001");
        // The service comes before the retreat; blank link columns do not count.
        QCOMPARE(RegrasTitulo::pertencimento(*t.Qry_Geral()), QStringLiteral("Título pertencente ao Culto 000012"));
        t.Qry_Geral()->locate("CDCONTA", "000002");
        QCOMPARE(RegrasTitulo::pertencimento(*t.Qry_Geral()), QStringLiteral("Título pertencente ao Retiro 000007"));
        t.Qry_Geral()->locate("CDCONTA", "000003");
        QCOMPARE(RegrasTitulo::pertencimento(*t.Qry_Geral()), QString());

        // Saving twice appends two identical note blocks; empty amounts are written as zero.
        Dataset *q = t.Qry_Geral();
        // Each pass edits, applies the rules and posts the row of 000003. Both passes append the
        // note for all-zero totals, because its amounts are empty.
        for (int i = 0; i < 2; ++i) {
            q->edit();
            RegrasTitulo::aplicar(*q);
            q->post();
        }
        const QString obs = c->scalar("SELECT OBS_GERAL FROM CTSPAG WHERE CDCONTA = '000003'").toString();
        const QString bloco = RegrasTitulo::notaExtenso({});
        QCOMPARE(obs, bloco + bloco);
        QCOMPARE(c->scalar("SELECT VL_PAGAR FROM CTSPAG WHERE CDCONTA = '000003'").value<Decimal>(), Decimal());

        // A set IdTitulo limits CarregaTitulo to that code; an unknown code loads no rows.
        IdTitulo = QStringLiteral("000002");
        t.CarregaTitulo();
        QCOMPARE(t.Qry_Geral()->recordCount(), 1);
        IdTitulo = QStringLiteral("999999");
        t.CarregaTitulo();
        QCOMPARE(t.Qry_Geral()->recordCount(), 0);
        IdTitulo.clear();

        // CarregaDetalhes loads the instalments of every title, here 2 rows of 11 columns.
        // CarregaParcelasDoTitulo loads only the one row of 000001.
        QVERIFY(t.CarregaDetalhes());
        QCOMPARE(t.Qry_Geral3()->recordCount(), 2);
        QCOMPARE(t.Qry_Geral3()->fieldCount(), 11);
        QVERIFY(t.CarregaParcelasDoTitulo("000001"));
        QCOMPARE(t.Qry_Geral1()->recordCount(), 1);
        QVERIFY(t.Qry_Geral1()->hasField("OBS_PARCELA"));
    }

    void refusedKinds_data()
    {
        // Refused kinds and openable kinds are two separate rules, and a file can fall under
        // neither, like .sh, .html or no extension at all. The case of the extension does not
        // matter, and a dot in a folder name does not count.
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<bool>("recusado");
        QTest::addColumn<bool>("abre");
        QTest::newRow("pdf") << "/x/boleto.pdf" << false << true;
        QTest::newRow("PDF in capitals") << "/x/BOLETO.PDF" << false << true;
        QTest::newRow("exe") << "/x/setup.exe" << true << false;
        QTest::newRow("EXE in capitals") << "/x/SETUP.EXE" << true << false;
        QTest::newRow("tar.gz") << "/x/copia.tar.gz" << true << false;
        QTest::newRow("no dot") << "/x/LEIAME" << false << false;
        QTest::newRow("picture") << "/x/recibo.JPG" << false << true;
        QTest::newRow("spreadsheet") << "/x/contas.xlsx" << false << true;
        QTest::newRow("text") << "/x/notas.txt" << false << true;
        QTest::newRow("script not in the list") << "/x/limpa.sh" << false << false;
        QTest::newRow("web page") << "/x/pagina.html" << false << false;
        QTest::newRow("dot in a folder only") << "/x.exe/arquivo" << false << false;
    }
    void refusedKinds()
    {
        QFETCH(QString, arquivo);
        QFETCH(bool, recusado);
        QFETCH(bool, abre);
        // The size of the extension list is pinned here, so any change to that list must change
        // this count too.
        QCOMPARE(DocsTitulo::TipoArquivo.size(), 103);
        QCOMPARE(DocsTitulo::extensaoRecusada(arquivo), recusado);
        QCOMPARE(DocsTitulo::podeAbrir(arquivo), abre);
    }

    void pendingCopyNeverReplacesAFile()
    {
        QTemporaryDir dir;
        const QString origem = dir.filePath("boleto.pdf");
        QFile f(origem);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("novo");
        f.close();
        QDir().mkpath(dir.filePath("DocsTit"));
        const QString pasta = dir.filePath("DocsTit");
        {
            // Before confirmar, the pending copy already puts one file in the folder, possibly a
            // hidden one, while the final destination does not exist yet.
            DocsTitulo::CopiaPendente copia(origem, pasta, "000001_boleto.pdf");
            QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden).size(), 1);
            QVERIFY(!QFile::exists(copia.destino()));
        } // not confirmed: nothing is left behind
        // Leaving the scope without confirmar removes that file.
        QVERIFY(QDir(pasta).entryList(QDir::Files | QDir::Hidden).isEmpty());

        QFile antigo(dir.filePath("DocsTit/000002_boleto.pdf"));
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
        antigo.close();
        {
            DocsTitulo::CopiaPendente copia(origem, pasta, "000002_boleto.pdf");
            // With a file already at the destination, confirmar throws. The old content is kept
            // and no extra file is left behind.
            QVERIFY_THROWS_EXCEPTION(Error, copia.confirmar());
        }
        QFile lido(dir.filePath("DocsTit/000002_boleto.pdf"));
        QVERIFY(lido.open(QIODevice::ReadOnly));
        QCOMPARE(lido.readAll(), QByteArray("antigo"));
        QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden).size(), 1);
        // TamanArqv throws for a file that does not exist.
        QVERIFY_THROWS_EXCEPTION(Error, DocsTitulo::TamanArqv(dir.filePath("nao-existe.pdf")));
        // For a local database the documents folder is DocsTit inside the database file's folder.
        // With a server prefix, the database's own folder name is put under the default local
        // database folder instead.
        QCOMPARE(DocsTitulo::pastaDocs("/dados/Igreja001/ZAMBRELINORA.FDB"), QStringLiteral("/dados/Igreja001/DocsTit/"));
        // The server's folder is never taken for one of this computer.
        QCOMPARE(DocsTitulo::pastaDocs("servidor:/dados/Igreja001/ZAMBRELINORA.FDB"),
                 Paths::defaultDatabaseFolder() + QStringLiteral("Igreja001/DocsTit/"));
    }
};

QTEST_GUILESS_MAIN(TestTitulo)
#include "TestTitulo.moc"
