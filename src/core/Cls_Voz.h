#pragma once
// Reading aloud for one screen: created by the screen with the user's voice number, released when the
// screen closes. Every call returns at once; the engine speaks the queued texts in order.
#include "platform/speech/Voice.h"

#include <QList>
#include <QStringList>
#include <memory>

class Dataset;

class TVoz
{
public:
    // Lingua: the voice number (VOZUSAR); a number with no voice takes the first one. The rate starts three
    // below the engine's default.
    explicit TVoz(int Lingua);
    ~TVoz();
    TVoz(const TVoz &) = delete;
    TVoz &operator=(const TVoz &) = delete;

    // Ends this object's speech and releases the voice; afterwards nothing is spoken.
    void Destruir();

    bool Falar(const QString &Campo);
    bool FalarCampos(const QStringList &Campos, const QStringList &Captions);
    // Tipo 0 speaks a value whole; any other number spells it one character at a time.
    bool FalarDados(Dataset *Qry, const QStringList &Campos, const QStringList &Captions, const QList<int> &Tipo);
    bool FalarDadosQry(Dataset *Qry, const QStringList &Campos, const QStringList &Captions, const QList<int> &Tipo);
    bool PararFala();

    VoiceInfo SOToken;          // the chosen voice
    QList<VoiceInfo> SOTokens;  // the installed voices, in the engine's order
    Voice *SpVoice = nullptr;   // screens set its rate directly

    // The message shown, once per run, when the computer has no voice to speak with.
    static QString mensagemSemVoz();

private:
    void falarRegistro(Dataset *Qry, const QStringList &Campos, const QStringList &Captions, const QList<int> &Tipo);
    std::unique_ptr<Voice> m_voice;
};
