/*
 * Builds the three Sunday school reports through RelatorioSintetico: the lessons list, the
 * teachers and classes list, and a master-detail report with the lesson columns as master and the
 * class fields under each lesson, linked by CDEBD.
 */
#include "ministries/Dtm_Ebd.h"
#include "ministries/RelatorioSintetico.h"

namespace R = RelatorioSintetico;

TDtm_Ebd::TDtm_Ebd()
{
    // Each column is caption, field, x and width, with an optional format; x leaves a one-unit
    // gap, e.g. Tema starts at 61 after Aula's 0 + 60.
    const QList<R::Coluna> aula{{"Aula", "IDENTAULA", 0, 60},
                                {"Tema", "TEMAAULA", 61, 60},
                                {"Capitulo Versículo", "LIVROCAP", 122, 45},
                                {"Data", "DATA", 168, 22, R::Formato::Data}};
    R::lista(Rel_EbdSint, QStringLiteral("Relatório de Escola Bíblica Sintético"), aula);
    R::lista(Rel_ProfSint, QStringLiteral("Relatório de Professores / Salas, Classes"),
             {{"Professor", "PROFESSOR", 0, 90},
              {"Sala, Classe", "CLASESALA", 91, 60},
              {"Qtd. de Aluno", "QTDALUNO", 152, 38, R::Formato::Inteiro, Qt::AlignHCenter}});
    // The lesson columns are reused as the master so both reports lay lessons out the same way.
    R::mestreDetalhe(Rel_EbdProfSint, QStringLiteral("Relatório de Escola Bíblica / Salas Sintético"), aula,
                     {{"Professor:", "PROFESSOR", 4, 18}, {"Sala:", "CLASESALA", 100, 10}, {"Nº Alunos:", "QTDALUNO", 150, 18, R::Formato::Inteiro}},
                     QStringLiteral("CDEBD"));
}
