// The list grid over a live dataset: what its cells show, following and moving the current row, the filter
// row's conditions acting on the dataset, the find panel, the copy texts and the key filter variants.
#include "Fixture.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Navigator.h"

#include <QApplication>
#include <QComboBox>
#include <QToolButton>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <algorithm>

namespace {

// Row 00003 has only a code and a name, so empty dates, amounts, counts and a never-set level all
// appear; names mix accents and capitals to check sorting and matching that ignore both.
const char *Schema = R"(
CREATE TABLE PESSOA (CD VARCHAR(5) NOT NULL, NOME VARCHAR(60), NASC DATE, VALOR NUMERIC(15,2), QTD INTEGER,
  SITUACAO VARCHAR(20), OBS VARCHAR(200), NIVEL VARCHAR(1), CONSTRAINT PK_PESSOA PRIMARY KEY (CD));
INSERT INTO PESSOA VALUES ('00001', 'José da Silva', '2026-03-05', 1234.56, 3, 'Ativo', NULL, '0');
INSERT INTO PESSOA VALUES ('00002', 'Maria Conceição', '2026-01-20', 10, 12, 'Inativo', 'Cantora do coral', '2');
INSERT INTO PESSOA VALUES ('00003', 'Ana Paula', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO PESSOA VALUES ('00004', 'JOAO BATISTA', '2025-12-31', 250.5, 7, 'Ativo', 'Diácono', '1');
)";

// Stored as the words themselves, so the column's value and its shown text are the same, as the
// =Ativo condition relies on.
const FixedList Situacao{{QStringLiteral("Ativo"), QStringLiteral("Inativo")}, {0, 1}};
// Stored as codes, shown as words; a level never set shows as the second.
const FixedList Nivel{{QStringLiteral("Controle Total"), QStringLiteral("Somente Leitura"), QStringLiteral("Sem Acesso")},
                      {0, 1, 0},
                      {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")},
                      1};

// Each case builds its own fixture: a temporary database from Schema, a dataset over PESSOA in
// code order, and a seven-column ListGrid attached to it, so nothing carries over between cases.
struct Grid
{
    Grid() : db(QString::fromUtf8(Schema)), ds(&db.connection()), images(ImageList::marks(2))
    {
        ds.setSql(QStringLiteral("SELECT * FROM PESSOA ORDER BY CD"));
        ds.open();
        grid.resize(800, 400);
        grid.setImages(&images);
        grid.setDataset(&ds);
        grid.beginUpdate();
        // Column positions follow these calls, 0 code to 6 level, and are the numbers the cases
        // pass to displayText, setColumnFilter and sortByColumn.
        grid.addColumn({QStringLiteral("Código"), QStringLiteral("CD"), ValueType::String, 60});
        grid.addColumn({QStringLiteral("Nome"), QStringLiteral("NOME"), ValueType::String, 200});
        grid.addColumn({QStringLiteral("Nascimento"), QStringLiteral("NASC"), ValueType::DateTime, 90});
        grid.addColumn({QStringLiteral("Valor"), QStringLiteral("VALOR"), ValueType::Currency, 90, ColumnEditor::Currency});
        grid.addColumn({QStringLiteral("Qtd."), QStringLiteral("QTD"), ValueType::Integer, 50});
        grid.addColumn({QStringLiteral("Situação"), QStringLiteral("SITUACAO"), ValueType::String, 90, ColumnEditor::ImageCombo, Situacao});
        grid.addColumn({QStringLiteral("Nível"), QStringLiteral("NIVEL"), ValueType::String, 90, ColumnEditor::ImageCombo, Nivel});
        grid.endUpdate();
    }
    // Fetches every remaining dataset row first, then reads column 0 of each grid row in grid
    // order, so sorting and filtering can be checked as a list of codes.
    QStringList codes()
    {
        QStringList out;
        ds.fetchAll();
        for (int r = 0; r < grid.rowCount(); ++r)
            out.append(grid.displayText(r, 0));
        return out;
    }
    // Declared in this order so the database exists before the dataset that takes its connection,
    // and the grid, destroyed first, never outlives the dataset it shows.
    TempDatabase db;
    Dataset ds;
    ImageList images;
    ListGrid grid;
};

} // namespace

class TestListGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cellsShowTheColumnsTypes()
    {
        Grid g;
        // A column's name is derived from its field: VALOR gives Col_VALOR.
        QCOMPARE(g.grid.columns().at(3).name, QStringLiteral("Col_VALOR"));
        QCOMPARE(g.grid.rowCount(), 4);
        QCOMPARE(g.grid.displayText(0, 1), QStringLiteral("José da Silva"));
        // Dates show as day/month/year and amounts with the R$ prefix, dot grouping and comma
        // decimals.
        QCOMPARE(g.grid.displayText(0, 2), QStringLiteral("05/03/2026"));
        QCOMPARE(g.grid.displayText(0, 3), QStringLiteral("R$ 1.234,56"));
        QCOMPARE(g.grid.displayText(0, 4), QStringLiteral("3"));
        // Row 2 is 00003: its NULL date and amount show as empty text, not a zero date or R$ 0,00.
        QCOMPARE(g.grid.displayText(2, 2), QString());
        QCOMPARE(g.grid.displayText(2, 3), QString());
        QCOMPARE(g.grid.value(0, 2).toDate(), QDate(2026, 3, 5));
        // The image combo draws the item's own picture beside its text.
        QAbstractItemModel *m = g.grid.view()->model();
        const QIcon ativo = m->data(m->index(0, 5), Qt::DecorationRole).value<QIcon>();
        const QIcon inativo = m->data(m->index(1, 5), Qt::DecorationRole).value<QIcon>();
        QVERIFY(!ativo.isNull() && !inativo.isNull());
        QVERIFY(ativo.pixmap(16).toImage() != inativo.pixmap(16).toImage());
        QCOMPARE(m->data(m->index(1, 5)).toString(), QStringLiteral("Inativo"));
        QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Valor"));
        QCOMPARE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable, Qt::ItemFlags());
    }

    void columnsShareTheWidthByTheirProportions()
    {
        Grid g;
        g.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        const QHeaderView *h = g.grid.view()->horizontalHeader();
        int total = 0;
        for (int c = 0; c < g.grid.columnCount(); ++c)
            total += h->sectionSize(c);
        // The sections together fill the viewport exactly; Nome asks 200 against Código's 60, so
        // after scaling it stays more than three times as wide.
        QCOMPARE(total, g.grid.view()->viewport()->width());
        QVERIFY(h->sectionSize(1) > 3 * h->sectionSize(0));
    }

    void gridAndDatasetShareTheCurrentRow()
    {
        Grid g;
        QCOMPARE(g.grid.view()->currentIndex().row(), 0);
        // Moving the dataset moves the grid's current and selected row, and the vertical header
        // marks only that row with an arrow.
        g.ds.setRecNo(2);
        QCOMPARE(g.grid.view()->currentIndex().row(), 2);
        QCOMPARE(g.grid.selectedRows(), QList<int>{2});
        QAbstractItemModel *m = g.grid.view()->model();
        QCOMPARE(m->headerData(2, Qt::Vertical).toString(), QStringLiteral("▶"));
        QCOMPARE(m->headerData(0, Qt::Vertical).toString(), QString());
        // The other way round: choosing a cell in row 1 moves the dataset to record 1, code 00002,
        // and remembers column 3 as focused.
        g.grid.view()->setCurrentIndex(m->index(1, 3));
        QCOMPARE(g.ds.recNo(), 1);
        QCOMPARE(g.ds.fieldByName("CD").asString(), QStringLiteral("00002"));
        QCOMPARE(g.grid.focusedColumn(), 3);
    }

    void aRowBeingEditedKeepsTheGrid()
    {
        Grid g;
        g.ds.edit();
        QAbstractItemModel *m = g.grid.view()->model();
        // While the record is being edited, clicking another row leaves both the dataset and the
        // view on row 0 and keeps the edit open.
        g.grid.view()->setCurrentIndex(m->index(3, 0));
        QCOMPARE(g.ds.recNo(), 0);
        QVERIFY(g.ds.isEditing());
        QCOMPARE(g.grid.view()->currentIndex().row(), 0);
    }

    // A list changes nothing unless a column asks for it; one that does changes its current row only,
    // through its own navigator, and a read-only grid refuses even that.
    void onlyAnEditableColumnChangesItsRow()
    {
        Grid g;
        QVERIFY(!g.grid.navigator());
        g.ds.edit();
        QAbstractItemModel *m = g.grid.view()->model();
        for (int c = 0; c < g.grid.columnCount(); ++c)
            QVERIFY(!(m->flags(m->index(0, c)) & Qt::ItemIsEditable));
        // Even with the dataset in edit mode, the model refuses to write.
        QVERIFY(!m->setData(m->index(0, 6), QStringLiteral("2")));
        g.ds.cancel();

        // Copies the level column, marks it editable and rebuilds the grid with just Nome and it,
        // so the level becomes column 1 and a navigator appears.
        ListColumn nivel = g.grid.columns().at(6);
        nivel.editable = true;
        g.grid.beginUpdate();
        g.grid.clearColumns();
        g.grid.addColumn({QStringLiteral("Nome"), QStringLiteral("NOME"), ValueType::String, 200});
        g.grid.addColumn(nivel);
        g.grid.endUpdate();
        g.grid.show();
        Navigator *nav = g.grid.navigator();
        QVERIFY(nav);
        m = g.grid.view()->model();
        // Returns the combo editor placed over a row's level cell, or null where none is shown.
        const auto combo = [&](int row) { return qobject_cast<QComboBox *>(g.grid.view()->indexWidget(m->index(row, 1))); };
        g.ds.setRecNo(1);
        // No editor appears before editing; once the navigator's edit button is pressed, only the
        // current row gets one and the other cells stay uneditable.
        QVERIFY(!combo(1));
        nav->editButton()->click();
        QVERIFY(g.ds.isEditing());
        QVERIFY(combo(1) && !combo(0));
        QVERIFY(!(m->flags(m->index(1, 0)) & Qt::ItemIsEditable));
        QVERIFY(!(m->flags(m->index(0, 1)) & Qt::ItemIsEditable));
        // Row 1 is 00002, whose stored level '2' shows as the third word.
        QCOMPARE(combo(1)->currentText(), QStringLiteral("Sem Acesso"));
        // Choosing the first word stores its code '0', which posting writes to the database.
        combo(1)->setCurrentIndex(0);
        nav->postButton()->click();
        QVERIFY(!g.ds.isEditing() && !combo(1));
        QCOMPARE(g.db.connection().scalar("SELECT NIVEL FROM PESSOA WHERE CD = '00002'").toString(), QStringLiteral("0"));

        // A read-only grid disables the navigator's edit button, and even an edit started from
        // code gets no editor and no write.
        g.grid.setReadOnly(true);
        QVERIFY(!nav->editButton()->isEnabled());
        g.ds.edit(); // from code, as a screen might
        QVERIFY(!combo(1));
        QVERIFY(!m->setData(m->index(1, 1), QStringLiteral("2")));
        g.ds.cancel();
    }

    void headerClicksSortTheRows_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");
        // Texts as Portuguese orders them (case and accents do not lead), amounts and dates by value; empty first.
        QTest::newRow("text") << 1 << QStringList{"00003", "00004", "00001", "00002"};
        QTest::newRow("date") << 2 << QStringList{"00003", "00004", "00002", "00001"};
        QTest::newRow("currency") << 3 << QStringList{"00003", "00002", "00004", "00001"};
        // Quantities 3, 7 and 12 sort as numbers; as text, 12 would come before 3.
        QTest::newRow("integer") << 4 << QStringList{"00003", "00001", "00004", "00002"};
    }

    void headerClicksSortTheRows()
    {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        Grid g;
        g.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        g.ds.setRecNo(1); // 00002 stays the current row wherever it goes
        QHeaderView *h = g.grid.view()->horizontalHeader();
        auto click = [&](Qt::KeyboardModifiers mods = {}) {
            QTest::mouseClick(h->viewport(), Qt::LeftButton, mods,
                              QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
        };
        click();
        QCOMPARE(g.codes(), ascending);
        QCOMPARE(g.grid.sortColumn(), column);
        QCOMPARE(h->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(g.ds.fieldByName("CD").asString(), QStringLiteral("00002"));
        QCOMPARE(g.grid.view()->currentIndex().row(), int(ascending.indexOf("00002")));
        click();
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(g.codes(), descending);
        QCOMPARE(h->sortIndicatorOrder(), Qt::DescendingOrder);
        // Ctrl+click removes the sort, so rows return to the SQL's CD order and sortColumn reports
        // -1.
        click(Qt::ControlModifier);
        QCOMPARE(g.codes(), (QStringList{"00001", "00002", "00003", "00004"}));
        QCOMPARE(g.grid.sortColumn(), -1);
    }

    void sortKeepsTheFilterAndOutlivesAReopen()
    {
        Grid g;
        // Only Ativo rows remain (00001 and 00004); sorted by name descending, José comes before
        // JOAO.
        g.grid.setColumnFilter(5, QStringLiteral("=Ativo"));
        g.grid.sortByColumn(1, Qt::DescendingOrder);
        QCOMPARE(g.codes(), (QStringList{"00001", "00004"}));
        g.grid.clearFilter();
        // Clearing the filter keeps the sort: Maria, José, JOAO, Ana, and a refresh brings back
        // the same order and sort column.
        QCOMPARE(g.codes(), (QStringList{"00002", "00001", "00004", "00003"}));
        g.ds.refresh();
        QCOMPARE(g.codes(), (QStringList{"00002", "00001", "00004", "00003"}));
        QCOMPARE(g.grid.sortColumn(), 1);
        // A row being typed is not reordered under the user.
        g.ds.edit();
        g.grid.sortByColumn(0, Qt::AscendingOrder);
        QVERIFY(g.ds.isEditing());
        QCOMPARE(g.grid.sortColumn(), 1);
        g.ds.cancel();
    }

    void filterRowConditions_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QStringList>("codes");
        // Plain text matches anywhere in the shown value, ignoring case and accents; * acts as a
        // wildcard, and without a leading * the text must start the value.
        QTest::newRow("contains, accents and case aside") << 1 << "jose" << QStringList{"00001"};
        QTest::newRow("contains in the middle") << 1 << "concei" << QStringList{"00002"};
        QTest::newRow("like") << 1 << "*o b*" << QStringList{"00004"};
        QTest::newRow("like anchored") << 1 << "ana*" << QStringList{"00003"};
        // a..b includes both ends, so 3..7 keeps quantities 3 and 7; the strict >20/01/2026 drops
        // 00002, born on that day.
        QTest::newRow("date between") << 2 << "01/01/2026..31/03/2026" << QStringList{"00001", "00002"};
        QTest::newRow("date equal") << 2 << "31/12/2025" << QStringList{"00004"};
        QTest::newRow("date after") << 2 << ">20/01/2026" << QStringList{"00001"};
        // A text that is not a date matches nothing rather than failing.
        QTest::newRow("date not a date") << 2 << "ontem" << QStringList{};
        // Amounts are written the Brazilian way; a semicolon lists values to match any of.
        QTest::newRow("amount at least") << 3 << ">=250,50" << QStringList{"00001", "00004"};
        QTest::newRow("amount in") << 3 << "10;1.234,56" << QStringList{"00001", "00002"};
        // <> keeps the row with no amount, 00003.
        QTest::newRow("amount not equal keeps empty") << 3 << "<>10" << QStringList{"00001", "00003", "00004"};
        QTest::newRow("integer between") << 4 << "3..7" << QStringList{"00001", "00004"};
        QTest::newRow("image combo text") << 5 << "inativo" << QStringList{"00002"};
        QTest::newRow("image combo in") << 5 << "=Ativo" << QStringList{"00001", "00004"};
        // A coded level is matched by its word, not by its stored code; 'leitura' finds 00004 and
        // also 00003, whose never-set level shows as Somente Leitura.
        QTest::newRow("coded image combo by its word") << 6 << "sem acesso" << QStringList{"00002"};
        QTest::newRow("coded image combo, never set") << 6 << "leitura" << QStringList{"00003", "00004"};
        QTest::newRow("coded image combo, not by its code") << 6 << "2" << QStringList{};
    }

    void filterRowConditions()
    {
        QFETCH(int, column);
        QFETCH(QString, condition);
        QFETCH(QStringList, codes);
        Grid g;
        g.grid.setFilterRowVisible(true);
        g.grid.setColumnFilter(column, condition);
        QCOMPARE(g.codes(), codes);
        // The dataset itself is filtered: what reports and exports read.
        QCOMPARE(g.ds.recordCount(), codes.size());
        QVERIFY(g.grid.isFiltered());
        QVERIFY(g.grid.filterDescription().contains(g.grid.columns()[column].caption));
        g.grid.clearFilter();
        QCOMPARE(g.ds.recordCount(), 4);
        QVERIFY(!g.grid.isFiltered());
        QVERIFY(g.grid.filterDescription().isEmpty());
    }

    void conditionsOfSeveralColumnsAllHold()
    {
        Grid g;
        g.grid.setColumnFilter(5, QStringLiteral("=Ativo"));
        g.grid.setColumnFilter(3, QStringLiteral(">1000"));
        // Both conditions must hold: only 00001 is Ativo with more than 1000.
        QCOMPARE(g.codes(), QStringList{"00001"});
        // The description joins conditions with 'e' in column order, Valor before Situação, not in
        // the order they were set.
        QCOMPARE(g.grid.filterDescription(), QStringLiteral("[Valor] > '1000' e [Situação] = 'Ativo'"));
    }

    void findPanelSearchesEveryShownColumn()
    {
        Grid g;
        QVERIFY(!g.grid.isFindPanelVisible());
        g.grid.show();
        QTest::keyClick(g.grid.view(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(g.grid.isFindPanelVisible());
        // The search runs over shown text: 1.234 matches R$ 1.234,56, and batista matches JOAO
        // BATISTA regardless of case.
        g.grid.setFindText(QStringLiteral("1.234"));
        QCOMPARE(g.codes(), QStringList{"00001"});
        g.grid.setFindText(QStringLiteral("batista"));
        QCOMPARE(g.codes(), QStringList{"00004"});
        // A hidden column is not searched, so Ana Paula is no longer found by her name.
        g.grid.setColumnVisible(1, false);
        g.grid.setFindText(QStringLiteral("ana"));
        QCOMPARE(g.codes(), QStringList{});
        // Closing the panel drops its search and brings back all four rows.
        g.grid.setFindPanelVisible(false);
        QCOMPARE(g.codes().size(), 4);
    }

    void copyTextsOfSelectedRows()
    {
        Grid g;
        // Rows come back in grid order whatever order they were selected in; the copied text has
        // one tab-separated line of shown texts per row.
        g.grid.selectRows({3, 1});
        QCOMPARE(g.grid.selectedRows(), (QList<int>{1, 3}));
        QCOMPARE(g.grid.selectedRowsText(),
                 QStringLiteral("00002\tMaria Conceição\t20/01/2026\tR$ 10,00\t12\tInativo\tSem Acesso\n"
                                "00004\tJOAO BATISTA\t31/12/2025\tR$ 250,50\t7\tAtivo\tSomente Leitura\n"));
        // A hidden column is left out of the copy, an empty value gives an empty field, and the
        // new selection replaces the old.
        g.grid.setColumnVisible(2, false);
        g.grid.selectRows({2});
        QCOMPARE(g.grid.selectedRowsText(), QStringLiteral("00003\tAna Paula\t\t\t\tSomente Leitura\n"));
    }

    void emptyText()
    {
        Grid g;
        g.grid.setEmptyText(QStringLiteral("Nada aqui"));
        g.grid.show();
        // The empty text is a label inside the viewport, hidden while rows remain and shown once a
        // filter leaves none.
        auto *label = g.grid.view()->viewport()->findChild<QLabel *>();
        QVERIFY(label && label->isHidden());
        g.grid.setColumnFilter(1, QStringLiteral("ninguém"));
        QVERIFY(!label->isHidden());
        QCOMPARE(label->text(), QStringLiteral("Nada aqui"));
    }

    void keyFilterVariants_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("swallowed");
        // Each variant gets the same nine keys; row names take the variant's letter from ABC at
        // position v - 1.
        const int A = int(KeyFilter::Variant::A), B = int(KeyFilter::Variant::B), C = int(KeyFilter::Variant::C);
        for (int v : {A, B, C}) {
            const QByteArray n = QByteArray("ABC").mid(v - 1, 1);
            // All variants swallow Delete, Ctrl+Delete, Shift+Insert and Escape; Tab passes only
            // in B, Alt+F4 is swallowed only in C, and Ctrl+Alt+F4, plain F4 and letters pass in
            // every variant.
            QTest::newRow(n + " delete") << v << int(Qt::Key_Delete) << 0 << true;
            QTest::newRow(n + " ctrl+delete") << v << int(Qt::Key_Delete) << int(Qt::ControlModifier) << true;
            QTest::newRow(n + " insert") << v << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << true;
            QTest::newRow(n + " escape") << v << int(Qt::Key_Escape) << 0 << true;
            QTest::newRow(n + " tab") << v << int(Qt::Key_Tab) << 0 << (v != B);
            QTest::newRow(n + " alt+f4") << v << int(Qt::Key_F4) << int(Qt::AltModifier) << (v == C);
            QTest::newRow(n + " ctrl+alt+f4") << v << int(Qt::Key_F4) << int(Qt::AltModifier | Qt::ControlModifier) << false;
            QTest::newRow(n + " f4") << v << int(Qt::Key_F4) << 0 << false;
            QTest::newRow(n + " letter") << v << int(Qt::Key_A) << 0 << false;
        }
    }

    void keyFilterVariants()
    {
        QFETCH(int, variant);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, swallowed);
        QCOMPARE(KeyFilter::swallows(KeyFilter::Variant(variant), key, Qt::KeyboardModifiers(modifiers)), swallowed);
    }

    void tabReachesTheGridOnlyInVariantB()
    {
        for (auto variant : {KeyFilter::Variant::A, KeyFilter::Variant::B}) {
            Grid g;
            g.grid.setKeyFilter(variant);
            g.grid.show();
            QApplication::setActiveWindow(&g.grid);
            QVERIFY(QTest::qWaitForWindowActive(&g.grid));
            g.grid.view()->setFocus();
            g.grid.view()->setCurrentIndex(g.grid.view()->model()->index(0, 0));
            QTest::keyClick(g.grid.view(), Qt::Key_Tab);
            // Tab moves from column 0 to column 1 only in variant B, the one that lets Tab
            // through; in A the current cell stays in column 0.
            QCOMPARE(g.grid.view()->currentIndex().column(), variant == KeyFilter::Variant::B ? 1 : 0);
        }
    }
};

QTEST_MAIN(TestListGrid)
#include "TestListGrid.moc"
