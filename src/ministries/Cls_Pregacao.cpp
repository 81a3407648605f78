/*
 * Describes the sermon browser to BrowserData. It sets the captions, the window and detail sizes,
 * the PREG tables as tabs, the listed columns, two tick boxes, a duration field and four memos
 * laid out in two columns. The description is built once, on the first call to descricao, and
 * every TPregacao shares it. Each loader in the header opens one tab by its index in s.tabs.
 */
#include "ministries/Cls_Pregacao.h"


TPregacao::TPregacao(TConexao *Conexao) : BrowserData(Conexao, descricao()) {}

const BrowserSpec &TPregacao::descricao()
{
    // A function-local static set by a lambda, so the build runs once, and C++11 makes that first
    // build thread-safe.
    static const BrowserSpec s = [] {
        BrowserSpec s;
        s.caption = QStringLiteral("Pregações");
        s.listCaption = QStringLiteral("Pregação");
        s.popupName = QStringLiteral("PopGrd_Pregacao");
        s.clientSize = QSize(929, 664);
        s.detailWidth = 444;
        s.tabs = browserOrigins(QStringLiteral("PREG"), QStringLiteral("Pregação"), false);
        s.columns = {"PREGADORES", "PLV_PREGADAS", "OBS_PREGACAO", "MEMBRO", "CONVIDADO", "TEMPO", "OBSPLVRA"};
        s.checks = {{"Chk_Me", "É Membro", "MEMBRO"}, {"Chk_Co", "É Convidado", "CONVIDADO"}};
        s.duration = {"Txt_Hr", "Tempo da Pregação", "TEMPO"};
        s.memos = {{"Mmo_Pr", "Pregador (es)", "PREGADORES"},
                   {"Mmo_Pa", "Palavra (s) Pregada (s)", "PLV_PREGADAS"},
                   {"Mmo_Opa", "Observação da Palavra (s)", "OBSPLVRA"},
                   {"Mmo_Ope", "Observação da Pregação", "OBS_PREGACAO"}};
        s.memoColumns = 2;
        // readFields and readCaptions pair by position: IDENTIFICACAO shows as "Pregação",
        // PREGADORES as "Pregador".
        s.readFields = {"IDENTIFICACAO", "PREGADORES", "PLV_PREGADAS", "OBSPLVRA", "OBS_PREGACAO"};
        s.readCaptions = {"Pregação", "Pregador", "Palavras Pregadas", "Observação da Palavra", "Observação da Pregação"};
        s.swallowTab = false;
        return s;
    }();
    return s;
}

