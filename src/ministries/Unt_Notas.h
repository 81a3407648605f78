#pragma once
// The notes of one chapter of the Bible reader: a plain-text notepad kept in the folder Notas, one file per book
// and chapter, that stays open beside the reader.
#include <QDialog>

class QMenu;
class QPlainTextEdit;

class TFrm_Notas : public QDialog
{
    Q_OBJECT
public:
    // nome: book and chapter ("Gênesis Capítulo 1"); arquivo: the note's file.
    TFrm_Notas(const QString &nome, const QString &arquivo, QWidget *parent = nullptr);

    QString ArquAtual;
    QString TextoAtual;
    QPlainTextEdit *Mmo_Nota;
    QMenu *Pmn_Nota;

    // Reads the file when it exists; throws when it cannot be read.
    void Carregar();
    bool Alterada() const;
    // Asks to save a changed note and writes it on yes; false when the note was to be saved and could not be.
    bool ConfirmarSalvar();
    // Written beside and swapped in, so a failed write keeps the note as it was.
    void Salvar();

protected:
    void reject() override;
};
