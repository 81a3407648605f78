/*
 * Builds the program's fixed help texts and shows them in a pop-up alert window with a single
 * "Ouvir Dados" button. Identifiers 1 to 5 choose a title and text through tituloFixo and
 * textoFixo. Any other identifier leaves V_TituloAjuda and V_TextoAjuda as they were, so a caller
 * can fill them in before calling executar. A click on the button is forwarded to V_Ouvir, when it
 * is set, through a connection whose context object is m_contexto.
 */
#include "core/Cls_Ajuda.h"

#include "platform/ui/AlertWindow.h"

#include <QApplication>
#include <QStyle>

// Shared by every TAjuda; while it is null, executar uses the style's standard volume icon
// instead.
QIcon TAjuda::IconeOuvir;

namespace {

// Joins the lines with a carriage return (character 13), not a line feed; every help text below is
// built through this.
QString linhas(const QStringList &l) { return l.join(QChar(13)); }

// One line a paragraph: the pop-up wraps them to its width.
QString avisoBackup()
{
    // The " " entries give a blank-looking line between paragraphs. The same text serves both
    // backup (3) and restore (4), so it mentions the "Restaurar" click as well.
    return linhas({"Atenção, esse processo é feito pelo próprio programa; nenhuma outra tela será aberta.",
                   " ",
                   "Enquanto ele trabalha, a janela mostra \"Aguarde Até o Fim do Processo\" e o cursor do mouse fica "
                   "ocupado. Pode levar menos de um segundo ou alguns minutos, conforme a quantidade de dados do sistema.",
                   " ",
                   "Na restauração, o processo começa ao clicar em \"Restaurar\".",
                   " ",
                   "O resultado é a mensagem que aparece no fim: \"Processo Realizado com Sucesso!\" quer dizer que tudo "
                   "deu certo, e então o sistema será fechado, para que o processo seja concluído.",
                   " ",
                   "Se algo der errado, a mensagem diz o que falhou e o que foi mantido, e o sistema continua aberto. "
                   "Nesse caso, contate o suporte."});
}

QString ajudaUsuarios()
{
    // Sixty-five lines pre-filled with a space, so every line number not listed shows as a blank
    // line. The line numbers in the table must stay within 1..65, since each is used directly as
    // an index.
    QStringList l(65, QStringLiteral(" "));
    const QString tracos(118, '-');
    const QList<QPair<int, QString>> texto{
        {1, "Aba de Usuários:"},
        {3, "Botões:"},
        {5, "Incluir : Inclui um Novo Usuário."},
        {7, "Alterar: Altera o Usuário Selecionado."},
        {9, "Apagar: Apaga  o Usuário Selecionado"},
        {11, "Gravar: Grava a Alteração ou Inclusão."},
        {13, "Cancelar: Cancela a Alteração ou Inclusão."},
        {15, "Senha:"},
        {16, "Se Estiver Incluindo Pedirá a Senha e a Confirmação."},
        {18, "Se Estiver Alterando Pedirá a Senha Atual, a Nova Senha e a "},
        {19, "Confirmação da Mesma."},
        {20, tracos},
        {21, "Aba de Acessos:"},
        {23, "Botões:"},
        {25, "< : Inclui a Rotina que estiver selecionada na grade."},
        {27, "<<: Inclui Todas as Rotinas do grupo  que estiver selecionada na grade."},
        {29, "Obs: Para os 2 Botões acima pode ser clicado com o mouse na"},
        {30, "grade de rotinas segurar o botão do mouse e arrastar até a outra grade."},
        {32, "Ex 1: Se Desejar Incluir o Acesso de Alterar Cliente,"},
        {33, "Basta Clicar em Sima do Mesmo, Segurar o Botão do Mouse e Arrastar"},
        {34, "Até a Outra Grade, que ele Fará a Mesma Ação do Botão ( < )."},
        {36, "Ex 2: Se Desejar Incluir Todos Acessos de Cadastro de Bancos,"},
        {37, "Basta Clicar em Sima do Mesmo ( 105 - Bancos ) "},
        {38, "Segurar o Botão do Mouse e Arrastar"},
        {39, "Até a Outra Grade, que ele Fará a Mesma Ação do Botão ( << )."},
        {41, ">: Remove a Rotina que Estiver Selecionada."},
        {43, ">>: Remove Todas as Rotinas que Tiver o Mesmo "},
        {44, "Codigo da Rotina Selecionada."},
        {46, "Cadeado Aberto: Abre a Arvore da Grade."},
        {48, "Cadeado Fechado: Fecha a Arvore da Grade."},
        {50, "Passar Rotinas do Grupo:"},
        {51, "Inclui Todas as Rotinas do Grupo que foi Selecionado para o Usuario."},
        {53, "Inserir Rotinas para um Grupo:"},
        {54, "Cadastra um Novo Grupo com as Rotinas que Estiverem Aparecendo "},
        {55, "na Grade de Rotinas Liberadas para o  Usuario."},
        {56, tracos},
        {57, "Aba de Grupos de Acessos:"},
        {59, "Botões:"},
        {61, "Incluir: Inclui um novo Grupo ( Tem que ser informado o nome do grupo )."},
        {63, "Apagar: Apaga o Grupo Selecionado."},
        {65, "O Resto é a Mesma Funcionalidade da Aba de Acessos."},
    };
    // Converts the 1-based line number to the list index; a repeated number would keep only its
    // last text.
    for (const auto &[numero, t] : texto)
        l[numero - 1] = t;
    return linhas(l);
}

// Numbered steps on lines of their own, separated by " " lines and joined like the other texts.
QString ajudaEmail()
{
    return linhas({"Para enviar E-Mail aos membros listados em uma grade:",
                   " ",
                   "1 - Antes de tudo, informe a conta de envio na tela de Parâmetros do Sistema:",
                   "servidor, porta, usuário e senha da conta de E-Mail da igreja.",
                   "2 - Abra o cadastro de Membros e, se desejar, filtre a grade para deixar",
                   "somente as pessoas que devem receber a mensagem.",
                   "3 - Somente os membros que têm o campo E-Mail preenchido receberão a mensagem;",
                   "confira os endereços antes do envio.",
                   "4 - Escreva o assunto e o texto da mensagem e confirme o envio.",
                   " ",
                   "O computador precisa estar conectado à internet durante o envio.",
                   "Se algum endereço for recusado pelo servidor, os demais serão enviados normalmente."});
}

// The general help; each string in the list becomes one line of the pop-up.
QString ajudaSistema()
{
    return linhas({
        "Ajuda do Sistema",
        " ",
        "Telas de Cadastro:",
        "Todas as telas de cadastro seguem o mesmo padrão. Na parte de cima fica a grade com os registros",
        "e na parte de baixo a aba de edição, que se abre ao clicar em Incluir, em Alterar ou ao dar",
        "um duplo clique na grade.",
        " ",
        "Botões:",
        "Incluir: cria um novo registro, já com o código e os valores padrão dos Parâmetros do usuário.",
        "Alterar: permite modificar o registro selecionado na grade.",
        "Apagar: apaga o registro selecionado, depois da confirmação.",
        "Gravar: grava a inclusão ou a alteração no banco de dados.",
        "Cancelar: desfaz a inclusão ou a alteração em andamento.",
        "Ouvir Dados: o sistema lê em voz alta os dados do registro selecionado.",
        "Imprimir: abre a visualização do relatório, de onde se pode imprimir ou exportar.",
        "Exportar: grava o conteúdo da grade em PDF, planilha (XLSX), HTML ou texto.",
        "Sair: fecha a tela.",
        "Enquanto um registro estiver em edição, a tela não pode ser fechada nem a aba trocada:",
        "grave ou cancele primeiro.",
        " ",
        "Grades:",
        "Clique no título de uma coluna para ordenar; arraste o título para o painel de agrupamento",
        "para agrupar os registros. A linha de filtro no alto de cada coluna mostra somente os",
        "registros que contêm o texto digitado. Com o botão direito do mouse é possível copiar",
        "o conteúdo da grade.",
        " ",
        "Parâmetros:",
        "Na tela de Parâmetros cada usuário escolhe os valores que já vêm preenchidos ao incluir",
        "um registro, a voz e a velocidade da leitura, o versículo da inicialização, a aparência",
        "(skin) do sistema, as pastas de fotos e relatórios e os avisos de aniversários,",
        "agendamentos e encontros. As mudanças valem para as telas abertas depois de gravadas.",
        " ",
        "Financeiro:",
        "As telas de Dízimos, Ofertas, Arrecadações, Doações, Gastos e Contas a Pagar têm, além",
        "da grade, o cubo de análise (tabela dinâmica) e a planilha. No cubo, arraste os campos",
        "para as linhas, colunas ou dados para montar o resumo desejado.",
        " ",
        "Gráficos:",
        "Os gráficos mostram os valores de cada mês do ano informado. Clique em uma barra",
        "para ver os detalhes do mês.",
        " ",
        "Relatórios:",
        "Na visualização do relatório use as setas para trocar de página, a lupa para o zoom",
        "e os botões de impressão e exportação (PDF, HTML, JPEG e planilha).",
        " ",
        "Usuários e Acessos:",
        "O administrador cadastra os usuários e libera para cada um as telas que pode usar:",
        "acesso total, somente consulta ou nenhum acesso. Grupos de acesso servem de modelo",
        "para liberar as mesmas telas a vários usuários.",
        " ",
        "Em caso de dúvida, contate o suporte.",
    });
}

} // namespace

// m_contexto serves only as the context of the button connection made in executar. Because it is
// destroyed along with this TAjuda, that connection cannot call into this object after it is gone.
TAjuda::TAjuda() : m_contexto(std::make_unique<QObject>()) {}

TAjuda::~TAjuda() = default;

// Titles for identifiers 1..5; any other number gives an empty string.
QString TAjuda::tituloFixo(int Identificador)
{
    switch (Identificador) {
    case 1: return QStringLiteral("Envio de E-Mail");
    case 2: return QStringLiteral("Ajuda Sobre Usúarios");
    case 3: return QStringLiteral("Backup (Copia de Segurança).");
    case 4: return QStringLiteral("Restaurar os dados de uma Copia de Segurança.");
    case 5: return QStringLiteral("Ajuda do Sistema");
    default: return {};
    }
}

// Identifiers 3 and 4 share the backup notice, so only their titles differ. Unknown identifiers
// give an empty text.
QString TAjuda::textoFixo(int Identificador)
{
    switch (Identificador) {
    case 1: return ajudaEmail();
    case 2: return ajudaUsuarios();
    case 3:
    case 4: return avisoBackup();
    case 5: return ajudaSistema();
    default: return {};
    }
}

// Shows the help pop-up and returns it; m_ultimo also keeps it as the most recent one.
AlertWindow *TAjuda::executar(int Identificador)
{
    // Only known identifiers overwrite the fields. With 0 or 6, for example, the title and text a
    // caller stored earlier are shown unchanged.
    if (Identificador >= 1 && Identificador <= 5) {
        V_TituloAjuda = tituloFixo(Identificador);
        V_TextoAjuda = textoFixo(Identificador);
    }
    AlertWindow::Look look;
    look.captionFont = QFont(QStringLiteral("Tahoma"), 14, QFont::Bold);
    look.captionColor = Qt::blue;
    look.textFont = QFont(QStringLiteral("Times New Roman"), 12, QFont::Bold);
    look.textColor = QColor(0, 0, 0x80);
    // A null IconeOuvir is replaced here for this pop-up only; the static itself is not changed.
    const QIcon icone = IconeOuvir.isNull() ? QApplication::style()->standardIcon(QStyle::SP_MediaVolume) : IconeOuvir;
    // One button, so the index reported on a click is that of "Ouvir Dados" in this one-entry
    // list.
    auto *alerta = new AlertWindow(V_TituloAjuda, V_TextoAjuda, {{icone, QStringLiteral("Ouvir Dados")}}, look);
    // The lambda reads V_Ouvir at click time, not when the pop-up opens. A handler set after
    // executar therefore still receives clicks, and one cleared meanwhile is skipped. The alert is
    // passed as both of V_Ouvir's first two arguments, followed by the button index.
    QObject::connect(alerta, &AlertWindow::buttonClicked, m_contexto.get(), [this](AlertWindow *a, int indice) {
        if (V_Ouvir)
            V_Ouvir(a, a, indice);
    });
    // Overwritten on every call, so m_ultimo only ever refers to the latest pop-up shown.
    m_ultimo = alerta;
    alerta->popUp();
    return alerta;
}
