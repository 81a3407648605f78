/*
 * Reads the hangman data through the configuration queries: a user's entry name, a random unplayed
 * word with its hint, and the played mark. Sortear draws among rows whose JAFOI is not 'S'. When
 * none remain, it resets every word to 'N' and draws once more. MarcarJogada must follow each
 * drawn word so that the word is skipped until the next reset.
 */
#include "ministries/Cls_Jogo.h"

namespace {
// A NULL mark counts as not played, or such a word would never come up.
const QString Sorteio = QStringLiteral(
    "SELECT FIRST 1 DICA, FORCA AS PALAVRA FROM FORCA WHERE JAFOI IS NULL OR JAFOI <> 'S' ORDER BY RAND()");
} // namespace

QString TJogo::NomeUsuario(const QString &CodUsuario)
{
    carrega(Qry_Geral1CFG(), QStringLiteral("SELECT NOMEENTRADA FROM CADUSUARIO WHERE CDUSUARIO = :CDUSUARIO"),
            {{QStringLiteral("CDUSUARIO"), CodUsuario}});
    const QString nome = Qry_Geral1CFG()->isEmpty() ? QString()
                                                    : Qry_Geral1CFG()->fieldByName(QStringLiteral("NOMEENTRADA")).asString();
    Qry_Geral1CFG()->close();
    return nome;
}

bool TJogo::Sortear(QString &Palavra, QString &Dica)
{
    Dataset *q = Qry_GeralCFG();
    carrega(q, Sorteio);
    // An empty draw means every word is marked or the table is empty. After the reset, a second
    // empty draw means there is no word at all.
    if (q->isEmpty()) {
        q->close();
        q->setSql(QStringLiteral("UPDATE FORCA SET JAFOI = 'N'"));
        q->execute();
        carrega(q, Sorteio);
    }
    const bool achou = !q->isEmpty();
    Palavra = achou ? q->fieldByName(QStringLiteral("PALAVRA")).asString() : QString();
    Dica = achou ? q->fieldByName(QStringLiteral("DICA")).asString() : QString();
    q->close();
    return achou;
}

void TJogo::MarcarJogada(const QString &Palavra)
{
    Dataset *q = Qry_ConsultaCFG();
    q->close();
    // Marks every row holding that word, so duplicate words are all marked at once.
    q->setSql(QStringLiteral("UPDATE FORCA SET JAFOI = 'S' WHERE FORCA = :PALAVRA"));
    q->setParam(QStringLiteral("PALAVRA"), Palavra);
    q->execute();
}
