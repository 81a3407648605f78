#pragma once
// The quick viewer's data: for each of six kinds, up to 30 photos stored in the database, drawn at random when the
// viewer opens. The 30 photo keys are drawn first, by probing the photo table's key index at random codes, so the
// draw costs the same over a hundred photos or ten thousand; only the drawn rows and pictures are read afterwards,
// so the blobs of photos that will not be shown are never fetched.
#include "core/Cls_BD.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// One panel's kind: its record table, its photo table and the screen a click opens.
struct ViewerKind
{
    QString name;          // Membro, Culto... ending the component names
    QString table;         // CADMEMBRO
    QString key;           // CDMEMBRO, in both tables
    QString photoTable;    // FOTOSMEMBRO
    QString photoKey;      // CDFTMEMBRO
    QString required;      // a photo shows only when its record has this column (FTROSTO)
    QStringList columns;   // the record's columns the panel shows
    QString faceColumn;    // members: the face picture, FTROSTO
    QString accessCode;    // the screen a click opens, "200"
    QString *navigationId = nullptr;
};

struct ViewerRow
{
    QString key;         // the record's code
    QVariantMap values;  // the record's columns, IDENTIFICA and TITULO
    QByteArray foto, rosto;
};

class TVisualizar : public TBd
{
public:
    static constexpr int Maximo = 30;
    enum Painel { Membro, Culto, Retiro, Casal, Jovem, Campanha, Paineis };

    explicit TVisualizar(TConexao *Conexao);
    static const QList<ViewerKind> &tipos();

    // The panel's random photos, at most Maximo; a failing statement throws.
    QList<ViewerRow> carrega(int painel);
    QList<ViewerRow> CarregaMembro() { return carrega(Membro); }
    QList<ViewerRow> CarregaCulto() { return carrega(Culto); }
    QList<ViewerRow> CarregaRetiro() { return carrega(Retiro); }
    QList<ViewerRow> CarregaCasal() { return carrega(Casal); }
    QList<ViewerRow> CarregaJovem() { return carrega(Jovem); }
    QList<ViewerRow> CarregaCampanha() { return carrega(Campanha); }

private:
    // Up to Maximo distinct photo keys drawn by index probes; fewer when the probes could not find that many.
    QStringList sorteiaPorSondagem(const ViewerKind &k) const;
};
