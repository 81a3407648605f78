#pragma once
// The hangman game's data object: the player's name and the words of the configuration database, each word
// drawn once per cycle through the table.
#include "core/Cls_BD.h"

class TJogo : public TBd
{
public:
    explicit TJogo(TConexao *Conexao) : TBd(Conexao) {}

    // NOMEENTRADA of the user; empty when the user is not found.
    QString NomeUsuario(const QString &CodUsuario);
    // A random word not yet played in this cycle; starts the next cycle when every word was played.
    // False when the table holds no word.
    bool Sortear(QString &Palavra, QString &Dica);
    void MarcarJogada(const QString &Palavra);
};
