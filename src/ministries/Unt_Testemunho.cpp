/*
 * Opens the testimony browser over the login's connection, with its nine origins in the same order
 * the sermon browser uses.
 */
#include "ministries/Unt_Testemunho.h"

#include "core/RecordScreen.h"

TFrm_Testemunho::TFrm_Testemunho(QWidget *parent) : RecordBrowser(TTestemunho::descricao(), parent)
{
    setObjectName(QStringLiteral("Frm_Testemunho"));
}

void TFrm_Testemunho::FormCreate()
{
    create(std::make_unique<TTestemunho>(RecordScreen::login().Conexao), {0, 3, 1, 6, 2, 5, 7, 8, 4});
}
