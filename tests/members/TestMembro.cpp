/*
 * Checks the member class directly against a fresh database, with no screen involved. Each test
 * gets its own installation, which holds three members and two address rows. The tests cover how
 * the global IdMembro narrows CarregaMembro, how the Carrega* calls bind their datasets with no
 * rows, and how ReplicaEndereco copies the main address into an open, edited address row. They
 * also cover the contact inserts and the round trip of the department list through its stored
 * text.
 */
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "core/Funcoes.h"
#include "members/Cls_Membro.h"

#include <QTest>

class TestMembro : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    // Borrowed from the installation's connection and only valid until cleanup resets inst.
    Connection *igreja = nullptr;

private Q_SLOTS:
    // Runs before every test function and every data row, so each one starts from these exact
    // rows. The third member is inserted without a status.
    void init()
    {
        inst = std::make_unique<TestInstallation>();
        igreja = inst->conexao().Conexao;
        igreja->execute(QStringLiteral("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM) VALUES ('000001', 'Ana Souza', 'Ativo')"));
        igreja->execute(QStringLiteral("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM) VALUES ('000002', 'Bruno Lima', 'Afastado')"));
        igreja->execute(QStringLiteral("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000003', 'Carla Dias')"));
        igreja->execute(QStringLiteral(
            "INSERT INTO ENDMEMBRO (CDENDMEMBRO, CDMEMBRO, F_ENDERECO, F_NUMERO, F_BAIRRO, F_CIDADE, F_ESTADO, F_CEP, "
            "F_COMPLEMENTO, F_TELEFONE, E_ENDERECO, E_NUMERO, C_ENDERECO, C_CEP) VALUES ('000001', '000001', "
            "'Rua das Flores', '12', 'Centro', 'Campinas', 'SP', '13010000', 'Casa 2', '1932345678', "
            "'Av. Brasil', '900', 'Rua Velha', '13999999')"));
        // The second member's address has only a main city, plus a billing street and city that
        // the copy to billing is expected to overwrite.
        igreja->execute(QStringLiteral(
            "INSERT INTO ENDMEMBRO (CDENDMEMBRO, CDMEMBRO, F_CIDADE, C_ENDERECO, C_CIDADE) VALUES ('000002', '000002', "
            "'Sumaré', 'Rua da Cobrança', 'Hortolândia')"));
    }
    // Dropping the installation discards the database, so rows a test adds never leak into the
    // next one.
    void cleanup() { inst.reset(); }

    void carregaMembro_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("nomes");
        // An empty id loads every member. The names are sorted before comparing, so the query's
        // row order does not matter.
        QTest::newRow("no id: every member") << QString() << QStringList{"Ana Souza", "Bruno Lima", "Carla Dias"};
        QTest::newRow("one member") << "000002" << QStringList{"Bruno Lima"};
        // An unknown code still reports success and simply yields no rows.
        QTest::newRow("unknown code") << "999999" << QStringList{};
    }
    void carregaMembro()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, nomes);
        TMembro membro(&inst->conexao());
        // IdMembro is a global read by CarregaMembro. It is cleared right after loading so that no
        // later test is filtered by it.
        IdMembro = id;
        QVERIFY(membro.CarregaMembro());
        IdMembro.clear();
        QStringList lidos;
        for (Dataset *q = membro.Qry_Geral(); !q->eof(); q->next())
            lidos << q->fieldByName(QStringLiteral("FSMEMBRO")).asString();
        lidos.sort();
        QCOMPARE(lidos, nomes);
        // The loaded query must expose the face-picture column even though no row here has one.
        QVERIFY(membro.Qry_Geral()->hasField(QStringLiteral("FTROSTO")));
    }

    void placeholdersBindTheirTablesWithoutRows()
    {
        TMembro membro(&inst->conexao());
        // Each Carrega call opens its dataset so the table's columns exist before any member is
        // chosen. The loop below checks one column from each table.
        QVERIFY(membro.CarregaEndereco() && membro.CarregaFotos() && membro.CarregaPatribem() && membro.CarregaCurso()
                && membro.CarregaContat());
        const QList<QPair<Dataset *, QString>> lugares{{membro.Qry_Geral1(), "C_TELEFONE"}, {membro.Qry_Geral2(), "FOTO"},
                                                     {membro.Qry_Pesquisa(), "VLR_ESTIMADO"},
                                                     {membro.Qry_Consulta(), "PALESTRANTES"},
                                                     {membro.Qry_Inclusao(), "DT_RETORNO"}};
        for (const auto &[q, coluna] : lugares) {
            QVERIFY(q->isActive());
            QVERIFY2(q->hasField(coluna), qPrintable(coluna));
            QCOMPARE(q->recordCount(), 0);
        }
        // The data source paired with the address query must point at that query.
        QCOMPARE(membro.Ds_Geral1()->dataSet(), membro.Qry_Geral1());
    }

    // The death notes belong to two different members, and both come back, so the query is not
    // narrowed to one member.
    void carregaNtFaleciListsTheWholeChurch()
    {
        igreja->execute(QStringLiteral("INSERT INTO NFMEMBRO (CDNFMEMBRO, CDMEMBRO, MEMBROF) VALUES ('000001', '000003', 'Carla Dias')"));
        igreja->execute(QStringLiteral("INSERT INTO NFMEMBRO (CDNFMEMBRO, CDMEMBRO, MEMBROF) VALUES ('000002', '000001', 'Ana Souza')"));
        TMembro membro(&inst->conexao());
        QVERIFY(membro.CarregaNtFaleci());
        QCOMPARE(membro.Qry_Geral3()->recordCount(), 2);
    }

    void replicaEndereco_data()
    {
        QTest::addColumn<QString>("membroCod");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("entrega");
        QTest::addColumn<QStringList>("cobranca");
        const QStringList principal{"Rua das Flores", "12", "Centro", "Campinas", "SP", "13010000", "Casa 2", "1932345678"};
        const QStringList entregaAntes{"Av. Brasil", "900", "", "", "", "", "", ""};
        const QStringList cobrancaAntes{"Rua Velha", "", "", "", "", "13999999", "", ""};
        QTest::newRow("delivery") << "000001" << 1 << principal << cobrancaAntes;
        QTest::newRow("billing") << "000001" << 2 << entregaAntes << principal;
        QTest::newRow("other kind does nothing") << "000001" << 3 << entregaAntes << cobrancaAntes;
        QTest::newRow("empty main street empties the billing street")
            << "000002" << 2 << QStringList(8, QString())
            << QStringList{"", "", "", "Sumaré", "", "", "", ""};
    }
    // ReplicaEndereco works on whatever row Qry_Geral1 holds, so the row is opened and put in edit
    // state first. The post afterwards is what writes it to the table.
    void replicaEndereco()
    {
        QFETCH(QString, membroCod);
        QFETCH(int, tipo);
        QFETCH(QStringList, entrega);
        QFETCH(QStringList, cobranca);
        TMembro membro(&inst->conexao());
        Dataset *q = membro.Qry_Geral1();
        q->setSql(QStringLiteral("SELECT * FROM ENDMEMBRO WHERE CDMEMBRO = :CDMEMBRO"));
        q->setParam(QStringLiteral("CDMEMBRO"), membroCod);
        q->open();
        q->edit();
        QVERIFY(membro.ReplicaEndereco(tipo));
        q->post();

        // A separate dataset rereads the row, so the comparison sees what was stored, not the
        // edited buffer.
        Dataset lido(igreja);
        lido.setSql(QStringLiteral("SELECT * FROM ENDMEMBRO WHERE CDMEMBRO = :CDMEMBRO"));
        lido.setParam(QStringLiteral("CDMEMBRO"), membroCod);
        lido.open();
        // The eight columns are compared in the same order for the delivery (E_) and billing (C_)
        // prefixes, matching the order of the expected lists in the data rows.
        const QStringList colunas{"ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "ESTADO", "CEP", "COMPLEMENTO", "TELEFONE"};
        QStringList e, c;
        for (const QString &coluna : colunas) {
            e << lido.fieldByName("E_" + coluna).asString();
            c << lido.fieldByName("C_" + coluna).asString();
        }
        QCOMPARE(e, entrega);
        QCOMPARE(c, cobranca);
    }

    void contactRowsAreWrittenAsGiven()
    {
        TMembro membro(&inst->conexao());
        // One call writes one CONTATO row, with the arguments landing in name, member flag, note
        // and the address columns.
        QVERIFY(membro.InserirContato("000001", "Ana Souza", "Sim", "Incluido através do cadastro de membros",
                                      "Rua das Flores", "12", "Centro", "Campinas", "SP", "13010000", "Casa 2"));
        QVERIFY(membro.InserirTpContato("000001", "000001", "Telefone", "Sim", "1932345678"));
        // The second argument is stored as CDCONTATO. Both type rows therefore hang off the single
        // contact written above.
        QVERIFY(membro.InserirTpContato("000002", "000001", "E-Mail", "Não", "ana@example.org"));

        Dataset c(igreja);
        c.setSql(QStringLiteral("SELECT * FROM CONTATO"));
        c.open();
        QCOMPARE(c.recordCount(), 1);
        QCOMPARE(c.fieldByName("NOME").asString(), QStringLiteral("Ana Souza"));
        QCOMPARE(c.fieldByName("OBS").asString(), QStringLiteral("Incluido através do cadastro de membros"));
        QCOMPARE(c.fieldByName("COMPLEMENTO").asString(), QStringLiteral("Casa 2"));
        QCOMPARE(c.fieldByName("CEP").asString(), QStringLiteral("13010000"));

        Dataset t(igreja);
        // Ordering by CDTPCONTATO puts the phone row first and the e-mail row second.
        t.setSql(QStringLiteral("SELECT * FROM TIPOCONTATO ORDER BY CDTPCONTATO"));
        t.open();
        QCOMPARE(t.recordCount(), 2);
        QCOMPARE(t.fieldByName("TIPO").asString(), QStringLiteral("Telefone"));
        QCOMPARE(t.fieldByName("PREFERENCIAL").asString(), QStringLiteral("Sim"));
        t.next();
        QCOMPARE(t.fieldByName("CDCONTATO").asString(), QStringLiteral("000001"));
        QCOMPARE(t.fieldByName("DESCRICAO").asString(), QStringLiteral("ana@example.org"));
    }

    void departamentos_data()
    {
        QTest::addColumn<QStringList>("marcados");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<QString>("exibido");
        QTest::newRow("none") << QStringList{} << "" << "Nenhum Selecionado";
        // The stored form begins with ';' and writes each ticked item as its character count, a
        // colon and the text. For example, "Outros" has 6 characters and becomes "6:Outros".
        QTest::newRow("only the last item") << QStringList{"Outros"} << ";6:Outros" << "Outros";
        // The stored order follows the department list's own order, not the ticked order, so
        // Pastor comes before Músico. The accented 'ú' counts as one character, so "Músico" is
        // still 6.
        QTest::newRow("list order, accents counted as one character")
            << QStringList{"Músico", "Pastor"} << ";6:Pastor6:Músico" << "Pastor-Músico";
        QTest::newRow("items holding digits and blanks")
            << QStringList{"Membro Geral", "Administração"} << ";12:Membro Geral13:Administração"
            << "Membro Geral-Administração";
    }
    void departamentos()
    {
        QFETCH(QStringList, marcados);
        QFETCH(QString, gravado);
        QFETCH(QString, exibido);
        // Writing, displaying and reading back are checked on the same value. Display joins the
        // items with '-', and shows "Nenhum Selecionado" when nothing is stored.
        QCOMPARE(ListasMembro::DepartamentosGravar(marcados), gravado);
        QCOMPARE(ListasMembro::DepartamentosExibir(gravado), exibido);
        QStringList lidos = ListasMembro::DepartamentosLer(gravado);
        // Reading back is compared as a set, because the stored order can differ from the order in
        // which items were ticked.
        QCOMPARE(QSet<QString>(lidos.begin(), lidos.end()), QSet<QString>(marcados.begin(), marcados.end()));
    }
};

QTEST_MAIN(TestMembro)
#include "TestMembro.moc"
