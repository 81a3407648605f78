#include "events/Unt_MisSocial.h"
#include "events/DescricaoMissao.h"
#include "platform/ui/RecordEditor.h"

TFrm_MisSocial::TFrm_MisSocial(QWidget *parent)
    : TFrm_Evento(DescricaoMissao(), std::make_unique<TMisSocial>(login().Conexao), parent)
{
    m_motivosJuros = Missao()->motivos(6);
    // The expense editor's interest reason offers them (the editor exists once the money tabs are built).
    for (RecordEditor *ed : findChildren<RecordEditor *>(QStringLiteral("VGR_DESPESA")))
        ed->setRowList(QStringLiteral("Edr_MOTIVO_JUROS"), FixedList{m_motivosJuros, {}});
}
