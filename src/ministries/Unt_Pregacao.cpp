#include "ministries/Unt_Pregacao.h"

#include "core/RecordScreen.h"

TFrm_Pregacao::TFrm_Pregacao(QWidget *parent) : RecordBrowser(TPregacao::descricao(), parent)
{
    setObjectName(QStringLiteral("Frm_Pregacao"));
}

void TFrm_Pregacao::FormCreate()
{
    // Services, couples, campaigns, camps, youth, retreats, vigils, visits, evangelism.
    create(std::make_unique<TPregacao>(RecordScreen::login().Conexao), {0, 3, 1, 6, 2, 5, 7, 8, 4});
}
