// The pivot grid over a live dataset: its sums against the database's own SUM ... GROUP BY (also under a
// list grid's filter), the other summaries kept exact, column fields, custom totals, expanding and
// collapsing, its value filters narrowing the shared dataset, and the fully expanded table for exports.
#include "Fixture.h"
#include "platform/db/Dataset.h"
#include "platform/db/Script.h"
#include "platform/Error.h"
#include "platform/report/GridExport.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/PivotGrid.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

const char *Schema = R"(
CREATE TABLE ENTRADA (CD VARCHAR(6) NOT NULL, NOME VARCHAR(40), DT DATE, TP VARCHAR(20), VL NUMERIC(18,4),
  CONSTRAINT PK_ENTRADA PRIMARY KEY (CD));
)";

Decimal dec(const char *text) { return *Decimal::parse(QString::fromLatin1(text)); }

PivotField field(const QString &name, const QString &caption, const QString &column, PivotArea area, ValueType type = ValueType::String)
{
    PivotField f;
    f.name = name;
    f.caption = caption;
    f.field = column;
    f.area = area;
    f.type = type;
    return f;
}

// Row header texts and Decimal cells of a model row.
QStringList headers(const QAbstractItemModel *m, int row, int count)
{
    QStringList out;
    for (int c = 0; c < count; ++c)
        out << m->index(row, c).data(Qt::DisplayRole).toString();
    return out;
}

Decimal cell(const QAbstractItemModel *m, int row, int column)
{
    const QVariant v = m->index(row, column).data(Qt::EditRole);
    return v.isNull() ? Decimal() : v.value<Decimal>();
}

int rowOf(const QAbstractItemModel *m, int column, const QString &text)
{
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, column).data(Qt::DisplayRole).toString() == text)
            return r;
    return -1;
}

int columnOf(const QAbstractItemModel *m, const QString &caption)
{
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == caption)
            return c;
    return -1;
}

} // namespace

class TestPivotGrid : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempDatabase> db;
    std::unique_ptr<Dataset> ds;

    // A pivot by payment kind (row) with the value summed; the date as a filter field.
    void byKind(PivotGrid &p)
    {
        p.setDataset(ds.get());
        p.beginUpdate();
        p.addField(field("DT_F", "Data", "DT", PivotArea::Filter, ValueType::Date));
        PivotField kind = field("TP_R", "Pagamento", "TP", PivotArea::Row);
        kind.allowedAreas = {PivotArea::Row, PivotArea::Column};
        p.addField(kind);
        p.addField(field("VL_D", "Valor", "VL", PivotArea::Data, ValueType::Currency));
        p.endUpdate();
        p.refresh();
    }

    // SUM ... GROUP BY of the database over the rows a condition leaves.
    QMap<QString, Decimal> sqlSums(const QString &where = {})
    {
        Dataset q(&db->connection());
        q.setSql(QStringLiteral("SELECT TP, SUM(VL) AS S FROM ENTRADA %1 GROUP BY TP").arg(where));
        q.open();
        QMap<QString, Decimal> out;
        for (q.first(); !q.eof(); q.next())
            out.insert(q.fieldByName("TP").asString(), q.fieldByName("S").asDecimal());
        return out;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TempDatabase>();
        Script(&db->connection()).run(QString::fromUtf8(Schema));
        const struct { const char *cd, *nome, *dt, *tp, *vl; } rows[] = {
            {"000001", "Culto de Domingo", "2026-03-01", "Dinheiro", "100.10"},
            {"000002", "Ana", "2026-03-01", "Cheque", "50.05"},
            {"000003", "Bruno", "2026-03-08", "Dinheiro", "0.01"},
            {"000004", "Carla", "2026-03-08", "Depósito", "1234.5678"},
            {"000005", "Davi", "2026-04-02", "Dinheiro", "33.33"},
            {"000006", "Eva", "2026-04-02", "Cheque", "0.03"},
            {"000007", "Sem valor", "2026-04-05", "Dinheiro", nullptr},
        };
        for (const auto &r : rows)
            db->connection().execute(QStringLiteral("INSERT INTO ENTRADA VALUES (:CD, :N, :DT, :TP, :VL)"),
                                     {{"CD", r.cd}, {"N", QString::fromUtf8(r.nome)},
                                      {"DT", QDate::fromString(QString::fromLatin1(r.dt), Qt::ISODate)},
                                      {"TP", QString::fromUtf8(r.tp)},
                                      {"VL", r.vl ? QVariant::fromValue(dec(r.vl)) : QVariant()}});
        ds = std::make_unique<Dataset>(&db->connection());
        ds->setSql(QStringLiteral("SELECT * FROM ENTRADA"));
        ds->setFetchSize(2); // the pivot reaches rows the list has not fetched yet
        ds->open();
    }
    void cleanup()
    {
        ds.reset();
        db.reset();
    }

    void sumsAreTheDatabaseSums()
    {
        PivotGrid p;
        byKind(p);
        const QAbstractItemModel *m = p.exportModel();
        const QMap<QString, Decimal> sums = sqlSums();
        QCOMPARE(m->rowCount(), int(sums.size()) + 1);
        for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
            const int r = rowOf(m, 0, it.key());
            QVERIFY2(r >= 0, qPrintable(it.key()));
            QCOMPARE(cell(m, r, 1), it.value());
        }
        const int total = rowOf(m, 0, QStringLiteral("Total Geral"));
        QCOMPARE(total, m->rowCount() - 1);
        QCOMPARE(cell(m, total, 1), dec("1418.0878"));
        QCOMPARE(m->index(total, 1).data().toString(), QStringLiteral("R$ 1.418,09"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Valor"));
        // A row with no value is still a row of its group.
        QCOMPARE(ds->recordCount(), 7);
    }

    void sumsFollowTheListGridsFilter_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("where");
        QTest::newRow("date from") << 1 << ">=08/03/2026" << "WHERE DT >= '2026-03-08'";
        QTest::newRow("name contains") << 0 << "a" << "WHERE LOWER(NOME) LIKE '%a%'";
        QTest::newRow("in") << 2 << "Cheque;Depósito" << "WHERE TP IN ('Cheque', 'Depósito')";
    }
    void sumsFollowTheListGridsFilter()
    {
        QFETCH(int, column);
        QFETCH(QString, condition);
        QFETCH(QString, where);
        ListGrid grid;
        grid.setDataset(ds.get());
        grid.beginUpdate();
        grid.addColumn({QStringLiteral("Nome"), QStringLiteral("NOME")});
        grid.addColumn({QStringLiteral("Data"), QStringLiteral("DT"), ValueType::Date});
        grid.addColumn({QStringLiteral("Tipo"), QStringLiteral("TP")});
        grid.endUpdate();
        grid.setColumnFilter(column, condition);
        PivotGrid p;
        byKind(p);
        const QAbstractItemModel *m = p.exportModel();
        const QMap<QString, Decimal> sums = sqlSums(where);
        QCOMPARE(m->rowCount(), int(sums.size()) + 1);
        Decimal all;
        for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
            const int r = rowOf(m, 0, it.key());
            QVERIFY2(r >= 0, qPrintable(it.key()));
            QCOMPARE(cell(m, r, 1), it.value());
            all += it.value();
        }
        QCOMPARE(cell(m, m->rowCount() - 1, 1), all);
        // Clearing the list's filter brings every row back into the pivot.
        grid.clearFilter();
        p.refresh();
        QCOMPARE(cell(m, m->rowCount() - 1, 1), dec("1418.0878"));
    }

    void otherSummariesStayExact_data()
    {
        QTest::addColumn<int>("summary");
        QTest::addColumn<QString>("dinheiro");
        QTest::addColumn<QString>("total");
        QTest::newRow("minimum") << int(PivotSummary::Min) << "0.01" << "0.01";
        QTest::newRow("maximum") << int(PivotSummary::Max) << "100.10" << "1234.5678";
        // 133.44 / 3 = 44.48 exactly; 1418.0878 / 6 = 236.34796... rounded to four places.
        QTest::newRow("average") << int(PivotSummary::Average) << "44.48" << "236.348";
    }
    void otherSummariesStayExact()
    {
        QFETCH(int, summary);
        QFETCH(QString, dinheiro);
        QFETCH(QString, total);
        PivotGrid p;
        byKind(p);
        p.setSummary(QStringLiteral("VL_D"), PivotSummary(summary));
        const QAbstractItemModel *m = p.exportModel();
        QCOMPARE(cell(m, rowOf(m, 0, QStringLiteral("Dinheiro")), 1), *Decimal::parse(dinheiro));
        QCOMPARE(cell(m, m->rowCount() - 1, 1), *Decimal::parse(total));
    }

    void columnFieldSpreadsTheValues()
    {
        PivotGrid p;
        byKind(p);
        QVERIFY(!p.moveField(QStringLiteral("VL_D"), PivotArea::Row)); // only the payment kind may move
        QVERIFY(!p.moveField(QStringLiteral("TP_R"), PivotArea::Filter));
        QSignalSpy moved(&p, &PivotGrid::layoutChanged);
        QVERIFY(p.moveField(QStringLiteral("TP_R"), PivotArea::Column));
        QCOMPARE(moved.count(), 1);
        p.refresh();
        const QAbstractItemModel *m = p.exportModel();
        // No row field left: one grand-total row, one column per kind and the grand total "Valores".
        QCOMPARE(m->rowCount(), 1);
        const QMap<QString, Decimal> sums = sqlSums();
        for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
            const int c = columnOf(m, it.key());
            QVERIFY2(c > 0, qPrintable(it.key()));
            QCOMPARE(cell(m, 0, c), it.value());
        }
        QCOMPARE(cell(m, 0, columnOf(m, QStringLiteral("Valores"))), dec("1418.0878"));
    }

    void nestedColumnFieldsGetSubtotals()
    {
        PivotGrid p;
        p.setDataset(ds.get());
        p.beginUpdate();
        PivotField kind = field("TP_C", "Pagamento", "TP", PivotArea::Column);
        p.addField(kind);
        p.addField(field("DT_C", "Data", "DT", PivotArea::Column, ValueType::DateTime));
        p.addField(field("VL_D", "Valor", "VL", PivotArea::Data, ValueType::Currency));
        p.endUpdate();
        p.refresh();
        const QAbstractItemModel *m = p.exportModel();
        // Each kind's total follows the dates under it: Cheque has two dates, Depósito one, Dinheiro four.
        const int cheque = columnOf(m, QStringLiteral("Cheque Total"));
        const int deposito = columnOf(m, QStringLiteral("Depósito Total"));
        const int dinheiro = columnOf(m, QStringLiteral("Dinheiro Total"));
        QCOMPARE(cheque, 3);
        QCOMPARE(deposito, cheque + 2);
        QCOMPARE(dinheiro, deposito + 5);
        QCOMPARE(columnOf(m, QStringLiteral("Valores")), dinheiro + 1);
        QCOMPARE(cell(m, 0, cheque), dec("50.08"));
        QCOMPARE(cell(m, 0, deposito), dec("1234.5678"));
        QCOMPARE(cell(m, 0, dinheiro), dec("133.44"));
        QCOMPARE(cell(m, 0, dinheiro + 1), dec("1418.0878"));

        // An outer field with custom totals gets one column per kind instead.
        kind.customTotals = {PivotSummary::Min, PivotSummary::Max};
        p.beginUpdate();
        p.clearFields();
        p.addField(kind);
        p.addField(field("DT_C", "Data", "DT", PivotArea::Column, ValueType::DateTime));
        p.addField(field("VL_D", "Valor", "VL", PivotArea::Data, ValueType::Currency));
        p.endUpdate();
        p.refresh();
        QCOMPARE(columnOf(m, QStringLiteral("Cheque Total")), -1);
        QCOMPARE(cell(m, 0, columnOf(m, QStringLiteral("Cheque Mínimo"))), dec("0.03"));
        QCOMPARE(cell(m, 0, columnOf(m, QStringLiteral("Cheque Máximo"))), dec("50.05"));
        QCOMPARE(columnOf(m, QStringLiteral("Cheque Máximo")), columnOf(m, QStringLiteral("Cheque Mínimo")) + 1);
    }

    void customTotalsFollowTheGroup()
    {
        PivotGrid p;
        p.setDataset(ds.get());
        p.beginUpdate();
        PivotField kind = field("TP_R", "Pagamento", "TP", PivotArea::Row);
        kind.sorting = false; // in the order the rows bring them
        kind.customTotals = {PivotSummary::Min, PivotSummary::Max, PivotSummary::Average, PivotSummary::Sum};
        p.addField(kind);
        p.addField(field("NOME_R", "Nome", "NOME", PivotArea::Row));
        p.addField(field("VL_D", "Valor", "VL", PivotArea::Data, ValueType::Currency));
        p.endUpdate();
        p.refresh();
        const QAbstractItemModel *m = p.exportModel();
        QCOMPARE(headers(m, 0, 2), (QStringList{"Dinheiro", ""}));
        // The group's own row leaves its values to its totals, which follow its rows in their order.
        QVERIFY(m->index(0, 2).data(Qt::EditRole).isNull());
        const int minimo = rowOf(m, 0, QStringLiteral("Dinheiro Mínimo"));
        QCOMPARE(minimo, 5); // four names, then the totals
        QCOMPARE(headers(m, 6, 1), (QStringList{"Dinheiro Máximo"}));
        QCOMPARE(headers(m, 7, 1), (QStringList{"Dinheiro Média"}));
        QCOMPARE(headers(m, 8, 1), (QStringList{"Dinheiro Soma"}));
        QCOMPARE(cell(m, minimo, 2), dec("0.01"));
        QCOMPARE(cell(m, 6, 2), dec("100.10"));
        QCOMPARE(cell(m, 7, 2), dec("44.48"));
        QCOMPARE(cell(m, 8, 2), dec("133.44"));
        QCOMPARE(m->index(9, 0).data().toString(), QStringLiteral("Cheque"));
    }

    void groupsExpandAndCollapse()
    {
        PivotGrid p;
        p.setDataset(ds.get());
        p.beginUpdate();
        p.addField(field("TP_R", "Pagamento", "TP", PivotArea::Row));
        p.addField(field("NOME_R", "Nome", "NOME", PivotArea::Row));
        p.addField(field("VL_D", "Valor", "VL", PivotArea::Data, ValueType::Currency));
        p.endUpdate();
        p.refresh();
        QAbstractItemModel *shown = p.model();
        const int all = p.exportModel()->rowCount();
        QCOMPARE(shown->rowCount(), all);
        p.collapseAll();
        QCOMPARE(shown->rowCount(), 4); // three kinds and the grand total
        QVERIFY(p.isExpandable(0) && !p.isExpanded(0));
        // A collapsed group still shows its sum; the export stays fully expanded.
        QCOMPARE(cell(shown, rowOf(shown, 0, QStringLiteral("▸ Cheque")), 2), dec("50.08"));
        QCOMPARE(p.exportModel()->rowCount(), all);
        const int cheque = rowOf(shown, 0, QStringLiteral("▸ Cheque"));
        p.setExpanded(cheque, true);
        QCOMPARE(shown->rowCount(), 6);
        QCOMPARE(headers(shown, cheque + 1, 2), (QStringList{"", "Ana"}));
        // The same state survives a recomputation after the data changed.
        db->connection().execute(QStringLiteral("INSERT INTO ENTRADA VALUES ('000008', 'Fabi', '2026-04-06', 'Cheque', 1)"));
        ds->refresh();
        p.refresh();
        QCOMPARE(shown->rowCount(), 7);
        QCOMPARE(cell(shown, rowOf(shown, 0, QStringLiteral("▾ Cheque")), 2), dec("51.08"));
        p.expandAll();
        QCOMPARE(shown->rowCount(), p.exportModel()->rowCount());
    }

    void valueFilterNarrowsTheSharedDataset()
    {
        ListGrid grid;
        grid.setDataset(ds.get());
        grid.beginUpdate();
        grid.addColumn({QStringLiteral("Nome"), QStringLiteral("NOME")});
        grid.endUpdate();
        PivotGrid p;
        byKind(p);
        QCOMPARE(p.fieldValues(QStringLiteral("DT_F")),
                 (QStringList{"01/03/2026", "08/03/2026", "02/04/2026", "05/04/2026"}));
        p.setExcludedValues(QStringLiteral("DT_F"), {QStringLiteral("02/04/2026"), QStringLiteral("05/04/2026")});
        // The dataset itself is narrowed: the list grid, a report or an export see the same four rows.
        QCOMPARE(ds->recordCount(), 4);
        QCOMPARE(grid.rowCount(), 4);
        p.refresh();
        QCOMPARE(cell(p.exportModel(), p.exportModel()->rowCount() - 1, 1), dec("1384.7278"));
        // A list filter and the pivot's filter hold together; neither drops the other.
        grid.setColumnFilter(0, QStringLiteral("a"));
        QCOMPARE(ds->recordCount(), 2); // Ana, Carla
        grid.clearFilter();
        QCOMPARE(ds->recordCount(), 4);
        // Values left out stay offered, so they can be brought back.
        QVERIFY(p.fieldValues(QStringLiteral("DT_F")).contains(QStringLiteral("05/04/2026")));
        p.clearValueFilters();
        QCOMPARE(ds->recordCount(), 7);
    }

    void headerClicksNameTheirField()
    {
        PivotGrid p;
        byKind(p);
        p.resize(600, 400);
        p.show();
        QSignalSpy clicks(&p, &PivotGrid::fieldHeaderClicked);
        QToolButton *valor = p.fieldButton(QStringLiteral("VL_D"));
        QVERIFY(valor);
        QTest::mouseClick(valor, Qt::LeftButton);
        QTest::mouseClick(p.fieldButton(QStringLiteral("TP_R")), Qt::RightButton);
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(clicks[0][0].toString(), QStringLiteral("VL_D"));
        QCOMPARE(clicks[0][1].value<Qt::MouseButton>(), Qt::LeftButton);
        QCOMPARE(clicks[1][0].toString(), QStringLiteral("TP_R"));
        QCOMPARE(clicks[1][1].value<Qt::MouseButton>(), Qt::RightButton);
    }

    void computedOnlyWhenShownOrAsked()
    {
        PivotGrid p;
        QSignalSpy computed(&p, &PivotGrid::computed);
        byKind(p); // refresh() asks for it
        QCOMPARE(computed.count(), 1);
        ds->refresh();
        QCoreApplication::processEvents();
        QCOMPARE(computed.count(), 1); // hidden: nothing is fetched or summed
        QVERIFY(!ds->allFetched());
        p.show();
        QCOMPARE(computed.count(), 2);
    }

    // Rows the dataset has not fetched are read by a narrow query of its statement; the table must be the one
    // its own buffer gives, whatever the statement (parameters, a closing comment, its own order), and a
    // statement that cannot be read so falls back to the buffer. With the key as the outer groups the rows
    // may be read in the table's own order, which must not show: not in groups placed by first appearance
    // (a join repeating the key), nor in which rows FIRST, ROWS or an inner order pick.
    void unfetchedRowsGiveTheBuffersTable_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<QString>("excluded"); // a payment kind the grid's own value filter leaves out
        QTest::addColumn<QString>("inner");    // with the key as the outer groups: the name field under it
        QTest::addColumn<QStringList>("shows");
        const QStringList kinds{"Dinheiro Mínimo", "Carla"};
        QTest::newRow("plain") << "SELECT * FROM ENTRADA" << true << "" << "" << kinds;
        QTest::newRow("parameter and comment") << "SELECT * FROM ENTRADA WHERE VL > :MINIMO OR VL IS NULL -- com valor" << true << ""
                                               << "" << kinds;
        QTest::newRow("own order") << "SELECT * FROM ENTRADA ORDER BY NOME DESC" << true << "" << "" << kinds;
        QTest::newRow("own value filter") << "SELECT * FROM ENTRADA ORDER BY NOME" << true << "Cheque" << "" << kinds;
        QTest::newRow("repeated column") << "SELECT E.*, F.CD FROM ENTRADA E JOIN ENTRADA F ON F.CD = E.CD" << false << "" << ""
                                         << kinds;
        QTest::newRow("key, own order") << "SELECT * FROM ENTRADA ORDER BY NOME DESC" << true << "" << "NOME" << QStringList{"Ana"};
        QTest::newRow("key, order in strings and comments")
            << "SELECT * FROM ENTRADA WHERE NOME <> ') ORDER BY' AND (VL > :MINIMO OR VL IS NULL) /* ORDER BY */ ORDER BY VL DESC -- fim"
            << true << "" << "NOME" << QStringList{"Ana"};
        QTest::newRow("key repeated by a join")
            << "SELECT E.*, F.NOME AS OUTRO FROM ENTRADA E JOIN ENTRADA F ON F.TP = E.TP ORDER BY E.NOME DESC, F.NOME DESC" << true << ""
            << "OUTRO" << QStringList{"Sem valor"};
        QTest::newRow("key, first rows") << "SELECT FIRST 4 * FROM ENTRADA ORDER BY NOME DESC" << true << "" << "NOME"
                                         << QStringList{"Eva"};
        QTest::newRow("key, rows clause") << "SELECT * FROM ENTRADA ORDER BY NOME DESC ROWS 2 TO 5" << true << "" << "NOME"
                                          << QStringList{"Eva"};
        QTest::newRow("key, inner order picking rows")
            << "SELECT * FROM (SELECT FIRST 3 * FROM ENTRADA ORDER BY NOME) ORDER BY CD DESC" << true << "" << "NOME"
            << QStringList{"Ana"};
    }
    void unfetchedRowsGiveTheBuffersTable()
    {
        QFETCH(QString, sql);
        QFETCH(bool, narrow);
        QFETCH(QString, excluded);
        QFETCH(QString, inner);
        QFETCH(QStringList, shows);
        auto table = [&](bool fetchFirst, bool *fetched) {
            Dataset d(&db->connection());
            d.setSql(sql);
            d.setParam(QStringLiteral("MINIMO"), QVariant::fromValue(dec("0.02")));
            d.setFetchSize(2);
            d.open();
            if (fetchFirst)
                d.fetchAll();
            PivotGrid p;
            p.setDataset(&d);
            p.beginUpdate();
            PivotField kind = field("TP_R", "Pagamento", "TP", PivotArea::Row);
            kind.sorting = false;
            kind.customTotals = {PivotSummary::Min, PivotSummary::Average};
            if (inner.isEmpty()) {
                p.addField(kind);
                p.addField(field("NOME_R", "Nome", "NOME", PivotArea::Row));
            } else {
                p.addField(field("CD_R", "Código", "CD", PivotArea::Row));
                PivotField name = field("NOME_R", "Nome", inner, PivotArea::Row);
                name.sorting = false;
                p.addField(name);
                p.addField(kind);
            }
            p.addField(field("DT_C", "Data", "DT", PivotArea::Column, ValueType::Date));
            p.addField(field("VL_D", "Valor", "VL", PivotArea::Data, ValueType::Currency));
            p.endUpdate();
            if (!excluded.isEmpty())
                p.setExcludedValues(QStringLiteral("TP_R"), {excluded});
            p.refresh();
            *fetched = d.allFetched();
            return QString::fromUtf8(GridExport::textBytes(GridSource(p.exportModel())));
        };
        bool fetched = false, unused = false;
        const QString read = table(false, &fetched);
        QCOMPARE(read, table(true, &unused));
        QCOMPARE(fetched, !narrow);
        for (const QString &text : shows)
            QVERIFY2(read.contains(text), qPrintable(read));
        QCOMPARE(read.contains(QStringLiteral("Cheque")), excluded.isEmpty());
    }

    // Rows read as the engine's bytes group and sum as the buffer's values do, for every kind of column: padded
    // and trailing-space texts, empty keys, scaled numbers of each width, whole numbers, and keys that repeat
    // over thousands of rows beside keys that never repeat.
    void readRowsGroupAsTheBuffersValues_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("value");
        QTest::newRow("padded text, scaled small number") << "C" << "N42";
        QTest::newRow("text with trailing space, scaled integer") << "V" << "N92";
        QTest::newRow("dates with empty ones, exact decimal") << "D" << "N184";
        QTest::newRow("whole numbers") << "I" << "B";
        QTest::newRow("key never repeating") << "ID" << "N184";
        QTest::newRow("large numbers never repeating") << "B" << "I";
        QTest::newRow("one text from other bytes") << "X" << "N92";
    }
    void readRowsGroupAsTheBuffersValues()
    {
        QFETCH(QString, group);
        QFETCH(QString, value);
        Connection &c = db->connection();
        c.executeScriptStatement(QStringLiteral(
            "CREATE TABLE TIPOS (ID INTEGER NOT NULL PRIMARY KEY, C CHAR(6), V VARCHAR(10), D DATE, I INTEGER, B BIGINT, "
            "N42 NUMERIC(4,2), N92 NUMERIC(9,2), N184 NUMERIC(18,4), X VARCHAR(10) CHARACTER SET NONE)"));
        c.executeScriptStatement(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 6000) DO BEGIN "
            "INSERT INTO TIPOS VALUES (:I, IIF(MOD(:I, 11) = 0, NULL, 'c' || MOD(:I, 5)), "
            "DECODE(MOD(:I, 4), 0, 'a', 1, 'a ', 2, 'Á'), IIF(MOD(:I, 13) = 0, NULL, DATEADD(MOD(:I, 40) DAY TO DATE '2025-12-20')), "
            "MOD(:I * 7, 23) - 11, :I * 1000003, MOD(:I, 97) / 4.0 - 12, MOD(:I * 31, 10007) / 100.0 - 50, "
            "IIF(MOD(:I, 17) = 0, NULL, MOD(:I * 37, 100000) / 10000.0 - 5), 'x' || :I); I = I + 1; END END"));
        // Bytes that read as a text some other bytes also read as: a byte-order mark, broken UTF-8, and after
        // them the plain encodings, which must join their groups.
        int id = 100;
        for (const char *bytes : {"EFBBBF61", "61", "FF62", "EFBFBD62", "FE62"})
            c.executeScriptStatement(QStringLiteral("UPDATE TIPOS SET X = x'%1' WHERE ID = %2").arg(QLatin1String(bytes)).arg(id++));
        auto table = [&](bool fetchFirst) {
            Dataset d(&db->connection());
            d.setSql(QStringLiteral("SELECT * FROM TIPOS ORDER BY ID DESC"));
            d.setFetchSize(50);
            d.open();
            if (fetchFirst)
                d.fetchAll();
            PivotGrid p;
            p.setDataset(&d);
            p.beginUpdate();
            p.addField(field("G_R", "Grupo", group, PivotArea::Row));
            PivotField v = field("V_D", "Valor", value, PivotArea::Data, ValueType::Currency);
            v.summary = PivotSummary::Average;
            p.addField(v);
            p.addField(field("S_D", "Soma", value, PivotArea::Data, ValueType::Currency));
            p.endUpdate();
            p.refresh();
            if (!fetchFirst)
                [&] { QVERIFY(!d.allFetched()); }();
            return QString::fromUtf8(GridExport::textBytes(GridSource(p.exportModel())));
        };
        const QString read = table(false);
        QCOMPARE(read, table(true));
        QVERIFY(read.count('\n') > 4);
    }

    // Texts in value order as a case-insensitive comparison puts them, ties by the exact text; also when the
    // statement already brings them in that order, or in the reverse one.
    void textGroupsSortAsTextsCompare_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("as inserted") << "";
        QTest::newRow("already in order") << "ORDER BY CD";
        QTest::newRow("reversed") << "ORDER BY CD DESC";
    }
    void textGroupsSortAsTextsCompare()
    {
        QFETCH(QString, order);
        Script(&db->connection()).run(QStringLiteral("DELETE FROM ENTRADA;"));
        const QStringList names{"beta", "Alfa", "Émile", "alfa", "emile", "Zeca", "ábaco", "Ábaco", "eMile", "b", "zé"};
        QStringList expected = names;
        std::stable_sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
            const int c = a.compare(b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a.compare(b) < 0;
        });
        // Codes in the order the texts sort, so that ordering by code brings them sorted.
        const QStringList inserted = order.isEmpty() ? names : expected;
        int code = 10;
        for (const QString &name : inserted)
            db->connection().execute(QStringLiteral("INSERT INTO ENTRADA (CD, NOME, VL) VALUES (:CD, :N, 1)"),
                                     {{"CD", QString::number(++code)}, {"N", name}});
        db->connection().execute(QStringLiteral("INSERT INTO ENTRADA (CD, VL) VALUES ('01', 1)"));
        Dataset d(&db->connection());
        d.setSql(QStringLiteral("SELECT * FROM ENTRADA ") + order);
        d.setFetchSize(2);
        d.open();
        PivotGrid p;
        p.setDataset(&d);
        p.beginUpdate();
        p.addField(field("NOME_R", "Nome", "NOME", PivotArea::Row));
        p.addField(field("VL_D", "Valor", "VL", PivotArea::Data, ValueType::Currency));
        p.endUpdate();
        p.refresh();
        expected.prepend(QString()); // the row with no name comes first
        QStringList shown;
        for (int r = 0; r + 1 < p.exportModel()->rowCount(); ++r)
            shown << p.exportModel()->index(r, 0).data().toString();
        QCOMPARE(shown, expected);
    }

    // A statement that fails after some of its rows were read fails the table: no part of it is shown as if it
    // were the whole.
    void readFailingMidwayFails()
    {
        Dataset d(&db->connection());
        d.setSql(QStringLiteral("SELECT * FROM ENTRADA WHERE 1 / (CAST(CD AS INTEGER) - 5) IS NOT NULL ORDER BY CD"));
        d.setFetchSize(2);
        d.open();
        PivotGrid p;
        p.setDataset(&d);
        p.beginUpdate();
        p.addField(field("TP_R", "Pagamento", "TP", PivotArea::Row));
        p.addField(field("VL_D", "Valor", "VL", PivotArea::Data, ValueType::Currency));
        p.endUpdate();
        QVERIFY_THROWS_EXCEPTION(DbError, p.refresh());
        QVERIFY(p.exportModel()->rowCount() <= 1);
        QCOMPARE(cell(p.exportModel(), 0, 1), Decimal());
    }

    // Sums past the exact range fail when the table is computed, not later while it is painted.
    void sumsPastTheRangeFailAtOnce()
    {
        for (int i = 0; i < 12; ++i)
            db->connection().execute(QStringLiteral("INSERT INTO ENTRADA (CD, TP, VL) VALUES (:CD, 'Cheque', 99999999999999)"),
                                     {{"CD", QStringLiteral("9%1").arg(i)}});
        ds->close();
        ds->open();
        PivotGrid p;
        p.setDataset(ds.get());
        p.beginUpdate();
        p.addField(field("TP_R", "Pagamento", "TP", PivotArea::Row));
        p.addField(field("VL_D", "Valor", "VL", PivotArea::Data, ValueType::Currency));
        p.endUpdate();
        QVERIFY_THROWS_EXCEPTION(Error, p.refresh());
    }

    void exportWritesEveryRowExpanded()
    {
        PivotGrid p;
        p.setDataset(ds.get());
        p.beginUpdate();
        p.addField(field("TP_R", "Pagamento", "TP", PivotArea::Row));
        p.addField(field("NOME_R", "Nome", "NOME", PivotArea::Row));
        p.addField(field("VL_D", "Valor", "VL", PivotArea::Data, ValueType::Currency));
        p.endUpdate();
        p.refresh();
        p.collapseAll();
        const QString text = QString::fromUtf8(GridExport::textBytes(GridSource(p.exportModel())));
        QVERIFY2(text.contains(QStringLiteral("Ana")) && text.contains(QStringLiteral("Carla")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Total Geral")));
        QVERIFY(!text.contains(QStringLiteral("▸")));
    }
};

QTEST_MAIN(TestPivotGrid)
#include "TestPivotGrid.moc"
