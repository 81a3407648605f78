// The Bible reader over two small invented text files written by the test in the Windows code page: which
// chapter a choice reads, the chapter lists and steps, search, reading aloud, the verse focus and the notes.
#include "Fixture.h"
#include "core/RecordScreen.h"
#include "ministries/Unt_Biblia.h"
#include "ministries/Unt_FocoVers.h"
#include "ministries/Unt_Notas.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/text/FindReplaceDialog.h"
#include "platform/text/Windows1252.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <numeric>

namespace {

// Invented lines in the layout of the Bible files: headers with accents, [10] before [1], I JOÃO before JOÃO.
const QString Velho = QStringLiteral(
    "Cabeçalho do arquivo\r\n"
    ">GÊNESIS [10]\r\n"
    "1 Décimo capítulo sem nada\r\n"
    ">GÊNESIS [1]\r\n"
    "1 No começo havia luz\r\n"
    "2 Depois veio a água\r\n"
    "3 Por fim a terra\r\n"
    ">GÊNESIS [2]\r\n"
    "1 Antes de 7 dias\r\n"
    ">MALAQUIAS [1]\r\n"
    "1 Último do velho\r\n");
// Velho ends its lines with CRLF, while Novo uses bare LF and has no final line break, so the
// reader has to accept both line endings and a last chapter that runs to the end of the file.
const QString Novo = QStringLiteral(
    ">MATEUS [1]\n"
    "1 Primeiro do novo\n"
    ">I JOÃO [1]\n"
    "1 Carta primeira\n"
    ">JOÃO [1]\n"
    "1 Evangelho da criação\n"
    "2 Segundo verso\n"
    ">APOCALIPSE [22]\n"
    "1 Fim do arquivo sem quebra");

// The text is stored in the Windows code page, as the reader expects. If the open fails, QVERIFY
// records the failure and returns from this helper only, so nothing is written. The file is closed
// when f goes out of scope.
void escrever(const QString &arquivo, const QString &texto)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Windows1252::encode(texto));
}

// Returns the raw bytes so that tests can compare the encoding and the line endings exactly. A
// file that cannot be opened yields the marker "<missing>", which never equals expected content,
// so a missing note fails the comparison instead of passing as empty.
QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// Each test slot gets a fresh installation, dialog script and speech recorder from init, and they
// are torn down in cleanup. This keeps answers, recorded requests and spoken texts from leaking
// between tests.
class TestBiblia : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    // Scripts every dialog the form shows. It records each request's caption and text, and
    // supplies answers, file names and an onExec hook for modal dialogs.
    std::unique_ptr<ScriptedDialogs> dialogos;
    // Collects what the form asks to speak, read back through texts().
    std::unique_ptr<RecordingSpeechEngine> fala;

    // Flattens each recorded request into "caption|text" so a whole sequence of messages can be
    // checked in one QCOMPARE, e.g. "Busca de Palavra|Não foi possível localizar: sol".
    QStringList mensagens() const
    {
        QStringList m;
        for (const auto &r : dialogos->requests)
            m << r.caption + QLatin1Char('|') + r.text;
        return m;
    }
    // Chooses a book in the list the way the user does: the chapter list is refilled and chapter 1 read.
    static void livro(TFrm_Biblia &b, const QString &nome)
    {
        // The list shows display names such as "I João", not the upper-case file headers.
        const int i = b.Cbx_Livro->findText(nome);
        QVERIFY2(i >= 0, qPrintable(nome));
        // Emitting activated imitates a user's choice. setCurrentIndex alone would not emit
        // activated, so the form would not refill the chapter list or read the chapter.
        emit b.Cbx_Livro->activated(i);
    }
    // Chapter n sits at index n - 1, so chapter 10 is index 9.
    static void capitulo(TFrm_Biblia &b, int n) { emit b.Cbx_Capitulo->activated(n - 1); }

private slots:
    void init()
    {
        inst = std::make_unique<TestInstallation>();
        // The login stores the address of the installation's connection, so it must be cleared
        // before inst is destroyed (see cleanup).
        RecordScreen::setLogin({&inst->conexao(), QStringLiteral("00000"), QStringLiteral("001"), {}, {}});
        dialogos = std::make_unique<ScriptedDialogs>();
        fala = std::make_unique<RecordingSpeechEngine>();
        // Both Bible files are rewritten before every test, because aMissingFileSaysWhichAndWhere
        // deletes novo.txt.
        QVERIFY(QDir().mkpath(TFrm_Biblia::PastaBiblia()));
        escrever(TFrm_Biblia::PastaBiblia() + QStringLiteral("velho.txt"), Velho);
        escrever(TFrm_Biblia::PastaBiblia() + QStringLiteral("novo.txt"), Novo);
    }
    void cleanup()
    {
        // Teardown runs in reverse order of creation. The login is reset before inst because the
        // login holds a pointer into inst.
        fala.reset();
        dialogos.reset();
        RecordScreen::setLogin({});
        inst.reset();
    }

    void theBooksAndChaptersAreTheWholeBible()
    {
        // 39 + 27 gives the 66 books the combo box shows, and 929 + 260 gives 1189 chapters.
        QCOMPARE(TFrm_Biblia::LivrosAnt.size(), 39);
        QCOMPARE(TFrm_Biblia::LivrosNov.size(), 27);
        QCOMPARE(std::accumulate(TFrm_Biblia::CapAnt.begin(), TFrm_Biblia::CapAnt.end(), 0), 929);
        QCOMPARE(std::accumulate(TFrm_Biblia::CapNov.begin(), TFrm_Biblia::CapNov.end(), 0), 260);
    }

    // Gênesis and chapter 1 are selected on opening, but no text is read until a choice is made.
    // Anterior is disabled at chapter 1, and Próximo is enabled.
    void opensOnGenesisWithNothingRead()
    {
        TFrm_Biblia b;
        QVERIFY(b.Rdb_Todos->isChecked());
        QCOMPARE(b.Cbx_Livro->count(), 66);
        QCOMPARE(b.Cbx_Livro->currentText(), QStringLiteral("Gênesis"));
        QCOMPARE(b.Cbx_Capitulo->currentText(), QStringLiteral("Capítulo 1"));
        QVERIFY(b.Rch_Leitura->toPlainText().isEmpty());
        QVERIFY(!b.Btn_Anterior->isEnabled());
        QVERIFY(b.Btn_Proximo->isEnabled());
        QVERIFY(b.Lbl_Aviso->text().isEmpty());
    }

    // Each row targets one way header matching can go wrong. "[10]" comes before "[1]" and "I
    // JOÃO" before "JOÃO", so prefix matches would pick the wrong chapter. Malaquias and Mateus
    // sit on either side of the split between the two files. Êxodo has no header, so it reads as
    // empty. The expected verses are joined by "\n" even though velho.txt uses CRLF.
    void choosingReadsTheRightChapter_data()
    {
        QTest::addColumn<int>("testamento");
        QTest::addColumn<QString>("livro");
        QTest::addColumn<int>("capitulo");
        QTest::addColumn<QString>("texto");
        const int todos = TFrm_Biblia::Todos;
        QTest::newRow("[1] is not [10]") << todos << "Gênesis" << 1
                                         << "1 No começo havia luz\n2 Depois veio a água\n3 Por fim a terra";
        QTest::newRow("[10]") << todos << "Gênesis" << 10 << "1 Décimo capítulo sem nada";
        QTest::newRow("old testament alone") << int(TFrm_Biblia::Antigo) << "Gênesis" << 2 << "1 Antes de 7 dias";
        QTest::newRow("39th book from velho.txt") << todos << "Malaquias" << 1 << "1 Último do velho";
        QTest::newRow("40th book from novo.txt") << todos << "Mateus" << 1 << "1 Primeiro do novo";
        QTest::newRow("JOÃO is not I JOÃO") << int(TFrm_Biblia::Novo) << "João" << 1
                                            << "1 Evangelho da criação\n2 Segundo verso";
        QTest::newRow("I JOÃO") << todos << "I João" << 1 << "1 Carta primeira";
        QTest::newRow("last chapter ends with the file") << todos << "Apocalipse" << 22 << "1 Fim do arquivo sem quebra";
        QTest::newRow("header not in the file") << todos << "Êxodo" << 1 << "";
    }
    void choosingReadsTheRightChapter()
    {
        QFETCH(int, testamento);
        QFETCH(QString, livro);
        QFETCH(int, capitulo);
        QFETCH(QString, texto);
        TFrm_Biblia b;
        // The testament is chosen first because it decides which books the list holds.
        emit b.Rdg_Livros->idClicked(testamento);
        TestBiblia::livro(b, livro);
        // livro already reads chapter 1, so only other chapters need a second choice.
        if (capitulo != 1)
            TestBiblia::capitulo(b, capitulo);
        QCOMPARE(b.Rch_Leitura->toPlainText(), texto);
        // No row raises a dialog, not even the book whose header is missing from the file.
        QCOMPARE(mensagens(), QStringList());
    }

    // Covers the longest book, a one-chapter book where Próximo must start disabled, and the last
    // book of novo.txt.
    void chapterListsAndSteps_data()
    {
        QTest::addColumn<QString>("livro");
        QTest::addColumn<int>("capitulos");
        QTest::newRow("Salmos") << "Salmos" << 150;
        QTest::newRow("Obadias") << "Obadias" << 1;
        QTest::newRow("Apocalipse") << "Apocalipse" << 22;
    }
    void chapterListsAndSteps()
    {
        QFETCH(QString, livro);
        QFETCH(int, capitulos);
        TFrm_Biblia b;
        TestBiblia::livro(b, livro);
        QCOMPARE(b.Cbx_Capitulo->count(), capitulos);
        // The last entry carries the count itself: Salmos ends at index 149 with "Capítulo 150".
        QCOMPARE(b.Cbx_Capitulo->itemText(capitulos - 1), QStringLiteral("Capítulo %1").arg(capitulos));
        QVERIFY(!b.Btn_Anterior->isEnabled());
        QCOMPARE(b.Btn_Proximo->isEnabled(), capitulos > 1);
        if (capitulos > 1) {
            // Próximo moves to index 1 (Capítulo 2) and enables Anterior. Choosing the last
            // chapter then disables Próximo.
            b.Btn_Proximo->click();
            QCOMPARE(b.Cbx_Capitulo->currentIndex(), 1);
            QVERIFY(b.Btn_Anterior->isEnabled());
            TestBiblia::capitulo(b, capitulos);
            QVERIFY(!b.Btn_Proximo->isEnabled());
        }
    }

    // Switching to Novo refills the book list, with Mateus first, but the text of Gênesis 1 stays
    // shown until another choice is made.
    void switchingTestamentKeepsTheChapterShown()
    {
        TFrm_Biblia b;
        livro(b, QStringLiteral("Gênesis"));
        emit b.Rdg_Livros->idClicked(TFrm_Biblia::Novo);
        QCOMPARE(b.Cbx_Livro->currentText(), QStringLiteral("Mateus"));
        QVERIFY(b.Rch_Leitura->toPlainText().startsWith(QStringLiteral("1 No começo")));
    }

    // With novo.txt removed, the warning names only that file. Reading Mateus leaves the text
    // empty and raises exactly one support message naming the file and the folder's absolute path.
    void aMissingFileSaysWhichAndWhere()
    {
        QVERIFY(QFile::remove(TFrm_Biblia::PastaBiblia() + QStringLiteral("novo.txt")));
        TFrm_Biblia b;
        QVERIFY(b.Lbl_Aviso->text().contains(QStringLiteral("novo.txt")));
        QVERIFY(!b.Lbl_Aviso->text().contains(QStringLiteral("velho.txt")));
        livro(b, QStringLiteral("Mateus"));
        QVERIFY(b.Rch_Leitura->toPlainText().isEmpty());
        QCOMPARE(dialogos->requests.size(), 1);
        QCOMPARE(dialogos->requests[0].caption, QStringLiteral("Contate o Suporte."));
        QVERIFY(dialogos->requests[0].text.startsWith(QStringLiteral("Erro em abrir o capítulo:\n")));
        QVERIFY(dialogos->requests[0].text.contains(QStringLiteral("novo.txt")));
        QVERIFY(dialogos->requests[0].text.contains(QDir(TFrm_Biblia::PastaBiblia()).absolutePath()));
    }

    // With nothing shown, nothing is spoken. For Gênesis 2, "1 Antes de 7 dias" loses both digits
    // but keeps their spaces, giving " Antes de  dias".
    void readingAloudDropsEveryDigit()
    {
        TFrm_Biblia b;
        b.Act_Ouvir->trigger();
        QVERIFY(fala->texts().isEmpty()); // nothing shown, nothing spoken
        livro(b, QStringLiteral("Gênesis"));
        capitulo(b, 2);
        b.Act_Ouvir->trigger();
        QCOMPARE(fala->texts(), QStringList{QStringLiteral(" Antes de  dias")});
        capitulo(b, 1);
        // The selection runs from 0 to the start of "Depois", i.e. "1 No começo havia luz\n2 ".
        // With its digits removed it is spoken as " No começo havia luz\n ".
        QTextCursor c = b.Rch_Leitura->textCursor();
        c.setPosition(0);
        c.setPosition(b.Rch_Leitura->toPlainText().indexOf(QStringLiteral("Depois")), QTextCursor::KeepAnchor);
        b.Rch_Leitura->setTextCursor(c);
        b.Mni_OuvirSelecao->trigger();
        QCOMPARE(fala->texts().last(), QStringLiteral(" No começo havia luz\n "));
    }

    // "sol" is absent from Gênesis 1, so the first search reports it. Whole-word "a" skips the "a"
    // inside "havia" and first hits "veio a água", which is selected and colored red. The next
    // search finds "a terra", and a third search reports that there are no more.
    void searchMarksHitsAndSaysWhenThereAreNoMore()
    {
        TFrm_Biblia b;
        livro(b, QStringLiteral("Gênesis"));
        b.FindDialog->setFindText(QStringLiteral("sol"));
        emit b.FindDialog->findNext();
        b.FindDialog->setFindText(QStringLiteral("a"));
        b.FindDialog->setWholeWord(true);
        emit b.FindDialog->findNext();
        const QTextCursor hit = b.Rch_Leitura->textCursor();
        QCOMPARE(hit.selectedText(), QStringLiteral("a"));
        QCOMPARE(hit.charFormat().foreground().color(), QColor(Qt::red));
        emit b.FindDialog->findNext(); // "a terra"
        emit b.FindDialog->findNext();
        QCOMPARE(mensagens(), (QStringList{QStringLiteral("Busca de Palavra|Não foi possível localizar: sol"),
                                           QStringLiteral("Busca de Palavra|Não há mais ocorrência para \"a\" no Capitulo.")}));
    }

    // resposta is typed into the verse question. Each "<" or ">" in passos clicks Anterior or
    // Próximo in the focus dialog. vistos lists the label before and after each click, and
    // esperadas the messages in order. Gênesis 1 has three verses, so " 2" and "+3" are accepted
    // numbers; "7", "0" and "-1" are numbers with no such verse; "abc" and "" are not numbers. At
    // either end a click keeps the verse and warns.
    void verseFocus_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QStringList>("passos"); // "<" previous, ">" next
        QTest::addColumn<QStringList>("vistos");
        QTest::addColumn<QStringList>("esperadas");
        const QString v1 = QStringLiteral("1 No começo havia luz"), v2 = QStringLiteral("2 Depois veio a água"),
                      v3 = QStringLiteral("3 Por fim a terra");
        const QString nao = QStringLiteral("Atenção|Número do versículo não existe no capitulo");
        const QString numeros = QStringLiteral("Atenção|Informe Somente Números");
        QTest::newRow("first verse, back") << "1" << QStringList{"<"} << QStringList{v1, v1}
                                           << QStringList{QStringLiteral("Atenção|Esse é o 1º Versículo")};
        QTest::newRow("steps to the end") << " 2" << QStringList{">", ">"} << QStringList{v2, v3, v3}
                                          << QStringList{QStringLiteral("Atenção|Esse é o ultimo Versículo")};
        QTest::newRow("back from the last") << "+3" << QStringList{"<"} << QStringList{v3, v2} << QStringList{};
        QTest::newRow("absent") << "7" << QStringList{} << QStringList{} << QStringList{nao};
        QTest::newRow("zero") << "0" << QStringList{} << QStringList{} << QStringList{nao};
        QTest::newRow("negative") << "-1" << QStringList{} << QStringList{} << QStringList{nao};
        QTest::newRow("letters") << "abc" << QStringList{} << QStringList{} << QStringList{numeros};
        QTest::newRow("empty") << "" << QStringList{} << QStringList{} << QStringList{numeros};
    }
    void verseFocus()
    {
        QFETCH(QString, resposta);
        QFETCH(QStringList, passos);
        QFETCH(QStringList, vistos);
        QFETCH(QStringList, esperadas);
        TFrm_Biblia b;
        livro(b, QStringLiteral("Gênesis"));
        QStringList vistosAgora;
        QString titulo;
        // Handles every modal dialog the form runs. The number question is answered and accepted.
        // The focus dialog is recorded, stepped through and then rejected to close it. Any other
        // dialog is rejected.
        dialogos->onExec = [&](QDialog *d) {
            if (auto *pergunta = qobject_cast<QInputDialog *>(d)) {
                pergunta->setTextValue(resposta);
                return int(QDialog::Accepted);
            }
            auto *foco = qobject_cast<TFrm_FocoVers *>(d);
            if (!foco)
                return int(QDialog::Rejected);
            titulo = foco->windowTitle();
            vistosAgora << foco->Lbl_Versiculo->text();
            for (const QString &p : passos) {
                (p == QLatin1String("<") ? foco->Btn_Anterior : foco->Btn_Proximo)->click();
                vistosAgora << foco->Lbl_Versiculo->text();
            }
            return int(QDialog::Rejected);
        };
        // An empty vistos means the focus dialog never opened, so its title, with two spaces
        // before "Capítulo", is checked only when verses were seen.
        b.Act_Navegar->trigger();
        QCOMPARE(vistosAgora, vistos);
        QCOMPARE(mensagens(), esperadas);
        if (!vistos.isEmpty())
            QCOMPARE(titulo, QStringLiteral("Gênesis  Capítulo 1"));
    }

    void notesAreKeptPerChapter()
    {
        TFrm_Biblia b;
        b.show();
        livro(b, QStringLiteral("João"));
        // Each note lives in its own file named after the book and chapter. "I João" and "João"
        // must map to different files.
        const QString joao = TFrm_Biblia::PastaNotas() + QStringLiteral("João Capítulo 1.txt");
        const QString iJoao = TFrm_Biblia::PastaNotas() + QStringLiteral("I João Capítulo 1.txt");

        // Opened and closed untouched: no question, no file.
        b.Act_Notas->trigger();
        // Frm_Notas is set while the notes window is open and empty once it is gone (see the end
        // of this test).
        QVERIFY(b.Frm_Notas);
        QCOMPARE(b.Frm_Notas->windowTitle(), QStringLiteral("Notas de João Capítulo 1"));
        b.Frm_Notas->close();
        QVERIFY(dialogos->requests.isEmpty());
        QVERIFY(!QFile::exists(joao));

        // Typed and saved on the question, in the Windows code page.
        b.Act_Notas->trigger();
        b.Frm_Notas->Mmo_Nota->setPlainText(QStringLiteral("Oração\nsegunda linha"));
        dialogos->answers = {DialogLayer::Yes};
        b.Frm_Notas->close();
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Salvar as Alterações|Deseja Salvar as Alterações ?")});
        // The note is written in the Windows code page, with CRLF after every line including the
        // last.
        QCOMPARE(ler(joao), QByteArray("Ora\xe7\xe3o\r\nsegunda linha\r\n"));

        // Another chapter's note is another file; replacing a changed note asks first.
        livro(b, QStringLiteral("I João"));
        dialogos->requests.clear();
        b.Act_Notas->trigger();
        QVERIFY(b.Frm_Notas->Mmo_Nota->toPlainText().isEmpty());
        b.Frm_Notas->Mmo_Nota->setPlainText(QStringLiteral("outra"));
        livro(b, QStringLiteral("João"));
        dialogos->answers = {DialogLayer::Yes};
        // Moving back to João with "outra" unsaved asks once. Answering Yes writes I João's note
        // and then loads João's saved note into the same window.
        b.Act_Notas->trigger();
        QCOMPARE(dialogos->requests.size(), 1);
        QCOMPARE(ler(iJoao), QByteArray("outra\r\n"));
        QCOMPARE(b.Frm_Notas->Mmo_Nota->toPlainText(), QStringLiteral("Oração\nsegunda linha"));

        // Closing the reader asks for a changed note too; "Não" drops it.
        b.Frm_Notas->Mmo_Nota->setPlainText(QStringLiteral("descartada"));
        dialogos->requests.clear();
        dialogos->answers = {DialogLayer::No};
        // Leaving the reader with a changed note asks once. "Não" leaves the file as last saved
        // and the notes window closed.
        b.Act_Sair->trigger();
        QCOMPARE(dialogos->requests.size(), 1);
        QCOMPARE(ler(joao), QByteArray("Ora\xe7\xe3o\r\nsegunda linha\r\n"));
        QVERIFY(!b.Frm_Notas);
    }

    void aNotesFolderThatCannotBeMadeIsReported()
    {
        // The folder is removed and a plain file takes its path, so the folder cannot be made.
        // absolutePath drops the trailing separator so that the file gets the folder's own name.
        QDir().rmdir(TFrm_Biblia::PastaNotas());
        escrever(QDir(TFrm_Biblia::PastaNotas()).absolutePath(), QStringLiteral("um arquivo no lugar da pasta"));
        TFrm_Biblia b;
        b.Act_Notas->trigger();
        // Act_Notas reports one "Erro em abrir a nota" message and opens no notes window.
        QVERIFY(!b.Frm_Notas);
        QCOMPARE(dialogos->requests.size(), 1);
        QVERIFY(dialogos->requests[0].text.startsWith(QStringLiteral("Erro em abrir a nota:\n")));
    }

    void exportWritesTheChapterAsPdf()
    {
        TFrm_Biblia b;
        const QString arquivo = inst->folder() + QStringLiteral("capitulo.pdf");
        dialogos->fileAnswers = {arquivo};
        b.Act_Exportar->trigger();
        // With no chapter shown, no file name is taken, so fileAnswers still holds its single
        // answer.
        QVERIFY(!QFile::exists(arquivo)); // nothing shown: nothing asked, nothing written
        QCOMPARE(dialogos->fileAnswers.size(), 1);
        livro(b, QStringLiteral("Gênesis"));
        b.Act_Exportar->trigger();
        QPdfDocument pdf;
        // Once Gênesis 1 is shown, the answered path receives a PDF whose metadata names the
        // chapter and whose first page holds its text.
        QCOMPARE(pdf.load(arquivo), QPdfDocument::Error::None);
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("Gênesis Capítulo 1"));
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Author).toString(), QStringLiteral("Sistema"));
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Creator).toString(), QStringLiteral("Sistema"));
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Subject).toString(), QStringLiteral("Capitulo"));
        QVERIFY(pdf.getAllText(0).text().contains(QStringLiteral("No começo havia luz")));
    }
};

// QTEST_MAIN runs each private slot as a test, with init before it and cleanup after it.
QTEST_MAIN(TestBiblia)
#include "TestBiblia.moc"
