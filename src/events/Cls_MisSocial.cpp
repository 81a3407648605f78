/*
 * The social mission's data object, adding seven reason tables that are read one at a time into
 * the scratch slot.
 */
#include "events/Cls_MisSocial.h"
#include "events/DescricaoMissao.h"

namespace {
// Indexed by Mot − 1, so Mot 1 reads the first name.
const char *const Motivos[] = {"MOTIVO_ABATO", "MOTIVO_ADIAM", "MOTIVO_CANC", "MOTIVO_DESC",
                               "MOTIVO_ESTOR", "MOTIVO_JROS", "MOTIVO_RETEN"};
}

TMisSocial::TMisSocial(TConexao *Conexao) : TEvento(Conexao, DescricaoMissao()) {}

bool TMisSocial::CarregaMovitos(int Mot)
{
    // An out-of-range number returns true without touching the slot.
    if (Mot < 1 || Mot > 7)
        return true;
    return carrega(Rascunho(), QStringLiteral("SELECT * FROM %1").arg(QLatin1String(Motivos[Mot - 1])));
}

QStringList TMisSocial::motivos(int Mot)
{
    QStringList out;
    if (Mot < 1 || Mot > 7)
        return out;
    CarregaMovitos(Mot);
    Dataset *ds = Rascunho();
    // Reads column 0 of each row, then closes the scratch slot so it can serve other statements.
    for (ds->first(); !ds->eof(); ds->next())
        out << ds->value(0).toString();
    ds->close();
    return out;
}
