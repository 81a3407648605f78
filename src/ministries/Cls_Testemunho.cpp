/*
 * Describes the testimony browser in the same form as the sermon one. It uses the TEST tables as
 * tabs, puts CDCULTO before the listed columns, and has three tick boxes (including the first-time
 * one), a duration field and three memos stacked in one column. It passes true to browserOrigins
 * where the sermon passes false, and sets swallowTab.
 */
#include "ministries/Cls_Testemunho.h"

TTestemunho::TTestemunho(TConexao *Conexao) : BrowserData(Conexao, descricao()) {}

const BrowserSpec &TTestemunho::descricao()
{
    static const BrowserSpec s = [] {
        BrowserSpec s;
        s.caption = QStringLiteral("Testemunhos");
        s.listCaption = QStringLiteral("Testemunho");
        s.popupName = QStringLiteral("PopGrd_Testemunho");
        s.clientSize = QSize(906, 663);
        s.detailWidth = 431;
        s.tabs = browserOrigins(QStringLiteral("TEST"), QStringLiteral("Testemunho"), true);
        s.columnsBefore = {"CDCULTO"};
        s.columns = {"MEMBRO", "CONVIDADO", "TEMPO", "TESTEMUNHANTES", "PRIMVEZ", "DESC_TESTEMUNHO", "OBS_TESTEMUNHO"};
        s.checks = {{"Chk_Me", "É Membro", "MEMBRO"},
                    {"Chk_Co", "É Convidado", "CONVIDADO"},
                    {"Chk_Pv", "1º Vez que Testemunha", "PRIMVEZ"}};
        s.duration = {"Txt_Hr", "Tempo do Testemunho", "TEMPO"};
        s.memos = {{"Mmo_Te", "Testemunhante(s)", "TESTEMUNHANTES"},
                   {"Mmo_De", "Descrição do Testemunho", "DESC_TESTEMUNHO"},
                   {"Mmo_Ob", "Observação do Testemunho", "OBS_TESTEMUNHO"}};
        s.memoColumns = 1;
        // One height per memo, in memo order: the description gets 256 and the other two get 90
        // each.
        s.memoHeights = {90, 256, 90};
        s.readFields = {"IDENTIFICACAO", "TESTEMUNHANTES", "DESC_TESTEMUNHO"};
        s.readCaptions = {"Testemunho", "Testemunhantes", "Descrição do Testemunho"};
        s.swallowTab = true;
        return s;
    }();
    return s;
}
