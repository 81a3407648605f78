// The value-prompt dialog: every row category, confirm and cancel, rows outside the categories, item lists
// from texts and from queries, and the key-press filter.
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "core/Cls_Dialogo.h"
#include "platform/Error.h"
#include "platform/db/Decimal.h"
#include "platform/ui/ImageList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Fills row i of a dialog the way callers do.
void linha(TDialogo &d, int i, const QString &categoria, const QString &caption, const QString &tipo,
           const QVariant &inicial = QString(), const QString &dica = {})
{
    // caption_linhas is two-dimensional: its second index 1 holds the row's category and index 0
    // its label. The row shows only if that category is in d.categorias.
    d.caption_linhas[1][i] = categoria;
    d.caption_linhas[0][i] = caption;
    // The type words are given in mixed case across these tests ("String" and "string", "Currency"
    // and "currency"), and each still builds the matching editor.
    d.tipo_dado[i] = tipo;
    d.valor_linhas[i] = inicial;
    d.HintInformacao[i] = dica;
}

template <typename T> T *editor(QDialog *dlg, int i)
{
    // Each row's editor is found by the object name linha_<row>. findChild gives null when no
    // child has that name or it is not of type T, which the "not shown" checks rely on.
    return dlg->findChild<T *>(QStringLiteral("linha_%1").arg(i));
}

void clicar(QDialog *dlg, const char *botao)
{
    // QVERIFY inside this void helper only leaves clicar. The failure is still recorded, but the
    // caller goes on after it.
    QPushButton *b = dlg->findChild<QPushButton *>(QString::fromLatin1(botao));
    QVERIFY(b);
    b->click();
}

} // namespace

class TestDialogo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyCategoryBuildsItsEditor()
    {
        // The dialog is never run modally here: onExec receives the built dialog, and its int
        // return value stands for the exec result.
        ScriptedDialogs dialogs;
        ImageList imagens = ImageList::marks(9);
        TDialogo d;
        d.titulo = "Dados";
        d.image_list = &imagens;
        d.categorias[0] = "Geral";
        linha(d, 0, "Geral", "Texto:", "String", "abc", "Uma dica");
        linha(d, 1, "Geral", "Senha:", "password", "x");
        linha(d, 2, "Geral", "Número:", "Integer", 25);
        linha(d, 3, "Geral", "Valor:", "currency", QVariant::fromValue(*Decimal::parse("1234.5")));
        linha(d, 4, "Geral", "Data:", "DateTime", QDate(2024, 5, 17));
        linha(d, 5, "Geral", "Ativo:", "boolean", "Sim");
        linha(d, 6, "Geral", "Obs:", "Memo", "linha 1\nlinha 2");
        linha(d, 7, "Geral", "Tipo:", "combo", "B");
        // Empty entries are skipped rather than ending the list, so "A", "B" and "C" give the
        // count of 3 checked below. The 16 blanks pad the list to 20 entries.
        d.valor_combo[7] = QStringList{"A", "B", "", "C"} + QStringList(16, QString());
        linha(d, 8, "Geral", "Status:", "imgcombo", "2");
        d.valor_imgcombo[8][0] = "1";
        d.valor_descombo[8][0] = "Aberto";
        d.valor_imgcombo[8][1] = "2";
        d.valor_descombo[8][1] = "Quitado";
        // An image-combo entry with an empty stored value is left out, which is why only two items
        // are expected.
        d.valor_imgcombo[8][2] = ""; // not offered
        d.valor_descombo[8][2] = "Nunca";
        linha(d, 9, "Geral", "Código:", "roString", "00001");
        linha(d, 10, "Geral", "Outro:", "Variant", "v");

        // QCOMPARE and QVERIFY expand to a plain return, which cannot sit in a lambda returning
        // int. The checks therefore run in an inner void lambda called at once, and a failure
        // skips only the rest of the checks.
        dialogs.onExec = [&](QDialog *dlg) {
            [&] {
                QCOMPARE(dlg->windowTitle(), QString("Dados"));
                QCOMPARE(dlg->width(), 450);
                QCOMPARE(dlg->height(), 446);
                QVERIFY(dlg->findChild<QWidget *>("vg"));
                QVERIFY(dlg->findChild<QLabel *>("cat_0"));
                QCOMPARE(editor<QLineEdit>(dlg, 0)->text(), QString("abc"));
                QCOMPARE(editor<QLineEdit>(dlg, 0)->toolTip(), QString("Uma dica"));
                QCOMPARE(editor<QLineEdit>(dlg, 1)->echoMode(), QLineEdit::Password);
                QCOMPARE(editor<QLineEdit>(dlg, 2)->text(), QString("25"));
                // The currency row shows its Decimal in Brazilian grouping: 1234.5 becomes
                // "1.234,50".
                QCOMPARE(editor<QLineEdit>(dlg, 3)->text(), QString("1.234,50"));
                QCOMPARE(editor<QDateEdit>(dlg, 4)->date(), QDate(2024, 5, 17));
                QVERIFY(editor<QCheckBox>(dlg, 5)->isChecked());
                QCOMPARE(editor<QPlainTextEdit>(dlg, 6)->toPlainText(), QString("linha 1\nlinha 2"));
                QComboBox *combo = editor<QComboBox>(dlg, 7);
                QCOMPARE(combo->count(), 3);
                QVERIFY(!combo->isEditable());
                QCOMPARE(combo->currentText(), QString("B"));
                QComboBox *img = editor<QComboBox>(dlg, 8);
                QCOMPARE(img->count(), 2);
                QCOMPARE(img->currentText(), QString("Quitado"));
                QVERIFY(editor<QLineEdit>(dlg, 9)->isReadOnly());
                QVERIFY(editor<QLineEdit>(dlg, 10));
                // linhas_criadas keeps a guarded pointer to each built editor by row index. The
                // next check shows that a slot past the last filled row stays null.
                QCOMPARE(d.linhas_criadas[10].data(), editor<QWidget>(dlg, 10));
                QVERIFY(!d.linhas_criadas[11]);
                // header pictures by type
                const int esperado[] = {2, 7, 5, 1, 3, 4, 2, 8, 8, 6, 6};
                for (int i = 0; i < 11; ++i)
                    QCOMPARE(dlg->findChild<QLabel *>(QString("imagem_%1").arg(i))->property("imageIndex").toInt(), esperado[i]);
                clicar(dlg, "bt_1");
            }();
            return int(QDialog::Accepted);
        };
        // executar builds the dialog, hands it to onExec, and on confirmation writes the answers
        // back into valor_linhas.
        d.executar();
        QVERIFY(d.confirmado());
        // untouched rows give back their initial values unchanged
        QCOMPARE(d.valor_linhas[0].toString(), QString("abc"));
        QCOMPARE(d.valor_linhas[2].toInt(), 25);
        QCOMPARE(d.valor_linhas[3].value<Decimal>(), *Decimal::parse("1234.5"));
        QCOMPARE(d.valor_linhas[4].toDate(), QDate(2024, 5, 17));
        QCOMPARE(d.valor_linhas[7].toString(), QString("B"));
        QCOMPARE(d.valor_linhas[8].toString(), QString("2"));
    }

    // Confirmed answers are converted to the editor's type: integer text to int, "1.234,56" to the
    // Decimal 1234.56, the date editor to a QDate, the checkbox to a bool, and the image combo to
    // its stored code.
    void answersTakeTheEditorsTypes()
    {
        ScriptedDialogs dialogs;
        TDialogo d;
        d.categorias[0] = "A";
        linha(d, 0, "A", "Nome:", "string");
        linha(d, 1, "A", "Fotos:", "integer", 25);
        linha(d, 2, "A", "Valor:", "Currency");
        linha(d, 3, "A", "Data:", "datetime");
        linha(d, 4, "A", "Ok:", "Boolean", false);
        linha(d, 5, "A", "Status:", "imgcombo");
        d.valor_imgcombo[5][0] = "A";
        d.valor_descombo[5][0] = "Aberto";
        d.valor_imgcombo[5][1] = "Q";
        d.valor_descombo[5][1] = "Quitado";
        linha(d, 6, "A", "Vazio:", "integer", 3);
        dialogs.onExec = [&](QDialog *dlg) {
            [&] {
                // A datetime row with no initial value shows a blank date instead of some default
                // day.
                QCOMPARE(editor<QDateEdit>(dlg, 3)->text().trimmed(), QString()); // no date shows blank
                editor<QLineEdit>(dlg, 0)->setText("Maria");
                editor<QLineEdit>(dlg, 1)->setText("40");
                editor<QLineEdit>(dlg, 2)->setText("1.234,56");
                editor<QDateEdit>(dlg, 3)->setDate(QDate(2023, 12, 25));
                editor<QCheckBox>(dlg, 4)->setChecked(true);
                editor<QComboBox>(dlg, 5)->setCurrentIndex(1);
                // An integer row cleared by the user answers an empty string, not 0 and not its
                // initial 3.
                editor<QLineEdit>(dlg, 6)->setText("");
                clicar(dlg, "bt_1");
            }();
            return int(QDialog::Accepted);
        };
        d.executar();
        QCOMPARE(d.valor_linhas[0].toString(), QString("Maria"));
        QCOMPARE(d.valor_linhas[1].toInt(), 40);
        QCOMPARE(d.valor_linhas[2].value<Decimal>(), *Decimal::parse("1234.56"));
        QCOMPARE(d.valor_linhas[3].toDate(), QDate(2023, 12, 25));
        QCOMPARE(d.valor_linhas[4].toBool(), true);
        QCOMPARE(d.valor_linhas[5].toString(), QString("Q")); // the stored value, not the description
        QVERIFY(d.valor_linhas[6].toString().isEmpty());
    }

    void cancelSetsEveryAnswer()
    {
        ScriptedDialogs dialogs;
        TDialogo d;
        d.categorias[0] = "A";
        linha(d, 0, "A", "Nome:", "string", "x");
        dialogs.onExec = [&](QDialog *dlg) {
            [&] {
                clicar(dlg, "bt_0");
            }();
            return int(QDialog::Rejected);
        };
        d.executar();
        QVERIFY(!d.confirmado());
        // A cancel fills all 20 answer slots with "Cancelado", including the 19 with no row, so
        // callers cannot read stale initial values.
        QCOMPARE(d.valor_linhas.size(), 20);
        for (const QVariant &v : d.valor_linhas)
            QCOMPARE(v.toString(), QString("Cancelado"));
    }

    // The dialog draws its own title: a long one shrinks to the width instead of losing its ends.
    void theTitleShowsWhole_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::newRow("short") << "Novo Banco";
        QTest::newRow("long status") << "Alterar Status Cancelado.";
        QTest::newRow("document") << "Identificação do Doc.";
        QTest::newRow("longest") << "Alterar Status do Título para Cancelado.";
    }
    void theTitleShowsWhole()
    {
        QFETCH(QString, titulo);
        ScriptedDialogs dialogs;
        TDialogo d;
        d.titulo = titulo;
        d.categorias[0] = "A";
        linha(d, 0, "A", "Nome:", "string", "x");
        // largura starts at -1, so a dialog without a label named "titulo" fails the check below.
        int largura = -1, espaco = 0, pontos = 0;
        dialogs.onExec = [&](QDialog *dlg) {
            if (const QLabel *l = dlg->findChild<QLabel *>(QStringLiteral("titulo"))) {
                largura = l->fontMetrics().horizontalAdvance(l->text());
                espaco = l->width();
                pontos = l->font().pointSize();
            }
            return int(QDialog::Rejected);
        };
        d.executar();
        QVERIFY2(largura >= 0 && largura <= espaco, qPrintable(QStringLiteral("%1 in %2").arg(largura).arg(espaco)));
        // Only "Novo Banco" has 10 characters or fewer, so it alone checks the 26-point size.
        // Longer titles only have to fit the label's width.
        if (titulo.size() <= 10)
            QCOMPARE(pontos, 26); // a short title keeps the dialog's large letter
    }

    void closingWithoutAButtonIsACancel()
    {
        // With no onExec set, the scripted dialog rejects. That must count as a cancel even though
        // bt_0 was never pressed, down to the last slot, 19.
        ScriptedDialogs dialogs; // rejects, as Esc does
        TDialogo d;
        d.categorias[0] = "A";
        linha(d, 0, "A", "Nome:", "string", "x");
        d.executar();
        QVERIFY(!d.confirmado());
        QCOMPARE(d.valor_linhas[19].toString(), QString("Cancelado"));
    }

    void typedCancelado_isStillAConfirmation()
    {
        ScriptedDialogs dialogs;
        TDialogo d;
        d.categorias[0] = "A";
        linha(d, 0, "A", "Nome:", "string");
        dialogs.onExec = [&](QDialog *dlg) {
            [&] {
                editor<QLineEdit>(dlg, 0)->setText("Cancelado");
                clicar(dlg, "bt_1");
            }();
            return int(QDialog::Accepted);
        };
        d.executar();
        // A typed "Cancelado" reads the same as a cancel in valor_linhas, so confirmado() is the
        // only way to tell the two apart.
        QCOMPARE(d.valor_linhas[0].toString(), QString("Cancelado")); // what old callers see
        QVERIFY(d.confirmado());                                    // what tells them apart
    }

    void rowOutsideTheCategoriesIsNotShown()
    {
        ScriptedDialogs dialogs;
        TDialogo d;
        d.categorias[0] = "A";
        // A blank or whitespace-only category ends the category list. "C" after it is never shown,
        // and row "B" names a category that is not listed at all.
        d.categorias[1] = "  "; // ends the list
        d.categorias[2] = "C";
        linha(d, 0, "A", "Um:", "string", "1");
        linha(d, 1, "B", "Dois:", "string", "2");
        linha(d, 2, "C", "Três:", "string", "3");
        linha(d, 3, "A", "Quatro:", "string", "4");
        dialogs.onExec = [&](QDialog *dlg) {
            [&] {
                QVERIFY(!editor<QWidget>(dlg, 1));
                QVERIFY(!editor<QWidget>(dlg, 2));
                QVERIFY(d.linhas_criadas[0]);
                QVERIFY(!d.linhas_criadas[1]);
                QVERIFY(!d.linhas_criadas[2]);
                clicar(dlg, "bt_1");
            }();
            return int(QDialog::Accepted);
        };
        d.executar();
        // shown rows answer in display order from position 0
        QCOMPARE(d.valor_linhas[0].toString(), QString("1"));
        QCOMPARE(d.valor_linhas[1].toString(), QString("4"));
    }

    // Rows are built in the order of d.categorias, not by row index. The "Segunda" row, row 1, is
    // built first, so its answer lands in slot 0.
    void rowsAreBuiltCategoryByCategory()
    {
        ScriptedDialogs dialogs;
        TDialogo d;
        d.categorias[0] = "Segunda";
        d.categorias[1] = "Primeira";
        linha(d, 0, "Primeira", "A:", "string", "a");
        linha(d, 1, "Segunda", "B:", "string", "b");
        dialogs.onExec = [&](QDialog *dlg) {
            [&] {
                clicar(dlg, "bt_1");
            }();
            return int(QDialog::Accepted);
        };
        d.executar();
        QCOMPARE(d.valor_linhas[0].toString(), QString("b"));
        QCOMPARE(d.valor_linhas[1].toString(), QString("a"));
    }

    void itemsFromTextsAndFromQueries()
    {
        TestInstallation inst;
        Connection &cfg = *inst.conexao().ConexaoCFG;
        cfg.execute("INSERT INTO CEP (UF) VALUES ('SP')");
        cfg.execute("INSERT INTO CEP (UF) VALUES ('MG')");
        ScriptedDialogs dialogs;
        TDialogo d;
        d.conexao = &cfg;
        d.categorias[0] = "Endereço";
        linha(d, 0, "Endereço", "Estado:", "string", "MG");
        linha(d, 1, "Endereço", "Tipo:", "string");
        // valor_linhas_itens[0][k] holds an item or an SQL query and [1][k] the label of the row
        // it belongs to, so items attach to rows by label. The mixed-case "SeLeCt" checks that a
        // query is recognised whatever its case.
        d.valor_linhas_itens[0][0] = "SeLeCt UF FROM CEP ORDER BY UF";
        d.valor_linhas_itens[1][0] = "Estado:";
        d.valor_linhas_itens[0][1] = "Casa";
        d.valor_linhas_itens[1][1] = "Tipo:";
        d.valor_linhas_itens[0][2] = "Apartamento";
        d.valor_linhas_itens[1][2] = "Tipo:";
        dialogs.onExec = [&](QDialog *dlg) {
            [&] {
                QComboBox *uf = editor<QComboBox>(dlg, 0);
                QVERIFY(uf);
                // The query's two UF values come in ORDER BY order, MG before SP, and the initial
                // "MG" is preselected.
                QCOMPARE(uf->count(), 2);
                QCOMPARE(uf->itemText(0), QString("MG"));
                QCOMPARE(uf->currentText(), QString("MG"));
                QComboBox *tipo = editor<QComboBox>(dlg, 1); // a string row with items is a fixed list
                QVERIFY(tipo && !tipo->isEditable());
                QCOMPARE(tipo->count(), 2);
                // Once a string row has items, it takes the combo's header picture.
                QCOMPARE(dlg->findChild<QLabel *>("imagem_1")->property("imageIndex").toInt(), 8);
                tipo->setCurrentIndex(1);
                clicar(dlg, "bt_1");
            }();
            return int(QDialog::Accepted);
        };
        d.executar();
        QCOMPARE(d.valor_linhas[0].toString(), QString("MG"));
        // Index 1 of "Casa" and "Apartamento" is what the row answers.
        QCOMPARE(d.valor_linhas[1].toString(), QString("Apartamento"));
    }

    void failingItemQueryRaisesOutOfExecutar()
    {
        TestInstallation inst;
        ScriptedDialogs dialogs;
        bool shown = false;
        dialogs.onExec = [&](QDialog *) {
            shown = true;
            return int(QDialog::Accepted);
        };
        TDialogo d;
        d.conexao = inst.conexao().Conexao;
        d.categorias[0] = "A";
        linha(d, 0, "A", "X:", "string");
        d.valor_linhas_itens[0][0] = "select X FROM NAO_EXISTE";
        d.valor_linhas_itens[1][0] = "X:";
        // A failing item query throws DbError out of executar while the dialog is being built,
        // before onExec ever runs.
        QVERIFY_THROWS_EXCEPTION(DbError, d.executar());
        QVERIFY(!shown);
    }

    void keyPressHandlerFiltersTyping()
    {
        ScriptedDialogs dialogs;
        TDialogo d;
        d.categorias[0] = "A";
        linha(d, 0, "A", "Ano:", "string");
        // Onkeypress gets each typed character by reference. Setting it to a null QChar drops it,
        // so "20a2b4" leaves "2024" in the editor.
        d.Onkeypress = [](QObject *, QChar &key) {
            if (!key.isDigit())
                key = QChar(); // swallow
        };
        dialogs.onExec = [&](QDialog *dlg) {
            [&] {
                dlg->show();
                QLineEdit *e = editor<QLineEdit>(dlg, 0);
                QTest::keyClicks(e, "20a2b4");
                clicar(dlg, "bt_1");
            }();
            return int(QDialog::Accepted);
        };
        d.executar();
        QCOMPARE(d.valor_linhas[0].toString(), QString("2024"));
    }
};

QTEST_MAIN(TestDialogo)
#include "TestDialogo.moc"
