/*
 * Wraps a speech engine Voice for one screen. The constructor picks an installed voice by number
 * and lowers the rate, and the Falar methods queue texts, captions and dataset field values for
 * speaking. FalarCampos and FalarDados first skip what is being spoken, while FalarDadosQry walks
 * the dataset from its current row to the end without skipping. Destruir releases the engine;
 * after that SpVoice is null and Falar queues nothing.
 */
#include "core/Cls_Voz.h"

#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"

namespace {
// Shared by every TVoz of the run, so the no-voice warning appears at most once per run.
bool avisouSemVoz = false;
}

QString TVoz::mensagemSemVoz()
{
    return QStringLiteral("Não há Reconhecimento de Voz Instalado neste Computador!") + QChar(13) +
           QStringLiteral("Visite o Site da Microsft Para atualizar");
}

TVoz::TVoz(int Lingua) : m_voice(std::make_unique<Voice>())
{
    SpVoice = m_voice.get();
    SOTokens = SpVoice->voices();
    if (SOTokens.isEmpty()) {
        // Screens still open without speech; the user hears why once, not on every screen.
        if (!avisouSemVoz) {
            avisouSemVoz = true;
            Dialogs::warning(QStringLiteral("Atenção"), mensagemSemVoz());
        }
    } else {
        // An out-of-range number falls back to voice 0; for example, Lingua 5 with three voices
        // installed uses the first one.
        const int escolhida = (Lingua < 0 || Lingua >= SOTokens.size()) ? 0 : Lingua;
        SOToken = SOTokens.at(escolhida);
        SpVoice->setVoice(escolhida);
    }
    // Runs even when no voice is installed.
    SpVoice->setRate(SpVoice->rate() - 3);
}

TVoz::~TVoz() { Destruir(); }

// A second call finds everything already empty and changes nothing.
void TVoz::Destruir()
{
    m_voice.reset();
    SpVoice = nullptr;
    SOTokens.clear();
    SOToken = {};
}

bool TVoz::Falar(const QString &Campo)
{
    if (SpVoice && !SOTokens.isEmpty())
        SpVoice->speak(Campo);
    // Returns true whether or not anything was queued.
    return true;
}

bool TVoz::FalarCampos(const QStringList &Campos, const QStringList &Captions)
{
    PararFala();
    for (int i = 0; i < Campos.size(); ++i) {
        const QString caption = Captions.value(i);
        // A field is spoken only when both its value and its caption are non-empty; a caption
        // missing because Captions is shorter than Campos counts as empty.
        if (Campos.at(i).isEmpty() || caption.isEmpty())
            continue;
        Falar(caption);
        Falar(Campos.at(i));
    }
    return true;
}

void TVoz::falarRegistro(Dataset *Qry, const QStringList &Campos, const QStringList &Captions, const QList<int> &Tipo)
{
    // A recNo below zero is taken as no current row, so every value is empty and nothing is
    // spoken.
    const bool temLinha = Qry->recNo() >= 0;
    for (int i = 0; i < Campos.size(); ++i) {
        Field campo = Qry->fieldByName(Campos.at(i)); // an unknown name raises here, after the fields before it
        const QString valor = temLinha ? campo.asString() : QString();
        if (valor.isEmpty())
            continue;
        // Unlike FalarCampos, the caption is queued whenever the value is non-empty, even when the
        // caption itself is empty or missing.
        Falar(Captions.value(i));
        // A missing Tipo entry reads as 0, so the value is spoken whole; Tipo 1 with the value
        // "AB1" queues "A", "B" and "1".
        if (Tipo.value(i) == 0) {
            Falar(valor);
        } else {
            for (const QChar c : valor)
                Falar(QString(c));
        }
    }
}

bool TVoz::FalarDados(Dataset *Qry, const QStringList &Campos, const QStringList &Captions, const QList<int> &Tipo)
{
    PararFala();
    falarRegistro(Qry, Campos, Captions, Tipo);
    return true;
}

bool TVoz::FalarDadosQry(Dataset *Qry, const QStringList &Campos, const QStringList &Captions, const QList<int> &Tipo)
{
    // Starts at the current row and leaves the dataset at eof; speech already queued is not
    // stopped first.
    while (Qry->isActive() && !Qry->eof()) {
        falarRegistro(Qry, Campos, Captions, Tipo);
        Qry->next();
    }
    return true;
}

bool TVoz::PararFala()
{
    if (SpVoice)
        SpVoice->skip();
    return true;
}
