// The text editor driven through its actions and its find and replace dialogs: RTF files written and read
// back, the plain-text export, the save question, search and replace, format and case, date lines and print.
#include "Fixture.h"
#include "ministries/Unt_Editor.h"
#include "platform/Error.h"
#include "platform/os/Clock.h"
#include "platform/text/FindReplaceDialog.h"
#include "platform/text/RtfDocument.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {
// The expected caption|text pair for the not-found message, in the same form that mensagens()
// builds.
const QString NaoEncontrado = QStringLiteral("Informação|O texto da pesquisa não foi encontrado.");

QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    // An unreadable file gives the marker "<missing>" instead of empty bytes, so a comparison with
    // expected content fails.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void escrever(const QString &arquivo, const QByteArray &bytes)
{
    QFile f(arquivo);
    // QVERIFY here returns from this helper and records the failure on the running test.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The character format at a position of the text (the character after it).
QTextCharFormat formatoEm(QTextDocument *doc, int posicao)
{
    QTextCursor c(doc);
    // A cursor's charFormat is the format of the character before it, so the +1 reads the
    // character at posicao itself.
    c.setPosition(posicao + 1);
    return c.charFormat();
}

// Returns -1 when the text is absent, which formatoEm would then read as position 0.
int posicaoDe(QTextDocument *doc, const QString &texto) { return doc->toPlainText().indexOf(texto); }

// The anchor goes at inicio and the position at fim. Equal values leave just a caret with no
// selection.
void selecionar(QTextEdit *e, int inicio, int fim)
{
    QTextCursor c = e->textCursor();
    c.setPosition(inicio);
    c.setPosition(fim, QTextCursor::KeepAnchor);
    e->setTextCursor(c);
}
} // namespace

// init() gives each test new scripted dialogs and a new temporary folder for files. cleanup()
// drops both, which also removes the files.
class TestEditor : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScriptedDialogs> dialogos;
    std::unique_ptr<QTemporaryDir> pasta;

    QString arquivo(const QString &nome) const { return pasta->filePath(nome); }
    // One entry per dialog request, in order, as caption|text, for comparing whole sequences of
    // messages.
    QStringList mensagens() const
    {
        QStringList r;
        for (const auto &q : dialogos->requests)
            r << q.caption + QLatin1Char('|') + q.text;
        return r;
    }
    // The window is shown because several tests check isVisible(). The unique_ptr destroys it at
    // the end of the test.
    std::unique_ptr<TFrm_Editor> editor()
    {
        auto w = std::make_unique<TFrm_Editor>();
        w->show();
        return w;
    }
    // A letter with the formats a secretary uses: a centred bold title, coloured and italic words, another
    // font and size, a right-aligned closing, accents, symbols RTF must escape and an empty paragraph.
    static void carta(QTextEdit *e)
    {
        // The cursor starts at the start of the document, so the centred format applies to the
        // first block.
        QTextCursor c(e->document());
        QTextBlockFormat centro;
        centro.setAlignment(Qt::AlignHCenter);
        c.setBlockFormat(centro);
        QTextCharFormat titulo;
        titulo.setFontWeight(QFont::Bold);
        titulo.setFontPointSize(18);
        c.insertText(QStringLiteral("Convite da Igreja"), titulo);
        QTextBlockFormat esquerda;
        esquerda.setAlignment(Qt::AlignLeft);
        // Each new block gets an empty char format so the bold 18-point title does not carry on.
        c.insertBlock(esquerda, QTextCharFormat());
        c.insertText(QStringLiteral("Ação de graças — São João: "), QTextCharFormat());
        QTextCharFormat vermelho;
        vermelho.setForeground(QColor(200, 0, 0));
        vermelho.setFontItalic(true);
        c.insertText(QStringLiteral("domingo"), vermelho);
        QTextCharFormat outra;
        outra.setFontFamilies({QStringLiteral("DejaVu Sans")});
        outra.setFontPointSize(10);
        outra.setFontUnderline(true);
        // Braces, backslashes and a tab are characters the RTF writer has to escape.
        c.insertText(QStringLiteral(" {chaves} \\barra\\\tàs 19h"), outra);
        // An empty paragraph and then a right-aligned one make four blocks in all, which
        // confereCarta counts.
        c.insertBlock(esquerda, QTextCharFormat());
        QTextBlockFormat direita;
        direita.setAlignment(Qt::AlignRight);
        c.insertBlock(direita, QTextCharFormat());
        c.insertText(QStringLiteral("A Secretaria € ✝"), QTextCharFormat());
    }
    static void confereCarta(QTextDocument *doc)
    {
        QCOMPARE(doc->toPlainText(), QStringLiteral("Convite da Igreja\nAção de graças — São João: domingo {chaves} \\barra\\\tàs 19h\n\nA Secretaria € ✝"));
        QCOMPARE(doc->blockCount(), 4);
        // AlignHorizontal_Mask drops any other alignment flags so only the horizontal part is
        // compared.
        QCOMPARE(doc->findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(doc->findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(doc->findBlockByNumber(3).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        const QTextCharFormat titulo = formatoEm(doc, 0);
        QCOMPARE(titulo.fontWeight(), int(QFont::Bold));
        QCOMPARE(titulo.fontPointSize(), 18.0);
        const QTextCharFormat comum = formatoEm(doc, posicaoDe(doc, QStringLiteral("Ação")));
        QCOMPARE(comum.fontWeight(), int(QFont::Normal));
        QVERIFY(!comum.fontItalic());
        const QTextCharFormat vermelho = formatoEm(doc, posicaoDe(doc, QStringLiteral("domingo")));
        QCOMPARE(vermelho.foreground().color(), QColor(200, 0, 0));
        QVERIFY(vermelho.fontItalic());
        // The red italic run is not underlined, so the underline of the next run has not spread
        // back onto it.
        QVERIFY(!vermelho.fontUnderline());
        const QTextCharFormat outra = formatoEm(doc, posicaoDe(doc, QStringLiteral("chaves")));
        QCOMPARE(outra.fontFamilies().toStringList(), QStringList{QStringLiteral("DejaVu Sans")});
        QCOMPARE(outra.fontPointSize(), 10.0);
        QVERIFY(outra.fontUnderline());
        QVERIFY(!outra.fontItalic());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The Brazilian locale sets the wording of the long date line. The display name becomes
        // the caption of the save question.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QApplication::setApplicationDisplayName(QStringLiteral("Zambrelinora"));
    }
    void cleanupTestCase()
    {
        // Restores the C locale and passes an empty date-time to Clock::setFixed, undoing the
        // fixed clock from dateAndTimeLines.
        QLocale::setDefault(QLocale::c());
        Clock::setFixed({});
    }
    void init()
    {
        dialogos = std::make_unique<ScriptedDialogs>();
        pasta = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        dialogos.reset();
        pasta.reset();
    }

    void richTextRoundTrip()
    {
        auto w = editor();
        // An untitled new window has this title. Later titles are the file name, and starting over
        // gives "Sem título.rtf".
        QCOMPARE(w->windowTitle(), QStringLiteral("Editor de Texto Avançado [Sem título]"));
        carta(w->RichEdit);
        // Inserting the text through a cursor already sets Modificou.
        QVERIFY(w->Modificou);
        // A name typed without extension takes ".RTF".
        dialogos->fileAnswers = {arquivo(QStringLiteral("convite"))};
        w->Act_Salvar->trigger();
        // The added extension is in upper case.
        const QString salvo = arquivo(QStringLiteral("convite.RTF"));
        QCOMPARE(w->FileName, salvo);
        QCOMPARE(w->windowTitle(), QStringLiteral("convite.RTF"));
        QVERIFY(!w->Modificou);
        const QByteArray rtf = ler(salvo);
        QVERIFY(rtf.startsWith("{\\rtf1"));
        // Every byte is under 0x80, so accented letters and symbols must have been written as
        // escapes.
        for (char c : rtf)
            QVERIFY2(uchar(c) < 0x80, "RTF is 7-bit");

        // A second, unchanged window opens the file. No save question is asked, so requests stays
        // empty.
        auto outro = editor();
        dialogos->fileAnswers = {salvo};
        outro->Act_Abrir->trigger();
        QVERIFY(dialogos->requests.isEmpty());
        QCOMPARE(outro->FileName, salvo);
        QCOMPARE(outro->windowTitle(), QStringLiteral("convite.RTF"));
        QVERIFY(!outro->Modificou);
        confereCarta(outro->RichEdit->document());
        QCOMPARE(outro->Pnl_Linha->text(), QStringLiteral(" Linha:   1 "));
        QCOMPARE(outro->Pnl_Posicao->text(), QStringLiteral(" Posição:   1 "));
        // Saved again unchanged, the file is the same: nothing drifts from one save to the next.
        outro->Salvar();
        // Saving the reopened document gives the same bytes as the first save.
        QCOMPARE(ler(salvo), rtf);
    }

    // What other word processors write: code page bytes, Unicode with fallbacks, groups to skip, a closing
    // \par, control symbols.
    void readsForeignRtf()
    {
        const QByteArray rtf =
            "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1046{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
            "{\\f1\\froman\\fprq2 Times New Roman{\\*\\falt Times};}}\r\n"
            "{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
            "{\\*\\generator Riched20 10.0.19041}{\\info{\\title Aviso}{\\author Secretaria}}\\viewkind4\\uc1 \r\n"
            "\\pard\\sa200\\sl276\\slmult1\\qc\\b\\f0\\fs28 Aviso\\b0\\par\r\n"
            "\\pard\\f1\\fs24 Reuni\\'e3o na \\cf1\\i quarta\\i0\\cf0 , \\u8220?ora\\u231\\'e7\\u227\\'e3o\\u8221?\\~\\endash "
            "{\\pict\\wmetafile8 0102ABCDEF}fim\\line linha\\tab tab \\{x\\}\\\\ \\'80\\par\r\n"
            "}";
        QTextDocument doc;
        Rtf::read(rtf, doc);
        QCOMPARE(doc.toPlainText(), QString::fromUtf8("Aviso\nReunião na quarta, “oração” –fim\nlinha\ttab {x}\\ €\n"));
        QCOMPARE(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        const QTextCharFormat aviso = formatoEm(&doc, 0);
        QCOMPARE(aviso.fontWeight(), int(QFont::Bold));
        // \fs counts half points, so \fs28 gives 14.0.
        QCOMPARE(aviso.fontPointSize(), 14.0);
        QCOMPARE(aviso.fontFamilies().toStringList(), QStringList{QStringLiteral("Calibri")});
        const QTextCharFormat reuniao = formatoEm(&doc, posicaoDe(&doc, QStringLiteral("Reuni")));
        // \f1 picks Times New Roman from the font table; the {\*\falt} alternate name is not added
        // to it.
        QCOMPARE(reuniao.fontFamilies().toStringList(), QStringList{QStringLiteral("Times New Roman")});
        QCOMPARE(reuniao.fontWeight(), int(QFont::Normal));
        const QTextCharFormat quarta = formatoEm(&doc, posicaoDe(&doc, QStringLiteral("quarta")));
        QVERIFY(quarta.fontItalic());
        // \cf1 selects colour-table entry 1, which is (0, 0, 255).
        QCOMPARE(quarta.foreground().color(), QColor(0, 0, 255));
        QVERIFY(!formatoEm(&doc, posicaoDe(&doc, QStringLiteral(", "))).fontItalic());

        // A file that is not RTF opens as its text.
        Rtf::read("Lista de louvores\nHino 1", doc);
        QCOMPARE(doc.toPlainText(), QStringLiteral("Lista de louvores\nHino 1"));
    }

    void pastedPicturesAreLeftOut()
    {
        QTextDocument doc;
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("Foto:"));
        QImage foto(4, 4, QImage::Format_RGB32);
        foto.fill(Qt::blue);
        c.insertImage(foto);
        c.insertText(QStringLiteral("fim"));
        QTextDocument lido;
        // The image is dropped on the way through RTF, so the text on either side joins up.
        Rtf::read(Rtf::write(doc), lido);
        QCOMPARE(lido.toPlainText(), QStringLiteral("Foto:fim"));
    }

    void plainTextExport()
    {
        auto w = editor();
        carta(w->RichEdit);
        // FileName names an RTF file that is never written. The checks below show the export
        // leaves it that way.
        w->FileName = arquivo(QStringLiteral("carta.rtf"));
        // A name given without an extension gets ".TXT".
        dialogos->fileAnswers = {arquivo(QStringLiteral("carta"))};
        w->Act_Exportar->trigger();
        // The export is UTF-8 and ends with a newline after the last paragraph.
        QCOMPARE(ler(arquivo(QStringLiteral("carta.TXT"))),
                 QStringLiteral("Convite da Igreja\nAção de graças — São João: domingo {chaves} \\barra\\\tàs 19h\n\nA Secretaria € ✝\n").toUtf8());
        // The document stays what it was: still unsaved, still rich.
        QCOMPARE(w->FileName, arquivo(QStringLiteral("carta.rtf")));
        QVERIFY(w->Modificou);
        QVERIFY(!QFile::exists(w->FileName));
        QCOMPARE(formatoEm(w->RichEdit->document(), 0).fontWeight(), int(QFont::Bold));
        // Cancelled: nothing written.
        dialogos->fileAnswers = {QString()};
        w->Act_Exportar->trigger();
        QCOMPARE(QDir(pasta->path()).entryList(QDir::Files), QStringList{QStringLiteral("carta.TXT")});
    }

    // Closing the window: whether the question comes, the answer, the file the save dialog gives.
    void closeAsksToSave_data()
    {
        QTest::addColumn<bool>("digitar");
        QTest::addColumn<int>("resposta");
        // The empty default is the cancelled dialog. A name is resolved inside the temporary
        // folder.
        QTest::addColumn<QString>("salvarComo"); // save dialog answer, empty cancels
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<bool>("grava");
        QTest::newRow("unchanged closes at once") << false << 0 << QString() << true << false;
        QTest::newRow("no closes without saving") << true << int(DialogLayer::No) << QString() << true << false;
        QTest::newRow("cancel keeps the window") << true << int(DialogLayer::Cancel) << QString() << false << false;
        QTest::newRow("yes but save cancelled keeps it") << true << int(DialogLayer::Yes) << QString() << false << false;
        QTest::newRow("yes saves and closes") << true << int(DialogLayer::Yes) << "aviso.rtf" << true << true;
    }
    void closeAsksToSave()
    {
        QFETCH(bool, digitar);
        QFETCH(int, resposta);
        QFETCH(QString, salvarComo);
        QFETCH(bool, fecha);
        QFETCH(bool, grava);
        auto w = editor();
        // Typing one character is enough to set Modificou and bring up the question.
        if (digitar)
            QTest::keyClicks(w->RichEdit, QStringLiteral("x"));
        dialogos->answers = {resposta};
        dialogos->fileAnswers = {salvarComo.isEmpty() ? QString() : arquivo(salvarComo)};
        w->Act_Sair->trigger();

        QCOMPARE(w->isVisible(), !fecha);
        if (digitar) {
            // The caption is the application display name. An untitled document is called "Sem
            // título.rtf" in the question.
            QCOMPARE(mensagens(), QStringList{QStringLiteral("Zambrelinora|Deseja salvar as alterações feita em \"Sem título.rtf\"?")});
            QCOMPARE(dialogos->requests[0].icon, DialogLayer::Icon::Question);
            // The question offers Yes, No and Cancel with the question icon.
            QCOMPARE(dialogos->requests[0].buttons, int(DialogLayer::Yes | DialogLayer::No | DialogLayer::Cancel));
        } else {
            QVERIFY(dialogos->requests.isEmpty());
        }
        QCOMPARE(QFile::exists(arquivo(QStringLiteral("aviso.rtf"))), grava);
        QCOMPARE(w->RichEdit->toPlainText(), digitar ? QStringLiteral("x") : QString());
        // A cancelled save leaves the change noted, so the question comes back.
        QCOMPARE(w->Modificou, digitar && !grava);
    }

    void newAndOpenAskFirst()
    {
        const QString antigo = arquivo(QStringLiteral("ata.rtf"));
        // The minimal RTF holds \'e3, which opens as ã.
        escrever(antigo, "{\\rtf1 Ata da reuni\\'e3o}");
        auto w = editor();
        dialogos->fileAnswers = {antigo};
        w->Act_Abrir->trigger();
        QCOMPARE(w->RichEdit->toPlainText(), QStringLiteral("Ata da reunião"));
        // After opening, the caret is at the start, so the typed words go before the old text.
        QTest::keyClicks(w->RichEdit, QStringLiteral("Nova "));

        // Cancel: the text stays.
        dialogos->answers = {DialogLayer::Cancel};
        w->Act_Novo->trigger();
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Zambrelinora|Deseja salvar as alterações feita em \"ata.rtf\"?")});
        QCOMPARE(w->RichEdit->toPlainText(), QStringLiteral("Nova Ata da reunião"));
        dialogos->answers = {DialogLayer::Cancel};
        // Cancel on the save question also stops Abrir before any file is chosen, so FileName
        // keeps the old file.
        w->Act_Abrir->trigger();
        QCOMPARE(w->FileName, antigo);

        // Yes with a file name saves there without a dialog, then starts over.
        dialogos->answers = {DialogLayer::Yes};
        w->Act_Novo->trigger();
        QVERIFY(dialogos->fileAnswers.isEmpty());
        // Yes saves to the current FileName, so the typed words are in the file. The document is
        // then cleared and its name removed.
        QVERIFY(ler(antigo).contains("Nova Ata"));
        QVERIFY(w->RichEdit->toPlainText().isEmpty());
        QVERIFY(w->FileName.isEmpty());
        QVERIFY(!w->Modificou);
        QCOMPARE(w->windowTitle(), QStringLiteral("Sem título.rtf"));
    }

    void failedWriteKeepsTheDocument()
    {
        auto w = editor();
        QTest::keyClicks(w->RichEdit, QStringLiteral("texto"));
        // The folder in this path does not exist, so the write must fail.
        const QString semPasta = arquivo(QStringLiteral("nao/existe.rtf"));
        w->FileName = semPasta;
        // Salvar throws Error and leaves the file name and the changed flag as they were.
        QVERIFY_THROWS_EXCEPTION(Error, w->Salvar());
        QCOMPARE(w->FileName, semPasta);
        QVERIFY(w->Modificou);
        // A file that cannot be read leaves the open document alone.
        dialogos->answers = {DialogLayer::No};
        dialogos->fileAnswers = {arquivo(QStringLiteral("sumiu.rtf"))};
        QVERIFY_THROWS_EXCEPTION(Error, w->Abrir());
        QCOMPARE(w->FileName, semPasta);
        QCOMPARE(w->RichEdit->toPlainText(), QStringLiteral("texto"));
    }

    void find_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("busca");
        QTest::addColumn<bool>("maiusculas");
        QTest::addColumn<bool>("inteira");
        QTest::addColumn<int>("caret");
        // caret is where the search starts. The search runs forward only and ignores case unless
        // maiusculas is set.
        QTest::addColumn<int>("achado"); // start of the selection found, -1 for none
        // Caret 1 skips the culto at 0. Case is ignored, so "Culto" at 7 is the first match.
        QTest::newRow("first after the caret") << "culto, Culto, culto" << "culto" << false << false << 1 << 7;
        QTest::newRow("match case") << "culto, Culto, culto" << "Culto" << true << false << 0 << 7;
        QTest::newRow("case ignored") << "culto, Culto" << "CULTO" << false << false << 3 << 7;
        // A whole-word search skips "cultos" at 0 and stops at 9.
        QTest::newRow("whole word") << "cultos e culto" << "culto" << false << true << 0 << 9;
        // Caret 2 is inside the only match, and nothing follows it, so the result is not-found.
        QTest::newRow("forward only") << "culto e ceia" << "culto" << false << false << 2 << -1;
        // Accented letters differ from plain ones: "oração" at 0 does not match, and "oracao" is
        // found at 9.
        QTest::newRow("accents are letters") << "oração e oracao" << "oracao" << false << false << 0 << 9;
    }
    void find()
    {
        QFETCH(QString, texto);
        QFETCH(QString, busca);
        QFETCH(bool, maiusculas);
        QFETCH(bool, inteira);
        QFETCH(int, caret);
        QFETCH(int, achado);
        auto w = editor();
        w->RichEdit->setPlainText(texto);
        selecionar(w->RichEdit, caret, caret);
        w->Act_Localizar->trigger();
        QVERIFY(w->FindDialog->isVisible());
        // The find dialog is modeless, so the text stays usable while it is open.
        QVERIFY(!w->FindDialog->isModal());
        QTest::keyClicks(w->FindDialog->Edt_Localizar, busca);
        w->FindDialog->Chk_Maiusculas->setChecked(maiusculas);
        w->FindDialog->Chk_PalavraInteira->setChecked(inteira);
        w->FindDialog->Btn_Localizar->click();
        if (achado < 0) {
            QCOMPARE(mensagens(), QStringList{NaoEncontrado});
            // Not found leaves the caret where it was, with nothing selected.
            QCOMPARE(w->RichEdit->textCursor().position(), caret);
            QVERIFY(!w->RichEdit->textCursor().hasSelection());
            return;
        }
        QVERIFY(dialogos->requests.isEmpty());
        QCOMPARE(w->RichEdit->textCursor().selectionStart(), achado);
        QCOMPARE(w->RichEdit->textCursor().selectedText().size(), busca.size());
    }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("busca");
        QTest::addColumn<QString>("troca");
        QTest::addColumn<bool>("maiusculas");
        QTest::addColumn<bool>("inteira");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("mensagem");
        // Caret 1 skips the casa at 0, so two of the three are replaced. The count is in the
        // message.
        QTest::newRow("every one after the caret") << "casa, casa e casa" << "casa" << "lar" << false << false << 1
                                                   << "casa, lar e lar" << "Informação|Substituido 2 ocorrências.";
        // Caret 4 is inside the only casa, so nothing is replaced and the not-found message comes.
        QTest::newRow("none after the caret") << "casa e lar" << "casa" << "lar" << false << false << 4 << "casa e lar" << NaoEncontrado;
        // The replacement contains the search word, but the new text is not searched again, so the
        // count stays 2.
        QTest::newRow("replacement holds the word") << "pão e pão" << "pão" << "pão doce" << false << false << 0
                                                    << "pão doce e pão doce" << "Informação|Substituido 2 ocorrências.";
        QTest::newRow("case ignored") << "Deus e deus" << "deus" << "Senhor" << false << false << 0 << "Senhor e Senhor"
                                      << "Informação|Substituido 2 ocorrências.";
        QTest::newRow("match case") << "Deus e deus" << "deus" << "Senhor" << true << false << 0 << "Deus e Senhor"
                                    << "Informação|Substituido 1 ocorrências.";
        // A whole-word search leaves "irmãos" alone.
        QTest::newRow("whole words") << "irmão irmãos irmão" << "irmão" << "irmã" << false << true << 0 << "irmã irmãos irmã"
                                     << "Informação|Substituido 2 ocorrências.";
    }
    void replaceAll()
    {
        QFETCH(QString, texto);
        QFETCH(QString, busca);
        QFETCH(QString, troca);
        QFETCH(bool, maiusculas);
        QFETCH(bool, inteira);
        QFETCH(int, caret);
        QFETCH(QString, resultado);
        QFETCH(QString, mensagem);
        auto w = editor();
        w->RichEdit->setPlainText(texto);
        selecionar(w->RichEdit, caret, caret);
        w->Act_Substituir->trigger();
        QVERIFY(w->ReplaceDialog->isVisible());
        w->ReplaceDialog->setFindText(busca);
        w->ReplaceDialog->setReplaceText(troca);
        w->ReplaceDialog->setMatchCase(maiusculas);
        w->ReplaceDialog->setWholeWord(inteira);
        w->ReplaceDialog->Btn_SubstituirTudo->click();
        QCOMPARE(w->RichEdit->toPlainText(), resultado);
        QCOMPARE(mensagens(), QStringList{mensagem});
        // After replacing all, the caret goes back to where it started.
        QCOMPARE(w->RichEdit->textCursor().position(), caret);
        // One undo takes the whole replacement back.
        if (resultado != texto) {
            // A single undo restores the whole original text.
            w->Act_Desfazer->trigger();
            QCOMPARE(w->RichEdit->toPlainText(), texto);
        }
    }

    void replaceOneThenFindNext()
    {
        auto w = editor();
        w->RichEdit->setPlainText(QStringLiteral("Culto de culto"));
        w->Act_Substituir->trigger();
        w->ReplaceDialog->setFindText(QStringLiteral("culto"));
        w->ReplaceDialog->setReplaceText(QStringLiteral("louvor"));
        // Nothing selected yet: only the first is found.
        w->ReplaceDialog->Btn_Substituir->click();
        QCOMPARE(w->RichEdit->toPlainText(), QStringLiteral("Culto de culto"));
        QCOMPARE(w->RichEdit->textCursor().selectedText(), QStringLiteral("Culto"));
        // The second click replaces the selection and selects the next match, at 10 in "louvor de
        // culto".
        w->ReplaceDialog->Btn_Substituir->click();
        QCOMPARE(w->RichEdit->toPlainText(), QStringLiteral("louvor de culto"));
        QCOMPARE(w->RichEdit->textCursor().selectionStart(), 10);
        // The third click replaces the last match. The search after it finds nothing, which is the
        // only message shown.
        w->ReplaceDialog->Btn_Substituir->click();
        QCOMPARE(w->RichEdit->toPlainText(), QStringLiteral("louvor de louvor"));
        QCOMPARE(mensagens(), QStringList{NaoEncontrado});
    }

    void statusBarFollowsTheCaret()
    {
        auto w = editor();
        QCOMPARE(w->Pnl_Linha->text(), QStringLiteral(" Linha:   1 "));
        QCOMPARE(w->Pnl_Posicao->text(), QStringLiteral(" Posição:   1 "));
        QTest::keyClicks(w->RichEdit, QStringLiteral("Primeira"));
        QTest::keyClick(w->RichEdit, Qt::Key_Return);
        QTest::keyClicks(w->RichEdit, QStringLiteral("ab"));
        QCOMPARE(w->Pnl_Linha->text(), QStringLiteral(" Linha:   2 "));
        // Positions count from 1: after "ab" on the second line the caret is at position 3. Both
        // numbers are padded to three places.
        QCOMPARE(w->Pnl_Posicao->text(), QStringLiteral(" Posição:   3 "));
        QTest::keyClick(w->RichEdit, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(w->Pnl_Linha->text(), QStringLiteral(" Linha:   1 "));
        QCOMPARE(w->Pnl_Posicao->text(), QStringLiteral(" Posição:   1 "));
    }

    void dateAndTimeLines_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("linha");
        QTest::newRow("data") << "Act_Data" << "14/12/2026";
        QTest::newRow("hora") << "Act_Hora" << "09:05:07";
        QTest::newRow("extenso") << "Act_DataExtenso" << "segunda-feira, 14  de  dezembro  de  2026";
    }
    void dateAndTimeLines()
    {
        QFETCH(QString, acao);
        QFETCH(QString, linha);
        // The fixed clock is Monday 14 December 2026 at 09:05:07, which gives each expected line.
        Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)));
        auto w = editor();
        w->RichEdit->setPlainText(QStringLiteral("Culto de domingo\nCeia"));
        // With the caret inside the first line, the inserted line becomes a line of its own right
        // after it.
        selecionar(w->RichEdit, 5, 5);
        // The action is found by its object name, which each data row supplies.
        w->findChild<QAction *>(acao)->trigger();
        QCOMPARE(w->RichEdit->toPlainText(), QStringLiteral("Culto de domingo\n") + linha + QStringLiteral("\nCeia"));
    }

    void caseKeepsFormatting()
    {
        auto w = editor();
        QTextCursor c(w->RichEdit->document());
        c.insertText(QStringLiteral("ação de "));
        QTextCharFormat negrito;
        negrito.setFontWeight(QFont::Bold);
        c.insertText(QStringLiteral("Graças"), negrito);
        // With no selection the whole text changes case, and each run keeps its own weight.
        w->Act_Maiuscula->trigger();
        QCOMPARE(w->RichEdit->toPlainText(), QStringLiteral("AÇÃO DE GRAÇAS"));
        // "AÇÃO DE " has 8 characters, so position 9 is inside the bold "GRAÇAS" and position 1 is
        // in the normal part.
        QCOMPARE(formatoEm(w->RichEdit->document(), 9).fontWeight(), int(QFont::Bold));
        QCOMPARE(formatoEm(w->RichEdit->document(), 1).fontWeight(), int(QFont::Normal));
        w->Act_Minuscula->trigger();
        QCOMPARE(w->RichEdit->toPlainText(), QStringLiteral("ação de graças"));
        QCOMPARE(formatoEm(w->RichEdit->document(), 9).fontWeight(), int(QFont::Bold));
    }

    void styleAndAlignmentActions()
    {
        auto w = editor();
        w->RichEdit->setPlainText(QStringLiteral("Santa Ceia"));
        // Only "Santa" (0 to 5) is selected. Position 6, in "Ceia", stays plain.
        selecionar(w->RichEdit, 0, 5);
        w->Act_Negrito->trigger();
        w->Act_Italico->trigger();
        w->Act_Sublinhado->trigger();
        QTextCharFormat f = formatoEm(w->RichEdit->document(), 0);
        QVERIFY(f.fontWeight() == QFont::Bold && f.fontItalic() && f.fontUnderline());
        QVERIFY(!formatoEm(w->RichEdit->document(), 6).fontItalic());
        // A second trigger of the checked italic action takes italic off again.
        w->Act_Italico->trigger();
        QVERIFY(!formatoEm(w->RichEdit->document(), 0).fontItalic());
        // The marks follow the caret.
        selecionar(w->RichEdit, 8, 8);
        QVERIFY(!w->Act_Negrito->isChecked());
        selecionar(w->RichEdit, 2, 2);
        QVERIFY(w->Act_Negrito->isChecked());
        QVERIFY(w->Act_Sublinhado->isChecked());

        w->Act_Centralizar->trigger();
        QCOMPARE(w->RichEdit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QVERIFY(w->Act_Centralizar->isChecked());
        QVERIFY(!w->Act_Esquerdo->isChecked());
        w->Act_Direito->trigger();
        QCOMPARE(w->RichEdit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QVERIFY(!w->Act_Centralizar->isChecked());
        // Unchecked: back to the left.
        w->Act_Direito->trigger();
        QCOMPARE(w->RichEdit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QVERIFY(w->Act_Esquerdo->isChecked());
    }

    void fontAndColourDialogs()
    {
        auto w = editor();
        w->RichEdit->setPlainText(QStringLiteral("Hino 12"));
        selecionar(w->RichEdit, 0, 4);
        // onExec answers modal dialogs without showing them. Any dialog that is not the font
        // dialog is rejected.
        dialogos->onExec = [](QDialog *d) {
            auto *fd = qobject_cast<QFontDialog *>(d);
            if (!fd)
                return int(QDialog::Rejected);
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPointSize(16);
            f.setBold(true);
            fd->setCurrentFont(f);
            return int(QDialog::Accepted);
        };
        w->Act_Fonte->trigger();
        QTextCharFormat f = formatoEm(w->RichEdit->document(), 0);
        QCOMPARE(f.font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(f.fontPointSize(), 16.0);
        QCOMPARE(f.fontWeight(), int(QFont::Bold));
        // Position 5 is outside the selected "Hino", so it keeps its old font.
        QVERIFY(formatoEm(w->RichEdit->document(), 5).font().family() != QStringLiteral("DejaVu Sans"));

        dialogos->onExec = [](QDialog *d) {
            auto *cd = qobject_cast<QColorDialog *>(d);
            if (!cd)
                return int(QDialog::Rejected);
            cd->setCurrentColor(QColor(0, 128, 0));
            return int(QDialog::Accepted);
        };
        w->Act_Cor->trigger();
        QCOMPARE(formatoEm(w->RichEdit->document(), 0).foreground().color(), QColor(0, 128, 0));
        // Cancelled: nothing changes.
        dialogos->onExec = [](QDialog *d) {
            if (auto *cd = qobject_cast<QColorDialog *>(d))
                cd->setCurrentColor(Qt::red);
            return int(QDialog::Rejected);
        };
        w->Act_Cor->trigger();
        QCOMPARE(formatoEm(w->RichEdit->document(), 0).foreground().color(), QColor(0, 128, 0));
    }

    void printsWithOneInchMargins()
    {
        auto w = editor();
        int dialogosImpressao = 0;
        const QString pdf = arquivo(QStringLiteral("impresso.pdf"));
        // Counts the print dialogs and sends the output to a PDF file. It also asks for landscape,
        // which the page checks below do not get.
        dialogos->onExec = [&](QDialog *d) {
            auto *pd = qobject_cast<QPrintDialog *>(d);
            if (!pd)
                return int(QDialog::Rejected);
            ++dialogosImpressao;
            pd->printer()->setOutputFormat(QPrinter::PdfFormat);
            pd->printer()->setOutputFileName(pdf);
            pd->printer()->setPageOrientation(QPageLayout::Landscape);
            return int(QDialog::Accepted);
        };
        // An empty text is not printed.
        w->Act_Imprimir->trigger();
        // With no text, printing stops before the print dialog opens.
        QCOMPARE(dialogosImpressao, 0);

        w->RichEdit->setPlainText(QStringLiteral("Escala de louvor"));
        w->FileName = arquivo(QStringLiteral("escala.rtf"));
        w->Act_Imprimir->trigger();
        QCOMPARE(dialogosImpressao, 1);
        QPdfDocument lido;
        QCOMPARE(lido.load(pdf), QPdfDocument::Error::None);
        QCOMPARE(lido.pageCount(), 1);
        const QSizeF pagina = lido.pagePointSize(0);
        // The PDF page is portrait even though the dialog asked for landscape.
        QVERIFY2(pagina.height() > pagina.width(), "portrait");
        const QPdfSelection texto = lido.getAllText(0);
        QVERIFY(texto.text().contains(QStringLiteral("Escala de louvor")));
        // One inch is 72 points from the left and top edges.
        QRectF onde;
        // The union of all glyph boxes gives where the text starts on the page.
        for (const QPolygonF &p : texto.bounds())
            onde |= p.boundingRect();
        // The text starts between 70 and 76 points from the left and between 70 and 80 from the
        // top, around the 72 points of one inch.
        QVERIFY2(onde.left() > 70 && onde.left() < 76, qPrintable(QString::number(onde.left())));
        QVERIFY2(onde.top() > 70 && onde.top() < 80, qPrintable(QString::number(onde.top())));
    }
};

QTEST_MAIN(TestEditor)
#include "TestEditor.moc"
