// The hangman game played through its letters, hint and "Novo Jogo" button on a configuration database of
// the test's own words.
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "ministries/Unt_Jogo.h"
#include "platform/db/Dataset.h"

#include <QSet>
#include <QTest>
#include <QToolButton>

namespace {
// Each expected box is written as caption, a bar, then text, which is the form `mensagens` builds,
// so the whole string must match. The leading space in the caption of `Primeiro` is part of the
// expected box.
const QString Ganhou = QStringLiteral("Parabéns| Parabéns ADMINISTRADOR Você Ganhou !");
const QString Primeiro = QStringLiteral(" Atenção| Inicie um Jogo Primeiro!!!");

// The loss box ends with a line break followed by the word in play, so every losing row builds its
// expected text from its own word.
QString perdeu(const QString &palavra) { return QStringLiteral("Que Pena.| Você Perdeu ! A Palavra Erá: \n") + palavra; }
} // namespace

// Each test builds a fresh installation and dialog script in `init` and drops them in `cleanup`,
// so FORCA rows and JAFOI marks never carry from one test to the next.
class TestJogo : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    // Records every box the screen raises instead of showing it. Its `requests` list is what
    // `mensagens` and the icon checks read, and tests clear it to check only the boxes raised
    // after that point.
    std::unique_ptr<ScriptedDialogs> dialogos;

    // The configuration connection of the current installation, usable only between `init` and
    // `cleanup`.
    Connection *cfg() { return inst->conexao().ConexaoCFG; }
    void palavras(const QList<QPair<QString, QString>> &lista)
    {
        // The whole table is emptied first, so the game can only draw the words given here; an
        // empty list leaves no word at all.
        cfg()->execute(QStringLiteral("DELETE FROM FORCA"));
        // Only DICA and FORCA are written, so JAFOI takes whatever the table gives new rows; the
        // cycle test sets it to NULL on purpose for one word.
        for (const auto &[dica, palavra] : lista)
            cfg()->execute(QStringLiteral("INSERT INTO FORCA (DICA, FORCA) VALUES (:D, :P)"), {{"D", dica}, {"P", palavra}});
    }
    // The window is shown before it is returned so that clicks reach its labels. It is destroyed
    // when the test's pointer goes out of scope, which the cycle test uses to open a second
    // window.
    std::unique_ptr<TFrm_Jogo> tela()
    {
        auto w = std::make_unique<TFrm_Jogo>();
        w->show();
        return w;
    }
    // Flattens each recorded box to "caption|text" in the order raised, the same form as `Ganhou`,
    // `Primeiro` and `perdeu`.
    QStringList mensagens() const
    {
        QStringList r;
        for (const auto &q : dialogos->requests)
            r << q.caption + QLatin1Char('|') + q.text;
        return r;
    }
    // Joins the texts of the visible slots from left to right and skips hidden ones. For example,
    // BANANA after a click on A gives "*A*A*A", and after a loss all slots are hidden, so the
    // result is empty.
    static QString casas(const TFrm_Jogo &w)
    {
        QString r;
        for (QLabel *l : w.Slots)
            if (!l->isHidden())
                r += l->text();
        return r;
    }
    // Counts which of the six figure images are visible. The losing rows expect 0, so a loss hides
    // the figure again.
    static int partes(const TFrm_Jogo &w)
    {
        int n = 0;
        for (QLabel *l : {w.Img_Cabeca, w.Img_Corpo, w.Img_BracoD, w.Img_BracoE, w.Img_PernaD, w.Img_PernaE})
            n += !l->isHidden();
        return n;
    }
    // Clicks the label of each character in order, so misses and hits are counted in exactly the
    // sequence given.
    static void clicar(TFrm_Jogo &w, const QString &letras)
    {
        for (QChar c : letras)
            QTest::mouseClick(w.letra(c), Qt::LeftButton);
    }
    // Gives one "word=mark" entry per row, sorted by word, so comparisons do not depend on the
    // order of insertion.
    QStringList jafoi()
    {
        Dataset q(cfg());
        q.setSql(QStringLiteral("SELECT FORCA, JAFOI FROM FORCA ORDER BY FORCA"));
        q.open();
        QStringList r;
        for (q.first(); !q.eof(); q.next())
            r << q.fieldByName(QStringLiteral("FORCA")).asString() + QLatin1Char('=') + q.fieldByName(QStringLiteral("JAFOI")).asString();
        return r;
    }

private Q_SLOTS:
    // The login is set on the new installation's connection before any screen is built.
    void init()
    {
        inst = std::make_unique<TestInstallation>();
        dialogos = std::make_unique<ScriptedDialogs>();
        RecordScreen::setLogin({&inst->conexao(), QStringLiteral("00000"), QStringLiteral("001"), {}, {}});
    }
    void cleanup()
    {
        // The login is cleared before the installation is destroyed, so it never refers to a
        // connection that is gone.
        RecordScreen::setLogin({});
        dialogos.reset();
        inst.reset();
    }

    // One word in the table, the letters clicked in order, and what the screen shows afterwards.
    void guesses_data()
    {
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<QString>("letras");
        QTest::addColumn<QString>("casas");      // the shown slots, left to right
        QTest::addColumn<int>("partes");         // figure parts shown
        QTest::addColumn<QStringList>("caixas"); // caption|text of each box
        QTest::addColumn<bool>("emJogo");        // the word is still in play

        // B, A and N cover every letter of BANANA, so the game is won with no part drawn. The word
        // stays in `Palavra`, so a win still counts as in play.
        QTest::newRow("win") << "BANANA" << "BAN" << "BANANA" << 0 << QStringList{Ganhou} << true;
        QTest::newRow("one letter fills all its places") << "BANANA" << "A" << "*A*A*A" << 0 << QStringList{} << true;
        // C and D miss (2 parts), while B and A hit and give "BA*A*A".
        QTest::newRow("hits add no part") << "BANANA" << "CBDA" << "BA*A*A" << 2 << QStringList{} << true;
        QTest::newRow("six misses draw the whole figure") << "BANANA" << "CDEFGH" << "******" << 6 << QStringList{} << true;
        // The seventh miss loses: the slots and figure are hidden, `Palavra` is cleared and the
        // loss box names the word.
        QTest::newRow("seventh miss loses") << "BANANA" << "CDEFGHI" << "" << 0 << QStringList{perdeu("BANANA")} << false;
        // Six misses draw the whole figure, then U, V and A still win, so the six parts stay
        // visible.
        QTest::newRow("win on the sixth miss's heels") << "UVA" << "BCDEFGUVA" << "UVA" << 6 << QStringList{Ganhou} << true;
        // B after the win is a miss and adds one part to a board that had none.
        QTest::newRow("after a win letters still count") << "UVA" << "UVAB" << "UVA" << 1 << QStringList{Ganhou} << true;
        // Only the 24 letters can be found: an accent, a blank or a small letter keeps its slot hidden.
        QTest::newRow("accented letter loses") << "MAÇA" << "MACBDEFGH" << "" << 0 << QStringList{perdeu("MAÇA")} << false;
        // P, E, D, M, O, L, Q and U fill every letter, but the two blanks stay '*', so the game is
        // never won.
        QTest::newRow("blank never found") << "PE DE MOLEQUE" << "PEDMOLQU" << "PE*DE*MOLEQUE" << 0 << QStringList{} << true;
        // The word is in small letters, so the capital U, V and A all miss and draw 3 parts.
        QTest::newRow("small letters are misses") << "uva" << "UVA" << "***" << 3 << QStringList{} << true;
    }
    void guesses()
    {
        QFETCH(QString, palavra);
        QFETCH(QString, letras);
        QFETCH(QString, casas);
        QFETCH(int, partes);
        QFETCH(QStringList, caixas);
        QFETCH(bool, emJogo);
        // A table with a single word forces "Novo Jogo" to draw it.
        palavras({{QStringLiteral("Fruta"), palavra}});
        auto w = tela();
        w->Btn_NovoJogo->click();
        // A fresh game shows one '*' per character of the word, blanks and accents included.
        QCOMPARE(TestJogo::casas(*w), QString(palavra.size(), QLatin1Char('*')));
        clicar(*w, letras);

        QCOMPARE(TestJogo::casas(*w), casas);
        QCOMPARE(TestJogo::partes(*w), partes);
        // The whole list is compared, so a row that expects no box fails on any box at all.
        QCOMPARE(mensagens(), caixas);
        if (!caixas.isEmpty())
            QCOMPARE(dialogos->requests[0].icon, caixas[0] == Ganhou ? DialogLayer::Icon::None : DialogLayer::Icon::Information);
        // Only a loss clears `Palavra`; after a win it stays filled.
        QCOMPARE(w->Palavra.isEmpty(), !emJogo);
        // The category shows at the end of a game only.
        QCOMPARE(!w->Lbl_Dica->isHidden(), !caixas.isEmpty());
        // The category sentence is set when the game starts, even while its label is hidden.
        // "Fruta" takes "uma".
        QCOMPARE(w->Lbl_Dica->text(), QStringLiteral("Isso é uma: Fruta"));
        // The wrong-word label shows the word only after a loss.
        QCOMPARE(w->Lbl_Errada->text(), emJogo ? QString() : palavra);
        // Each clicked letter is spent; a loss gives the letters back but the one that lost.
        for (QChar c : TFrm_Jogo::Letras)
            QCOMPARE(w->letra(c)->isEnabled(), !(emJogo ? letras.contains(c) : c == letras.back()));

        // A spent letter cannot be clicked again.
        dialogos->requests.clear();
        // The last clicked letter is disabled in every row, spent while in play or kept disabled
        // after a loss, so this click must change neither the figure nor the boxes.
        clicar(*w, letras.right(1));
        QCOMPARE(TestJogo::partes(*w), partes);
        QVERIFY(dialogos->requests.isEmpty());

        // "Novo Jogo" clears the board.
        w->Btn_NovoJogo->click();
        QCOMPARE(TestJogo::casas(*w), QString(palavra.size(), QLatin1Char('*')));
        QCOMPARE(TestJogo::partes(*w), 0);
        QVERIFY(w->Lbl_Dica->isHidden());
        QVERIFY(w->Lbl_Errada->text().isEmpty());
        // After "Novo Jogo" every letter, including the one that lost, is enabled again.
        for (LabelClicavel *l : w->Lbl_Letra)
            QVERIFY(l->isEnabled());
    }

    void lettersBeforeAGame()
    {
        auto w = tela();
        // With no game started each click still raises its own box and spends the letter, while
        // untouched letters stay enabled.
        clicar(*w, QStringLiteral("AB"));
        QCOMPARE(mensagens(), (QStringList{Primeiro, Primeiro}));
        QVERIFY(!w->letra('A')->isEnabled());
        QVERIFY(!w->letra('B')->isEnabled());
        QVERIFY(w->letra('C')->isEnabled());
        QCOMPARE(TestJogo::partes(*w), 0);
        // After a loss the letters say the same.
        palavras({{QStringLiteral("Cor"), QStringLiteral("AZUL")}});
        w->Btn_NovoJogo->click();
        // None of these seven letters is in AZUL, so the game is lost and every letter but H is
        // enabled again.
        clicar(*w, QStringLiteral("BCDEFGH"));
        dialogos->requests.clear();
        // A is enabled, so its click reaches the game, which answers as if no game had started
        // because the loss cleared the word.
        clicar(*w, QStringLiteral("A"));
        QCOMPARE(mensagens(), QStringList{Primeiro});
    }

    void hintTellsTheNextHiddenLetter()
    {
        palavras({{QStringLiteral("Fruta"), QStringLiteral("BANANA")}});
        auto w = tela();
        QTest::mouseClick(w->Img_Dica, Qt::LeftButton);
        // The hint before a game has its own text, different from the letters' `Primeiro`, and it
        // does not disable the hint.
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Atenção| Inicie um Jogo!!!")});
        QVERIFY(w->Img_Dica->isEnabled());

        dialogos->requests.clear();
        w->Btn_NovoJogo->click();
        // After B the next hidden slot holds A, which is what the hint names.
        clicar(*w, QStringLiteral("B"));
        QTest::mouseClick(w->Img_Dica, Qt::LeftButton);
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Dica|ADMINISTRADOR a Letra  [ A ]  Está na Palavra.")});
        QCOMPARE(dialogos->requests[0].icon, DialogLayer::Icon::Information);
        // The hint names the letter but leaves its slots hidden.
        QCOMPARE(TestJogo::casas(*w), QStringLiteral("B*****"));
        // Once per game.
        QVERIFY(!w->Img_Dica->isEnabled());
        w->Btn_NovoJogo->click();
        QVERIFY(w->Img_Dica->isEnabled());
    }

    void everyWordOnceBeforeAnyRepeats()
    {
        palavras({{QStringLiteral("Cor"), QStringLiteral("AZUL")},
                  {QStringLiteral("Mar"), QStringLiteral("ONDA")},
                  {QStringLiteral("Animal"), QStringLiteral("GATO")}});
        // A word without a mark takes part too.
        cfg()->execute(QStringLiteral("UPDATE FORCA SET JAFOI = NULL WHERE FORCA = 'ONDA'"));
        // The sentence each category must give, following `MontarDica`'s choice of article.
        const QHash<QString, QString> frases{{"AZUL", "Isso é uma: Cor"}, {"ONDA", "Isso é relativo à: Mar"}, {"GATO", "Isso é um: Animal"}};
        // A set, so a word drawn twice leaves fewer than three entries and the check below fails.
        QSet<QString> jogadas;
        {
            auto w = tela();
            for (int i = 0; i < 2; ++i) {
                w->Btn_NovoJogo->click();
                jogadas << w->Palavra;
                QCOMPARE(w->Lbl_Dica->text(), frases.value(w->Palavra));
            }
        }
        // The marks outlive the window: the next one finishes the cycle.
        auto w = tela();
        // The first window is gone, so only the marks stored in the table can steer this third
        // draw to the one word not yet played.
        w->Btn_NovoJogo->click();
        jogadas << w->Palavra;
        QCOMPARE(jogadas, (QSet<QString>{"AZUL", "ONDA", "GATO"}));
        // All three words are now marked S, including ONDA, which started with no mark.
        QCOMPARE(jafoi(), (QStringList{"AZUL=S", "GATO=S", "ONDA=S"}));

        // Every word played: the next game starts a new cycle.
        w->Btn_NovoJogo->click();
        // With every word marked, the next draw unmarks all the others and marks only the word
        // just drawn.
        QVERIFY(jogadas.contains(w->Palavra));
        QStringList esperado;
        for (const QString p : {"AZUL", "GATO", "ONDA"})
            esperado << p + (p == w->Palavra ? "=S" : "=N");
        QCOMPARE(jafoi(), esperado);
    }

    // No `palavras` call here, so the game draws from the words the installation ships.
    void shippedWordsArePlayable()
    {
        auto w = tela();
        w->Btn_NovoJogo->click();
        QVERIFY(!w->Palavra.isEmpty());
        Dataset q(cfg());
        q.setSql(QStringLiteral("SELECT DICA, JAFOI FROM FORCA WHERE FORCA = :P"));
        q.setParam(QStringLiteral("P"), w->Palavra);
        q.open();
        // The drawn word's category is read from its own row, and the row is marked S as soon as
        // it is drawn.
        QCOMPARE(q.fieldByName(QStringLiteral("DICA")).asString(), w->Dica);
        QCOMPARE(q.fieldByName(QStringLiteral("JAFOI")).asString(), QStringLiteral("S"));
        QVERIFY(w->Lbl_Dica->text().endsWith(w->Dica));
        // Every shipped word can be won with the letter buttons.
        q.setSql(QStringLiteral("SELECT FORCA FROM FORCA"));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const QString p = q.fieldByName(QStringLiteral("FORCA")).asString();
            // A word longer than 20 characters or holding any character outside `Letras` fails
            // with the word as the message. Blanks, accents and small letters, which the guessing
            // rows show can never be found, fail here.
            QVERIFY2(p.size() <= 20, qPrintable(p));
            for (QChar c : p)
                QVERIFY2(TFrm_Jogo::Letras.contains(c), qPrintable(p));
        }
    }

    void emptyTableStartsNoGame()
    {
        palavras({});
        auto w = tela();
        // With no rows, "Novo Jogo" leaves the word empty and shows no slots, so the letters still
        // answer as before a game.
        w->Btn_NovoJogo->click();
        QVERIFY(w->Palavra.isEmpty());
        QCOMPARE(TestJogo::casas(*w), QString());
        clicar(*w, QStringLiteral("A"));
        QCOMPARE(mensagens(), QStringList{Primeiro});
        QCOMPARE(TestJogo::partes(*w), 0);
    }

    void categorySentence_data()
    {
        QTest::addColumn<QString>("dica");
        QTest::addColumn<QString>("frase");
        QTest::newRow("um") << "Elétrico Doméstico" << "Isso é um: Elétrico Doméstico";
        QTest::newRow("uma") << "Profissão" << "Isso é uma: Profissão";
        QTest::newRow("é") << "Utilidade de Cozinha" << "Isso é: Utilidade de Cozinha";
        QTest::newRow("de") << "Higiene Pessoal" << "Isso é de: Higiene Pessoal";
        QTest::newRow("relativo") << "Mar" << "Isso é relativo à: Mar";
        // A category matching none of the fixed names returns the previous text unchanged.
        QTest::newRow("other keeps the last") << "Planeta" << "anterior";
        // The match is case-sensitive: "animal" keeps the previous text, while "Animal" in the
        // cycle test gets "um".
        QTest::newRow("exact spelling") << "animal" << "anterior";
    }
    void categorySentence()
    {
        QFETCH(QString, dica);
        QFETCH(QString, frase);
        QCOMPARE(TFrm_Jogo::MontarDica(dica, QStringLiteral("anterior")), frase);
    }
};

QTEST_MAIN(TestJogo)
#include "TestJogo.moc"
