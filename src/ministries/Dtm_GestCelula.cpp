/*
 * Builds the three cell group reports through RelatorioSintetico: the cell groups list, the
 * activities list, and a master-detail report with cell group columns as master and each group's
 * activities under it, linked by CDGESTCELULA.
 */
#include "ministries/Dtm_GestCelula.h"
#include "ministries/RelatorioSintetico.h"

namespace R = RelatorioSintetico;

TDtm_GestCelula::TDtm_GestCelula()
{
    // Columns sit side by side with one-unit gaps: STATUS at 71 follows IDENTGESTAO's 0 + 70, and
    // the last ends at 158 + 32 = 190.
    R::lista(Rel_GestaoSint, QStringLiteral("Relatório de Gestão de Células Sintético"),
             {{"Identificação", "IDENTGESTAO", 0, 70},
              {"Status", "STATUS", 71, 30},
              {"Nº Membros", "QTDMEMBRO", 102, 24, R::Formato::Inteiro, Qt::AlignHCenter},
              {"Criação", "DATACRIACAO", 127, 30, R::Formato::Data},
              {"Últ. Atividade", "DATAULTATVI", 158, 32, R::Formato::Data}});
    // This report's DATA uses DataPadrao, while the other dates use Data.
    R::lista(Rel_AtivSint, QStringLiteral("Relatório de Atividades Sintético"),
             {{"Atividade", "IDENTATIVI", 0, 60},
              {"Tipo de Atividade", "TIPOATIVI", 61, 50},
              {"Local", "LOCALATIVI", 112, 50},
              {"Data", "DATA", 163, 27, R::Formato::DataPadrao}});
    // The detail entries carry caption, field, x and width on one line under each cell group.
    R::mestreDetalhe(Rel_GestaoAtivSint, QStringLiteral("Relatório de Gestão / Atividades Sintético"),
                     {{"Célula", "IDENTGESTAO", 0, 60},
                      {"Responsável", "RESPONSAVEL", 61, 60},
                      {"Publico Alvo", "PUBLALVO", 122, 40},
                      {"Data Inico", "DATACRIACAO", 163, 27, R::Formato::Data}},
                     {{"Atividade:", "IDENTATIVI", 4, 18}, {"Local:", "LOCALATIVI", 100, 12}, {"Data:", "DATA", 155, 10, R::Formato::Data}},
                     QStringLiteral("CDGESTCELULA"));
}
