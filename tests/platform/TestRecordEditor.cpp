// The record editor and the small platform pieces of a record screen: each editor kind reading and writing
// its column, editing switched by the editor and by the dataset's state, refused values, categories,
// hints, Enter and Tab, the navigator, the page guard, the edit panel's height and the callout.
#include "ScreenTest.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Callout.h"
#include "platform/ui/CellEditors.h"
#include "platform/ui/EditPanel.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/PageGuard.h"
#include "platform/ui/RecordEditor.h"
#include "platform/Error.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Two tables: the first FICHA row fills most columns, and its OBS text holds a real line feed. The
// second row sets only CD and NOME, so every other cell of it is null. That is what the browsing
// and emptied-value tests read back.
const char *Schema = R"(
CREATE TABLE FICHA (CD VARCHAR(5) NOT NULL, NOME VARCHAR(20), OBS BLOB SUB_TYPE TEXT, NASC DATE, HORA TIME,
  QTD INTEGER, VALOR NUMERIC(15,2), SEXO VARCHAR(10), UF VARCHAR(2), MEMBRO VARCHAR(3), DEPART VARCHAR(300),
  FOTO BLOB SUB_TYPE BINARY, CDGRUPO VARCHAR(3), CONSTRAINT PK_FICHA PRIMARY KEY (CD));
CREATE TABLE GRUPO (CDGRUPO VARCHAR(3) NOT NULL, NOME VARCHAR(30), CONSTRAINT PK_GRUPO PRIMARY KEY (CDGRUPO));
INSERT INTO GRUPO VALUES ('001', 'Louvor');
INSERT INTO GRUPO VALUES ('002', 'Intercessão');
INSERT INTO FICHA (CD, NOME, OBS, NASC, QTD, VALOR, SEXO) VALUES ('00001', 'José', 'linha um
linha dois', '2026-03-05', 3, 1234.5, 'Masculino');
INSERT INTO FICHA (CD, NOME) VALUES ('00002', 'Maria');
)";

const FixedList Sexo{{QStringLiteral("Masculino"), QStringLiteral("Feminino")}, {0, 1}};
const FixedList Estados{{QStringLiteral("SP"), QStringLiteral("RJ"), QStringLiteral("MG")}, {}};
// The order of Depart's items is the order ticked items are stored and shown in, whatever order
// they were typed in. For example, "Músico-Pastor" comes back as "Pastor-Músico".
const FixedList Depart{{QStringLiteral("Pastor"), QStringLiteral("Músico"), QStringLiteral("Diácono")}, {}};

// Records what would have been shown as errors.
struct Errors
{
    // Declared before the collector, so the list exists when the collector is built on it. Each
    // test declares Errors before Form so it outlives everything the form reports.
    QStringList texts;
    ErrorCollector collector{texts};
};

// One record screen over a temporary database: FICHA as the edited dataset, and GRUPO feeding the
// lookup row. There are two categories, the second starting collapsed, and one row per editor
// kind.
struct Form
{
    // Members are built in declaration order, so db already exists when ds and grupos take its
    // connection.
    Form() : db(QString::fromUtf8(Schema)), ds(&db.connection()), grupos(&db.connection()), images(ImageList::marks(2))
    {
        ds.setSql(QStringLiteral("SELECT * FROM FICHA ORDER BY CD"));
        ds.open();
        grupos.setSql(QStringLiteral("SELECT * FROM GRUPO ORDER BY CDGRUPO"));
        grupos.open();
        gruposSource.setDataSet(&grupos);
        // The image list is handed to the editor before any row is added, because the Sexo row is
        // an image combo.
        ed.setImages(&images);
        ed.setDataset(&ds);
        ed.beginUpdate();
        ed.addCategory(QStringLiteral("Ctr_Ficha"), QStringLiteral("Ficha"));
        EditorRow code(QStringLiteral("Código"), QStringLiteral("CD"));
        // A read-only row stays read-only even while both the editor and the dataset edit; see
        // cellsAreWritableOnlyWhileBothEdit.
        code.readOnly = true;
        ed.addRow(code);
        ed.addRow({QStringLiteral("Nome"), QStringLiteral("NOME")});
        ed.addRow({QStringLiteral("Observação"), QStringLiteral("OBS"), EditorKind::Memo});
        ed.addRow({QStringLiteral("Nascimento"), QStringLiteral("NASC"), EditorKind::Date});
        ed.addRow({QStringLiteral("Hora"), QStringLiteral("HORA"), EditorKind::Time});
        ed.addRow({QStringLiteral("Quantidade"), QStringLiteral("QTD"), EditorKind::Integer});
        ed.addRow({QStringLiteral("Valor"), QStringLiteral("VALOR"), EditorKind::Currency});
        // The third argument starts the category collapsed, so its rows are hidden until it is
        // opened or one of its rows is focused.
        ed.addCategory(QStringLiteral("Ctr_Outros"), QStringLiteral("Outros"), true);
        ed.addRow({QStringLiteral("Sexo"), QStringLiteral("SEXO"), EditorKind::ImageCombo, Sexo});
        ed.addRow({QStringLiteral("UF"), QStringLiteral("UF"), EditorKind::Combo, Estados});
        EditorRow membro(QStringLiteral("É Membro"), QStringLiteral("MEMBRO"), EditorKind::Check);
        ed.addRow(membro);
        ed.addRow({QStringLiteral("Departamento"), QStringLiteral("DEPART"), EditorKind::CheckList, Depart});
        ed.addRow({QStringLiteral("Foto"), QStringLiteral("FOTO"), EditorKind::Picture});
        // The lookup row stores the lookupKey column of GRUPO in CDGRUPO and shows the listed
        // fields joined by " - ". For example, picking "002 - Intercessão" stores "002".
        EditorRow grupo(QStringLiteral("Grupo"), QStringLiteral("CDGRUPO"), EditorKind::Lookup);
        grupo.lookupSource = &gruposSource;
        grupo.lookupKey = QStringLiteral("CDGRUPO");
        grupo.lookupFields = QStringList{QStringLiteral("CDGRUPO"), QStringLiteral("NOME")};
        ed.addRow(grupo);
        ed.endUpdate();
        ed.resize(500, 700);
    }
    TempDatabase db;
    Dataset ds, grupos;
    DataSource gruposSource;
    ImageList images;
    // Declared last, so it is destroyed first, while the datasets and the lookup source it points
    // at still exist.
    RecordEditor ed;
};

} // namespace

class TestRecordEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Checks category and row naming, where each row is "Edr_" plus its field. It also checks the
    // caption column width, 160 until setHeaderWidth changes it, and that collapsing hides a
    // category's cells.
    void rowsAreLaidOutUnderTheirCategories()
    {
        Form f;
        QCOMPARE(f.ed.categoryNames(), (QStringList{"Ctr_Ficha", "Ctr_Outros"}));
        QCOMPARE(f.ed.rowNames().first(), QStringLiteral("Edr_CD"));
        QCOMPARE(f.ed.categoryOf(QStringLiteral("Edr_SEXO")), QStringLiteral("Ctr_Outros"));
        QCOMPARE(f.ed.captionLabel(QStringLiteral("Edr_VALOR"))->text(), QStringLiteral("Valor"));
        QCOMPARE(f.ed.captionLabel(QStringLiteral("Edr_VALOR"))->width(), 160);
        f.ed.setHeaderWidth(130);
        QCOMPARE(f.ed.captionLabel(QStringLiteral("Edr_VALOR"))->width(), 130);
        f.ed.show();
        QVERIFY(f.ed.cellWidget(QStringLiteral("Edr_NOME"))->isVisible());
        QVERIFY(!f.ed.cellWidget(QStringLiteral("Edr_SEXO"))->isVisible()); // collapsed category
        f.ed.setCategoryCollapsed(QStringLiteral("Ctr_Outros"), false);
        QVERIFY(f.ed.cellWidget(QStringLiteral("Edr_SEXO"))->isVisible());
        f.ed.setCategoryCollapsed(QStringLiteral("Ctr_Ficha"), true);
        QVERIFY(!f.ed.cellWidget(QStringLiteral("Edr_NOME"))->isVisible());
        // Focusing a row inside a collapsed category expands that category again.
        f.ed.focusRow(QStringLiteral("Edr_NOME")); // focusing a row opens its category
        QVERIFY(!f.ed.isCategoryCollapsed(QStringLiteral("Ctr_Ficha")));
    }

    // An editor taller than its rows keeps every header and row at its own height, the spare height below them.
    void spareHeightStaysBelowTheRows()
    {
        Form f;
        f.ed.resize(500, 1200);
        f.ed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.ed));
        for (const QString &c : f.ed.categoryNames()) {
            auto *header = f.ed.findChild<QLabel *>(c);
            QCOMPARE(header->height(), header->sizeHint().height());
        }
        auto *outros = f.ed.findChild<QLabel *>(QStringLiteral("Ctr_Outros"));
        QVERIFY(outros->geometry().bottom() < 600);
    }

    // A caption wider than the asked column widens the column for every row; it is never cut.
    void longCaptionsWidenTheCaptionColumn()
    {
        Form f;
        f.ed.setHeaderWidth(60);
        const QString longa = QStringLiteral("Frequência nas Reuniões de Oração");
        EditorRow linha(longa, QStringLiteral("NOME"));
        linha.name = QStringLiteral("Edr_Longa");
        f.ed.addRow(linha);
        QLabel *l = f.ed.captionLabel(QStringLiteral("Edr_Longa"));
        QVERIFY(l->contentsRect().width() >= l->fontMetrics().horizontalAdvance(longa));
        QCOMPARE(f.ed.captionLabel(QStringLiteral("Edr_CD"))->width(), l->width());
        f.ed.setHeaderWidth(l->width() + 40);
        QCOMPARE(l->width(), f.ed.headerWidth());
    }

    // Reads the first FICHA row through each editor kind. Dates show as dd/MM/yyyy and currency
    // uses dot grouping with a comma and two decimals. An empty check shows "Não" and an empty
    // check list shows "Nenhum Selecionado".
    void cellsShowTheCurrentRow()
    {
        Form f;
        QCOMPARE(f.ed.cellText(QStringLiteral("Edr_CD")), QStringLiteral("00001"));
        QCOMPARE(f.ed.cellText(QStringLiteral("Edr_OBS")), QStringLiteral("linha um\nlinha dois"));
        QCOMPARE(f.ed.cellText(QStringLiteral("Edr_NASC")), QStringLiteral("05/03/2026"));
        QCOMPARE(f.ed.cellText(QStringLiteral("Edr_QTD")), QStringLiteral("3"));
        QCOMPARE(f.ed.cellText(QStringLiteral("Edr_VALOR")), QStringLiteral("1.234,50"));
        QCOMPARE(f.ed.cellText(QStringLiteral("Edr_SEXO")), QStringLiteral("Masculino"));
        QCOMPARE(f.ed.cellText(QStringLiteral("Edr_MEMBRO")), QStringLiteral("Não"));
        QCOMPARE(f.ed.cellText(QStringLiteral("Edr_DEPART")), QStringLiteral("Nenhum Selecionado"));
        // The line edit's maxLength comes from NOME being VARCHAR(20).
        QCOMPARE(qobject_cast<QLineEdit *>(f.ed.cellWidget(QStringLiteral("Edr_NOME")))->maxLength(), 20);
        // Long texts are the row's hint while browsing.
        QCOMPARE(f.ed.rowHint(QStringLiteral("Edr_OBS")), QStringLiteral("linha um\nlinha dois"));
        // Moving the dataset refreshes every cell. The second row's null date, combo and memo show
        // as empty text, and the memo hint is empty too.
        f.ds.next();
        QCOMPARE(f.ed.cellText(QStringLiteral("Edr_NOME")), QStringLiteral("Maria"));
        QCOMPARE(f.ed.cellText(QStringLiteral("Edr_NASC")), QString());
        QCOMPARE(f.ed.cellText(QStringLiteral("Edr_SEXO")), QString());
        QCOMPARE(f.ed.rowHint(QStringLiteral("Edr_OBS")), QString());
    }

    // A cell is writable only while the editor is in editing mode and the dataset is in edit
    // state. Either one alone leaves line edits read-only and combos disabled.
    void cellsAreWritableOnlyWhileBothEdit()
    {
        Form f;
        auto *nome = qobject_cast<QLineEdit *>(f.ed.cellWidget(QStringLiteral("Edr_NOME")));
        QVERIFY(nome->isReadOnly());
        f.ed.setEditing(true);
        QVERIFY(nome->isReadOnly()); // the dataset is browsing
        f.ds.edit();
        QVERIFY(!nome->isReadOnly());
        QVERIFY(f.ed.cellWidget(QStringLiteral("Edr_SEXO"))->isEnabled());
        QVERIFY(qobject_cast<QLineEdit *>(f.ed.cellWidget(QStringLiteral("Edr_CD")))->isReadOnly()); // read-only row
        f.ed.setEditing(false);
        QVERIFY(nome->isReadOnly());
        QVERIFY(!f.ed.cellWidget(QStringLiteral("Edr_SEXO"))->isEnabled());
        // With editing switched off, setCellText leaves the column unchanged.
        f.ed.setCellText(QStringLiteral("Edr_NOME"), QStringLiteral("Outro"));
        QCOMPARE(f.ds.fieldByName("NOME").asString(), QStringLiteral("José"));
    }

    // Each case gives the text typed into a row, the column's asString after the write, and the
    // cell's text afterwards. These can differ. "7/9/2025" is padded to 07/09/2025. "19:30" is
    // stored with seconds but shown without them. Currency drops grouping when stored and regains
    // two decimals when shown. A combo text that is not an item stores and shows nothing.
    void typedValuesReachTheColumn_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text") << "Edr_NOME" << "João Paulo" << "João Paulo" << "João Paulo";
        QTest::newRow("text emptied") << "Edr_NOME" << "" << "" << "";
        QTest::newRow("memo") << "Edr_OBS" << "três\nlinhas\naqui" << "três\nlinhas\naqui" << "três\nlinhas\naqui";
        QTest::newRow("date") << "Edr_NASC" << "7/9/2025" << "07/09/2025" << "07/09/2025";
        QTest::newRow("date emptied") << "Edr_NASC" << "" << "" << "";
        QTest::newRow("time") << "Edr_HORA" << "19:30" << "19:30:00" << "19:30";
        QTest::newRow("integer") << "Edr_QTD" << "-12" << "-12" << "-12";
        QTest::newRow("currency") << "Edr_VALOR" << "2.500,75" << "2500,75" << "2.500,75";
        QTest::newRow("currency one cent") << "Edr_VALOR" << "0,01" << "0,01" << "0,01";
        // With two dots the amount reads as grouped thousands, and the "R$ " prefix is accepted.
        // Compare "1.500" in the refused cases, where a single dot is taken as a decimal point.
        QTest::newRow("currency grouped thousands") << "Edr_VALOR" << "R$ 1.500.000" << "1500000" << "1.500.000,00";
        QTest::newRow("image combo") << "Edr_SEXO" << "Feminino" << "Feminino" << "Feminino";
        QTest::newRow("combo not an item") << "Edr_UF" << "XX" << "" << "";
        QTest::newRow("combo") << "Edr_UF" << "MG" << "MG" << "MG";
        QTest::newRow("check") << "Edr_MEMBRO" << "Sim" << "Sim" << "Sim";
        // The check list reorders ticked items to the item list's order. It stores each one as its
        // length in characters, a colon and the text, after a leading ';'.
        QTest::newRow("check list") << "Edr_DEPART" << "Músico-Pastor" << ";6:Pastor6:Músico" << "Pastor-Músico";
        QTest::newRow("lookup stores the key") << "Edr_CDGRUPO" << "002 - Intercessão" << "002" << "002 - Intercessão";
    }

    void typedValuesReachTheColumn()
    {
        QFETCH(QString, row);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        Errors errors;
        Form f;
        f.ed.setEditing(true);
        f.ds.edit();
        // Writing must raise no error. The value is then checked in the column, in the cell, and
        // after post and refresh, so it survives the database round trip.
        f.ed.setCellText(row, typed);
        QCOMPARE(errors.texts, QStringList());
        QCOMPARE(f.ds.fieldByName(f.ed.row(row)->field).asString(), stored);
        QCOMPARE(f.ed.cellText(row), shown);
        f.ds.post();
        f.ds.refresh();
        QCOMPARE(f.ds.fieldByName(f.ed.row(row)->field).asString(), stored);
    }

    // A memo on a VARCHAR column takes no more than the column holds, however the text comes in; one on a
    // text blob has no limit.
    // A memo gives back the line ends its text was stored with: passing through it changes nothing, and a
    // line typed in ends as the others do.
    void memoKeepsTheStoredLineEnds_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::newRow("line feeds") << "um\ndois\n" << "um\ndois\ntres";
        QTest::newRow("carriage returns and line feeds") << "um\r\ndois\r\n" << "um\r\ndois\r\ntres";
        QTest::newRow("carriage returns") << "um\rdois\r" << "um\rdois\rtres";
    }
    // The stored texts end in a line end, so typing "tres" at the end starts a new line. The memo
    // must write that line using the same line-end style as the stored ones.
    void memoKeepsTheStoredLineEnds()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        Form f;
        showActive(&f.ed, QSize(500, 700));
        f.ed.setEditing(true);
        f.ds.edit();
        f.ds.setValue(QStringLiteral("OBS"), stored);
        auto *obs = qobject_cast<MemoEdit *>(f.ed.cellWidget(QStringLiteral("Edr_OBS")));
        auto *nome = f.ed.cellWidget(QStringLiteral("Edr_NOME"));
        QVERIFY(obs && nome);
        // Focusing the memo and leaving it without typing must leave the stored text, line ends
        // included, exactly as it was.
        obs->setFocus();
        nome->setFocus();
        QCOMPARE(f.ds.value(QStringLiteral("OBS")).toString(), stored);
        obs->setFocus();
        obs->moveCursor(QTextCursor::End);
        QTest::keyClicks(obs, QStringLiteral("tres"));
        nome->setFocus();
        QCOMPARE(f.ds.value(QStringLiteral("OBS")).toString(), typed);
    }

    // Adds a second memo over NOME. Its maxLength comes from VARCHAR(20), while OBS, a text blob,
    // reports 0, meaning no limit. The limit holds for typing, undo, paste, input method text and
    // setCellText alike.
    void memoOnAVarcharColumnStopsAtItsWidth()
    {
        Form f;
        EditorRow nota(QStringLiteral("Nota"), QStringLiteral("NOME"), EditorKind::Memo);
        nota.name = QStringLiteral("Edr_Nota");
        f.ed.addRow(nota);
        f.ed.setCategoryCollapsed(QStringLiteral("Ctr_Outros"), false);
        showActive(&f.ed, QSize(500, 700));
        f.ed.setEditing(true);
        f.ds.edit();
        auto *memo = qobject_cast<MemoEdit *>(f.ed.cellWidget(QStringLiteral("Edr_Nota")));
        auto *obs = qobject_cast<MemoEdit *>(f.ed.cellWidget(QStringLiteral("Edr_OBS")));
        QVERIFY(memo && obs);
        QCOMPARE(memo->maxLength(), 20);
        QCOMPARE(obs->maxLength(), 0);
        memo->setFocus();
        memo->selectAll();
        QTest::keyClicks(memo, QStringLiteral("Jose da Silva"));
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("Pereira Lima"));
        // The newline counts as one character: 13 for "Jose da Silva", 1 for the line end and 6
        // for "Pereir" make 20. The rest of "Pereira Lima" is dropped.
        QCOMPARE(memo->toPlainText(), QStringLiteral("Jose da Silva\nPereir"));
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier); // undoing brings back no hidden text
        QVERIFY(memo->toPlainText().size() <= 20);
        memo->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("Maria Aparecida dos Santos Oliveira"));
        memo->paste();
        // Pasting over a full selection replaces it and keeps only the first 20 characters of the
        // clipboard text.
        QCOMPARE(memo->toPlainText(), QStringLiteral("Maria Aparecida dos "));
        memo->moveCursor(QTextCursor::Start);
        // The cursor is at the start with nothing selected and the memo already holds 20
        // characters, so the paste adds nothing.
        memo->paste(); // full: nothing comes in
        QCOMPARE(memo->toPlainText(), QStringLiteral("Maria Aparecida dos "));
        // A committed input-method string must not push the memo past its 20 characters either.
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("ção"));
        QApplication::sendEvent(memo, &composed);
        QCOMPARE(memo->toPlainText().size(), 20);
        f.ed.setCellText(QStringLiteral("Edr_Nota"), QStringLiteral("Um texto bem maior que a coluna"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("Um texto bem maior q"));
        obs->setFocus();
        obs->selectAll();
        const QString longo(300, QLatin1Char('x'));
        QTest::keyClicks(obs, longo);
        QCOMPARE(obs->toPlainText(), longo);
        // commit writes what the memos hold before post; OBS still has focus at this point.
        f.ed.commit();
        f.ds.post();
        f.ds.refresh();
        QCOMPARE(f.ds.fieldByName("NOME").asString(), QStringLiteral("Um texto bem maior q"));
        QCOMPARE(f.ds.fieldByName("OBS").asString(), longo);
    }

    // Only ASCII 0 to 9 count as digits. More than two decimals is refused with its own message. A
    // lone dot followed by three digits is read as a decimal point, so "1.500" is refused for its
    // three decimals.
    void anAmountThatDoesNotFitItsEditorIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString notDigits = QStringLiteral("não é um valor válido.\rDigite o valor só com os algarismos de 0 a 9");
        const QString decimals = QStringLiteral("tem mais de 2 casas decimais.");
        QTest::newRow("fullwidth digits") << QStringLiteral("１００,50") << notDigits;
        QTest::newRow("fullwidth decimals") << QStringLiteral("100,５０") << notDigits;
        QTest::newRow("arabic-indic digits") << QStringLiteral("١٠٠") << notDigits;
        QTest::newRow("letters") << QStringLiteral("dez reais") << notDigits;
        QTest::newRow("a tenth of a cent") << QStringLiteral("0,001") << decimals;
        QTest::newRow("three decimals after grouping") << QStringLiteral("1.234,567") << decimals;
        QTest::newRow("a dot with three digits") << QStringLiteral("1.500") << decimals;
    }
    void anAmountThatDoesNotFitItsEditorIsRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Errors errors;
        Form f;
        f.ed.setEditing(true);
        f.ds.edit();
        // A refused amount is reported once, and the message quotes the typed text. The column
        // keeps 1234,5 and commit fails. The cell keeps what was typed so it can be corrected.
        f.ed.setCellText(QStringLiteral("Edr_VALOR"), typed);
        QCOMPARE(errors.texts.size(), 1);
        QVERIFY2(errors.texts[0].contains(message), qPrintable(errors.texts[0]));
        QVERIFY(errors.texts[0].contains(QStringLiteral("\"%1\"").arg(typed)));
        QCOMPARE(f.ds.fieldByName("VALOR").asString(), QStringLiteral("1234,5"));
        QVERIFY(!f.ed.commit());
        QCOMPARE(f.ed.cellText(QStringLiteral("Edr_VALOR")), typed);
    }

    // loadFile puts the file's bytes into FOTO, which decode back to the same red image. A file
    // that is not an image makes loadFile throw Error.
    void pictureCellKeepsTheBytes()
    {
        Form f;
        f.ed.setEditing(true);
        f.ds.edit();
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        QTemporaryDir dir;
        const QString file = dir.path() + "/foto.png";
        QVERIFY(img.save(file));
        auto *cell = qobject_cast<PictureCell *>(f.ed.cellWidget(QStringLiteral("Edr_FOTO")));
        QVERIFY(cell);
        cell->loadFile(file);
        QVERIFY(!f.ds.fieldByName("FOTO").asBytes().isEmpty());
        QCOMPARE(QImage::fromData(f.ds.fieldByName("FOTO").asBytes()).pixelColor(1, 1), QColor(Qt::red));
        QFile bad(dir.path() + "/nada.png");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("não é imagem");
        bad.close();
        QVERIFY_THROWS_EXCEPTION(Error, cell->loadFile(bad.fileName()));
    }

    // An impossible date is reported once and left in the cell while the column keeps the stored
    // date. Setting the same text again reports nothing more. Each refused commit reports again,
    // which takes the count from 1 to 3.
    void aRefusedValueIsKeptAndEverySaveSaysWhy()
    {
        Errors errors;
        Form f;
        f.ed.setEditing(true);
        f.ds.edit();
        f.ed.setCellText(QStringLiteral("Edr_NASC"), QStringLiteral("31/02/2026"));
        QCOMPARE(errors.texts.size(), 1);
        QVERIFY(errors.texts[0].contains(QLatin1String("is not a valid date")));
        QCOMPARE(f.ed.cellText(QStringLiteral("Edr_NASC")), QStringLiteral("31/02/2026"));
        QCOMPARE(f.ds.fieldByName("NASC").asDate(), QDate(2026, 3, 5));
        f.ed.setCellText(QStringLiteral("Edr_NASC"), QStringLiteral("31/02/2026"));
        QCOMPARE(errors.texts.size(), 1); // left again as it was: not reported again
        // Every save it stops says why, also the second one.
        QVERIFY(!f.ed.commit());
        QVERIFY(!f.ed.commit());
        QCOMPARE(errors.texts.size(), 3);
        QVERIFY(errors.texts[2].contains(QLatin1String("is not a valid date")));
        // "01/13/2026" is read day first, so month 13 is refused as a new error, the fourth.
        // "01/12/2026" then commits as the 1st of December.
        f.ed.setCellText(QStringLiteral("Edr_NASC"), QStringLiteral("01/13/2026"));
        QCOMPARE(errors.texts.size(), 4);
        f.ed.setCellText(QStringLiteral("Edr_NASC"), QStringLiteral("01/12/2026"));
        QVERIFY(f.ed.commit());
        QCOMPARE(f.ds.fieldByName("NASC").asDate(), QDate(2026, 12, 1));
    }

    // Text put into the widgets directly reaches the columns only when commit is called. The
    // record stays modified afterwards.
    void commitWritesWhatIsTypedButNotFinished()
    {
        Form f;
        f.ed.setEditing(true);
        f.ds.edit();
        auto *nome = qobject_cast<QLineEdit *>(f.ed.cellWidget(QStringLiteral("Edr_NOME")));
        nome->setText(QStringLiteral("Sem Enter"));
        auto *obs = qobject_cast<QPlainTextEdit *>(f.ed.cellWidget(QStringLiteral("Edr_OBS")));
        obs->setPlainText(QStringLiteral("memo digitado"));
        QCOMPARE(f.ds.fieldByName("NOME").asString(), QStringLiteral("José"));
        QVERIFY(f.ed.commit());
        QCOMPARE(f.ds.fieldByName("NOME").asString(), QStringLiteral("Sem Enter"));
        QCOMPARE(f.ds.fieldByName("OBS").asString(), QStringLiteral("memo digitado"));
        QVERIFY(f.ds.isModified());
    }

    void cancelShowsTheStoredRowAgain()
    {
        Form f;
        f.ed.setEditing(true);
        f.ds.edit();
        f.ed.setCellText(QStringLiteral("Edr_NOME"), QStringLiteral("Mudado"));
        // Cancelling the dataset's edit shows the stored value again, even though the change had
        // already been written to the column.
        f.ds.cancel();
        QCOMPARE(f.ed.cellText(QStringLiteral("Edr_NOME")), QStringLiteral("José"));
    }

    // Values written to the dataset by code show in the cells without any editor call. An image
    // combo shows a stored text even when it is not one of its items.
    void valuesSetByCodeShowAtOnce()
    {
        Form f;
        f.ds.edit();
        f.ds.setValue(QStringLiteral("UF"), QStringLiteral("RJ"));
        f.ds.setValue(QStringLiteral("DEPART"), QStringLiteral(";7:Diácono"));
        QCOMPARE(f.ed.cellText(QStringLiteral("Edr_UF")), QStringLiteral("RJ"));
        QCOMPARE(f.ed.cellText(QStringLiteral("Edr_DEPART")), QStringLiteral("Diácono"));
        // A stored value that is not an item still shows.
        f.ds.setValue(QStringLiteral("SEXO"), QStringLiteral("Outro"));
        QCOMPARE(f.ed.cellText(QStringLiteral("Edr_SEXO")), QStringLiteral("Outro"));
    }

    // Runs the same steps under both key filter variants. Enter always writes the text and moves
    // to the next row's cell. Tab moves on only under variant B; under variant A focus stays on
    // the date cell.
    void enterMovesToTheNextCellAndTabFollowsTheKeyFilter()
    {
        for (auto variant : {KeyFilter::Variant::A, KeyFilter::Variant::B}) {
            Form f;
            f.ed.setKeyFilter(variant);
            f.ed.setEditing(true);
            f.ds.edit();
            f.ed.show();
            QApplication::setActiveWindow(&f.ed);
            QVERIFY(QTest::qWaitForWindowActive(&f.ed));
            QWidget *nome = f.ed.cellWidget(QStringLiteral("Edr_NOME"));
            nome->setFocus();
            qobject_cast<QLineEdit *>(nome)->end(false);
            QTest::keyClicks(nome, QStringLiteral("X"));
            QTest::keyClick(nome, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), f.ed.cellWidget(QStringLiteral("Edr_OBS")));
            QCOMPARE(f.ds.fieldByName("NOME").asString(), QStringLiteral("JoséX"));
            QWidget *nasc = f.ed.cellWidget(QStringLiteral("Edr_NASC"));
            nasc->setFocus();
            QTest::keyClick(nasc, Qt::Key_Tab);
            QWidget *expected = variant == KeyFilter::Variant::B ? f.ed.cellWidget(QStringLiteral("Edr_HORA")) : nasc;
            QCOMPARE(QApplication::focusWidget(), expected);
            // Escape never reaches the editor; Delete still edits the text being typed.
            auto *line = qobject_cast<QLineEdit *>(nome);
            line->setFocus();
            line->setCursorPosition(0);
            QTest::keyClick(line, Qt::Key_Delete);
            QCOMPARE(line->text(), QStringLiteral("oséX"));
            QTest::keyClick(line, Qt::Key_Escape);
            QVERIFY(f.ds.isEditing());
        }
    }

    // Encoding and decoding are checked both ways. The length prefix counts characters, so
    // "Administração Geral" is 19. The prefix also lets an item hold a colon: "A:B" is read as
    // exactly 3 characters.
    void checkListStoredForm_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << QStringList{} << "" << "Nenhum Selecionado";
        QTest::newRow("two") << QStringList{"Pastor", "Músico"} << ";6:Pastor6:Músico" << "Pastor-Músico";
        QTest::newRow("long item") << QStringList{"Administração Geral"} << ";19:Administração Geral" << "Administração Geral";
        QTest::newRow("item with colon") << QStringList{"A:B", "C"} << ";3:A:B1:C" << "A:B-C";
    }

    void checkListStoredForm()
    {
        QFETCH(QStringList, ticked);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(CheckListEdit::encode(ticked), stored);
        QCOMPARE(CheckListEdit::decode(stored), ticked);
        QCOMPARE(CheckListEdit::displayText(ticked), shown);
    }

    // The index form stores a leading ';' and the item positions in list order, comma separated.
    // For example, "1 Semana" and "No Dia" become ";1,3". The widget round trip must give back the
    // same ticked items and stored text.
    void checkListOfItemNumbers_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("stored");
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("two") << QStringList{"1 Semana", "No Dia"} << ";1,3";
        QTest::newRow("all") << QStringList{"15 Dias", "1 Semana", "3 Dias", "No Dia"} << ";0,1,2,3";
    }
    void checkListOfItemNumbers()
    {
        QFETCH(QStringList, ticked);
        QFETCH(QString, stored);
        const QStringList items{"15 Dias", "1 Semana", "3 Dias", "No Dia"};
        QCOMPARE(CheckListEdit::encodeIndexes(ticked, items), stored);
        QCOMPARE(CheckListEdit::decodeIndexes(stored, items), ticked);
        CheckListEdit e;
        e.setStoresIndexes(true);
        e.setItems(items);
        e.setStoredValue(stored);
        QCOMPARE(e.ticked(), ticked);
        QCOMPARE(e.storedValue(), stored);
    }

    // Decoding keeps the items read before damage. A length of 99 running past the end drops only
    // that item. Text without the leading ';' decodes to nothing. In the index form, a non-number,
    // an index past the two items and a repeated index are each skipped.
    void damagedCheckListKeepsWhatCanBeRead()
    {
        QCOMPARE(CheckListEdit::decode(QStringLiteral(";6:Pastor99:Mús")), QStringList{"Pastor"});
        QCOMPARE(CheckListEdit::decode(QStringLiteral("Pastor")), QStringList());
        const QStringList items{"15 Dias", "1 Semana"};
        QCOMPARE(CheckListEdit::decodeIndexes(QStringLiteral(";1,x,7,1"), items), QStringList{"1 Semana"});
        QCOMPARE(CheckListEdit::decodeIndexes(QStringLiteral("1,0"), items), QStringList());
    }

    // recNo counts from 0 while the info text counts from 1. First and last are disabled at the
    // ends.
    void navigatorMovesBetweenStoredRows()
    {
        Form f;
        Navigator nav;
        nav.setDataset(&f.ds);
        QCOMPARE(nav.infoText(), QStringLiteral("Registro 1 de 2"));
        QVERIFY(!nav.firstButton()->isEnabled());
        nav.nextButton()->click();
        QCOMPARE(f.ds.recNo(), 1);
        QCOMPARE(nav.infoText(), QStringLiteral("Registro 2 de 2"));
        QVERIFY(!nav.lastButton()->isEnabled());
        nav.firstButton()->click();
        QCOMPARE(f.ds.recNo(), 0);
        f.ds.edit();
        // Last is enabled by hand so the click is really delivered. The row being edited must not
        // be posted, and the dataset must not move.
        nav.lastButton()->setEnabled(true);
        nav.lastButton()->click(); // never posts a row being edited
        QVERIFY(f.ds.isEditing());
        QCOMPARE(f.ds.recNo(), 0);
    }

    // While canChange returns false, both setCurrentIndex and a click on a tab leave the page
    // where it is and emit nothing. forcePage bypasses the check and does emit, which is why 0
    // appears in the list.
    void pageGuardRefusesSilently()
    {
        QTabWidget pages;
        pages.addTab(new QWidget, QStringLiteral("Um"));
        pages.addTab(new QWidget, QStringLiteral("Dois"));
        pages.addTab(new QWidget, QStringLiteral("Três"));
        PageGuard guard(&pages);
        bool editing = false;
        guard.setCanChange([&] { return !editing; });
        QList<int> changes;
        connect(&guard, &PageGuard::changed, this, [&](int i) { changes.append(i); });
        pages.setCurrentIndex(1);
        QCOMPARE(changes, QList<int>{1});
        editing = true;
        pages.setCurrentIndex(2);
        QCOMPARE(pages.currentIndex(), 1);
        pages.show();
        QTest::mouseClick(pages.tabBar(), Qt::LeftButton, {}, pages.tabBar()->tabRect(0).center());
        QCOMPARE(pages.currentIndex(), 1);
        QCOMPARE(changes, QList<int>{1});
        guard.forcePage(0);
        QCOMPARE(pages.currentIndex(), 0);
        editing = false;
        QTest::mouseClick(pages.tabBar(), Qt::LeftButton, {}, pages.tabBar()->tabRect(2).center());
        QCOMPARE(pages.currentIndex(), 2);
        QCOMPARE(changes, (QList<int>{1, 0, 2}));
    }

    // The expected heights equal a third of the window in whole numbers, rounded up to a step of
    // 40. For example, 602/3 = 200 stays 200, while 603/3 = 201 becomes 240. For 5/3 = 1 the
    // height is 40, and for 2/3 = 0 it is 0.
    void editPanelStopsAtTheFirstStepPastAThird_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("panel");
        QTest::newRow("700") << 700 << 240;
        QTest::newRow("720, exactly a step") << 720 << 240;
        QTest::newRow("600") << 600 << 200;
        QTest::newRow("602") << 602 << 200;
        QTest::newRow("603") << 603 << 240;
        QTest::newRow("small") << 5 << 40;
        QTest::newRow("tiny") << 2 << 0;
    }

    void editPanelStopsAtTheFirstStepPastAThird()
    {
        QFETCH(int, window);
        QFETCH(int, panel);
        // openHeight is checked on its own, then slideOpen must give the panel that same height.
        QCOMPARE(EditPanel::openHeight(window), panel);
        QWidget host;
        EditPanel p(&host);
        QVERIFY(!p.isOpen());
        host.show();
        p.slideOpen(window);
        QVERIFY(p.isOpen());
        QCOMPARE(p.height(), panel);
        p.slideShut();
        QVERIFY(!p.isOpen());
    }

    // The button's centre is at x = 640, since the bar starts at 0 and the button spans 600 to
    // 680. Below the bar, which ends at 540, there is no room for the 254-pixel frame, so the
    // callout must sit higher.
    void calloutPointsAtItsButton()
    {
        QWidget window;
        window.resize(800, 600);
        auto *bar = new QWidget(&window);
        bar->setGeometry(0, 500, 800, 40);
        auto *button = new QPushButton(QStringLiteral("Exportar"), bar);
        button->setGeometry(600, 5, 80, 30);
        Callout callout(&window);
        auto *frame = new QWidget;
        frame->setFixedSize(143, 254);
        callout.setContent(frame);
        window.show();
        callout.popupAt(button);
        QVERIFY(callout.isOpen());
        // setContent reparents the frame into the callout.
        QCOMPARE(frame->parentWidget(), &callout);
        // Kept inside the window: below the bar there is no room, so it rises to fit.
        QVERIFY(callout.geometry().bottom() < window.height());
        QVERIFY(qAbs(callout.geometry().center().x() - 640) <= 2);
        auto *other = new QWidget;
        // Replacing the content hides the old frame. The test deletes the old frame itself
        // afterwards.
        callout.setContent(other);
        QVERIFY(frame->isHidden());
        delete frame;
        callout.closeUp();
        QVERIFY(!callout.isOpen());
    }
};

QTEST_MAIN(TestRecordEditor)
#include "TestRecordEditor.moc"
